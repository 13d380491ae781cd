// The signal hint goes in before every subsystem, whichever comes first.
#include "platform/sdl_subsystem.h"

#include <SDL.h>

namespace pc {

bool startSdlSubsystem(uint32_t flags, std::string& error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(flags) == 0) return true;
    error = SDL_GetError();
    return false;
}

} // namespace pc
