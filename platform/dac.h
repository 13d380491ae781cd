// The VGA DAC: 256 colour registers of 6-bit red, green, blue, written through 3C8h/3C9h.
#pragma once
#include <array>
#include <cstdint>

namespace pc {

struct Rgb6 {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb6&) const = default;
};

class Dac {
  public:
    Dac() { loadDefaults(); }

    void writeIndex(uint8_t index) {
        index_ = index;
        component_ = 0;
    }
    // Red, green, blue in turn; the index moves on after blue. Only the low 6 bits count.
    void writeData(uint8_t value) {
        uint8_t v = value & 0x3F;
        Rgb6& e = entries_[index_];
        if (component_ == 0)
            e.r = v;
        else if (component_ == 1)
            e.g = v;
        else
            e.b = v;
        if (++component_ == 3) {
            component_ = 0;
            ++index_;
        }
        ++generation_;
    }
    const Rgb6& entry(uint8_t i) const { return entries_[i]; }
    void loadDefaults();
    uint32_t generation() const { return generation_; }

  private:
    std::array<Rgb6, 256> entries_{};
    uint8_t index_ = 0;
    uint8_t component_ = 0;
    uint32_t generation_ = 0;
};

// The attribute controller's palette registers after a mode set: colour index -> DAC entry.
inline constexpr std::array<uint8_t, 16> kAttributeToDac = {0,  1,  2,  3,  4,  5,  20, 7,
                                                            56, 57, 58, 59, 60, 61, 62, 63};

} // namespace pc
