// The two options every program answers the same way.
#include "common/cli/standard_options.h"

#include <algorithm>

namespace marvolt {

namespace {
constexpr const char* kHelp = "--help";
constexpr const char* kVersion = "--version";
constexpr const char* kOptionEnd = "--";

bool askedFor(const std::vector<std::string>& args, const char* option) {
    const auto end = std::find(args.begin(), args.end(), kOptionEnd);
    return std::find(args.begin(), end, option) != end;
}
} // namespace

std::string versionLine(const ProgramTexts& texts) {
    return std::string(texts.name) + " (Marvolt) " + texts.version + "\n";
}

std::optional<int> answerStandardOption(const std::vector<std::string>& args,
                                        const ProgramTexts& texts, std::ostream& out) {
    if (askedFor(args, kHelp)) {
        out << texts.help << std::flush;
        return 0;
    }
    if (askedFor(args, kVersion)) {
        out << versionLine(texts) << std::flush;
        return 0;
    }
    return std::nullopt;
}

std::vector<std::string> withoutOptionEnd(const std::vector<std::string>& args) {
    if (!args.empty() && args.front() == kOptionEnd) return {args.begin() + 1, args.end()};
    return args;
}

} // namespace marvolt
