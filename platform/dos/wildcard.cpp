// The wildcard matcher of directory searches.
#include "platform/dos/wildcard.h"

#include "platform/dos/dos_names.h"

#include <string_view>

namespace pc {

namespace {

// Matches by recursion, consuming the pattern from the front and succeeding only when pattern and
// name run out together. matchesWildcard decides whether this runs once over the whole name or
// separately on base and extension.
bool matchPart(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    const char p = pattern.front();
    if (p == '*') {
        // The skip runs up to the full length, so a star can match nothing or all that is left.
        for (size_t skip = 0; skip <= name.size(); ++skip)
            if (matchPart(pattern.substr(1), name.substr(skip))) return true;
        return false;
    }
    if (name.empty()) return p == '?' && matchPart(pattern.substr(1), name);
    if (p != '?' && upperAscii(p) != upperAscii(name.front())) return false;
    return matchPart(pattern.substr(1), name.substr(1));
}

// These views point into the caller's strings and must not outlive them.
struct NameParts {
    std::string_view base;
    std::string_view ext;
};

NameParts splitAtExtension(std::string_view text, size_t dot) {
    if (dot == std::string::npos) return {text, {}};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

} // namespace

bool matchesWildcard(const std::string& pattern, const std::string& name) {
    const size_t patternDot = extensionDot(pattern);
    if (patternDot == std::string::npos) return matchPart(pattern, name);
    const NameParts p = splitAtExtension(pattern, patternDot);
    const NameParts n = splitAtExtension(name, extensionDot(name));
    // For "*.*" against "README" the name's extension is empty, which the second star accepts;
    // "*." accepts only an empty extension.
    return matchPart(p.base, n.base) && matchPart(p.ext, n.ext);
}

} // namespace pc
