// One operator of an Instrument (its five register images) read and written by field name.
#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/opl/opl_registers.h"

namespace marvolt {

enum class OperatorRole : uint8_t { Modulator, Carrier };

// The register of operator register group `group` (opl::kOperatorRegisters) for `role`.
constexpr uint8_t operatorRegister(uint8_t group, OperatorRole role) {
    return role == OperatorRole::Carrier ? opl::carrierRegister(group) : group;
}

// A view into an Instrument's register images: `Byte` is uint8_t for a writable view and
// const uint8_t for a read-only one. Values are the chip's raw field values (attenuation and
// sustain level count down from the loudest, as the chip has them).
template <typename Byte> class OperatorFields {
    static constexpr bool kWritable = !std::is_const_v<Byte>;

  public:
    OperatorFields(Byte& r20, Byte& r40, Byte& r60, Byte& r80, Byte& rE0)
        : r20_(r20), r40_(r40), r60_(r60), r80_(r80), rE0_(rE0) {}

    bool tremolo() const { return opl::kTremolo.get(r20_) != 0; }
    bool vibrato() const { return opl::kVibrato.get(r20_) != 0; }
    bool sustaining() const { return opl::kSustaining.get(r20_) != 0; }
    bool keyScaling() const { return opl::kKeyScaling.get(r20_) != 0; }
    uint8_t multiplier() const { return opl::kMultiplier.get(r20_); }
    uint8_t levelScaling() const { return opl::kLevelScaling.get(r40_); }
    uint8_t attenuation() const { return opl::kAttenuation.get(r40_); }
    uint8_t attack() const { return opl::kAttack.get(r60_); }
    uint8_t decay() const { return opl::kDecay.get(r60_); }
    uint8_t sustainLevel() const { return opl::kSustainLevel.get(r80_); }
    uint8_t release() const { return opl::kRelease.get(r80_); }
    // The whole E0h image: the chip uses bits 0..2 (0..3 on an OPL2).
    uint8_t waveform() const { return rE0_; }

    // The whole image of operator register group `group` (opl::kOperatorRegisters); any other
    // number gives the 20h image.
    Byte& image(uint8_t group) const {
        switch (group) {
        case opl::kLevel: return r40_;
        case opl::kAttackDecay: return r60_;
        case opl::kSustainRelease: return r80_;
        case opl::kWaveformSelect: return rE0_;
        default: return r20_;
        }
    }

    void setTremolo(bool on) requires kWritable { r20_ = opl::kTremolo.set(r20_, on); }
    void setVibrato(bool on) requires kWritable { r20_ = opl::kVibrato.set(r20_, on); }
    void setSustaining(bool on) requires kWritable { r20_ = opl::kSustaining.set(r20_, on); }
    void setKeyScaling(bool on) requires kWritable { r20_ = opl::kKeyScaling.set(r20_, on); }
    // Setters keep the other bits of the register and drop value bits beyond the field.
    void setMultiplier(uint8_t v) requires kWritable { r20_ = opl::kMultiplier.set(r20_, v); }
    void setLevelScaling(uint8_t v) requires kWritable { r40_ = opl::kLevelScaling.set(r40_, v); }
    void setAttenuation(uint8_t v) requires kWritable { r40_ = opl::kAttenuation.set(r40_, v); }
    void setAttack(uint8_t v) requires kWritable { r60_ = opl::kAttack.set(r60_, v); }
    void setDecay(uint8_t v) requires kWritable { r60_ = opl::kDecay.set(r60_, v); }
    void setSustainLevel(uint8_t v) requires kWritable { r80_ = opl::kSustainLevel.set(r80_, v); }
    void setRelease(uint8_t v) requires kWritable { r80_ = opl::kRelease.set(r80_, v); }
    void setWaveform(uint8_t v) requires kWritable { rE0_ = v; }

  private:
    Byte& r20_;
    Byte& r40_;
    Byte& r60_;
    Byte& r80_;
    Byte& rE0_;
};

} // namespace marvolt
