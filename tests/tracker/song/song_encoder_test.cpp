// The song writer's bytes: the empty song, packed cells, the counts it derives, the header.
#include "tracker/song/song_encoder.h"

#include <gtest/gtest.h>

#include "tracker/song/song_reset.h"

namespace marvolt {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes blanks(size_t n) {
    return Bytes(n, ' ');
}

void append(Bytes& to, const Bytes& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Row 0 of a packed pattern whose other rows are empty: all but the 63 end bytes after it.
Bytes packedRow0(const Pattern& pattern) {
    // packPattern gives the rows without the two-byte length that encodeSong puts before a
    // pattern. The returned bytes keep row 0's own end byte.
    Bytes packed;
    packPattern(pattern, packed);
    EXPECT_EQ(Bytes(packed.end() - 63, packed.end()), Bytes(63, 0x00));
    return Bytes(packed.begin(), packed.end() - 63);
}

// These bytes fix the offsets other tests index by: flags at 62, L at 74, P at 76, left/right
// slots from 77, track bytes from 82, message pointer at 100. An order list also starts at 100, so
// the later offsets hold only for songs without one.
TEST(SongEncoderTest, EmptySongIsTheHundredAndTwoByteFile) {
    const auto song = makeNewSong();
    Bytes expected = {'M', 'V', 'T', '!'};
    append(expected, blanks(28));
    append(expected, blanks(28));
    append(expected,
           {0xF4, 0x02, 0x00, 50, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0}); // flags, speeds, reserved
    append(expected, {0, 0, 0});                                  // L, N, P
    // Two bits per track, lowest track in the low bits: tracks 1 to 4 hold 0, 2, 0, 2, which gives
    // 88h. The fifth byte holds just tracks 17 and 18.
    append(expected, {0x88, 0x88, 0x88, 0x88, 0x08});             // left/right by track
    // Default voices 4 1 5 2 6 3 7 8 10 15 12 16 13 17 14 18 19 20 on their channels, melodic.
    for (uint8_t channel : {4, 1, 5, 2, 6, 3, 7, 8, 9, 13, 10, 14, 11, 15, 12, 16, 17, 18})
        expected.push_back(static_cast<uint8_t>(channel << 3));
    append(expected, {0, 0}); // no message
    EXPECT_EQ(encodeSong(*song), expected);
    EXPECT_EQ(expected.size(), 102u);
}

TEST(SongEncoderTest, OneNotePatternIsSixtySevenBytes) {
    auto song = makeNewSong();
    // The length 67 is three bytes for the cell (21h is flag 20h plus track 1), one end byte for
    // row 0 and 63 for the other rows. It does not count its own two bytes.
    song->pattern(0).at(1, 0) = Cell{0x41, 0x01, kEmpty, 0, 0};
    const Bytes file = encodeSong(*song);
    ASSERT_EQ(file.size(), 102u + 4 + 2 + 67);
    EXPECT_EQ(file[76], 1); // P
    EXPECT_EQ(Bytes(file.begin() + 102, file.begin() + 106), (Bytes{106, 0, 0, 0}));
    Bytes expected = {67, 0, 0x21, 0x41, 0x01, 0x00};
    expected.resize(2 + 67, 0x00);
    EXPECT_EQ(Bytes(file.begin() + 106, file.end()), expected);
}

// A cell's first byte has the track in its low five bits; 20h adds note and instrument, 40h
// volume, 80h effect and parameter. Track 18 with all three gives E0h + 12h = F2h. Note and
// instrument travel as a pair, so a missing one is written as FFh.
TEST(SongEncoderTest, CellFlagBytes) {
    struct Case {
        int track;
        Cell cell;
        Bytes row0;
    };
    const Case cases[] = {
        {3, {kEmpty, kEmpty, 64, 0, 0}, {0x00}}, // volume 64 is not stored
        {3, {kEmpty, kEmpty, 0xFE, 0, 0}, {0x00}},
        {3, {kEmpty, kEmpty, 10, 0, 0}, {0x43, 10, 0x00}}, // a volume alone
        {3, {kEmpty, kEmpty, 63, 0, 0}, {0x43, 63, 0x00}},
        {2, {kEmpty, kEmpty, kEmpty, 0, 5}, {0x82, 0, 5, 0x00}},     // effect 0 with parameter 5
        {1, {0x34, kEmpty, kEmpty, 0, 0}, {0x21, 0x34, 0xFF, 0x00}}, // note without instrument
        {1, {kEmpty, 7, kEmpty, 0, 0}, {0x21, 0xFF, 7, 0x00}},
        {1, {kNoteCut, kEmpty, kEmpty, 0, 0}, {0x21, 0xFE, 0xFF, 0x00}},
        {18, {0x41, 1, 0, 1, 6}, {0xF2, 0x41, 1, 0, 1, 6, 0x00}},
        {18, {kEmpty, kEmpty, kEmpty, 22, 0}, {0x92, 22, 0, 0x00}}, // the writer keeps any effect
    };
    for (const Case& c : cases) {
        Pattern pattern;
        pattern.at(c.track, 0) = c.cell;
        EXPECT_EQ(packedRow0(pattern), c.row0) << "track " << c.track;
    }
}

// Track 9 is set first but track 4 must be written first; a single end byte closes the row.
TEST(SongEncoderTest, CellsOfARowInTrackOrder) {
    Pattern pattern;
    pattern.at(9, 0) = Cell{0x20, 2, kEmpty, 0, 0};
    pattern.at(4, 0) = Cell{kEmpty, kEmpty, 5, 0, 0};
    EXPECT_EQ(packedRow0(pattern), (Bytes{0x44, 5, 0x29, 0x20, 2, 0x00}));
}

TEST(SongEncoderTest, PatternCountCountsAnyNonEmptyCell) {
    auto song = makeNewSong();
    EXPECT_EQ(storedPatternCount(*song), 0);
    song->pattern(5).at(1, 63) = Cell{kEmpty, kEmpty, 64, 0, 0}; // not stored, yet non-empty
    EXPECT_EQ(storedPatternCount(*song), 6);
    const Bytes file = encodeSong(*song);
    // Entry 5 lies 5 * 4 = 20 bytes into the pointer table at 102. Its low two bytes are enough
    // for so small a file.
    const size_t pattern5 = file[102 + 20] | (file[103 + 20] << 8);
    EXPECT_EQ(file[pattern5], 64); // S: 64 end bytes
    EXPECT_EQ(file.size(), pattern5 + 2 + 64);
}

// The length is one past the last entry below 64 among entries 0 to 254, so it fits the byte at
// 74. Larger values before that entry are kept: FFh, 70, 5 gives 3.
TEST(SongEncoderTest, OrderListLength) {
    struct Case {
        std::vector<std::pair<int, uint8_t>> entries;
        int length;
    };
    const Case cases[] = {
        {{}, 0},
        {{{254, 0}}, 255},              // all 255 entries are written
        {{{255, 3}}, 0},                // entry 255 is never written
        {{{0, 1}, {1, 2}, {2, 70}}, 2}, // entries of 64 or more at the end are left out
        {{{0, 0xFF}, {1, 70}, {2, 5}}, 3},
    };
    for (const Case& c : cases) {
        auto song = makeNewSong();
        for (auto [index, value] : c.entries) song->orderList[static_cast<size_t>(index)] = value;
        EXPECT_EQ(storedOrderLength(*song), c.length);
        const Bytes file = encodeSong(*song);
        EXPECT_EQ(file[74], c.length);
        for (int i = 0; i < c.length; ++i)
            EXPECT_EQ(file[100 + static_cast<size_t>(i)], song->orderList[static_cast<size_t>(i)]);
    }
}

TEST(SongEncoderTest, InstrumentCountAndRecords) {
    auto song = makeNewSong();
    song->instrument(100).mod20 = 1; // slot 100 is never written
    EXPECT_EQ(storedInstrumentCount(*song), 0);
    song->instrument(3).dosName[0] = 'A';
    song->instrument(1).fbConnection = 0x0E;
    // The highest changed slot sets the count, so untouched slot 2 gets a record too. Three
    // two-byte pointers fill 102 to 107, and 108 + 3 * 50 = 258.
    EXPECT_EQ(storedInstrumentCount(*song), 3);
    const Bytes file = encodeSong(*song);
    // Pointer table at 102, records from 108, 50 bytes apart.
    EXPECT_EQ(Bytes(file.begin() + 102, file.begin() + 108), (Bytes{108, 0, 158, 0, 208, 0}));
    EXPECT_EQ(file[108 + 49], 0x0E);
    EXPECT_EQ(file[208], 'A');
    EXPECT_EQ(file.size(), 258u);
}

// Lines are 20 bytes, and the count runs to the last non-empty one: index 9 gives 10 lines, 200
// bytes after the count byte.
TEST(SongEncoderTest, MessageKeepsBlankLinesInTheMiddle) {
    auto song = makeNewSong();
    for (auto& line : song->message) line.fill(0x00);
    song->message[0][0] = 'H';
    song->message[9][19] = 'z';
    song->message[12].fill(0xFF); // 00h, blanks and FFh count as empty
    EXPECT_EQ(storedMessageLines(*song), 10);
    const Bytes file = encodeSong(*song);
    ASSERT_EQ(file.size(), 102u + 1 + 200);
    EXPECT_EQ(file[100], 102); // message pointer
    EXPECT_EQ(file[102], 10);
    EXPECT_EQ(file[103], 'H');
    EXPECT_EQ(file[104], 0x00); // the lines are stored as they are
    EXPECT_EQ(file[103 + 199], 'z');
}

// The low three bits are the kind code and the rest the channel: kind 32 on channel 13 gives 1 +
// 104 = 105. fourOp overrides the kind with code 6; kinds 3 and 64 fall back to code 0.
TEST(SongEncoderTest, TrackSetupByteKindCodes) {
    struct Case {
        uint8_t kind;
        bool fourOp;
        uint8_t code;
    };
    const Case cases[] = {{1, false, 0}, {32, false, 1}, {16, false, 2}, {8, false, 3},
                          {4, false, 4}, {2, false, 5},  {0, false, 7},  {1, true, 6},
                          {32, true, 6}, {3, false, 0},  {64, false, 0}};
    for (const Case& c : cases) {
        TrackSetup track;
        track.kind = c.kind;
        track.fourOp = c.fourOp;
        track.channel = 13;
        EXPECT_EQ(trackSetupByte(track), c.code | (13 << 3)) << int{c.kind};
    }
}

TEST(SongEncoderTest, FlagsByteAndStereoSlots) {
    auto song = makeNewSong();
    SongSettings& s = song->settings;
    s.stereo = s.opl3 = s.rhythm = s.tremoloDepth = s.vibratoDepth = true;
    EXPECT_EQ(songFlagsByte(s), 0x1F);
    s.opl3 = s.rhythm = false;
    EXPECT_EQ(songFlagsByte(s), 0x19);
    // Position 1 replaces track 1's 0 in the lowest two bits, 88h to 89h, and track 18's 2 in bits
    // 2 and 3 of the fifth byte, 08h to 04h.
    song->track(1).stereoPos = 1;
    song->track(18).stereoPos = 1;
    const Bytes file = encodeSong(*song);
    EXPECT_EQ(file[62], 0x19);
    EXPECT_EQ(file[77], 0x89);
    EXPECT_EQ(file[81], 0x04); // tracks 19 and 20 are written as 0
}

} // namespace
} // namespace marvolt
