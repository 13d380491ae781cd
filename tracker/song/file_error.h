// The one place where a file error code becomes the text of a status line message.
#pragma once
#include <cstdint>
#include <string>

namespace marvolt {

// The program's own codes, beside the operating system's.
inline constexpr uint16_t kCodeOutOfMemory = 354; // the heap has no block for the next allocation
inline constexpr uint16_t kCodeUnsupportedType = 501; // song file format type neither 1 nor 2

// The line the file error report shows for a code and a text.
std::string fileErrorText(uint16_t code, const std::string& text);

} // namespace marvolt
