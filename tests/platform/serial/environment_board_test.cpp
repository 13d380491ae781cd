// The board a program's card plays on by MARVOLT_SERIAL: the card silenced while the board
// lasts and heard again when it is lost, the backlog and the loss as host messages, and the
// variables that name no board.
#include "platform/serial/environment_board.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>

#include "platform/machine.h"
#include "platform/opl/opl_card.h"
#include "tests/support/patience.h"
#include "tests/support/pty_board.h"

namespace pc {
namespace {

using marvolt::testing::kPatience;
using marvolt::testing::PtyBoard;

class EnvironmentBoardTest : public ::testing::Test {
  protected:
    void write(uint8_t reg, uint8_t value) {
        machine_.out(OplCard::kFixedBase, reg);
        machine_.out(OplCard::kFixedBase + 1, value);
    }
    // A held note on channel 0.
    void keyNote() {
        for (const auto& [reg, value] : std::to_array<std::pair<uint8_t, uint8_t>>({{0x20, 0x01},
                                                                                    {0x23, 0x01},
                                                                                    {0x40, 0x10},
                                                                                    {0x43, 0x00},
                                                                                    {0x60, 0xF0},
                                                                                    {0x63, 0xF0},
                                                                                    {0xC0, 0x31},
                                                                                    {0xA0, 0x98},
                                                                                    {0xB0, 0x31}}))
            write(reg, value);
    }
    bool sounds() {
        std::array<int16_t, 2 * 2048> samples{};
        card_.render(samples.data(), samples.size() / 2);
        for (int16_t s : samples)
            if (s != 0) return true;
        return false;
    }
    // The next host message, waiting for the reporter's thread to post it.
    std::string nextMessage(std::chrono::steady_clock::duration within = kPatience) {
        const auto end = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < end) {
            if (std::optional<std::string> m = machine_.hostMessages().next()) return *m;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return "(none)";
    }

    Machine machine_;
    OplCard card_{machine_, OplChipType::Opl3};
    PtyBoard board_;
};

TEST_F(EnvironmentBoardTest, CardIsSilencedUntilTheBoardIsLost) {
    machine_.dos().setEnv(kSerialVariable, board_.port());
    const std::unique_ptr<EnvironmentBoard> attached = EnvironmentBoard::attach(machine_, card_);
    ASSERT_NE(attached, nullptr) << nextMessage();
    keyNote();
    EXPECT_FALSE(sounds());
    EXPECT_GE(board_.waitForWrite({0, 0xB0, 0x31}), 0);
    board_.vanish();
    write(0xA0, 0x99); // the write that finds the port gone
    EXPECT_EQ(nextMessage(), "Serial board lost: " + board_.port() +
                                 ": the port has gone (unplugged or closed); the emulator plays");
    EXPECT_TRUE(sounds());
}

TEST_F(EnvironmentBoardTest, WritesThatFallBehindAreReported) {
    machine_.dos().setEnv(kSerialVariable, board_.port());
    const std::unique_ptr<EnvironmentBoard> attached = EnvironmentBoard::attach(machine_, card_);
    ASSERT_NE(attached, nullptr) << nextMessage();
    // Bursts of 200 ms of the line's 3840 writes a second, where a tick of the PIT's slowest
    // rate is 55, until one is said: the first period's lateness is taken as the program's own
    // chip set-up and not reported.
    std::string message = "(none)";
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (message == "(none)" && std::chrono::steady_clock::now() < end) {
        for (int i = 0; i < 768; ++i)
            write(static_cast<uint8_t>(0x40 + i % 3), static_cast<uint8_t>(i));
        message = nextMessage(2 * BoardReporter::kPeriod);
    }
    EXPECT_EQ(message.rfind("Serial board: writes up to ", 0), 0u) << message;
    EXPECT_EQ(message.substr(message.size() - 8), " ms late") << message;
}

TEST_F(EnvironmentBoardTest, VariablesThatNameNoBoardAreSaidAndTheCardPlays) {
    struct Case {
        std::string port, baud, message;
    };
    const Case cases[] = {
        {"/nonexistent", "",
         "Serial board not used: /nonexistent: no such port; the emulator plays"},
        {board_.port(), "fast", "MARVOLT_SERIAL_BAUD=fast is not a baud rate; the emulator plays"},
        {board_.port(), "12345",
         "Serial board not used: " + board_.port() +
             ": does not take 12345 baud; the emulator plays"},
    };
    for (const Case& c : cases) {
        machine_.dos().setEnv(kSerialVariable, c.port);
        if (!c.baud.empty()) machine_.dos().setEnv(kSerialBaudVariable, c.baud);
        EXPECT_EQ(EnvironmentBoard::attach(machine_, card_), nullptr) << c.message;
        EXPECT_EQ(machine_.hostMessages().next(), c.message);
    }
    keyNote();
    EXPECT_TRUE(sounds());
    machine_.dos().unsetEnv(kSerialVariable);
    EXPECT_EQ(EnvironmentBoard::attach(machine_, card_), nullptr);
    EXPECT_FALSE(machine_.hostMessages().next());
    EXPECT_EQ(board_.count(), 0u);
}

} // namespace
} // namespace pc
