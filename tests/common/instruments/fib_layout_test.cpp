// The FIB layout over bytes: which files are banks under each size rule, how many entries are
// there, and the exact bytes that encoding and the in-place edits leave.
#include "common/instruments/fib_layout.h"

#include <gtest/gtest.h>

#include "tests/common/instruments/fib_bytes.h"

namespace marvolt {
namespace {

using testing::Bytes;
using testing::fibBytes;
using testing::sentinelRecord;

TEST(FibLayoutTest, EntryOffsetsAndSizesAre32Bit) {
    EXPECT_EQ(fibEntryOffset(1), 6u);
    EXPECT_EQ(fibEntryOffset(1311), 65506u);
    EXPECT_EQ(fibEntryOffset(1312), 65556u);
    EXPECT_EQ(fibFileSize(0), 10u);
    EXPECT_EQ(fibFileSize(64000), 3200010u);
}

// Files of the sizes that matter, with the magic at both ends unless said otherwise.
TEST(FibLayoutTest, SizeRulesAndMagic) {
    const auto withMagic = [](size_t size) {
        Bytes b(size, 0);
        const Bytes magic = {'F', 'I', 'B', 0xF4};
        if (size >= 4) std::copy(magic.begin(), magic.end(), b.begin());
        if (size >= 4) std::copy(magic.begin(), magic.end(), b.end() - 4);
        return b;
    };
    struct Case {
        const char* what;
        Bytes file;
        bool trackerBank, editorBank;
    };
    Bytes startsOnly = fibBytes(1, 1);
    startsOnly.back() = 0;
    Bytes endsOnly = fibBytes(1, 1);
    endsOnly[3] = 0;
    const Case cases[] = {
        {"empty file", {}, false, false},
        {"8 bytes", withMagic(8), false, false},
        {"empty bank", fibBytes(0, 0), false, true},
        {"11 bytes", withMagic(11), false, false},
        {"49 bytes", withMagic(49), false, false},
        {"50 bytes (an instrument file)", withMagic(50), false, false},
        {"51 bytes", withMagic(51), true, true},
        {"one entry", fibBytes(1, 1), true, true},
        {"starts with the magic only", startsOnly, false, false},
        {"ends with the magic only", endsOnly, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkFib(c.file, FibSizeRule::Tracker).has_value(), c.trackerBank) << c.what;
        EXPECT_EQ(checkFib(c.file, FibSizeRule::BankEditor).has_value(), c.editorBank) << c.what;
    }
}

// The count is taken as stored; `present` says how many entries are really there.
TEST(FibLayoutTest, CountIsAsStoredAndPresentIsWhatFits) {
    struct Case {
        uint16_t count;
        size_t entries;
        size_t extraBytes; // before the trailer
        FibHeader expected;
    };
    const Case cases[] = {
        {3, 3, 0, {3, 3}},  {65535, 3, 0, {65535, 3}},
        {5, 3, 49, {5, 3}}, // a 49-byte scrap is not an entry
        {1, 3, 0, {1, 1}},  // bytes past the count do not count
        {0, 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        Bytes file = fibBytes(c.count, c.entries);
        file.insert(file.end() - 4, c.extraBytes, 0xEE);
        EXPECT_EQ(checkFib(file, FibSizeRule::BankEditor), c.expected) << c.count;
    }
}

TEST(FibLayoutTest, EncodeWritesMagicCountEntriesTrailerAndDecodesBack) {
    const std::vector<DiskInstrument> entries = {sentinelRecord(1), sentinelRecord(2),
                                                 sentinelRecord(3)};
    const Bytes file = encodeFib(entries);
    EXPECT_EQ(file, fibBytes(3, 3));
    const auto header = checkFib(file, FibSizeRule::Tracker);
    ASSERT_TRUE(header);
    EXPECT_EQ(decodeFibEntries(std::span(file).subspan(kFibHeaderBytes), header->present), entries);
    EXPECT_EQ(encodeFib({}), fibBytes(0, 0));
}

TEST(FibLayoutTest, AppendToAnEmptyBankMakesSixtyBytes) {
    Bytes bank = encodeFib({});
    ASSERT_EQ(appendToFib(bank, sentinelRecord(1)), FibEditRefusal::None);
    EXPECT_EQ(bank, fibBytes(1, 1)); // record at 6, trailer at 56, count 1
    ASSERT_EQ(appendToFib(bank, sentinelRecord(2)), FibEditRefusal::None);
    EXPECT_EQ(bank, fibBytes(2, 2));
}

// Bytes between the last counted entry and the trailer are written over as in place.
TEST(FibLayoutTest, AppendOverScrapKeepsWhatLiesBeyond) {
    Bytes bank = fibBytes(1, 1);
    bank.insert(bank.end() - 4, 80, 0xEE); // 80 scrap bytes, then the old trailer
    Bytes expected = bank;
    const DiskInstrument r = sentinelRecord(2);
    std::copy(r.begin(), r.end(), expected.begin() + 56);
    const Bytes magic = {'F', 'I', 'B', 0xF4};
    std::copy(magic.begin(), magic.end(), expected.begin() + 106);
    expected[4] = 2;
    ASSERT_EQ(appendToFib(bank, r), FibEditRefusal::None);
    EXPECT_EQ(bank, expected);
}

TEST(FibLayoutTest, ReplaceWritesOnlyTheEntry) {
    Bytes bank = fibBytes(3, 3);
    Bytes expected = bank;
    const DiskInstrument r = sentinelRecord(4);
    std::copy(r.begin(), r.end(), expected.begin() + fibEntryOffset(2));
    ASSERT_EQ(replaceInFib(bank, 2, r), FibEditRefusal::None);
    EXPECT_EQ(bank, expected);
}

TEST(FibLayoutTest, RefusedEditsChangeNothing) {
    Bytes full = fibBytes(64000, 0);
    full.insert(full.end() - 4, size_t{50} * 64000, 0);
    struct Case {
        const char* what;
        Bytes bank;
        uint32_t entry; // for replace
        FibEditRefusal append, replace;
    };
    const Case cases[] = {
        {"no bank", Bytes(60, 0), 1, FibEditRefusal::NotABank, FibEditRefusal::NotABank},
        {"64000 entries", full, 1, FibEditRefusal::Full, FibEditRefusal::Full},
        {"count past the data", fibBytes(65535, 3), 1, FibEditRefusal::EndsEarly,
         FibEditRefusal::EndsEarly},
        {"entry 0", fibBytes(2, 2), 0, FibEditRefusal::None, FibEditRefusal::NoSuchEntry},
        {"entry past the count", fibBytes(2, 2), 3, FibEditRefusal::None,
         FibEditRefusal::NoSuchEntry},
    };
    for (const Case& c : cases) {
        Bytes bank = c.bank;
        EXPECT_EQ(replaceInFib(bank, c.entry, sentinelRecord(4)), c.replace) << c.what;
        EXPECT_EQ(bank, c.bank) << c.what;
        if (c.append == FibEditRefusal::None) continue;
        EXPECT_EQ(appendToFib(bank, sentinelRecord(4)), c.append) << c.what;
        EXPECT_EQ(bank, c.bank) << c.what;
    }
}

} // namespace
} // namespace marvolt
