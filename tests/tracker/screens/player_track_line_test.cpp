// Player track lines and meters: colours, note and effect texts, the meter's halves (output B on
// the left, as the card sends it to the left speaker) and their cells.
#include "tracker/screens/player_track_line.h"

#include <gtest/gtest.h>

namespace marvolt {
namespace {

TEST(PlayerTrackLineTest, ColourFollowsKeyAndStrike) {
    struct Case {
        uint8_t keyOn, triggered, colour;
    };
    for (const Case& c : {Case{0, 0, 2}, Case{0, 1, 2}, Case{1, 1, 15}, Case{1, 0, 12}}) {
        TrackState ts;
        ts.keyOn = c.keyOn;
        ts.triggered = c.triggered;
        EXPECT_EQ(trackLineColour(ts), c.colour) << int{c.keyOn} << int{c.triggered};
    }
}

TEST(PlayerTrackLineTest, NoteTexts) {
    struct Case {
        unsigned note;
        std::string text;
    };
    const Case cases[] = {{0x41, "C-4"},
                          {0x7C, "B-7"},
                          {0x12, "C#1"},
                          {0x30, "\xFA\xFA"
                                 "3"},
                          {0x3D, "\xFA\xFA"
                                 "3"},
                          {0x3F, "\xFA\xFA"
                                 "3"},
                          {0x2E, "^^2"},
                          {0xC5, "E-4"}}; // bit 7 is no octave
    for (const Case& c : cases) EXPECT_EQ(noteText(c.note), c.text) << std::hex << c.note;
}

TEST(PlayerTrackLineTest, EffectShortNames) {
    EXPECT_EQ(effectShortName(1), "Speed     ");
    EXPECT_EQ(effectShortName(16), "Br pat>row");
    EXPECT_EQ(effectShortName(21), "Car. vol  ");
    for (uint8_t blank : {0, 11, 12, 15, 17, 22, 255})
        EXPECT_EQ(effectShortName(blank), std::string(10, ' '));
}

TEST(PlayerTrackLineTest, LineSpans) {
    Song song;
    song.instrument(7).longName.fill('i');
    TrackState ts;
    ts.keyOn = 1;
    ts.instrument = 7;
    ts.note = 0x35;
    ts.effect = 8;
    const TextSpans spans = trackLineSpans(ts, song, 3);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0], (TextSpan{26, 14, "E-3", 12, 0}));
    EXPECT_EQ(spans[1], (TextSpan{30, 14, "07:", 12, 2}));
    EXPECT_EQ(spans[2], (TextSpan{33, 14, std::string(27, 'i'), 12, 2}));
    EXPECT_EQ(spans[3], (TextSpan{62, 14, "Vibrato   ", 12, 2}));
}

// The drawn meter as text from column 4 to 24 (the centre at 14 is not part of it).
std::string meterText(uint8_t outputBits, uint8_t vuA, uint8_t vuB, bool fourOp = false,
                      std::string* colours = nullptr) {
    std::string text(21, '|');
    for (const ScreenCell& cell : meterCells(outputBits, vuA, vuB, fourOp, 12)) {
        EXPECT_EQ(cell.row, 12);
        EXPECT_EQ(cell.bg, 2);
        text[static_cast<size_t>(cell.col - 4)] =
            cell.ch == 0xFB ? '.' : (cell.ch == 0xC5 ? '#' : '=');
        if (colours)
            (*colours)[static_cast<size_t>(cell.col - 4)] = static_cast<char>('0' + cell.fg % 10);
    }
    return text;
}

TEST(PlayerTrackLineTest, MeterHalvesFollowTheSpeakers) {
    struct Case {
        uint8_t outputBits, vuA, vuB;
        const char* drawn;
    };
    const Case cases[] = {
        // output A only: right speaker, no left half whatever vuB
        {0x10, 7, 9, "..........|=======..."},
        {0x20, 7, 9, ".=========|.........."},   // output B only: left speaker
        {0x30, 7, 9, ".=========|=======..."},   // both
        {0x00, 7, 9, "..........|.........."},   // neither
        {0x30, 63, 11, "==========|=========="}, // never past the ten cells
    };
    for (const Case& c : cases)
        EXPECT_EQ(meterText(c.outputBits, c.vuA, c.vuB), c.drawn) << std::hex << int{c.outputBits};
}

TEST(PlayerTrackLineTest, MeterCells) {
    constexpr uint8_t kBoth = 0x30;
    EXPECT_EQ(meterText(kBoth, 0, 10), "==========|..........");
    EXPECT_EQ(meterText(kBoth, 10, 0), "..........|==========");
    EXPECT_EQ(meterText(kBoth, 9, 9), ".=========|=========.");
    EXPECT_EQ(meterText(kBoth, 0, 0), "..........|..........");
    EXPECT_EQ(meterText(kBoth, 5, 2, true), "........##|#####.....");
    std::string colours(21, '|');
    meterText(kBoth, 10, 10, false, &colours);
    // 13 near the centre, then 12, then 11 at the ends (shown as their last digit); FBh in 1.
    EXPECT_EQ(colours, "1112223333|3333222111");
    colours.assign(21, '|');
    meterText(kBoth, 0, 1, false, &colours);
    EXPECT_EQ(colours, "1111111113|1111111111");
}

TEST(PlayerTrackLineTest, MeterDrawnOnEveryBeatAndOnceAfterAStrike) {
    struct Step {
        bool beat, triggered, drawn, shownAfter;
    };
    const Step steps[] = {
        {false, false, false, false}, {false, true, true, true},    {false, true, false, true},
        {true, true, true, true},     {false, false, false, false}, {true, false, true, false},
        {false, true, true, true},
    };
    bool vuShown = false;
    int i = 0;
    for (const Step& s : steps) {
        const MeterDecision meter = meterDrawnThisPass(s.beat, s.triggered, vuShown);
        EXPECT_EQ(meter.drawn, s.drawn) << i;
        EXPECT_EQ(meter.vuShown, s.shownAfter) << i;
        vuShown = meter.vuShown;
        ++i;
    }
}

} // namespace
} // namespace marvolt
