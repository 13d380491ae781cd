// Typed host text (UTF-8) as the characters of the screen's code page.
#pragma once
#include <string>
#include <string_view>

namespace pc {

// Printable ASCII stays as it is, common Latin-1 letters and signs become their CP437
// codes; control characters, other code points and broken sequences are dropped.
std::string codePageFromUtf8(std::string_view utf8);

} // namespace pc
