// The Arduino boards' three-byte write, byte for byte.
#include "platform/serial/board_encoder.h"

#include <gtest/gtest.h>

#include <array>

namespace pc {
namespace {

struct EncodedCase {
    BoardWrite write;
    std::array<uint8_t, 3> bytes;
};

TEST(BoardEncoderTest, EncodesBothBanksAndEveryValueBoundary) {
    const EncodedCase cases[] = {
        {{0, 0x00, 0x00}, {0x80, 0x00, 0x00}}, {{0, 0x20, 0x7F}, {0x80, 0x40, 0x7F}},
        {{0, 0xB0, 0x80}, {0x82, 0x61, 0x00}}, {{0, 0xBD, 0xFF}, {0x82, 0x7B, 0x7F}},
        {{1, 0x05, 0x01}, {0x84, 0x0A, 0x01}}, {{1, 0x40, 0x80}, {0x85, 0x01, 0x00}},
        {{1, 0xC8, 0x7F}, {0x87, 0x10, 0x7F}}, {{1, 0xFF, 0xFF}, {0x87, 0x7F, 0x7F}},
    };
    const ArduinoOplEncoder encoder;
    for (const EncodedCase& c : cases) {
        BoardEncoder::Bytes out{};
        ASSERT_EQ(encoder.encode(c.write, out), 3u);
        EXPECT_EQ((std::array<uint8_t, 3>{out[0], out[1], out[2]}), c.bytes)
            << "bank " << int(c.write.bank) << " register " << std::hex << int(c.write.reg)
            << " value " << int(c.write.value);
    }
    EXPECT_EQ(encoder.bytesPerWrite(), 3u);
}

} // namespace
} // namespace pc
