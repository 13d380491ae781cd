// The moves of the pattern editor's cursor and view.
#include "tracker/screens/pattern_navigation.h"

namespace marvolt {

namespace {
constexpr uint8_t kLastRow = kRows - 1;
constexpr uint8_t kPageRows = 16;
constexpr uint8_t kLastOctave = 7;
constexpr uint8_t kLastInstrument = 99;
constexpr uint8_t kLastPattern = kPatterns - 1;

void scrollToTrack(const EditorState& editor, PatternEditorState& state) {
    if (editor.cursorTrack < state.firstTrack) {
        --state.firstTrack;
        --state.lastTrack;
    } else if (editor.cursorTrack > state.lastTrack) {
        ++state.firstTrack;
        ++state.lastTrack;
    }
}

void trackLeft(EditorState& editor, PatternEditorState& state) {
    --editor.cursorTrack;
    scrollToTrack(editor, state);
}

void trackRight(EditorState& editor, PatternEditorState& state) {
    ++editor.cursorTrack;
    scrollToTrack(editor, state);
}
} // namespace

void cursorLeft(EditorState& editor, PatternEditorState& state) {
    if (state.cursorField > 1) {
        --state.cursorField;
    } else if (editor.cursorTrack > 1) {
        trackLeft(editor, state);
        state.cursorField = kFieldCount;
    }
}

void cursorRight(EditorState& editor, PatternEditorState& state) {
    if (state.cursorField < kFieldCount) {
        ++state.cursorField;
    } else if (editor.cursorTrack < kTracks) {
        trackRight(editor, state);
        state.cursorField = 1;
    }
}

void cursorUp(EditorState& editor, PatternEditorState& state) {
    if (editor.cursorRow > state.topRow) {
        --editor.cursorRow;
    } else if (state.topRow > 0) {
        --state.topRow;
        --editor.cursorRow;
    }
}

void cursorDown(EditorState& editor, PatternEditorState& state) {
    if (editor.cursorRow < state.topRow + kVisibleRows - 1) {
        ++editor.cursorRow;
        return;
    }
    ++state.topRow;
    ++editor.cursorRow;
    if (state.topRow > kLastTopRow) {
        state.topRow = kLastTopRow;
        editor.cursorRow = kLastRow;
    }
}

void pageUp(EditorState& editor, PatternEditorState& state) {
    if (editor.cursorRow < kPageRows) {
        editor.cursorRow = 0;
        state.topRow = 0;
        return;
    }
    editor.cursorRow -= kPageRows;
    if (editor.cursorRow < state.topRow) state.topRow = editor.cursorRow;
}

void pageDown(EditorState& editor, PatternEditorState& state) {
    editor.cursorRow =
        editor.cursorRow + kPageRows > kLastRow ? kLastRow : editor.cursorRow + kPageRows;
    if (editor.cursorRow > state.topRow + kVisibleRows - 1)
        state.topRow = static_cast<uint8_t>(editor.cursorRow - (kVisibleRows - 1));
}

void nextTrack(EditorState& editor, PatternEditorState& state) {
    if (editor.cursorTrack >= kTracks) return;
    state.cursorField = 1;
    trackRight(editor, state);
}

void previousTrack(EditorState& editor, PatternEditorState& state) {
    state.cursorField = 1;
    if (editor.cursorTrack > 1) trackLeft(editor, state);
}

void octaveUp(EditorState& editor) {
    if (editor.baseOctave < kLastOctave) ++editor.baseOctave;
}

void octaveDown(EditorState& editor) {
    if (editor.baseOctave > 0) --editor.baseOctave;
}

void instrumentUp(EditorState& editor) {
    if (editor.currentInstrument < kLastInstrument) ++editor.currentInstrument;
}

void instrumentDown(EditorState& editor) {
    if (editor.currentInstrument > 1) --editor.currentInstrument;
}

void patternUp(EditorState& editor) {
    if (editor.currentPattern < kLastPattern) ++editor.currentPattern;
}

void patternDown(EditorState& editor) {
    if (editor.currentPattern > 0) --editor.currentPattern;
}

} // namespace marvolt
