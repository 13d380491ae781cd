// Register addressing of writeReg, the delay reads of every write routine, and the index/data
// pair that the tick must not split.
#include "tracker/sound/opl_driver.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/tracker/sound/sound_fixture.h"

namespace marvolt {
namespace {

using testing::Reg;

// Checks the lowest layer of sound output: which register and bank a write lands in, how many port
// reads pace it, and whether an interrupt can come between its two halves. The addressing tests
// read the emulated card's log, while the timing and interleaving tests attach their own device to
// the machine's ports. Such a device is a local object, so it has to be detached before the test
// returns.
class OplDriverTest : public testing::SoundTest {};

TEST_F(OplDriverTest, WriteRegChoosesBankAndOffset) {
    struct Case {
        uint8_t reg;
        int channel;
        Reg expected;
    };
    // Operator registers add a table offset for the channel's place in its bank. Channel 12 is
    // third in the second bank, offset 02h, so 43h becomes 45h; channel 18 is ninth, offset 12h,
    // so 83h becomes 95h.
    const Case cases[] = {
        {0xB0, 12, {1, 0xB2, 0x5A}}, // channel registers: channel - 10 in the second bank
        {0x43, 12, {1, 0x45, 0x5A}}, // operator registers: the offset table
        {0xBD, 0, {0, 0xBD, 0x5A}},  // channel 0: the register unchanged
        {0x20, 1, {0, 0x20, 0x5A}},  {0xA0, 9, {0, 0xA8, 0x5A}}, {0xC0, 10, {1, 0xC0, 0x5A}},
        {0x40, 4, {0, 0x48, 0x5A}},  {0xE3, 9, {0, 0xF5, 0x5A}}, {0x83, 18, {1, 0x95, 0x5A}},
        {0x60, 16, {1, 0x70, 0x5A}}, {0xA3, 2, {0, 0xA4, 0x5A}}, // not exactly A0h: the operator
                                                                 // offset applies
    };
    for (const Case& c : cases) {
        replay_.writeReg(c.reg, 0x5A, c.channel);
        // writes() hands over the log and empties it, so each case sees just its own write.
        EXPECT_EQ(writes(), std::vector<Reg>{c.expected})
            << std::hex << int{c.reg} << " ch " << std::dec << c.channel;
    }
}

TEST_F(OplDriverTest, ChannelsBeyond18WriteNothing) {
    replay_.writeReg(0xB0, 0x20, kNoChannel);
    replay_.writeReg(0x40, 0x00, 19);
    EXPECT_TRUE(writes().empty());
}

// Records every port access in order, folding consecutive reads of one port into a count.
class PortProbe : public pc::IoDevice {
  public:
    struct Access {
        bool read;
        uint16_t port;
        // The byte written for a write; for a read, the number of consecutive reads of that port.
        int valueOrCount;
        bool operator==(const Access&) const = default;
    };
    bool claims(uint16_t port) const override { return port >= 0x200 && port <= 0x3FF; }
    void out(uint16_t port, uint8_t value) override { accesses.push_back({false, port, value}); }
    uint8_t in(uint16_t port) override {
        // Six reads of 220h in a row become one entry {true, 220h, 6}; a write or another port in
        // between starts a new entry.
        if (!accesses.empty() && accesses.back().read && accesses.back().port == port)
            ++accesses.back().valueOrCount;
        else
            accesses.push_back({true, port, 1});
        return 0;
    }
    std::vector<Access> accesses;
};

TEST_F(OplDriverTest, EachRoutineHasItsDelayReads) {
    card_.reset();
    PortProbe probe;
    machine_.attach(&probe);
    // A base other than 388h lets the last case show that writeFixed ignores the configured port.
    replay_.port = {0x220, 0x221, 220};
    using A = PortProbe::Access;
    struct Case {
        const char* name;
        void (*write)(Replay&);
        std::vector<A> expected;
    };
    // The second bank sits at base + 2, hence 222h and 223h. writeReg also reads before its index
    // write and does its last reads on the data port, whereas the bank and fixed routines read the
    // index port throughout.
    const Case cases[] = {
        {"writeReg",
         [](Replay& r) { r.writeReg(0x20, 0x11, 1); },
         {{true, 0x220, 6},
          {false, 0x220, 0x20},
          {true, 0x220, 12},
          {false, 0x221, 0x11},
          {true, 0x221, 12}}},
        {"writeReg second bank",
         [](Replay& r) { r.writeReg(0xB0, 0x11, 11); },
         {{true, 0x222, 6},
          {false, 0x222, 0xB1},
          {true, 0x222, 12},
          {false, 0x223, 0x11},
          {true, 0x223, 12}}},
        {"writeBank0",
         [](Replay& r) { r.writeBank0(0x04, 0x60); },
         {{false, 0x220, 0x04}, {true, 0x220, 6}, {false, 0x221, 0x60}, {true, 0x220, 35}}},
        {"writeBank1",
         [](Replay& r) { r.writeBank1(0x05, 0x01); },
         {{false, 0x222, 0x05}, {true, 0x222, 46}, {false, 0x223, 0x01}, {true, 0x222, 75}}},
        {"writeFixed",
         [](Replay& r) { r.writeFixed(0x04, 0x80); },
         {{false, 0x388, 0x04}, {true, 0x388, 6}, {false, 0x389, 0x80}, {true, 0x388, 35}}},
    };
    for (const Case& c : cases) {
        // Without this, reads that open one case could be folded into reads that closed the case
        // before.
        probe.accesses.clear();
        c.write(replay_);
        EXPECT_EQ(probe.accesses, c.expected) << c.name;
    }
    machine_.detach(&probe);
}

// A tick that arrives between a foreground index write and its data write must wait.
class TickAfterIndexWrite : public pc::IoDevice {
  public:
    explicit TickAfterIndexWrite(pc::Machine& m) : machine_(m) {}
    bool claims(uint16_t port) const override { return port == 0x388; }
    void out(uint16_t, uint8_t value) override {
        // Reacts to the foreground's index 20h alone; the tick's own index A0h passes through, and
        // joinable() keeps a second thread from being started.
        if (value != 0x20 || tick_.joinable()) return;
        tick_ = std::thread([this] { machine_.interrupts().fireTick(); });
        // Give the tick every chance to run now; with the pair held together it cannot.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        // The wait needs its time limit: the tick is held back until the foreground pair is
        // complete, and the foreground is standing in this loop, so waiting for tickDone alone
        // would never end.
        while (!tickDone && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    uint8_t in(uint16_t) override { return 0; }
    void join() {
        // A std::thread destroyed while still joinable ends the program, so the test calls this
        // before the device goes out of scope.
        if (tick_.joinable()) tick_.join();
    }
    // Set on the tick's thread and polled on the foreground's, hence atomic.
    std::atomic<bool> tickDone{false};

  private:
    pc::Machine& machine_;
    std::thread tick_;
};

TEST_F(OplDriverTest, TheTickNeverSplitsAForegroundPair) {
    TickAfterIndexWrite interrupter(machine_);
    machine_.attach(&interrupter);
    machine_.interrupts().setVector(pc::InterruptController::kTimerVector, [&] {
        replay_.writeReg(0xA0, 0x55, 1);
        interrupter.tickDone = true;
    });
    replay_.writeReg(0x20, 0x11, 1);
    // The tick must have finished before the log is compared, or its pair could be missing.
    interrupter.join();
    machine_.detach(&interrupter);
    EXPECT_EQ(writes(), (std::vector<Reg>{{0, 0x20, 0x11}, {0, 0xA0, 0x55}}));
}

} // namespace
} // namespace marvolt
