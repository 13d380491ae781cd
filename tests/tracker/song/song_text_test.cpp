// The song text form: its cells, a small song written out in full, exact round trips, and the
// parser's complaints.
#include "tracker/song/song_text.h"

#include <gtest/gtest.h>

#include "tests/tracker/song/random_song.h"
#include "tracker/song/song_decoder.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_equality.h"
#include "tracker/song/song_text_fields.h"

namespace marvolt {
namespace {

// A note byte is the octave in the high four bits and the semitone, 1 to 12, in the low four: 41h
// is C-4, 0Ch is B-0. Volume is shown as 63 minus the stored value, so 40 reads 23. Effects 1 to
// 21 are the letters A to U, followed by the parameter in hex. A value outside these forms is
// written as $ and hex digits, which lets even odd cells survive the trip through text.
TEST(SongTextTest, CellsAsThePatternEditorShowsThem) {
    struct Case {
        Cell cell;
        const char* text;
    };
    const Case cases[] = {
        {{0x41, 1, 0, 1, 6}, "C-4 01 63 A06"},
        {{0x42, 99, 63, 21, 0xFF}, "C#4 99 00 UFF"},
        {{0x0C, kEmpty, kEmpty, 0, 0}, "B-0 .. .. ..."},
        {{0x7A, kEmpty, 40, 0, 0}, "A-7 .. 23 ..."},
        {{kNoteCut, kEmpty, kEmpty, 0, 0}, "^^. .. .. ..."},
        {{kEmpty, kEmpty, kEmpty, 0, 5}, "... .. .. .05"}, // effect 0 with a parameter
        {{kEmpty, 0, kEmpty, 8, 0}, "... 00 .. H00"},
        {{0x3F, kEmpty, kEmpty, 0, 0}, "$3F .. .. ..."}, // an octave digit typed on an empty cell
        {{0xFD, kEmpty, kEmpty, 0, 0}, "$FD .. .. ..."},
        {{0x80 | 0x01, kEmpty, kEmpty, 0, 0}, "$81 .. .. ..."},
        {{0x30, 100, 64, 22, 1}, "$30 $64 $40 $1601"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(songtext::cellText(c.cell), c.text);
        // Reading the text back must give the same bytes, so no two different cells here may share
        // a text. The four words come in the order note, instrument, volume, effect with
        // parameter.
        const auto words = *songtext::splitWords(c.text);
        Cell back;
        back.note = *songtext::parseNote(words[0]);
        back.instrument = *songtext::parseInstrument(words[1]);
        back.volume = *songtext::parseVolume(words[2]);
        ASSERT_TRUE(songtext::parseEffect(words[3], back.effect, back.param)) << c.text;
        EXPECT_EQ(back, c.cell) << c.text;
    }
}

constexpr const char* kSmallSong =
    R"(# Marvolt song text: header, order list, track setup, instruments, message, patterns.
marvolt-song 1
name "Small \"one\""
composer "Me\x01"
speed 4
stereo on
opl3 on
tremolo-depth off
vibrato-depth on
order 00 01 -- 01
track 01 channel 04 4op left
track 02 channel 01 4op right
track 03 channel 05 melodic middle
track 04 channel 02 melodic right
track 05 channel 06 melodic left
track 06 channel 03 melodic right
track 07 channel 07 bassdrum left
track 08 channel 08 melodic right
track 09 channel 09 melodic left
track 10 channel 13 melodic right
track 11 channel 10 melodic left
track 12 channel 14 melodic right
track 13 channel 11 melodic left
track 14 channel 15 melodic right
track 15 channel 12 melodic left
track 16 channel 16 melodic right
track 17 channel 17 melodic left
track 18 channel 21 off right
instrument 01 "BASS.INS" "Bass" 01 11 4F 00 F1 F2 53 74 00 00 08
instrument 03 "" "Lead \\ 1" 21 21 1A 00 F0 F0 44 44 01 00 0E
message 01 "Hello"
message 03 "\0\0"
message 04 "line four"
pattern 01
#row | C01           | C02           | C03
  00 | C-4 01 63 A06 | ... .. .. ... | E-5 03 40 H42
  63 | ^^. .. .. ... | ... .. .. ... | ... .. .. .05
)";

TEST(SongTextTest, SmallSongReadsAndWritesBack) {
    SongTextError error;
    const auto song = songFromText(kSmallSong, error);
    ASSERT_TRUE(song) << error.line << ": " << error.message;
    // The quoted text has 11 characters once its escapes are read; the twelfth is the blank that
    // pads the field.
    EXPECT_EQ(std::string(song->name.begin(), song->name.begin() + 12), "Small \"one\" ");
    EXPECT_EQ(song->composer[2], '\x01');
    EXPECT_EQ(song->settings.initialSpeed, 4);
    EXPECT_TRUE(song->settings.stereo && song->settings.opl3 && song->settings.vibratoDepth);
    // Derived from the two depth lines: vibrato on and tremolo off leave just 40h.
    EXPECT_EQ(song->settings.depthRegister, 0x40);
    EXPECT_EQ(song->orderList[2], kEmpty);
    EXPECT_EQ(song->orderList[3], 1);
    EXPECT_EQ(song->lastOrder, 3);
    // Tracks 1 and 2 are 4op on channels 4 and 1, the pair that bit 0 of the mask stands for on an
    // OPL3.
    EXPECT_EQ(song->settings.fourOpMask, 0x01);
    EXPECT_TRUE(song->track(2).fourOp);
    EXPECT_EQ(song->track(3).stereoPos, 1);
    EXPECT_EQ(song->track(7).kind, 32);
    EXPECT_EQ(song->track(18).voice, 21);
    EXPECT_EQ(song->track(18).kind, 0);
    EXPECT_EQ(song->instrument(1).fbConnection, 0x08);
    EXPECT_EQ(song->instrument(3).longName[5], '\\');
    EXPECT_EQ(song->instrument(3).dosName, blankText<12>());
    EXPECT_EQ(song->message[2][0], 0);
    EXPECT_EQ(song->message[2][2], ' ');
    // E-5 is 55h, the shown volume 40 is stored as 63 - 40 = 23, and H is effect 8.
    EXPECT_EQ(song->pattern(1).at(3, 0), (Cell{0x55, 3, 23, 8, 0x42}));
    EXPECT_EQ(song->pattern(1).at(3, 63), (Cell{kEmpty, kEmpty, kEmpty, 0, 5}));
    EXPECT_EQ(songToText(*song), kSmallSong);

    // It is the song its file gives.
    auto loaded = makeNewSong();
    // Encoding and decoding must give the same fields as parsing the text, so a song read from
    // text can stand in for a loaded one. firstDifference returns an empty string when it finds
    // none.
    ASSERT_EQ(decodeSong(encodeSong(*song), *loaded).outcome, DecodeOutcome::Loaded);
    EXPECT_EQ(firstDifference(*loaded, *song), "");
}

// Fields and file bytes are both compared because the file keeps less: a cell volume of 64 is not
// stored there, but the text carries it as $40. Comparing the text a second time shows that the
// writer's form is stable. The index in each message tells which song failed.
TEST(SongTextTest, RoundTripsAreExact) {
    testing::RandomSong random(99);
    for (int i = 0; i < 100; ++i) {
        const auto song = random.next();
        const std::vector<uint8_t> file = encodeSong(*song);
        const std::string text = songToText(*song);
        SongTextError error;
        const auto back = songFromText(text, error);
        ASSERT_TRUE(back) << i << " line " << error.line << ": " << error.message;
        ASSERT_EQ(firstDifference(*back, *song), "") << i;
        ASSERT_EQ(encodeSong(*back), file) << i; // song file -> text -> song file
        ASSERT_EQ(songToText(*back), text) << i; // text -> song file -> text
    }
}

TEST(SongTextTest, Complaints) {
    struct Case {
        std::string text;
        int line;
        const char* message;
    };
    const std::string head = "marvolt-song 1\n";
    const Case cases[] = {
        {"", 0, "not a song text: no \"marvolt-song 1\" line"},
        {"# only a comment\nmarvolt-song 2\n", 2, "a song text begins with \"marvolt-song 1\""},
        {head + "tempo 5\n", 2, "unknown line \"tempo\""},
        {head + "name \"" + std::string(29, 'x') + "\"\n", 2,
         "the name is longer than 28 characters"},
        {head + "name \"open\n", 2, "a quoted text is not closed"},
        {head + "name plain\n", 2, "the name must be a quoted text"},
        {head + "speed 256\n", 2, "the speed must be 0 to 255, not \"256\""},
        {head + "stereo yes\n", 2, "expected on or off, not \"yes\""},
        {head + "track 19 channel 01 melodic left\n", 2, "the track must be 1 to 18, not \"19\""},
        {head + "track 01 channel 20 melodic left\n", 2,
         "channel 20 has no voice (1 to 18, or 21 for none)"},
        {head + "track 01 channel 01 drum left\n", 2, "unknown kind \"drum\""},
        {head + "instrument 100 \"\" \"\" 00 00 00 00 00 00 00 00 00 00 00\n", 2,
         "the instrument slot must be 1 to 99, not \"100\""},
        {head + "instrument 01 \"\" \"\" 00 00 00 00 00 00 00 00 00 00 G0\n", 2,
         "register byte \"G0\" is not two hex digits"},
        {head + "  00 | C-4 01 63 A06\n", 2, "a row before the first \"pattern\" line"},
        {head + "pattern 00\n  64 | C-4 01 63 A06\n", 3, "the row must be 0 to 63, not \"64\""},
        {head + "pattern 00\n  00 | H-4 01 63 A06\n", 3, "bad note \"H-4\""},
        {head + "pattern 00\n  00 | C-4 01 64 A06\n", 3, "bad volume \"64\""},
        {head + "pattern 00\n  00 | C-4 01 63 V06\n", 3, "bad effect \"V06\""},
        {head + "pattern 00\n  00 | C-4 01 63\n", 3,
         "a cell is note, instrument, volume and effect: \" C-4 01 63\""},
    };
    // A refused text gives no song at all, not a partly filled one. Each case starts with a fresh
    // error, so nothing is left over from the one before.
    for (const Case& c : cases) {
        SongTextError error;
        EXPECT_EQ(songFromText(c.text, error), nullptr) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.message, c.message) << c.text;
    }
}

} // namespace
} // namespace marvolt
