// --help and --version for the small command-line programs, as users of such tools expect.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace marvolt {

struct ProgramTexts {
    const char* name;    // "songinfo"
    const char* version; // "1.01"
    std::string help;    // the whole --help text, ending with a newline
};

// When an argument before a "--" is --help (or else --version), writes that text to `out` and
// gives exit code 0; otherwise nothing.
std::optional<int> answerStandardOption(const std::vector<std::string>& args,
                                        const ProgramTexts& texts, std::ostream& out);
// "songinfo (Marvolt) 1.01\n"
std::string versionLine(const ProgramTexts& texts);
// `args` without a leading "--", which only says that no option follows.
std::vector<std::string> withoutOptionEnd(const std::vector<std::string>& args);

} // namespace marvolt
