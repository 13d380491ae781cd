// Text from outside (a file name, a song's name) on its way to a terminal: control bytes would
// let it clear the screen or set the title, so they are shown as "?". Output to a pipe or a
// file keeps the bytes; the caller decides which one it writes to.
#pragma once
#include <string>
#include <string_view>

namespace marvolt {

// C0 bytes (00h..1Fh, the line end included), DEL, single C1 bytes (80h..9Fh) and the UTF-8
// forms of C1 (C2h 80h..C2h 9Fh) each become one "?". Every other UTF-8 sequence and every
// other byte is kept, so that names in any language still read.
std::string terminalSafe(std::string_view text);

} // namespace marvolt
