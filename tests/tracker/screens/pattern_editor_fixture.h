// A Song of its own and a fresh pattern editor state, with keys pressed as the screen will
// press them: decoded for the cursor field, then applied.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "common/textui/key.h"
#include "tracker/screens/pattern_editor_state.h"
#include "tracker/screens/pattern_keys.h"
#include "tracker/song/song_reset.h"

namespace marvolt::testing {

inline constexpr Key kLeft = Key::extended(0x4B);
inline constexpr Key kRight = Key::extended(0x4D);
inline constexpr Key kUp = Key::extended(0x48);
inline constexpr Key kDown = Key::extended(0x50);
inline constexpr Key kPgUp = Key::extended(0x49);
inline constexpr Key kPgDn = Key::extended(0x51);
inline constexpr Key kTab = Key::character(0x09);
inline constexpr Key kShiftTab = Key::extended(0x0F);
inline constexpr Key kEnter = Key::character(0x0D);
inline constexpr Key kBackspace = Key::character(0x08);
inline constexpr Key kIns = Key::extended(0x52);
inline constexpr Key kDel = Key::extended(0x53);
inline constexpr Key kShiftF9 = Key::extended(0x5C);
inline constexpr Key kShiftF10 = Key::extended(0x5D);
inline constexpr Key kAltB = Key::extended(0x30);
inline constexpr Key kAltE = Key::extended(0x12);
inline constexpr Key kAltL = Key::extended(0x26);
inline constexpr Key kAltU = Key::extended(0x16);
inline constexpr Key kAltC = Key::extended(0x2E);
inline constexpr Key kAltP = Key::extended(0x19);
inline constexpr Key kAltQ = Key::extended(0x10);
inline constexpr Key kAltA = Key::extended(0x1E);
inline constexpr Key kAltI = Key::extended(0x17);
inline constexpr Key kAltJ = Key::extended(0x24);

class PatternEditorTest : public ::testing::Test {
  protected:
    EditOutcome press(Key key) {
        return applyPatternCommand(decodePatternKey(key, state.cursorField), key, song, editor,
                                   state);
    }
    // Ordinary characters, one key each; the outcome of the last.
    EditOutcome type(std::string_view keys) {
        EditOutcome last;
        for (char c : keys) last = press(Key::character(static_cast<uint8_t>(c)));
        return last;
    }
    Pattern& pattern() { return song.pattern(editedPatternNumber(editor)); }
    Cell& cell(int track, int row) { return pattern().at(track, row); }
    Cell& cursorCell() { return cell(editor.cursorTrack, editor.cursorRow); }
    void placeCursor(int track, int row, int field = 1) {
        editor.cursorTrack = static_cast<uint8_t>(track);
        editor.cursorRow = static_cast<uint8_t>(row);
        state.cursorField = static_cast<uint8_t>(field);
        state.firstTrack = static_cast<uint8_t>(track > kLastFirstTrack ? kLastFirstTrack : track);
        state.lastTrack = static_cast<uint8_t>(state.firstTrack + kVisibleTracks - 1);
        state.topRow = static_cast<uint8_t>(row > kLastTopRow ? kLastTopRow : row);
    }

    std::unique_ptr<Song> songOwner = makeNewSong();
    Song& song = *songOwner;
    EditorState editor;
    PatternEditorState state;
};

} // namespace marvolt::testing
