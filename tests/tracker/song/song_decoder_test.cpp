// The song reader: what it takes from a file, what it gives back of the writer's files, and
// how it treats damaged files.
#include "tracker/song/song_decoder.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/tracker/song/random_song.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_equality.h"
#include "tracker/song/song_reset.h"

namespace marvolt {
namespace {

using Bytes = std::vector<uint8_t>;

struct Decoded {
    std::unique_ptr<Song> song;
    SongDecodeReport report;
};

Decoded decode(const Bytes& file) {
    Decoded d{makeNewSong(), {}};
    d.report = decodeSong(file, *d.song);
    return d;
}

void setWord(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void setDword(Bytes& b, size_t at, uint32_t v) {
    setWord(b, at, static_cast<uint16_t>(v));
    setWord(b, at + 2, static_cast<uint16_t>(v >> 16));
}

// Whatever a file holds, the Song's fields stay inside their ranges.
void expectInBounds(const Song& song) {
    for (int t = 1; t <= kTracks; ++t) {
        const TrackSetup& track = song.tracks[static_cast<size_t>(t)];
        EXPECT_GE(track.voice, 1) << t;
        EXPECT_LE(track.voice, kVoices) << t;
        EXPECT_EQ(track.channel, voiceInfo(track.voice).channel) << t;
        EXPECT_LE(track.stereoPos, 2) << t;
    }
    EXPECT_LE(song.lastOrder, 254);
}

// Three orders, two instruments, a two-line message and two patterns; its layout is checked by
// the first test so that the offsets below can be read as they are.
std::unique_ptr<Song> referenceSong() {
    auto song = makeNewSong();
    song->name[0] = 'N';
    song->composer[0] = 'C';
    song->orderList[0] = 0;
    song->orderList[1] = 1;
    song->orderList[2] = 0;
    song->lastOrder = 2;
    song->instrument(1).mod20 = 0x21;
    song->instrument(2).fbConnection = 0x0E;
    song->message[0][0] = 'H';
    song->message[1][0] = 'i';
    song->pattern(0).at(1, 0) = Cell{0x41, 1, kEmpty, 0, 0};
    song->pattern(1).at(2, 5) = Cell{0x52, 2, 10, 8, 0x41};
    song->pattern(1).at(18, 63) = Cell{kNoteCut, kEmpty, kEmpty, 0, 0};
    return song;
}

constexpr size_t kOrders = 100, kMessagePointer = 103, kInstrumentPointers = 105,
                 kPatternPointers = 109;
constexpr size_t kInstrument1 = 117, kInstrument2 = 167, kMessage = 217, kPattern0 = 258,
                 kPattern1 = 327;
constexpr size_t kReferenceSize = 402;

TEST(SongDecoderTest, ReferenceLayout) {
    const Bytes file = encodeSong(*referenceSong());
    ASSERT_EQ(file.size(), kReferenceSize);
    EXPECT_EQ(file[kOrders + 1], 1);
    EXPECT_EQ(file[kMessagePointer], kMessage);
    EXPECT_EQ(file[kInstrumentPointers], kInstrument1);
    EXPECT_EQ(file[kInstrumentPointers + 2], kInstrument2);
    EXPECT_EQ(file[kPatternPointers], kPattern0 & 0xFF);
    EXPECT_EQ(file[kPatternPointers + 4], kPattern1 & 0xFF);
    EXPECT_EQ(file[kPattern1], 73);
    const Decoded d = decode(file);
    EXPECT_EQ(d.report.outcome, DecodeOutcome::Loaded);
    EXPECT_TRUE(d.report.repairs.empty());
    EXPECT_TRUE(d.report.hasMessagePointer);
    EXPECT_EQ(firstDifference(*d.song, *referenceSong()), "");
}

TEST(SongDecoderTest, WritersFilesComeBackWhole) {
    testing::RandomSong random(20240611);
    for (int i = 0; i < 300; ++i) {
        const auto song = random.next();
        const Bytes file = encodeSong(*song);
        const Decoded d = decode(file);
        ASSERT_EQ(d.report.outcome, DecodeOutcome::Loaded) << "song " << i;
        ASSERT_TRUE(d.report.repairs.empty()) << "song " << i << ": " << d.report.repairs.front();
        ASSERT_EQ(firstDifference(*d.song, *song), "") << "song " << i;
        ASSERT_EQ(encodeSong(*d.song), file) << "song " << i;
    }
}

TEST(SongDecoderTest, SixtyFourFullPatternsComeBack) {
    auto song = makeNewSong();
    for (int p = 0; p < kPatterns; ++p)
        for (int row = 0; row < kRows; ++row)
            for (int t = 1; t <= kTracks; ++t)
                song->pattern(p).at(t, row) =
                    Cell{static_cast<uint8_t>(0x11 + row % 12), static_cast<uint8_t>(1 + p),
                         static_cast<uint8_t>(t), static_cast<uint8_t>(1 + t),
                         static_cast<uint8_t>(row)};
    const Bytes file = encodeSong(*song);
    const size_t last = file[102 + 4 * 63] | (file[103 + 4 * 63] << 8) | (file[104 + 4 * 63] << 16);
    EXPECT_GT(last, 60000u);
    EXPECT_EQ(file[last] | (file[last + 1] << 8), 6976); // the largest packed pattern
    const Decoded d = decode(file);
    EXPECT_EQ(d.report.outcome, DecodeOutcome::Loaded);
    EXPECT_EQ(firstDifference(*d.song, *song), "");
}

TEST(SongDecoderTest, FormatTypeOneHasTwentyTrackBytes) {
    Bytes file = encodeSong(*makeNewSong());
    file[61] = 1;
    file[74] = 2; // L
    // Tracks 19 and 20 sit at 100 and 101; the order list follows at 102.
    file.insert(file.begin() + 100, {0x07 | (3 << 3), 0x06 | (12 << 3), 5, 0});
    file[81] |= 0xF0; // slots of tracks 19 and 20
    file[82] = 6 | (4 << 3);
    const Decoded d = decode(file);
    ASSERT_EQ(d.report.outcome, DecodeOutcome::Loaded);
    EXPECT_EQ(d.song->orderList[0], 5);
    EXPECT_EQ(d.song->orderList[1], 0);
    EXPECT_EQ(d.song->lastOrder, 1);
    EXPECT_EQ(d.song->orderList[2], kEmpty);
    EXPECT_TRUE(d.song->track(1).fourOp);
    EXPECT_EQ(d.song->settings.fourOpMask, 0x01); // track 20's four operators were dropped
    EXPECT_EQ(d.song->track(18).stereoPos, 2);
}

TEST(SongDecoderTest, HeaderFieldsAndTrackSetup) {
    auto song = referenceSong();
    Bytes file = encodeSong(*song);
    file[62] = 0x1F; // every flag, rhythm included
    file[63] = 99;   // base speed: not read
    file[64] = 3;
    file[82] = 6 | (4 << 3);  // track 1: channel 4 (voice 4), four operators
    file[83] = 1 | (9 << 3);  // track 2: channel 9 gives voice 10, bass drum
    file[84] = 7 | (21 << 3); // track 3: no channel, off
    file[85] = 6 | (2 << 3);  // track 4: voice 2, four operators
    file[77] = 0x01;          // track 1 middle, tracks 2 to 4 left
    const Decoded d = decode(file);
    const Song& s = *d.song;
    EXPECT_TRUE(s.settings.stereo && s.settings.opl3 && s.settings.tremoloDepth &&
                s.settings.vibratoDepth);
    EXPECT_FALSE(s.settings.rhythm);
    EXPECT_EQ(s.settings.depthRegister, 0xC0);
    EXPECT_EQ(s.settings.initialSpeed, 3);
    EXPECT_EQ(s.settings.fourOpMask, 0x01 | 0x02);
    EXPECT_EQ(s.tracks[1].voice, 4);
    EXPECT_TRUE(s.tracks[1].fourOp);
    EXPECT_EQ(s.tracks[1].kind, 1);
    EXPECT_EQ(s.tracks[1].stereoPos, 1);
    EXPECT_EQ(s.tracks[2].voice, 10);
    EXPECT_EQ(s.tracks[2].kind, 32);
    EXPECT_EQ(s.tracks[2].stereoPos, 0);
    EXPECT_EQ(s.tracks[3].voice, 21);
    EXPECT_EQ(s.tracks[3].channel, 21);
    EXPECT_EQ(s.tracks[3].kind, 0);
    EXPECT_EQ(s.tracks[4].voice, 2);
    EXPECT_TRUE(s.settings.voiceFourOp[2]);
    for (int t = 1; t <= kTracks; ++t) EXPECT_TRUE(s.tracks[static_cast<size_t>(t)].enabled);
}

TEST(SongDecoderTest, EffectsAboveTwentyOneAreNotTaken) {
    auto song = makeNewSong();
    song->pattern(0).at(1, 0) = Cell{kEmpty, kEmpty, kEmpty, 22, 7};
    song->pattern(0).at(2, 0) = Cell{kEmpty, kEmpty, kEmpty, 21, 7};
    const Decoded d = decode(encodeSong(*song));
    EXPECT_EQ(d.song->pattern(0).at(1, 0), (Cell{kEmpty, kEmpty, kEmpty, 0, 7}));
    EXPECT_EQ(d.song->pattern(0).at(2, 0), (Cell{kEmpty, kEmpty, kEmpty, 21, 7}));
}

// Work in memory that a refused file must leave as it is.
std::unique_ptr<Song> workInMemory() {
    auto song = makeNewSong();
    song->name[5] = 'Q';
    song->orderList[0] = 3;
    song->instrument(7).car40 = 0x12;
    song->pattern(3).at(4, 9) = Cell{0x33, 7, 5, 1, 2};
    song->track(2).enabled = false;
    song->modified = true;
    return song;
}

// Whatever is wrong with the header, the Song is not touched: the work in memory is kept.
TEST(SongDecoderTest, ARefusedHeaderLeavesTheSongUntouched) {
    const Bytes whole = encodeSong(*referenceSong());
    struct Case {
        const char* what;
        Bytes file;
        DecodeOutcome outcome;
        const char* missing;
    };
    auto with = [&whole](size_t at, uint8_t value) {
        Bytes file = whole;
        file[at] = value;
        return file;
    };
    auto cut = [&whole](size_t length) {
        return Bytes(whole.begin(), whole.begin() + static_cast<long>(length));
    };
    const Case cases[] = {
        {"no magic", with(3, '?'), DecodeOutcome::NotSongFile, ""},
        {"empty", {}, DecodeOutcome::NotSongFile, ""},
        {"byte 60", with(60, 0xF3), DecodeOutcome::NoSecondSignature, ""},
        {"type 0", with(61, 0), DecodeOutcome::UnsupportedType, ""},
        {"type 3", with(61, 3), DecodeOutcome::UnsupportedType, ""},
        {"type 255", with(61, 255), DecodeOutcome::UnsupportedType, ""},
        {"cut at 4", cut(4), DecodeOutcome::HeaderCutShort, "the song name"},
        {"cut at 31", cut(31), DecodeOutcome::HeaderCutShort, "the song name"},
        {"cut at 32", cut(32), DecodeOutcome::HeaderCutShort, "the composer"},
        {"cut at 60", cut(60), DecodeOutcome::HeaderCutShort, "the second signature"},
        {"cut at 61", cut(61), DecodeOutcome::HeaderCutShort, "the format type"},
    };
    for (const Case& c : cases) {
        const auto song = workInMemory();
        const SongDecodeReport r = decodeSong(c.file, *song);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(r.missingField, c.missing) << c.what;
        EXPECT_FALSE(r.flagsRead || r.trackSetupRead || r.hasMessagePointer) << c.what;
        EXPECT_EQ(firstDifference(*song, *workInMemory()), "") << c.what;
        EXPECT_TRUE(song->modified) << c.what;
        const SongDecodeReport header = checkSongHeader(c.file);
        EXPECT_EQ(header.outcome, c.outcome) << c.what; // the same verdict before a load
        EXPECT_EQ(header.missingField, c.missing) << c.what;
    }
    EXPECT_EQ(checkSongHeader(whole).outcome, DecodeOutcome::Loaded);
    EXPECT_EQ(checkSongHeader(cut(62)).outcome, DecodeOutcome::Loaded); // the rest is the load's
}

// A file cut at every field boundary past the header stops with the field it ends before; what
// came before the cut is kept.
TEST(SongDecoderTest, TruncatedFiles) {
    const Bytes whole = encodeSong(*referenceSong());
    struct Case {
        size_t length;
        const char* missing;
    };
    const Case cases[] = {
        {62, "the song flags"},           {63, "the initial speed"},
        {64, "the initial speed"},        {65, "the order list length"},
        {74, "the order list length"},    {75, "the instrument count"},
        {76, "the pattern count"},        {77, "the stereo positions"},
        {81, "the stereo positions"},     {82, "the track setup"},
        {99, "the track setup"},          {100, "the order list"},
        {102, "the order list"},          {103, "the message pointer"},
        {104, "the message pointer"},     {105, "the instrument pointers"},
        {108, "the instrument pointers"}, {109, "the pattern pointers"},
        {116, "the pattern pointers"},
    };
    for (const Case& c : cases) {
        const Decoded d = decode(Bytes(whole.begin(), whole.begin() + static_cast<long>(c.length)));
        EXPECT_EQ(d.report.outcome, DecodeOutcome::Truncated) << c.length;
        EXPECT_EQ(d.report.missingField, c.missing) << c.length;
        EXPECT_EQ(d.report.flagsRead, c.length > 62) << c.length;
        EXPECT_EQ(d.report.trackSetupRead, c.length >= 100) << c.length;
        EXPECT_EQ(d.song->name[0], 'N') << c.length;
        EXPECT_EQ(d.song->composer[0], 'C') << c.length;
        EXPECT_EQ(d.song->orderList[2], c.length >= 103 ? 0 : kEmpty) << c.length;
        expectInBounds(*d.song);
    }
}

// Cut inside the blocks that pointers address: the parts that are whole are taken.
TEST(SongDecoderTest, FileEndingInsideTheBlocks) {
    const Bytes whole = encodeSong(*referenceSong());
    struct Case {
        size_t length;
        const char* firstRepair;
        size_t repairs;
    };
    const Case cases[] = {
        {kInstrument1 + 49, "instrument 1 lies outside the file", 5},
        {kInstrument2, "instrument 2 lies outside the file", 4},
        {kMessage, "the message lies outside the file", 3},
        {kMessage + 30, "the message is cut short", 3},
        {kPattern0 + 1, "pattern 0 lies outside the file", 2},
        {kPattern0 + 2 + 10, "pattern 0 runs past the end of the file", 2},
        {kPattern1 + 2 + 7, "pattern 1 is cut short", 1}, // inside the cell of row 5
        {kReferenceSize - 1, "pattern 1 runs past the end of the file", 1},
    };
    for (const Case& c : cases) {
        const Decoded d = decode(Bytes(whole.begin(), whole.begin() + static_cast<long>(c.length)));
        EXPECT_EQ(d.report.outcome, DecodeOutcome::Loaded) << c.length;
        ASSERT_EQ(d.report.repairs.size(), c.repairs) << c.length;
        EXPECT_EQ(d.report.repairs.front(), c.firstRepair) << c.length;
    }
    const Decoded cut = decode(Bytes(whole.begin(), whole.begin() + kMessage + 30));
    EXPECT_EQ(cut.song->message[0][0], 'H'); // the first line was whole
    EXPECT_EQ(cut.song->message[1][0], ' ');
    EXPECT_EQ(cut.song->instrument(2).fbConnection, 0x0E);
    const Decoded cell = decode(Bytes(whole.begin(), whole.begin() + kPattern0 + 2 + 3));
    EXPECT_EQ(cell.song->pattern(0).at(1, 0).note, 0x41); // the first cell was whole
}

TEST(SongDecoderTest, EveryLengthDecodesInsideBounds) {
    const Bytes whole = encodeSong(*referenceSong());
    for (size_t length = 0; length <= whole.size(); ++length) {
        const Decoded d = decode(Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
        expectInBounds(*d.song);
        if (length < 4) {
            EXPECT_EQ(d.report.outcome, DecodeOutcome::NotSongFile);
        }
    }
}

// Inserts bytes into the reference file and moves the pointers (at their new places) that
// address blocks behind the insertion.
void insertBytes(Bytes& f, size_t at, const Bytes& bytes, std::initializer_list<size_t> words,
                 std::initializer_list<size_t> dwords) {
    f.insert(f.begin() + static_cast<long>(at), bytes.begin(), bytes.end());
    const auto delta = static_cast<uint32_t>(bytes.size());
    for (size_t w : words) setWord(f, w, static_cast<uint16_t>((f[w] | (f[w + 1] << 8)) + delta));
    for (size_t d : dwords)
        setDword(f, d, static_cast<uint32_t>(f[d] | (f[d + 1] << 8) | (f[d + 2] << 16)) + delta);
}

struct Damage {
    const char* name;
    std::function<void(Bytes&)> change;
    const char* firstRepair;
    std::function<void(const Song&)> check;
};

TEST(SongDecoderTest, DamagedFilesAreClipped) {
    const Damage cases[] = {
        {"instrument count above 100",
         [](Bytes& f) {
             f[75] = 120; // 118 more pointers of 0: they read the header as an instrument
             insertBytes(f, kPatternPointers, Bytes(236, 0), {kMessagePointer, 105, 107},
                         {109 + 236, 113 + 236});
         },
         "120 instruments, 100 kept",
         [](const Song& s) { EXPECT_EQ(s.instruments[100].dosName[0], 'M'); }},
        {"pattern count above 64",
         [](Bytes& f) {
             f[76] = 70;
             insertBytes(f, kInstrument1, Bytes(4 * 68, 0xFF), {kMessagePointer, 105, 107},
                         {109, 113});
         },
         "70 patterns, 64 kept",
         [](const Song& s) { EXPECT_EQ(s.patterns[1]->at(2, 5).note, 0x52); }},
        {"message lines above 24",
         [](Bytes& f) {
             f[kMessage] = 30;
             insertBytes(f, kPattern0, Bytes(28 * 20, 'm'), {}, {109, 113});
         },
         "30 message lines, 24 kept", [](const Song& s) { EXPECT_EQ(s.message[23][0], 'm'); }},
        {"instrument pointer outside the file",
         [](Bytes& f) { setWord(f, kInstrumentPointers + 2, 65535); },
         "instrument 2 lies outside the file",
         [](const Song& s) { EXPECT_TRUE(s.instruments[2].isEmpty()); }},
        {"message pointer outside the file", [](Bytes& f) { setWord(f, kMessagePointer, 60000); },
         "the message lies outside the file",
         [](const Song& s) { EXPECT_EQ(s.message[0][0], ' '); }},
        {"pattern pointer outside the file",
         [](Bytes& f) { setDword(f, kPatternPointers + 4, 0xFFFFFFFE); },
         "pattern 1 lies outside the file",
         [](const Song& s) { EXPECT_EQ(s.patterns[1]->at(2, 5).note, kEmpty); }},
        {"packed pattern longer than 6976 bytes", [](Bytes& f) { setWord(f, kPattern0, 6977); },
         "pattern 0 is too long (6977 bytes)",
         [](const Song& s) { EXPECT_EQ(s.patterns[0]->at(1, 0).note, kEmpty); }},
        {"packed pattern past row 63",
         [](Bytes& f) {
             f[kPattern1] = 76;
             f.insert(f.end(), {0x21, 0x41, 0x01});
         },
         "pattern 1 runs past row 63",
         [](const Song& s) { EXPECT_EQ(s.patterns[1]->at(18, 63).note, kNoteCut); }},
        {"cell naming track 0", [](Bytes& f) { f[kPattern0 + 2] = 0x20; },
         "pattern 0 names track 0",
         [](const Song& s) { EXPECT_EQ(s.patterns[0]->at(1, 0).note, kEmpty); }},
        {"cell naming track 19", [](Bytes& f) { f[kPattern0 + 2] = 0x20 | 19; },
         "pattern 0 names track 19",
         [](const Song& s) { EXPECT_EQ(s.patterns[0]->at(1, 1).note, kEmpty); }},
        {"cell naming track 31", [](Bytes& f) { f[kPattern0 + 2] = 0x3F; },
         "pattern 0 names track 31", nullptr},
        {"cell naming a track before the last one",
         [](Bytes& f) {
             f[kPattern0] = 70;
             f[kPattern0 + 2] = 0x25;
             insertBytes(f, kPattern0 + 5, {0x23, 0x50, 0x02}, {}, {113});
         },
         "pattern 0 names track 3 out of order",
         [](const Song& s) {
             EXPECT_EQ(s.patterns[0]->at(5, 0).note, 0x41);
             EXPECT_EQ(s.patterns[0]->at(3, 0).note, kEmpty);
         }},
        {"track setup naming channel 20", [](Bytes& f) { f[84] = 20 << 3; },
         "track 3 names channel 20",
         [](const Song& s) {
             EXPECT_EQ(s.tracks[3].channel, kNoChannel);
             EXPECT_EQ(s.tracks[3].voice, 21);
         }},
        {"track setup naming channel 0", [](Bytes& f) { f[99] = 6; }, "track 18 names channel 0",
         [](const Song& s) { EXPECT_EQ(s.tracks[18].channel, kNoChannel); }},
        {"stereo slot 3", [](Bytes& f) { f[77] = 0x03; }, "track 1 has stereo position 3",
         [](const Song& s) { EXPECT_EQ(s.tracks[1].stereoPos, 2); }},
    };
    for (const Damage& c : cases) {
        Bytes file = encodeSong(*referenceSong());
        c.change(file);
        const Decoded d = decode(file);
        EXPECT_EQ(d.report.outcome, DecodeOutcome::Loaded) << c.name;
        ASSERT_FALSE(d.report.repairs.empty()) << c.name;
        EXPECT_EQ(d.report.repairs.front(), c.firstRepair) << c.name;
        expectInBounds(*d.song);
        if (c.check) c.check(*d.song);
    }
}

TEST(SongDecoderTest, EmptyPackedPatternIsSkippedQuietly) {
    Bytes file = encodeSong(*referenceSong());
    setWord(file, kPattern0, 0);
    const Decoded d = decode(file);
    EXPECT_TRUE(d.report.repairs.empty());
    EXPECT_EQ(d.song->pattern(0).at(1, 0).note, kEmpty);
    EXPECT_EQ(d.song->pattern(1).at(2, 5).note, 0x52);
}

TEST(SongDecoderTest, PatternThatDoesNotFitStopsThePatterns) {
    const Bytes file = encodeSong(*referenceSong());
    auto song = makeNewSong();
    SongDecodeOptions options;
    options.patternBufferFits = [](size_t bytes) {
        return bytes < 70;
    }; // pattern 0 has 67, pattern 1 73
    const SongDecodeReport r = decodeSong(file, *song, options);
    EXPECT_EQ(r.outcome, DecodeOutcome::OutOfMemory);
    EXPECT_EQ(r.failedPattern, 1);
    EXPECT_EQ(song->pattern(0).at(1, 0).note, 0x41);
    EXPECT_EQ(song->pattern(1).at(2, 5).note, kEmpty);
    EXPECT_TRUE(song->track(5).enabled);
}

} // namespace
} // namespace marvolt
