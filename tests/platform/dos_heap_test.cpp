// The conventional-memory model: paragraphs, first fit, coalescing, MemAvail and MaxAvail.
#include <gtest/gtest.h>

#include "platform/dos/heap.h"

#include <algorithm>
#include <array>
#include <limits>

namespace pc::testing {
namespace {

TEST(DosHeapTest, FreshHeapIsOneFreeBlockOfWholeParagraphs) {
    EXPECT_EQ(DosHeap().memAvail(), kDefaultConventionalMemory);
    const DosHeap heap(1000);
    EXPECT_EQ(heap.memAvail(), 992u);
    EXPECT_EQ(heap.maxAvail(), 992u);
}

TEST(DosHeapTest, RequestsTakeWholeParagraphs) {
    const std::pair<size_t, size_t> cases[] = {{0, 16}, {1, 16}, {16, 16}, {17, 32}, {5760, 5760}};
    for (const auto& [bytes, charged] : cases) {
        DosHeap heap(16000);
        uint32_t id = 0;
        ASSERT_TRUE(heap.allocate(bytes, id)) << bytes;
        EXPECT_EQ(heap.memAvail(), 16000 - charged) << bytes;
    }
}

TEST(DosHeapTest, FirstFitTakesTheLowestHoleThatIsLargeEnough) {
    DosHeap heap(1600);
    uint32_t a = 0, b = 0, c = 0, d = 0;
    ASSERT_TRUE(heap.allocate(320, a));
    ASSERT_TRUE(heap.allocate(160, b));
    ASSERT_TRUE(heap.allocate(160, c));
    ASSERT_TRUE(heap.allocate(960, d));
    heap.release(a); // a hole of 320 at 0
    heap.release(c); // a hole of 160 at 480, the better fit for 100
    uint32_t small = 0, large = 0;
    ASSERT_TRUE(heap.allocate(100, small));
    EXPECT_EQ(heap.offsetOf(small), 0u);
    ASSERT_TRUE(heap.allocate(200, large)); // 208 left at 112 is enough
    EXPECT_EQ(heap.offsetOf(large), 112u);
}

TEST(DosHeapTest, ReleasedNeighboursJoinInAnyOrder) {
    std::array<int, 3> order = {0, 1, 2};
    do {
        DosHeap heap(480);
        std::array<uint32_t, 3> ids{};
        for (uint32_t& id : ids) ASSERT_TRUE(heap.allocate(160, id));
        EXPECT_EQ(heap.maxAvail(), 0u);
        for (int i : order) heap.release(ids[static_cast<size_t>(i)]);
        EXPECT_EQ(heap.maxAvail(), 480u) << order[0] << order[1] << order[2];
        uint32_t whole = 0;
        EXPECT_TRUE(heap.allocate(480, whole));
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(DosHeapTest, FragmentedFreeMemoryLimitsTheLargestRequest) {
    DosHeap heap(1600);
    std::array<uint32_t, 4> ids{};
    for (uint32_t& id : ids) ASSERT_TRUE(heap.allocate(400, id));
    heap.release(ids[0]);
    heap.release(ids[2]);
    EXPECT_EQ(heap.memAvail(), 800u);
    EXPECT_EQ(heap.maxAvail(), 400u);
    uint32_t id = 0;
    EXPECT_FALSE(heap.allocate(401, id));
    EXPECT_EQ(heap.memAvail(), 800u);
    EXPECT_TRUE(heap.allocate(400, id));
    EXPECT_EQ(heap.offsetOf(id), 0u);
}

TEST(DosHeapTest, ImpossibleRequestsAndUnknownReleasesChangeNothing) {
    DosHeap heap(1600);
    uint32_t id = 0;
    EXPECT_FALSE(heap.allocate(1601, id));
    EXPECT_FALSE(heap.allocate(std::numeric_limits<size_t>::max(), id));
    ASSERT_TRUE(heap.allocate(100, id));
    heap.release(id);
    heap.release(id); // twice
    heap.release(0);
    EXPECT_EQ(heap.memAvail(), 1600u);
    EXPECT_EQ(heap.maxAvail(), 1600u);
    EXPECT_EQ(heap.offsetOf(id), std::nullopt);
}

} // namespace
} // namespace pc::testing
