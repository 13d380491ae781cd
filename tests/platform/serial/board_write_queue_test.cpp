// The board's write queue once it is full: which waiting writes a newer one may take the place
// of, and that key writes are never merged, dropped or moved.
#include "platform/serial/board_write_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc {
namespace {

struct QueueCase {
    std::string what;
    size_t capacity;
    std::vector<BoardWrite> pushed;
    std::vector<BoardWrite> queued; // what the queue then holds, front first
};

std::vector<BoardWrite> drain(BoardWriteQueue& queue) {
    std::vector<QueuedWrite> taken;
    queue.takeFront(queue.size(), taken);
    std::vector<BoardWrite> writes;
    for (const QueuedWrite& q : taken) writes.push_back(q.write);
    return writes;
}

TEST(BoardWriteQueueTest, MergesOnlyWhereNoKeyWriteOfTheChannelFollows) {
    const QueueCase cases[] = {
        {"room left: every write kept",
         4,
         {{0, 0x40, 1}, {0, 0x40, 2}},
         {{0, 0x40, 1}, {0, 0x40, 2}}},
        {"full: a newer level takes the older one's place",
         2,
         {{0, 0x40, 1}, {0, 0x60, 9}, {0, 0x40, 2}},
         {{0, 0x40, 2}, {0, 0x60, 9}}},
        {"a key-on of the channel follows: appended after it",
         2,
         {{0, 0x43, 1}, {0, 0xB0, 0x20}, {0, 0x43, 2}},
         {{0, 0x43, 1}, {0, 0xB0, 0x20}, {0, 0x43, 2}}},
        {"a key-on of another channel follows: merged",
         2,
         {{0, 0xA1, 1}, {0, 0xB2, 0x20}, {0, 0xA1, 2}},
         {{0, 0xA1, 2}, {0, 0xB2, 0x20}}},
        {"a key-on of the four-operator partner follows: appended",
         2,
         {{0, 0xA3, 1}, {0, 0xB0, 0x20}, {0, 0xA3, 2}},
         {{0, 0xA3, 1}, {0, 0xB0, 0x20}, {0, 0xA3, 2}}},
        {"the partner's key-on in the other bank does not count",
         2,
         {{1, 0xA3, 1}, {0, 0xB0, 0x20}, {1, 0xA3, 2}},
         {{1, 0xA3, 2}, {0, 0xB0, 0x20}}},
        {"a drum channel's operator before the rhythm keys: appended",
         2,
         {{0, 0x51, 1}, {0, 0xBD, 0x30}, {0, 0x51, 2}},
         {{0, 0x51, 1}, {0, 0xBD, 0x30}, {0, 0x51, 2}}},
        {"bank 1 has no drums: merged across the rhythm keys",
         2,
         {{1, 0x51, 1}, {0, 0xBD, 0x30}, {1, 0x51, 2}},
         {{1, 0x51, 2}, {0, 0xBD, 0x30}}},
        {"key writes are never merged",
         1,
         {{0, 0xB0, 0x20}, {0, 0xB0, 0x00}, {0, 0xB0, 0x20}},
         {{0, 0xB0, 0x20}, {0, 0xB0, 0x00}, {0, 0xB0, 0x20}}},
        {"a chip-wide register before any key write: appended",
         2,
         {{1, 0x04, 0x01}, {1, 0xB8, 0x20}, {1, 0x04, 0x03}},
         {{1, 0x04, 0x01}, {1, 0xB8, 0x20}, {1, 0x04, 0x03}}},
        {"a chip-wide register with no key write after it: merged",
         2,
         {{0, 0x08, 0x40}, {0, 0x20, 1}, {0, 0x08, 0x00}},
         {{0, 0x08, 0x00}, {0, 0x20, 1}}},
    };
    for (const QueueCase& c : cases) {
        BoardWriteQueue queue(c.capacity);
        for (const BoardWrite& w : c.pushed) queue.push({w, {}, false});
        EXPECT_EQ(drain(queue), c.queued) << c.what;
    }
}

TEST(BoardWriteQueueTest, WritesAlreadyTakenAreNotMergedInto) {
    BoardWriteQueue queue(1);
    queue.push({{0, 0x40, 1}, {}, false});
    std::vector<QueuedWrite> taken;
    queue.takeFront(1, taken);
    EXPECT_FALSE(queue.push({{0, 0x40, 2}, {}, false}));
    EXPECT_FALSE(queue.push({{0, 0x60, 3}, {}, false})); // full, but nothing of 60h waits
    EXPECT_TRUE(queue.push({{0, 0x40, 4}, {}, false}));
    EXPECT_EQ(drain(queue), (std::vector<BoardWrite>{{0, 0x40, 4}, {0, 0x60, 3}}));
}

} // namespace
} // namespace pc
