// The order list screen's sections: Tab order and help lines, cursor places, the text fields'
// rules and the leave steps with the directories.
#include "tracker/screens/order_screen_sections.h"

#include <gtest/gtest.h>

#include "tracker/screens/order_screen_layout.h"

namespace marvolt {
namespace {

std::string textOf(const auto& chars) {
    return std::string(chars.begin(), chars.end());
}

TEST(OrderScreenSectionsTest, TabWalksTheEightSectionsAndWraps) {
    OrderSection s = OrderSection::OrderList;
    std::vector<int> seen;
    // One step more than there are sections, so that the wrap from 8 to 1 is seen.
    for (int i = 0; i < 9; ++i) {
        seen.push_back(static_cast<int>(s));
        s = nextSection(s);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1}));
    EXPECT_EQ(previousSection(OrderSection::OrderList), OrderSection::InstrumentDirectory);
    EXPECT_EQ(previousSection(OrderSection::Settings), OrderSection::Message);
}

TEST(OrderScreenSectionsTest, HelpLinesArePaddedTo79) {
    // The casts rely on the sections being numbered 1 to 8 without a gap. Full-width lines let one
    // section's help overwrite the other's completely.
    for (int s = 1; s <= 8; ++s)
        for (const std::string& line : sectionHelpLines(static_cast<OrderSection>(s)))
            EXPECT_EQ(line.size(), 79u) << s;
    const auto& order = sectionHelpLines(OrderSection::OrderList);
    EXPECT_EQ(order[1], "\"end of song\"-mark, maximum value is 63." + std::string(39, ' '));
    EXPECT_EQ(sectionHelpLines(OrderSection::SongDirectory)[0].substr(0, 70),
              "Song directory, write here where your .mvt-files are, remember the '\\'");
    // An unused help line is blank but still full width, otherwise the text of the section before
    // would stay on screen.
    EXPECT_EQ(sectionHelpLines(OrderSection::Channels)[2], std::string(79, ' '));
}

TEST(OrderScreenSectionsTest, CursorCellsAndColours) {
    OrderScreenVisit visit;
    OrderListPlace place{2, 5, 0};
    struct Case {
        OrderSection section;
        int column, line;
        CursorCell cell;
    };
    const Case cases[] = {
        {OrderSection::OrderList, 1, 1, {7, 23, 14, 13}},
        {OrderSection::Channels, 1, 18, {17, 36, 15, 13}},
        {OrderSection::Message, 20, 24, {64, 42, 15, 13}},
        {OrderSection::Settings, 1, 26, {67, 26, 15, 8}},
        {OrderSection::SongName, 28, 1, {42, 42, 15, 13}},
        {OrderSection::Composer, 1, 1, {19, 45, 15, 13}},
        {OrderSection::SongDirectory, 30, 1, {39, 49, 15, 13}},
        {OrderSection::InstrumentDirectory, 2, 1, {51, 49, 15, 13}},
    };
    for (const Case& c : cases) {
        visit.section = c.section;
        visit.column = c.column;
        visit.line = c.line;
        EXPECT_EQ(sectionCursor(visit, place), c.cell) << static_cast<int>(c.section);
    }
}

TEST(OrderScreenSectionsTest, EnteringASectionResetsItsCounters) {
    OrderScreenVisit visit;
    // Leftovers of another section, which would be out of place in the next one if they were kept.
    visit.column = 9;
    visit.line = 9;
    enterSection(visit, OrderSection::Settings);
    EXPECT_EQ(visit.line, 20);
    EXPECT_EQ(visit.column, 1);
    enterSection(visit, OrderSection::Message);
    EXPECT_EQ(visit.line, 1);
}

TEST(OrderScreenSectionsTest, CursorMovesAreClampedToTheSection) {
    OrderScreenVisit visit;
    enterSection(visit, OrderSection::Message);
    moveSectionCursor(visit, -1, -1);
    EXPECT_EQ(std::pair(visit.column, visit.line), std::pair(1, 1));
    // More steps than either the 20 columns or the 24 lines allow, so both limits are reached.
    for (int i = 0; i < 30; ++i) moveSectionCursor(visit, 1, 1);
    EXPECT_EQ(std::pair(visit.column, visit.line), std::pair(20, 24));
    enterSection(visit, OrderSection::Channels);
    // Channels are picked by line alone: the column has to stay 1 while the line runs to 18.
    for (int i = 0; i < 30; ++i) moveSectionCursor(visit, 1, 1);
    EXPECT_EQ(std::pair(visit.column, visit.line), std::pair(1, 18));
    enterSection(visit, OrderSection::Settings); // line 19 cannot be selected
    moveSectionCursor(visit, 0, -1);
    EXPECT_EQ(visit.line, 20);
    for (int i = 0; i < 10; ++i) moveSectionCursor(visit, 0, 1);
    EXPECT_EQ(std::pair(visit.column, visit.line), std::pair(1, 26));
    enterSection(visit, OrderSection::SongName);
    for (int i = 0; i < 30; ++i) moveSectionCursor(visit, 1, 1);
    EXPECT_EQ(std::pair(visit.column, visit.line), std::pair(28, 1));
}

TEST(OrderScreenSectionsTest, NameFieldEditing) {
    Song song;
    OrderScreenVisit visit;
    enterSection(visit, OrderSection::SongName);
    // The result says that the key belongs to a text field, not that a character changed; the song
    // is marked as modified all the same.
    EXPECT_TRUE(editSectionText(song, visit, TextEdit::Backspace)); // column 1: nothing
    EXPECT_TRUE(song.modified);
    EXPECT_EQ(textOf(song.name), std::string(28, ' '));
    for (char ch : std::string("ABCDE"))
        editSectionText(song, visit, TextEdit::Type, static_cast<uint8_t>(ch));
    EXPECT_EQ(visit.column, 6);
    // The cursor was on column 6, behind the E, so the character before it goes and a blank fills
    // the end.
    editSectionText(song, visit, TextEdit::Backspace); // deletes E
    EXPECT_EQ(textOf(song.name).substr(0, 6), "ABCD  ");
    visit.column = 2;
    editSectionText(song, visit, TextEdit::Insert);
    EXPECT_EQ(textOf(song.name).substr(0, 6), "A BCD ");
    // Takes out the blank just inserted at column 2 and closes the gap.
    editSectionText(song, visit, TextEdit::Delete);
    EXPECT_EQ(textOf(song.name).substr(0, 6), "ABCD  ");

    song.name.fill('x');
    visit.column = 28;
    editSectionText(song, visit, TextEdit::Insert); // blanks character 28
    EXPECT_EQ(song.name[27], ' ');
    EXPECT_EQ(song.name[26], 'x');
    // Codes up to FFh are text here, as the font has glyphs for them.
    editSectionText(song, visit, TextEdit::Type, 0xFF); // the cursor stays on the last place
    EXPECT_EQ(song.name[27], '\xFF');
    EXPECT_EQ(visit.column, 28);
    // Cleared so that the check below sees only the refused key, a control code just under the
    // blank.
    song.modified = false;
    EXPECT_FALSE(editSectionText(song, visit, TextEdit::Type, 0x1F));
    EXPECT_FALSE(song.modified);
}

TEST(OrderScreenSectionsTest, MessageLinesEditInPlace) {
    Song song; // message lines hold 00h until typed
    OrderScreenVisit visit;
    enterSection(visit, OrderSection::Message);
    moveSectionCursor(visit, 0, 2); // line 3
    editSectionText(song, visit, TextEdit::Type, 'M');
    EXPECT_EQ(song.message[2][0], 'M');
    // Typing writes its own place only and does not turn the zeros after it into blanks.
    EXPECT_EQ(song.message[2][1], 0);
    // The cursor is on column 2 now. The rest of the line moves left and the freed last place gets
    // a blank, not 00h.
    editSectionText(song, visit, TextEdit::Delete);
    EXPECT_EQ(song.message[2][19], ' ');
    EXPECT_EQ(messageLineSpan(song, 3).text.size(), 20u);
    EXPECT_EQ(messageLineSpan(song, 3).row, 21);
    Song other;
    OrderScreenVisit fresh; // in the order list
    // The order list has no text field, so the key is refused and the song stays unmodified.
    EXPECT_FALSE(editSectionText(other, fresh, TextEdit::Type, 'x'));
    EXPECT_FALSE(other.modified);
}

// The visit edits its own copies of the directories and leaving writes them back to the
// configuration. Blanks inside a path survive, and 100 characters are cut to the field's 79.
TEST(OrderScreenSectionsTest, DirectoriesKeepTheirBlanksAndLengthOnLeaving) {
    struct Case {
        std::string typedField, directory;
    };
    const Case cases[] = {
        {"C:\\SONGS\\ X", "C:\\SONGS\\ X"},
        {"", ""},
        {"/home/user/music/my songs/tracker/", "/home/user/music/my songs/tracker/"},
        {std::string(100, 'd'), std::string(79, 'd')},
    };
    for (const Case& c : cases) {
        Song song;
        Configuration config{c.typedField, "/inst/", false};
        OrderScreenVisit visit = startOrderScreenVisit(config);
        leaveOrderScreen(song, config, visit);
        EXPECT_EQ(config.songDirectory, c.directory);
        EXPECT_EQ(config.instrumentDirectory, "/inst/");
    }
}

TEST(OrderScreenSectionsTest, LeavingRebuildsTheTracks) {
    Song song;
    // A kind that doesn't fit a new song's settings; leaving has to work it out again instead of
    // keeping it.
    song.track(1).kind = kKindBassDrum;
    Configuration config;
    leaveOrderScreen(song, config, startOrderScreenVisit(config));
    EXPECT_EQ(song.track(1).kind, kKindMelodic);
}

TEST(OrderScreenSectionsTest, DirectoryFieldScrollsWithTheCursorAndStopsAt79) {
    Song song;
    Configuration config{"/a/", "", false};
    OrderScreenVisit visit = startOrderScreenVisit(config);
    enterSection(visit, OrderSection::SongDirectory);
    // 30 cells show the 79 columns. At column 40 the window has moved just far enough to put the
    // cursor in its last cell, with 10 characters hidden on the left.
    for (int i = 0; i < 39; ++i) moveSectionCursor(visit, 1, 0);
    EXPECT_EQ(visit.column, 40);
    EXPECT_EQ(visit.songDirectory.firstShown(), 10);
    EXPECT_EQ(sectionCursor(visit, {}).col, 9 + 30);
    // Going back, the window stays until the cursor would leave it on the left, so column 5 ends
    // up in the first cell with 4 characters hidden.
    for (int i = 0; i < 35; ++i) moveSectionCursor(visit, -1, 0);
    EXPECT_EQ(visit.column, 5);
    EXPECT_EQ(visit.songDirectory.firstShown(), 4);
    EXPECT_EQ(sectionCursor(visit, {}).col, 9 + 1);

    // Just behind "/a/". The first 76 characters fill columns 4 to 79 and the other 24 land on the
    // last column, where the cursor stays.
    visit.column = 4;
    for (char ch : std::string(100, 'z'))
        editSectionText(song, visit, TextEdit::Type, static_cast<uint8_t>(ch));
    EXPECT_EQ(visit.column, 79);
    // 79 - 30: the last column is in the last cell.
    EXPECT_EQ(visit.songDirectory.firstShown(), 49);
    EXPECT_EQ(directoryFieldSpan(visit, OrderSection::SongDirectory).text, std::string(30, 'z'));
    leaveOrderScreen(song, config, visit);
    EXPECT_EQ(config.songDirectory, "/a/" + std::string(76, 'z'));

    enterSection(visit, OrderSection::SongDirectory); // back to column 1 shows the start
    EXPECT_EQ(visit.songDirectory.firstShown(), 0);
    EXPECT_EQ(visit.songDirectory.shownText().substr(0, 4), "/a/z");
}

TEST(OrderScreenSectionsTest, BaseAddressText) {
    OplPort port;
    EXPECT_EQ(baseAddressText({true, false}, port), "388h (904)");
    EXPECT_EQ(baseAddressText({false, false}, port), "None");
    port.indexPort = 0x220;
    // The label holds the address digits as a decimal number, 220 for 220h, while the port itself
    // is 0x220, which is 544.
    port.portLabel = 220;
    EXPECT_EQ(baseAddressText({true, true}, port), "220h (544)");
}

TEST(OrderScreenSectionsTest, ChannelTableLine) {
    Song song;
    // A joined pair carries the flag on both of its voices.
    song.settings.voiceFourOp[1] = song.settings.voiceFourOp[4] = true;
    const TextSpans line = channelTableLine(song, 2); // voice 1, position 2
    // Number, type, position glyph and usage, on row 18 + 2 for Track 2. The glyph has its own
    // span because its colours differ.
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[0], (TextSpan{15, 20, "02", 12, 2}));
    EXPECT_EQ(line[1], (TextSpan{18, 20, "4OP ", 12, 2}));
    EXPECT_EQ(line[2], (TextSpan{22, 20, "\xE1", 15, 0}));
    EXPECT_EQ(line[3], (TextSpan{23, 20, "1st 2OP  / 4OP 1/1  ", 12, 2}));
}

} // namespace
} // namespace marvolt
