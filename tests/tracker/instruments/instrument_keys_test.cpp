// The instrument editor's key commands on the editor state and the Song: list moves at the
// ends, name editing in place, Alt+D, the DOS-name characters, the focus ring.
#include <gtest/gtest.h>

#include "tracker/instruments/instrument_keys.h"
#include "tracker/shell/editor_state.h"
#include "tracker/song/song.h"

namespace marvolt {
namespace {

using namespace pc::keys;

template <size_t N> std::string text(const FixedText<N>& t) {
    return {t.begin(), t.end()};
}

class InstrumentKeysTest : public ::testing::Test {
  protected:
    InstrumentOutcome press(Key key) {
        return applyInstrumentCommand(decodeInstrumentKey(key, state_.focus), key, state_, song_,
                                      editor_);
    }
    void type(const std::string& s) {
        for (char c : s) press(Key::character(static_cast<uint8_t>(c)));
    }
    Instrument& slot(int n) { return song_.instrument(n); }

    InstrumentEditorState state_;
    Song song_;
    EditorState editor_;
};

TEST_F(InstrumentKeysTest, ListMovesKeepTheCurrentInstrumentOnTheCursor) {
    slot(5).longName[0] = 'F';
    state_.listTop = 1;
    state_.listRow = 5;
    InstrumentOutcome out = press(kUp); // row 4 is instrument 5; the list does not scroll
    EXPECT_EQ(state_.listRow, 4);
    EXPECT_EQ(state_.listTop, 1);
    EXPECT_TRUE(out.slotMoved);
    EXPECT_FALSE(out.listScrolled);
    EXPECT_EQ(editor_.currentInstrument, 5);
    EXPECT_EQ(editor_.editInstrument, slot(5));

    state_.listTop = 70;
    state_.listRow = 20;
    out = press(kPgDn); // seven rows down, two scrolls to listTop 72, then nothing
    EXPECT_EQ(state_.listRow, 27);
    EXPECT_EQ(state_.listTop, 72);
    EXPECT_TRUE(out.listScrolled);
    EXPECT_EQ(editor_.currentInstrument, 99);
    out = press(kDown);
    EXPECT_EQ(state_.currentSlot(), 99);
    EXPECT_FALSE(out.slotMoved);
}

TEST_F(InstrumentKeysTest, LongNameEditingWorksInPlaceOnBothCopies) {
    editor_.editInstrument = slot(1);
    type("Organ");
    EXPECT_EQ(text(slot(1).longName).substr(0, 6), "Organ ");
    EXPECT_EQ(state_.textCursor, 6);
    EXPECT_TRUE(press(kBackspace).modified);
    state_.textCursor = 2;
    press(kIns);
    EXPECT_EQ(text(slot(1).longName).substr(0, 6), "O rga ");
    press(kDel);
    EXPECT_EQ(text(slot(1).longName).substr(0, 6), "Orga  ");
    EXPECT_EQ(editor_.editInstrument, slot(1));

    slot(1).longName.back() = 'Z';
    slot(1).carE0 = 3;
    editor_.editInstrument = slot(1);
    state_.textCursor = 27;
    press(kIns); // only position 27 becomes a blank
    EXPECT_EQ(text(slot(1).longName), "Orga" + std::string(23, ' '));
    EXPECT_EQ(slot(1).carE0, 3);
    for (int i = 0; i < 5; ++i) press(kRight);
    EXPECT_EQ(state_.textCursor, 27);
}

TEST_F(InstrumentKeysTest, AltDClearsTheSlotWithoutMarkingTheSong) {
    slot(1).longName[0] = 'X';
    slot(1).dosName[0] = 'X';
    slot(1).mod20 = 0x21;
    editor_.editInstrument = slot(1);
    const InstrumentOutcome out = press(kAltD);
    EXPECT_FALSE(out.modified);
    EXPECT_TRUE(slot(1).isEmpty());
    EXPECT_TRUE(editor_.editInstrument.isEmpty());
}

TEST_F(InstrumentKeysTest, DosNameTakesUpperCasedNameCharactersOnly) {
    press(kTab);
    ASSERT_EQ(state_.focus, InstrumentFocus::DosName);
    type("ab-1.x*y z");
    EXPECT_EQ(text(slot(1).dosName), "AB1.XY Z    ");
    EXPECT_EQ(editor_.editInstrument.dosName, slot(1).dosName);
    state_.textCursor = 1;
    press(kDel);
    EXPECT_EQ(text(slot(1).dosName), "B1.XY Z     ");
    EXPECT_TRUE(press(kEnter).openBrowser);
    EXPECT_TRUE(press(kCtrlO).save);
    EXPECT_EQ(decodeInstrumentKey(kAltD, InstrumentFocus::DosName), InstrumentCommand::None);
}

TEST_F(InstrumentKeysTest, TabAndShiftTabWalkTheFocusRing) {
    state_.panel = {9, OperatorRole::Carrier, 2};
    state_.textCursor = 7;
    press(kTab);
    EXPECT_EQ(state_.focus, InstrumentFocus::DosName);
    EXPECT_EQ(state_.textCursor, 1);
    press(kTab); // into the panel at field 2, modulator column; the digit place stays
    EXPECT_EQ(state_.focus, InstrumentFocus::Panel);
    EXPECT_EQ(state_.panel, (PanelCursor{2, OperatorRole::Modulator, 2}));
    press(kTab);
    EXPECT_EQ(state_.focus, InstrumentFocus::LongName);
    press(kShiftTab);
    EXPECT_EQ(state_.focus, InstrumentFocus::Panel);
    press(kShiftTab);
    EXPECT_EQ(state_.focus, InstrumentFocus::DosName);
    press(kShiftTab);
    EXPECT_EQ(state_.focus, InstrumentFocus::LongName);
}

TEST_F(InstrumentKeysTest, TheListFollowsAnInstrumentChosenElsewhere) {
    state_.listTop = 10;
    state_.listRow = 3;
    placeListOn(state_, 20); // on view: only the cursor moves
    EXPECT_EQ(state_.listTop, 10);
    EXPECT_EQ(state_.listRow, 10);
    placeListOn(state_, 99);
    EXPECT_EQ(state_.listTop, 72);
    EXPECT_EQ(state_.listRow, 27);
    placeListOn(state_, 1);
    EXPECT_EQ(state_.listTop, 0);
    EXPECT_EQ(state_.listRow, 1);
}

} // namespace
} // namespace marvolt
