// One key as the BIOS delivers it: a plain character, or an extended key whose character is 0
// and whose scan code follows.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/bios_key.h"

namespace pc {
class Machine;
}

namespace marvolt {

class Key {
  public:
    static constexpr Key character(uint8_t ch) { return Key(ch, 0); }
    static constexpr Key extended(uint8_t scan) { return Key(0, scan); }
    // A key as the buffer holds it reads as its character alone, or as 0 and its scan code;
    // implicit so that the named keys (`keys::kUp`) compare with and stand for a Key.
    constexpr Key(pc::BiosKey key) : ch_(key.ch), scan_(key.ch == 0 ? key.scan : 0) {}

    constexpr bool isExtended() const { return ch_ == 0; }
    constexpr uint8_t ch() const { return ch_; }     // 0 for an extended key
    constexpr uint8_t scan() const { return scan_; } // 0 for a plain character
    // a..z as A..Z, every other key as it is: ASCII only, whatever the host's locale.
    constexpr Key upper() const {
        if (isExtended() || ch_ < 'a' || ch_ > 'z') return *this;
        return character(static_cast<uint8_t>(ch_ - 'a' + 'A'));
    }

    constexpr bool operator==(const Key&) const = default;

  private:
    constexpr Key(uint8_t ch, uint8_t scan) : ch_(ch), scan_(scan) {}
    uint8_t ch_;
    uint8_t scan_;
};

// The named keys, one list for programs and tests (platform/bios_key.h).
namespace keys = pc::keys;

// The next key if one is waiting (waits briefly in the frontend, never blocks).
std::optional<Key> pollKey(pc::Machine& machine);
// Waits for the next key.
Key readKey(pc::Machine& machine);

} // namespace marvolt
