// bankedit: the bank editor's program body.
#pragma once

namespace pc {
class Machine;
}

namespace marvolt::bankedit {

inline constexpr const char* kExitLine = "Succesful exit";

// Manages the FIB banks of the current directory until Esc; returns the exit code.
int runBankEditor(pc::Machine& machine);

} // namespace marvolt::bankedit
