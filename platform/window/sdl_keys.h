// SDL key presses in the host-neutral form that the BIOS key table understands.
#pragma once
#include <SDL_keycode.h>

#include <cstdint>
#include <optional>

#include "platform/keymap.h"

namespace pc {

KeyMods keyModsFor(uint16_t sdlMods);

// The host key for an SDL key code, or nothing for keys the BIOS table does not know.
// Keypad keys act as cursor keys while Num Lock is off.
std::optional<HostKeyEvent> hostKeyFor(SDL_Keycode key, uint16_t sdlMods);

// With Ctrl or Alt held the key press gives the BIOS code and the text it types is dropped.
bool isCommandChord(uint16_t sdlMods);

} // namespace pc
