// paledit: the palette editor's program body.
#pragma once

namespace pc {
class Machine;
}

namespace marvolt::paledit {

inline constexpr const char* kPaletteFile = "marvol.pal";

// Edits marvol.pal in the current directory; returns the exit code.
int runPaletteEditor(pc::Machine& machine);

} // namespace marvolt::paledit
