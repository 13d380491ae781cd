// Case folding and extension splitting of file names.
#include "platform/dos/dos_names.h"

#include <algorithm>

namespace pc {

// Folds only a to z and passes every other byte through, so the result does not depend on the
// locale. The comparisons build on this fold, while extensionDot works on the raw bytes and
// ignores case.
char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperCase(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(), upperAscii);
    return out;
}

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    // The size test must come first: std::equal takes its length from a alone and would read past
    // the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upperAscii(x) == upperAscii(y);
           });
}

bool lessIgnoreCase(const std::string& a, const std::string& b) {
    const std::string ua = upperCase(a);
    const std::string ub = upperCase(b);
    return ua != ub ? ua < ub : a < b;
}

size_t extensionDot(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return dot;
    // For "..a.b" the first non-dot is at 2 and the last dot at 3, so 3 is returned; for ".." the
    // search gives npos, which counts as not before the dot.
    const bool onlyDotsBefore = name.find_first_not_of('.') >= dot;
    return onlyDotsBefore ? std::string::npos : dot;
}

} // namespace pc
