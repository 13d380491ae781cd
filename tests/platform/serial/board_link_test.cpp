// A board link on a pseudo-terminal that stands in for the board, fed by a real card: what
// arrives, decoded, against the card's register log; the OPL2's limits; lateness past a tick;
// a full queue; a board unplugged mid-song.
#include "platform/serial/board_link.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/opl/opl_card.h"
#include "platform/serial/board_set_up.h"
#include "platform/serial/register_change_rule.h"
#include "tests/support/patience.h"
#include "tests/support/pty_board.h"

namespace pc {
namespace {

using marvolt::testing::boardWrites;
using marvolt::testing::dropUnchanged;
using marvolt::testing::kPatience;
using marvolt::testing::PtyBoard;
using Clock = std::chrono::steady_clock;
using Tick = std::vector<BoardWrite>;

std::vector<BoardWrite> joined(std::vector<BoardWrite> a, const std::vector<BoardWrite>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Five ticks of a song's writes, with the repeats a replay makes: unchanged levels and
// frequencies, which a board does without, and key, rhythm and timer writes, which always go.
std::vector<Tick> songTicks() {
    std::vector<Tick> ticks;
    for (uint8_t n = 0; n < 5; ++n) {
        const uint8_t level = static_cast<uint8_t>(0x10 + n / 2);
        ticks.push_back({{0, 0x40, level},
                         {0, 0x40, level},
                         {0, 0xA0, 0x44},
                         {0, 0xB0, static_cast<uint8_t>(n % 2 ? 0x25 : 0x05)},
                         {0, 0xB0, static_cast<uint8_t>(n % 2 ? 0x25 : 0x05)},
                         {1, 0x43, 0x3F},
                         {1, 0xB8, 0x31},
                         {0, 0xBD, 0x20},
                         {0, 0x04, 0x80},
                         {0, 0x05, 0x0A}, // no such register: only its first write goes
                         {1, 0xC8, static_cast<uint8_t>(0x30 | n)}});
    }
    return ticks;
}

class BoardLinkTest : public ::testing::Test {
  protected:
    void makeCard(OplChipType type) { card_ = std::make_unique<OplCard>(machine_, type); }
    void write(const BoardWrite& w) {
        machine_.out(static_cast<uint16_t>(OplCard::kFixedBase + 2 * w.bank), w.reg);
        machine_.out(static_cast<uint16_t>(OplCard::kFixedBase + 2 * w.bank + 1), w.value);
    }
    std::unique_ptr<BoardLink> open(uint32_t baud = 115200, size_t capacity = 8 * 3840) {
        std::string error;
        std::unique_ptr<BoardLink> link = BoardLink::open(
            {.port = board_.port(), .baud = baud, .queueCapacity = capacity}, error);
        EXPECT_NE(link, nullptr) << error;
        return link;
    }

    PtyBoard board_;
    Machine machine_;
    std::unique_ptr<OplCard> card_;
};

TEST_F(BoardLinkTest, SendsTheSetUpThenTheCardsWritesLessUnchangedOnesOnTime) {
    makeCard(OplChipType::Opl3);
    // The chip already holds a held note in OPL3 mode when the board joins.
    const Tick before = {{1, 0x05, 0x01}, {1, 0x04, 0x01}, {0, 0x20, 0x21},
                         {0, 0xC0, 0x31}, {0, 0xA0, 0x80}, {0, 0xB0, 0x32}};
    RegisterImage image{};
    for (const BoardWrite& w : before) {
        write(w);
        image[size_t{w.bank} << 8 | w.reg] = w.value;
    }
    const std::unique_ptr<BoardLink> link = open();
    ASSERT_NE(link, nullptr);
    link->attach(*card_);
    ASSERT_TRUE(link->waitUntilSent());
    const std::vector<BoardWrite> setUp =
        joined(resetWrites(OplChipType::Opl3), imageWrites(image, OplChipType::Opl3));
    ASSERT_TRUE(board_.waitForCount(setUp.size()));
    EXPECT_EQ(board_.writes(), setUp);

    card_->setLogging(true);
    RegisterChanges changes(image);
    std::vector<BoardWrite> expected;
    std::vector<Clock::time_point> tickOf; // for each expected write, when its tick began
    size_t written = 0;
    for (const Tick& tick : songTicks()) {
        const Clock::time_point start = Clock::now();
        for (const BoardWrite& w : tick) write(w);
        written += tick.size();
        for (const BoardWrite& w : boardWrites(card_->takeLog()))
            if (changes.needed(w.bank, w.reg, w.value)) {
                expected.push_back(w);
                tickOf.push_back(start);
            }
    }
    ASSERT_TRUE(link->waitUntilSent());
    ASSERT_TRUE(board_.waitForCount(setUp.size() + expected.size()));
    const std::vector<PtyBoard::Arrival> arrivals = board_.arrivals();
    ASSERT_EQ(arrivals.size(), setUp.size() + expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const PtyBoard::Arrival& a = arrivals[setUp.size() + i];
        EXPECT_EQ(a.write, expected[i]) << "write " << i;
        EXPECT_GE(a.at, tickOf[i]) << "write " << i << " arrived before its tick";
    }
    EXPECT_EQ(board_.strayBytes(), 0u);
    const BoardCounts counts = link->counts();
    EXPECT_EQ(counts.taken, written);
    EXPECT_EQ(counts.skipped, written - expected.size());
    EXPECT_EQ(counts.sent, arrivals.size());
    EXPECT_FALSE(link->takeBacklog().behind); // the set-up burst does not count
}

TEST_F(BoardLinkTest, AnOpl2CardsBoardGetsNoBankOneAndTheOpl2sWaveforms) {
    makeCard(OplChipType::Opl2);
    const std::unique_ptr<BoardLink> link = open();
    ASSERT_NE(link, nullptr);
    link->attach(*card_);
    card_->setLogging(true);
    const Tick writes = {{0, 0xE0, 0x03}, // waveform select off: a sine
                         {1, 0x05, 0x01}, {1, 0x40, 0x3F}, {1, 0xB0, 0x25},
                         {0, 0x01, 0x20}, {0, 0xE0, 0x03}, // now taken
                         {0, 0xE3, 0x07}, {0, 0xE3, 0x03}, // 07h is taken as 03h, so then unchanged
                         {0, 0xB0, 0x25}};
    for (const BoardWrite& w : writes) write(w);
    const std::vector<BoardWrite> setUp =
        joined(resetWrites(OplChipType::Opl2), imageWrites({}, OplChipType::Opl2));
    const std::vector<BoardWrite> expected = dropUnchanged(boardWrites(card_->takeLog()));
    ASSERT_EQ(expected, (std::vector<BoardWrite>{
                            {0, 0x01, 0x20}, {0, 0xE0, 0x03}, {0, 0xE3, 0x03}, {0, 0xB0, 0x25}}));
    ASSERT_TRUE(link->waitUntilSent());
    ASSERT_TRUE(board_.waitForCount(setUp.size() + expected.size()));
    EXPECT_EQ(board_.writes(), joined(setUp, expected));
    for (const BoardWrite& w : board_.writes()) EXPECT_EQ(w.bank, 0) << std::hex << int(w.reg);
}

TEST_F(BoardLinkTest, WritesThatFallMoreThanATickBehindAreReported) {
    makeCard(OplChipType::Opl3);
    constexpr uint32_t kBaud = 38400; // a write takes 30 bit times: 0.78 ms
    const std::unique_ptr<BoardLink> link = open(kBaud);
    ASSERT_NE(link, nullptr);
    link->setTickSeconds(0.02);
    link->attach(*card_);
    ASSERT_TRUE(link->waitUntilSent());
    EXPECT_FALSE(link->takeBacklog().behind);
    // One tick of 120 key writes needs 94 ms of line.
    for (int i = 0; i < 120; ++i) write({0, static_cast<uint8_t>(0xB0 + i % 9), 0x20});
    ASSERT_TRUE(link->waitUntilSent());
    const BoardBacklog backlog = link->takeBacklog();
    EXPECT_TRUE(backlog.behind);
    EXPECT_GT(backlog.worstLateSeconds, 0.06);
    EXPECT_FALSE(link->takeBacklog().behind); // taken: the next look starts afresh
}

TEST_F(BoardLinkTest, AFullQueueMergesWritesButKeepsEveryKeyWriteInOrder) {
    makeCard(OplChipType::Opl3);
    const std::unique_ptr<BoardLink> link = open(38400, 8);
    ASSERT_NE(link, nullptr);
    link->attach(*card_); // the set-up alone overfills the queue for half a second
    card_->setLogging(true);
    for (int i = 0; i < 300; ++i) {
        write({0, 0x40, static_cast<uint8_t>(i & 0x3F)});
        write({0, 0x43, static_cast<uint8_t>(i * 3 & 0x3F)});
        write({1, 0xA2, static_cast<uint8_t>(i)});
        if (i % 10 == 9) write({0, 0xB0, static_cast<uint8_t>(i % 20 == 9 ? 0x31 : 0x11)});
        if (i % 15 == 14) write({1, 0xB2, 0x2A});
    }
    ASSERT_TRUE(link->waitUntilSent());
    const std::vector<BoardWrite> whole =
        joined(joined(resetWrites(OplChipType::Opl3), imageWrites({}, OplChipType::Opl3)),
               dropUnchanged(boardWrites(card_->takeLog())));
    const auto keys = [](const std::vector<BoardWrite>& writes) {
        std::vector<BoardWrite> out;
        for (const BoardWrite& w : writes)
            if (alwaysSent(w.bank, w.reg)) out.push_back(w);
        return out;
    };
    const auto finalImage = [](const std::vector<BoardWrite>& writes) {
        RegisterImage image{};
        for (const BoardWrite& w : writes) image[size_t{w.bank} << 8 | w.reg] = w.value;
        return image;
    };
    const BoardCounts counts = link->counts();
    EXPECT_GT(counts.replaced, 0u);
    ASSERT_TRUE(board_.waitForCount(whole.size() - counts.replaced));
    const std::vector<BoardWrite> arrived = board_.writes();
    EXPECT_EQ(arrived.size(), whole.size() - counts.replaced);
    EXPECT_EQ(keys(arrived), keys(whole));
    EXPECT_EQ(finalImage(arrived), finalImage(whole));
}

TEST_F(BoardLinkTest, ABoardUnpluggedMidSongIsLostOnceAndNothingMoreIsSent) {
    makeCard(OplChipType::Opl3);
    const std::unique_ptr<BoardLink> link = open();
    ASSERT_NE(link, nullptr);
    std::mutex mutex;
    std::condition_variable called;
    std::vector<std::string> reasons;
    link->onLost([&](const std::string& reason) {
        std::lock_guard lock(mutex);
        reasons.push_back(reason);
        called.notify_all();
    });
    link->attach(*card_);
    ASSERT_TRUE(link->waitUntilSent());
    EXPECT_FALSE(link->lost());
    board_.vanish();
    for (int i = 0; i < 20; ++i) write({0, 0xB0, static_cast<uint8_t>(i % 2 ? 0x20 : 0x00)});
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(called.wait_for(lock, kPatience, [&] { return !reasons.empty(); }));
    }
    const std::string says = board_.port() + ": the port has gone (unplugged or closed)";
    EXPECT_TRUE(link->lost());
    EXPECT_EQ(link->lossReason(), says);
    EXPECT_FALSE(link->waitUntilSent());
    // The card plays on; the link takes its writes and sends none.
    const uint64_t sent = link->counts().sent;
    for (int i = 0; i < 20; ++i) write({0, 0xB1, 0x20});
    EXPECT_EQ(link->counts().sent, sent);
    link->detach();
    std::lock_guard lock(mutex);
    EXPECT_EQ(reasons, std::vector<std::string>{says});
}

} // namespace
} // namespace pc
