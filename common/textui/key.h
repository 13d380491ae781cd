// One key as the BIOS delivers it: a plain character, or an extended key whose character is 0
// and whose scan code follows.
#pragma once
#include <cstdint>
#include <optional>

namespace pc {
class Machine;
}

namespace marvolt {

class Key {
  public:
    static constexpr Key character(uint8_t ch) { return Key(ch, 0); }
    static constexpr Key extended(uint8_t scan) { return Key(0, scan); }

    constexpr bool isExtended() const { return ch_ == 0; }
    constexpr uint8_t ch() const { return ch_; }     // 0 for an extended key
    constexpr uint8_t scan() const { return scan_; } // 0 for a plain character

    constexpr bool operator==(const Key&) const = default;

  private:
    constexpr Key(uint8_t ch, uint8_t scan) : ch_(ch), scan_(scan) {}
    uint8_t ch_;
    uint8_t scan_;
};

// The keys the screens name, as the BIOS delivers them.
namespace keys {
inline constexpr Key kUp = Key::extended(0x48), kDown = Key::extended(0x50);
inline constexpr Key kLeft = Key::extended(0x4B), kRight = Key::extended(0x4D);
inline constexpr Key kPgUp = Key::extended(0x49), kPgDn = Key::extended(0x51);
inline constexpr Key kIns = Key::extended(0x52), kDel = Key::extended(0x53);
inline constexpr Key kF5 = Key::extended(0x3F), kF10 = Key::extended(0x44);
inline constexpr Key kShiftF1 = Key::extended(0x54), kShiftTab = Key::extended(0x0F);
inline constexpr Key kTab = Key::character(0x09), kBackspace = Key::character(0x08);
inline constexpr Key kEsc = Key::character(0x1B);
} // namespace keys

// The next key if one is waiting (waits briefly in the frontend, never blocks).
std::optional<Key> pollKey(pc::Machine& machine);
// Waits for the next key.
Key readKey(pc::Machine& machine);

} // namespace marvolt
