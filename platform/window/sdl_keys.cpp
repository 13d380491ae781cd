// Key code tables from SDL to the BIOS key table's host keys.
#include "platform/window/sdl_keys.h"

#include <SDL_keyboard.h>

#include <array>

namespace pc {

namespace {

// Turns an SDL key code and its modifier bits into a HostKeyEvent. hostKeyFor tests the letter and
// digit ranges first, then searches kNamedKeys and, with Num Lock off, kKeypadCursorKeys, both
// through lookUp. No state is kept between calls, so the modifiers must be those of the same key
// press.
struct KeyName {
    SDL_Keycode sdl;
    HostKey key;
};

// Both Enter keys and SDLK_RETURN2 share one host key. Keypad Enter belongs here and not in the
// keypad table, so that it works whatever Num Lock says.
constexpr auto kNamedKeys = std::to_array<KeyName>({
    {SDLK_F1, HostKey::F1},         {SDLK_F2, HostKey::F2},
    {SDLK_F3, HostKey::F3},         {SDLK_F4, HostKey::F4},
    {SDLK_F5, HostKey::F5},         {SDLK_F6, HostKey::F6},
    {SDLK_F7, HostKey::F7},         {SDLK_F8, HostKey::F8},
    {SDLK_F9, HostKey::F9},         {SDLK_F10, HostKey::F10},
    {SDLK_F11, HostKey::F11},       {SDLK_F12, HostKey::F12},
    {SDLK_UP, HostKey::Up},         {SDLK_DOWN, HostKey::Down},
    {SDLK_LEFT, HostKey::Left},     {SDLK_RIGHT, HostKey::Right},
    {SDLK_PAGEUP, HostKey::PageUp}, {SDLK_PAGEDOWN, HostKey::PageDown},
    {SDLK_HOME, HostKey::Home},     {SDLK_END, HostKey::End},
    {SDLK_INSERT, HostKey::Insert}, {SDLK_DELETE, HostKey::Delete},
    {SDLK_RETURN, HostKey::Enter},  {SDLK_KP_ENTER, HostKey::Enter},
    {SDLK_RETURN2, HostKey::Enter}, {SDLK_BACKSPACE, HostKey::Backspace},
    {SDLK_TAB, HostKey::Tab},       {SDLK_ESCAPE, HostKey::Escape},
});

// The keypad's second labels, which it types while Num Lock is off.
constexpr auto kKeypadCursorKeys = std::to_array<KeyName>({
    {SDLK_KP_8, HostKey::Up},
    {SDLK_KP_2, HostKey::Down},
    {SDLK_KP_4, HostKey::Left},
    {SDLK_KP_6, HostKey::Right},
    {SDLK_KP_9, HostKey::PageUp},
    {SDLK_KP_3, HostKey::PageDown},
    {SDLK_KP_7, HostKey::Home},
    {SDLK_KP_1, HostKey::End},
    {SDLK_KP_0, HostKey::Insert},
    {SDLK_KP_PERIOD, HostKey::Delete},
});

// The first matching entry wins; the size parameter lets tables of different lengths share the
// search.
template <size_t N>
std::optional<HostKey> lookUp(const std::array<KeyName, N>& table, SDL_Keycode key) {
    for (const KeyName& entry : table)
        if (entry.sdl == key) return entry.key;
    return std::nullopt;
}

} // namespace

// Each SDL mask covers the left and right key, so AltGr reported as right Alt counts as Alt too.
KeyMods keyModsFor(uint16_t sdlMods) {
    return KeyMods{(sdlMods & KMOD_SHIFT) != 0, (sdlMods & KMOD_CTRL) != 0,
                   (sdlMods & KMOD_ALT) != 0};
}

// Shift alone makes no chord, so the text of a shifted key is still typed.
bool isCommandChord(uint16_t sdlMods) {
    return (sdlMods & (KMOD_CTRL | KMOD_ALT)) != 0;
}

std::optional<HostKeyEvent> hostKeyFor(SDL_Keycode key, uint16_t sdlMods) {
    HostKeyEvent event;
    event.mods = keyModsFor(sdlMods);
    // SDL's letter codes are lower-case ASCII even with Shift held: Shift+A gives letter 'a', and
    // only mods tells of the Shift.
    if (key >= SDLK_a && key <= SDLK_z) {
        event.key = HostKey::Letter;
        event.letter = static_cast<char>(key);
        return event;
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        event.key = HostKey::Digit;
        event.letter = static_cast<char>(key);
        return event;
    }
    std::optional<HostKey> named = lookUp(kNamedKeys, key);
    // With Num Lock on, SDLK_KP_8 finds nothing here and its digit is left to SDL's text event;
    // with it off, it gives Up.
    if (!named && (sdlMods & KMOD_NUM) == 0) named = lookUp(kKeypadCursorKeys, key);
    if (!named) return std::nullopt;
    event.key = *named;
    return event;
}

} // namespace pc
