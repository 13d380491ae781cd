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

using namespace pc::keys;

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
