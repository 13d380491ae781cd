// The windows' arithmetic: cursor and scrolling, the scroll indicator, the sound sum.
#include <gtest/gtest.h>

#include "bankedit/bank_lists.h"
#include "bankedit/list_view.h"
#include "bankedit/sound_sum.h"

namespace marvolt::bankedit {
namespace {

TEST(BankListView, DownAndUpScrollOneRowPastEitherEdge) {
    ListView v;
    EXPECT_FALSE(v.down(0)); // an empty list has no next node
    EXPECT_FALSE(v.up());
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(v.down(45));
    EXPECT_EQ(v.cursor, 41);
    EXPECT_EQ(v.first, 1);
    EXPECT_TRUE(v.down(45)); // past the last visible row
    EXPECT_EQ((std::array{v.first, v.last, v.cursor}), (std::array{2, 42, 42}));
    while (v.down(45)) {
    }
    EXPECT_EQ((std::array{v.first, v.last, v.cursor}), (std::array{5, 45, 45}));
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(v.up());
    EXPECT_EQ(v.first, 5);
    EXPECT_TRUE(v.up()); // above the first visible row
    EXPECT_EQ((std::array{v.first, v.last, v.cursor}), (std::array{4, 44, 4}));
}

TEST(BankListView, MoveToShowsThePositionWithinTheList) {
    ListView v;
    v.moveTo(60, 100);
    EXPECT_EQ((std::array{v.first, v.last, v.cursor}), (std::array{20, 60, 60}));
    v.moveTo(30, 100); // already visible: the view stays
    EXPECT_EQ((std::array{v.first, v.last, v.cursor}), (std::array{20, 60, 30}));
    v.moveTo(70, 10); // past the end: the last node
    EXPECT_EQ(v.cursor, 10);
    v.moveTo(5, 0);
    EXPECT_EQ(v.cursor, 1);
}

TEST(BankScrollThumb, StepsOfEntriesPerRowCutToTheIndicator) {
    struct Case {
        int count, first, height;
        int start, end;
    };
    for (const Case& c : {
             Case{0, 1, 40, 1, 40},     // no entries: step 1, the whole indicator
             Case{10, 1, 40, 1, 40},    // a short list's thumb would pass the end: cut
             Case{41, 1, 40, 1, 40},    // step 1.025: exactly 40 rows
             Case{100, 1, 40, 1, 17},   // step 2.5: 17 rows of 2.5 pass 41
             Case{100, 60, 40, 24, 40}, // 60 / 2.5 = 24
             Case{100, 59, 39, 23, 38}, // window 3: 59 / 2.5641 = 23.01, 16 rows pass 40
             Case{64000, 63960, 40, 40, 40},
         }) {
        const ScrollThumb t = scrollThumb(c.count, c.first, c.height);
        EXPECT_EQ(t.start, c.start) << c.count << " " << c.first;
        EXPECT_EQ(t.end, c.end) << c.count << " " << c.first;
    }
}

TEST(BankSoundSum, WeightedRegisterBytesAsFourCharacters) {
    DiskInstrument r{};
    r.fill(0xFF);
    EXPECT_EQ(soundSum(r), kLargestSoundSum);
    r.fill(0);
    EXPECT_EQ(soundSum(r), 0);
    const uint16_t weights[11] = {2, 2, 4, 1, 5, 4, 5, 4, 1, 1, 1};
    for (size_t i = 0; i < 11; ++i) {
        r.fill('x'); // the names never count
        for (size_t j = 39; j < 50; ++j) r[j] = 0;
        r[39 + i] = 3;
        EXPECT_EQ(soundSum(r), 3 * weights[i]) << i;
    }
    EXPECT_EQ(soundSumText(523), "523 ");
    EXPECT_EQ(soundSumText(0), "0   ");
    EXPECT_EQ(soundSumText(7650), "7650");
}

TEST(BankNodeTexts, BaseNameBeforeTheFirstDotAndTheCountText) {
    EXPECT_EQ(baseNameOf("PQ2.FIB"), "PQ2");
    EXPECT_EQ(baseNameOf("averylongbankname.fib"), "averylon");
    EXPECT_EQ(baseNameOf("go-_-go.v2.fib"), "go-_-go");
    EXPECT_EQ(baseNameOf("NODOT"), "NODOT");
    EXPECT_EQ(bankDescription(0), "FIB with 0 instruments");
    EXPECT_EQ(bankDescription(65535), "FIB with 65535 instruments");
}

} // namespace
} // namespace marvolt::bankedit
