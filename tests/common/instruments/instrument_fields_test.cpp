// Instrument operator and channel fields land on the bits the chip reads, and nowhere else.
#include "common/instruments/instrument.h"

#include <gtest/gtest.h>

#include <functional>

namespace marvolt {
namespace {

struct FieldCase {
    const char* name;
    uint8_t Instrument::*image; // the register image the field lives in
    uint8_t mask;               // the field's bits in it
    std::function<void(Instrument&, uint8_t)> set;
    std::function<uint8_t(const Instrument&)> get;
};

std::vector<FieldCase> modulatorCases() {
    using I = Instrument;
    return {
        {"tremolo", &I::mod20, 0x80, [](I& i, uint8_t v) { i.modulator().setTremolo(v != 0); },
         [](const I& i) { return uint8_t{i.modulator().tremolo()}; }},
        {"vibrato", &I::mod20, 0x40, [](I& i, uint8_t v) { i.modulator().setVibrato(v != 0); },
         [](const I& i) { return uint8_t{i.modulator().vibrato()}; }},
        {"sustaining", &I::mod20, 0x20,
         [](I& i, uint8_t v) { i.modulator().setSustaining(v != 0); },
         [](const I& i) { return uint8_t{i.modulator().sustaining()}; }},
        {"key scaling", &I::mod20, 0x10,
         [](I& i, uint8_t v) { i.modulator().setKeyScaling(v != 0); },
         [](const I& i) { return uint8_t{i.modulator().keyScaling()}; }},
        {"multiplier", &I::mod20, 0x0F, [](I& i, uint8_t v) { i.modulator().setMultiplier(v); },
         [](const I& i) { return i.modulator().multiplier(); }},
        {"level scaling", &I::mod40, 0xC0,
         [](I& i, uint8_t v) { i.modulator().setLevelScaling(v); },
         [](const I& i) { return i.modulator().levelScaling(); }},
        {"attenuation", &I::mod40, 0x3F, [](I& i, uint8_t v) { i.modulator().setAttenuation(v); },
         [](const I& i) { return i.modulator().attenuation(); }},
        {"attack", &I::mod60, 0xF0, [](I& i, uint8_t v) { i.modulator().setAttack(v); },
         [](const I& i) { return i.modulator().attack(); }},
        {"decay", &I::mod60, 0x0F, [](I& i, uint8_t v) { i.modulator().setDecay(v); },
         [](const I& i) { return i.modulator().decay(); }},
        {"sustain level", &I::mod80, 0xF0,
         [](I& i, uint8_t v) { i.modulator().setSustainLevel(v); },
         [](const I& i) { return i.modulator().sustainLevel(); }},
        {"release", &I::mod80, 0x0F, [](I& i, uint8_t v) { i.modulator().setRelease(v); },
         [](const I& i) { return i.modulator().release(); }},
        {"waveform", &I::modE0, 0xFF, [](I& i, uint8_t v) { i.modulator().setWaveform(v); },
         [](const I& i) { return i.modulator().waveform(); }},
        {"feedback", &I::fbConnection, 0x0E, [](I& i, uint8_t v) { i.setFeedback(v); },
         [](const I& i) { return i.feedback(); }},
        {"connection", &I::fbConnection, 0x01, [](I& i, uint8_t v) { i.setConnection(v); },
         [](const I& i) { return i.connection(); }},
    };
}

TEST(InstrumentFields, EachFieldOwnsExactlyItsBits) {
    for (const FieldCase& c : modulatorCases()) {
        const int shift = __builtin_ctz(c.mask);
        const auto largest = static_cast<uint8_t>(c.mask >> shift);

        Instrument blank;
        c.set(blank, largest);
        EXPECT_EQ(blank.*c.image, c.mask) << c.name; // the whole field, nothing else
        EXPECT_EQ(c.get(blank), largest) << c.name;

        Instrument full;
        full.*c.image = 0xFF;
        c.set(full, 0);
        EXPECT_EQ(full.*c.image, static_cast<uint8_t>(~c.mask)) << c.name; // neighbours kept
        EXPECT_EQ(c.get(full), 0) << c.name;
    }
}

TEST(InstrumentFields, ValuesBeyondAFieldAreCutToIt) {
    Instrument in;
    in.modulator().setMultiplier(0x1F);
    in.modulator().setAttack(0x35);
    EXPECT_EQ(in.mod20, 0x0F);
    EXPECT_EQ(in.mod60, 0x50);
    in.setFeedback(9);
    EXPECT_EQ(in.fbConnection, 0x02);
}

TEST(InstrumentFields, CarrierFieldsUseTheCarrierImages) {
    Instrument in;
    in.carrier().setMultiplier(5);
    in.carrier().setLevelScaling(2);
    in.carrier().setDecay(7);
    in.carrier().setRelease(3);
    in.carrier().setWaveform(6);
    in.op(OperatorRole::Carrier).setSustaining(true);
    EXPECT_EQ(in.car20, 0x25);
    EXPECT_EQ(in.car40, 0x80);
    EXPECT_EQ(in.car60, 0x07);
    EXPECT_EQ(in.car80, 0x03);
    EXPECT_EQ(in.carE0, 6);
    EXPECT_EQ(in.mod20 | in.mod40 | in.mod60 | in.mod80 | in.modE0, 0);
    const Instrument& view = in;
    EXPECT_EQ(view.op(OperatorRole::Carrier).multiplier(), 5);
    EXPECT_EQ(view.op(OperatorRole::Modulator).multiplier(), 0);
}

TEST(InstrumentFields, RegisterGroupsNameTheirImagesAndRegisters) {
    Instrument in;
    in.mod20 = 0x21, in.mod40 = 0x41, in.mod60 = 0x61, in.mod80 = 0x81, in.modE0 = 0xE1;
    in.car20 = 0x24, in.car40 = 0x44, in.car60 = 0x64, in.car80 = 0x84, in.carE0 = 0xE4;
    const Instrument& view = in;
    for (const uint8_t group : opl::kOperatorRegisters) {
        for (const OperatorRole role : {OperatorRole::Modulator, OperatorRole::Carrier}) {
            const uint8_t reg = operatorRegister(group, role);
            // Each image above holds its register number plus one.
            EXPECT_EQ(view.op(role).image(group), reg + 1) << int{group};
            EXPECT_EQ(reg, role == OperatorRole::Carrier ? group + 3 : group);
        }
    }
    in.carrier().image(opl::kSustainRelease) = 0x5A;
    EXPECT_EQ(in.car80, 0x5A);
}

} // namespace
} // namespace marvolt
