// The MPU-401 in UART mode as a program sees it: bytes from the host side read at 330h in the
// order they came, status bit 7 clear while one waits, commands answered ahead of MIDI bytes.
#include "platform/midi/mpu401.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"

namespace pc {
namespace {

constexpr uint8_t kDataSetReady = 0x80; // status bit 7: set while nothing waits

// What the host side hands the port, or a command the program writes to 331h.
struct Step {
    bool command = false;
    std::vector<uint8_t> bytes;
};
Step fromHost(std::vector<uint8_t> bytes) {
    return {false, std::move(bytes)};
}
Step command(uint8_t value) {
    return {true, {value}};
}

// Everything waiting, read as a DOS program reads it: the status first, then a byte.
std::vector<uint8_t> readAll(Machine& machine) {
    std::vector<uint8_t> read;
    while ((machine.in(Mpu401::kStatusPort)&kDataSetReady) == 0 && read.size() < 100)
        read.push_back(machine.in(Mpu401::kDataPort));
    return read;
}

TEST(Mpu401, WhatTheProgramReadsAfterBytesAndCommands) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<uint8_t> read;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"bytes in their order",
         {fromHost({0x90, 60, 100}), fromHost({0x80, 60, 0})},
         {0x90, 60, 100, 0x80, 60, 0}},
        {"UART mode answered ahead of the bytes",
         {fromHost({0x90, 60}), command(0x3F)},
         {0xFE, 0x90, 60}},
        {"reset drops what waits and is answered",
         {fromHost({0x90, 60, 100}), command(0xFF)},
         {0xFE}},
        {"bytes after a reset follow its answer",
         {command(0xFF), fromHost({0xC0, 4})},
         {0xFE, 0xC0, 4}},
        {"other commands are not answered", {command(0xD0), fromHost({0xFA})}, {0xFA}},
    };
    for (const Case& c : cases) {
        Machine machine;
        Mpu401 mpu(machine);
        EXPECT_EQ(machine.in(Mpu401::kStatusPort)&0x40, 0) << c.what << ": always takes";
        for (const Step& s : c.steps) {
            if (s.command)
                machine.out(Mpu401::kStatusPort, s.bytes[0]);
            else
                mpu.receive(s.bytes);
        }
        EXPECT_EQ(readAll(machine), c.read) << c.what;
        EXPECT_NE(machine.in(Mpu401::kStatusPort)&kDataSetReady, 0) << c.what;
    }
}

TEST(Mpu401, BytesBeyondItsBoundAreDroppedAndCounted) {
    Machine machine;
    Mpu401 mpu(machine);
    std::vector<uint8_t> flood(Mpu401::kMostWaiting + 3);
    for (size_t i = 0; i < flood.size(); ++i) flood[i] = static_cast<uint8_t>(i);
    mpu.receive(flood);
    EXPECT_EQ(mpu.dropped(), 3u);
    size_t read = 0;
    bool inOrder = true;
    while ((machine.in(Mpu401::kStatusPort)&kDataSetReady) == 0) {
        inOrder = inOrder && machine.in(Mpu401::kDataPort) == static_cast<uint8_t>(read);
        ++read;
    }
    EXPECT_EQ(read, Mpu401::kMostWaiting);
    EXPECT_TRUE(inOrder) << "the oldest bytes are kept";
}

// The hook runs once the bytes can be read: the machine's wake may lead straight to a read.
TEST(Mpu401, TheArrivalHookRunsOnceTheBytesWait) {
    Machine machine;
    Mpu401 mpu(machine);
    std::vector<uint8_t> seen;
    mpu.setArrivalHook([&] { seen = readAll(machine); });
    const uint8_t start[] = {0xFA};
    mpu.receive(start);
    EXPECT_EQ(seen, std::vector<uint8_t>{0xFA});
}

} // namespace
} // namespace pc
