// Notedots, Values and Track-18: the note columns, the dump's layout and the window on the
// playing pattern.
#include "tracker/screens/player_views.h"

#include <gtest/gtest.h>

#include "tracker/screens/note_history.h"

namespace marvolt {
namespace {

std::string padTwoDigits(int value) {
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

TEST(NoteHistoryTest, ColumnsOfNotes) {
    NoteHistory h;
    h.strike(1, 0x14); // octave 1, semitone 4: column 0, no mark
    h.strike(2, 0x7C); // octave 7, B: column 80
    h.strike(3, 0x15); // E of octave 1: column 1
    h.strike(4, 0x7F); // semitone 15 of octave 7: column 83, outside
    for (int x = 1; x <= 80; ++x) {
        EXPECT_EQ(h.counter(1, x), kIdleDot) << x;
        EXPECT_EQ(h.counter(4, x), kIdleDot) << x;
    }
    EXPECT_EQ(h.counter(2, 80), 0);
    EXPECT_EQ(h.counter(3, 1), 0);
}

TEST(NoteHistoryTest, DotsAgeOneStepABeatAndIdleCsShowTheirMark) {
    NoteHistory h;
    h.strike(5, 0x15); // column 1
    std::string seen;
    for (int beat = 0; beat < 7; ++beat) {
        h.age();
        seen += h.rowText(5)[0];
    }
    EXPECT_EQ(seen, "\xED\xEE\xEF\xF0\xF1\xFD\xFD");
    const std::string row = h.rowText(5);
    for (int x = 1; x <= 80; ++x) {
        const bool c = x == 9 || x == 21 || x == 33 || x == 45 || x == 57 || x == 69;
        EXPECT_EQ(static_cast<uint8_t>(row[static_cast<size_t>(x - 1)]), c ? 0xFE : 0xFD) << x;
    }
    h.strike(5, 0x21); // C of octave 2: column 9 shows its dot, not the idle mark
    EXPECT_EQ(static_cast<uint8_t>(h.rowText(5)[8]), 0x0B);
    h.clear();
    EXPECT_EQ(static_cast<uint8_t>(h.rowText(5)[8]), 0xFE);
}

TEST(PlayerViewsTest, ValuesRow) {
    TrackState s;
    s.mod20 = 0x01, s.car20 = 0x02, s.mod60 = 0x03, s.car60 = 0x04;
    s.mod80 = 0x05, s.car80 = 0x06, s.modE0 = 0x07, s.carE0 = 0x08;
    s.fbConnection = 0x09, s.mod40 = 0x0A, s.lastMod40 = 0x0B, s.car40 = 0x0C, s.lastCar40 = 0x0D;
    s.instrument = 0x0E, s.pendingNote = 0x0F, s.portaNote = 0x10, s.wavePos = 0x11;
    s.param = 0x12, s.tickCount = 0xFF;
    EXPECT_EQ(valuesRowText(7, s),
              "07 - 01 02 03 04  05 06 07 08  09 0A 0B 0C 0D  0E 0F 10 11 12 FF");
}

TEST(PlayerViewsTest, ViewList) {
    const TextSpans spans = viewListSpans(kValuesView);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0], (TextSpan{73, 12, "Notedots", 12, 0}));
    EXPECT_EQ(spans[1], (TextSpan{73, 13, "Values  ", 2, 12}));
    EXPECT_EQ(spans[2], (TextSpan{73, 14, "Track-18", 12, 0}));
}

// The spans of one screen row of the window, by column.
std::vector<TextSpan> rowOf(const TextSpans& spans, int row) {
    std::vector<TextSpan> out;
    for (const TextSpan& s : spans)
        if (s.row == row) out.push_back(s);
    return out;
}

const TextSpan* at(const std::vector<TextSpan>& row, int col) {
    for (const TextSpan& s : row)
        if (s.col == col) return &s;
    return nullptr;
}

TEST(PlayerViewsTest, Track18WindowPlacesThePlayedRowOnRow40) {
    Song song;
    Pattern pattern;
    struct Case {
        uint8_t playRow;
        int firstShownScreenRow, firstShownPatternRow;
    };
    for (const Case& c : {Case{0, 41, 0}, Case{3, 38, 0}, Case{9, 32, 0}, Case{20, 32, 11}}) {
        const TextSpans spans = track18Window(&pattern, c.playRow, song);
        for (int row = 32; row < c.firstShownScreenRow; ++row)
            EXPECT_EQ(rowOf(spans, row),
                      (std::vector<TextSpan>{{1, row, std::string(78, ' '), 2, 0}}))
                << int{c.playRow} << " " << row;
        const auto first = rowOf(spans, c.firstShownScreenRow);
        ASSERT_NE(at(first, 1), nullptr);
        EXPECT_EQ(at(first, 1)->text, padTwoDigits(c.firstShownPatternRow)) << int{c.playRow};
        if (c.playRow > 0) {
            const auto played = rowOf(spans, 40);
            EXPECT_EQ(at(played, 1)->text, padTwoDigits(c.playRow - 1));
            EXPECT_EQ(at(played, 4)->bg, 3); // the row just played
        }
        EXPECT_EQ(at(rowOf(spans, 41), 1)->text, padTwoDigits(c.playRow));
    }
}

TEST(PlayerViewsTest, Track18RowBackgroundsAndTheEndOfThePattern) {
    Song song;
    Pattern pattern;
    const TextSpans spans = track18Window(&pattern, 60, song); // rows 51..67
    struct Case {
        int screenRow;
        std::string number;
        uint8_t bg;
    };
    const Case cases[] = {{32, "51", 2}, {33, "52", 4}, {37, "56", 4}, {40, "59", 3}, {41, "60", 4},
                          {42, "61", 2}, {44, "63", 2}, {45, "  ", 0}, {48, "  ", 0}};
    for (const Case& c : cases) {
        const auto row = rowOf(spans, c.screenRow);
        EXPECT_EQ(at(row, 1)->text, c.number) << c.screenRow;
        EXPECT_EQ(at(row, 72)->bg, c.bg) << c.screenRow;
        if (c.bg == 0) {
            EXPECT_EQ(at(row, 72)->text, "    ");
        }
    }
    const TextSpans top = track18Window(&pattern, 20, song);
    EXPECT_EQ(at(rowOf(top, 37), 4)->bg, 3); // row 16
    EXPECT_EQ(at(rowOf(top, 32), 4)->bg, 2); // row 11
}

TEST(PlayerViewsTest, Track18Cells) {
    Song song;
    song.settings.voiceFourOp[4] = true; // track 1 plays voice 4
    Pattern pattern;
    pattern.at(1, 5).note = 0x4A;
    pattern.at(2, 5).note = kNoteCut;
    pattern.at(3, 5) = {kEmpty, 1, kEmpty, 7, 0x3C};
    pattern.at(4, 5) = {kEmpty, 1, kEmpty, 22, 0x01}; // no letter above 21
    pattern.at(5, 5) = {kEmpty, 1, 0, 0, 0};          // loudest volume
    pattern.at(6, 5) = {kEmpty, 1, 60, 0, 0};
    pattern.at(8, 5).note = 0x20; // semitone 0 from a file
    pattern.at(9, 5).note = 0x9D;
    const auto row = rowOf(track18Window(&pattern, 6, song), 40);
    const auto cell = [&](int track) {
        std::string text;
        for (const TextSpan& s : row)
            if (s.col >= 4 * track && s.col < 4 * track + 4) text += s.text;
        return text;
    };
    EXPECT_EQ(cell(1), "A-4\xB3");
    EXPECT_EQ(at(row, 4)->fg, 9);
    EXPECT_EQ(cell(2), "^^\xFA\xB3");
    EXPECT_EQ(at(row, 8)->fg, 15);
    EXPECT_EQ(cell(3), "G3C\xB3");
    EXPECT_EQ(at(row, 12)->fg, 6);
    EXPECT_EQ(at(row, 15)->fg, 15);
    EXPECT_EQ(cell(4), " 01\xB3");
    EXPECT_EQ(cell(5), " 63\xB3");
    EXPECT_EQ(cell(6), " 03\xB3");
    EXPECT_EQ(at(row, 24)->fg, 6);
    EXPECT_EQ(cell(7), "\xFA\xFA\xFA\xB3");
    EXPECT_EQ(cell(8), "\xFA\xFA"
                       "2\xB3");
    EXPECT_EQ(cell(9), "\xFA\xFA\xFA\xB3"); // octave nibble 9
    EXPECT_EQ(cell(7), cell(18));
    const Pattern empty;
    EXPECT_EQ(track18Window(nullptr, 6, song), track18Window(&empty, 6, song));
}

} // namespace
} // namespace marvolt
