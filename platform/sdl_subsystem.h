// Starting an SDL subsystem the one way every program does it.
#pragma once
#include <cstdint>
#include <string>

namespace pc {

// SDL_InitSubSystem(flags) after telling SDL to leave the signal handlers alone: SDL would
// otherwise take SIGINT and SIGTERM on its first subsystem and turn them into a quit event
// that a program without a window never sees. False with SDL's reason in `error`.
bool startSdlSubsystem(uint32_t flags, std::string& error);

} // namespace pc
