// File-name helpers: DOS compares names without regard to ASCII case.
#pragma once
#include <cstddef>
#include <string>

namespace pc {

// Only ASCII letters fold; other bytes (host UTF-8) compare as they are.
char upperAscii(char c);
std::string upperCase(const std::string& text);
bool equalsIgnoreCase(const std::string& a, const std::string& b);
// A strict order: case-insensitive first, then bytewise so that equal-looking names still sort.
bool lessIgnoreCase(const std::string& a, const std::string& b);

// Index of the dot that starts the extension, or npos. A leading dot (".profile", "..") starts
// no extension, since such names are whole names on the host.
size_t extensionDot(const std::string& name);

} // namespace pc
