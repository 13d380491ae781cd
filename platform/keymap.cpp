// BIOS codes of a US keyboard: one row per host key, one column per modifier.
#include "platform/keymap.h"

#include <array>

namespace pc {

namespace {

struct KeyRow {
    HostKey key;
    BiosKey plain, shift, ctrl, alt; // {0, 0} means the BIOS gives nothing
};

constexpr BiosKey ext(uint8_t scan) {
    return BiosKey{0, scan};
}
constexpr BiosKey none{0, 0};

constexpr std::array<KeyRow, 26> kKeyTable = {{
    {HostKey::F1, ext(0x3B), ext(0x54), ext(0x5E), ext(0x68)},
    {HostKey::F2, ext(0x3C), ext(0x55), ext(0x5F), ext(0x69)},
    {HostKey::F3, ext(0x3D), ext(0x56), ext(0x60), ext(0x6A)},
    {HostKey::F4, ext(0x3E), ext(0x57), ext(0x61), ext(0x6B)},
    {HostKey::F5, ext(0x3F), ext(0x58), ext(0x62), ext(0x6C)},
    {HostKey::F6, ext(0x40), ext(0x59), ext(0x63), ext(0x6D)},
    {HostKey::F7, ext(0x41), ext(0x5A), ext(0x64), ext(0x6E)},
    {HostKey::F8, ext(0x42), ext(0x5B), ext(0x65), ext(0x6F)},
    {HostKey::F9, ext(0x43), ext(0x5C), ext(0x66), ext(0x70)},
    {HostKey::F10, ext(0x44), ext(0x5D), ext(0x67), ext(0x71)},
    {HostKey::F11, ext(0x85), ext(0x87), ext(0x89), ext(0x8B)},
    {HostKey::F12, ext(0x86), ext(0x88), ext(0x8A), ext(0x8C)},
    {HostKey::Up, ext(0x48), ext(0x48), ext(0x8D), ext(0x98)},
    {HostKey::Down, ext(0x50), ext(0x50), ext(0x91), ext(0xA0)},
    {HostKey::Left, ext(0x4B), ext(0x4B), ext(0x73), ext(0x9B)},
    {HostKey::Right, ext(0x4D), ext(0x4D), ext(0x74), ext(0x9D)},
    {HostKey::PageUp, ext(0x49), ext(0x49), ext(0x84), ext(0x99)},
    {HostKey::PageDown, ext(0x51), ext(0x51), ext(0x76), ext(0xA1)},
    {HostKey::Home, ext(0x47), ext(0x47), ext(0x77), ext(0x97)},
    {HostKey::End, ext(0x4F), ext(0x4F), ext(0x75), ext(0x9F)},
    {HostKey::Insert, ext(0x52), ext(0x52), ext(0x92), ext(0xA2)},
    {HostKey::Delete, ext(0x53), ext(0x53), ext(0x93), ext(0xA3)},
    {HostKey::Enter, {0x0D, 0x1C}, {0x0D, 0x1C}, {0x0A, 0x1C}, ext(0x1C)},
    {HostKey::Backspace, {0x08, 0x0E}, {0x08, 0x0E}, {0x7F, 0x0E}, ext(0x0E)},
    {HostKey::Tab, {0x09, 0x0F}, ext(0x0F), ext(0x94), ext(0xA5)},
    {HostKey::Escape, {0x1B, 0x01}, {0x1B, 0x01}, {0x1B, 0x01}, ext(0x01)},
}};

// Alt+1..Alt+9, Alt+0 give 78h..81h.
uint8_t altDigitScan(char digit) {
    return digit == '0' ? 0x81 : static_cast<uint8_t>(0x78 + digit - '1');
}

std::optional<BiosKey> letterKey(char letter, const KeyMods& mods) {
    if (letter < 'a' || letter > 'z') return std::nullopt;
    if (mods.alt) return altLetter(letter);
    if (mods.ctrl) return ctrlLetter(letter);
    return std::nullopt;
}

} // namespace

std::optional<BiosKey> biosKeyFor(const HostKeyEvent& event) {
    if (event.key == HostKey::Letter) return letterKey(event.letter, event.mods);
    if (event.key == HostKey::Digit) {
        if (event.mods.alt && event.letter >= '0' && event.letter <= '9')
            return ext(altDigitScan(event.letter));
        return std::nullopt;
    }
    for (const KeyRow& row : kKeyTable) {
        if (row.key != event.key) continue;
        const BiosKey& k = event.mods.alt     ? row.alt
                           : event.mods.ctrl  ? row.ctrl
                           : event.mods.shift ? row.shift
                                              : row.plain;
        if (k == none) return std::nullopt;
        return k;
    }
    return std::nullopt;
}

} // namespace pc
