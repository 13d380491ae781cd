// Marks, clipboard, transposition and volume steps.
#include "tracker/screens/pattern_marks.h"

#include "common/textui/colour_roles.h"
#include "tracker/screens/pattern_row_edits.h"

namespace marvolt {

namespace {
constexpr int kLastRow = kRows - 1;
constexpr uint8_t kFirstSpecialNote = 0xFD; // FDh and above are no notes
constexpr int kLastOctave = 7;
constexpr uint8_t kLoudest = 0; // stored volume shown as 63
constexpr uint8_t kSilent = 63; // stored volume shown as 0

StatusMessage status(const char* text) {
    return {text, colour::kGreen, colour::kBackgroundLight};
}

bool isMarkTrack(uint8_t track) {
    return track >= 1 && track <= kTracks;
}

// Calls f on every Cell of the area; nothing without an area.
template <typename F> void forEachAreaCell(Pattern& pattern, const PatternEditorState& state, F f) {
    if (!hasArea(state)) return;
    if (state.markWhole) {
        for (Cell& cell : pattern.cells) f(cell);
        return;
    }
    for (int r = state.markBegin; r <= state.markEnd; ++r) f(pattern.at(state.markTrack, r));
}

// A loaded file can hold note bytes whose low nibble is no semitone; they are left alone.
uint8_t transposed(uint8_t note, bool up) {
    if (note >= kFirstSpecialNote) return note;
    int semitone = note & 0x0F;
    int octave = note >> 4;
    if (semitone < 1 || semitone > 12) return note;
    if (up) {
        if (semitone != 12) {
            ++semitone;
        } else if (octave < kLastOctave) {
            semitone = 1;
            ++octave;
        }
    } else {
        if (semitone != 1) {
            --semitone;
        } else if (octave > 0) {
            semitone = 12;
            --octave;
        }
    }
    return static_cast<uint8_t>(octave << 4 | semitone);
}

uint8_t steppedVolume(uint8_t volume, bool up) {
    if (up) {
        if (volume == kLoudest) return kEmpty;
        if (volume == kEmpty) return kEmpty;
        return static_cast<uint8_t>(volume - 1);
    }
    if (volume == kEmpty) return 1;
    if (volume < kSilent) return static_cast<uint8_t>(volume + 1);
    return volume;
}
} // namespace

void markBeginAtCursor(const EditorState& editor, PatternEditorState& state) {
    state.markTrack = editor.cursorTrack;
    state.markBegin = editor.cursorRow;
    state.markWhole = false;
}

void markEndAtCursor(const EditorState& editor, PatternEditorState& state) {
    state.markTrack = editor.cursorTrack;
    state.markEnd = editor.cursorRow;
    state.markWhole = false;
}

void markTrackOrPattern(const EditorState& editor, PatternEditorState& state) {
    if (!state.markWhole && state.markTrack == editor.cursorTrack) {
        state.markWhole = true;
        return;
    }
    state.markWhole = false;
    state.markTrack = editor.cursorTrack;
    state.markBegin = 0;
    state.markEnd = kLastRow;
}

StatusMessage unmark(PatternEditorState& state) {
    state.markWhole = false;
    state.markTrack = kNoMarkTrack;
    return status("Area unmarked");
}

bool hasArea(const PatternEditorState& state) {
    return state.markWhole || (isMarkTrack(state.markTrack) && state.markBegin < state.markEnd);
}

std::optional<StatusMessage> copyArea(const Pattern& pattern, PatternEditorState& state) {
    if (state.markWhole) {
        state.clipCells = pattern;
        state.clipWhole = true;
        state.clipValid = true;
        return status("Pattern copied to clipboard");
    }
    if (!hasArea(state)) {
        state.clipValid = false;
        return std::nullopt;
    }
    state.clipTrack = state.markTrack;
    state.clipBegin = state.markBegin;
    state.clipEnd = state.markEnd;
    state.clipWhole = false;
    state.clipValid = true;
    for (int r = state.markBegin; r <= state.markEnd; ++r)
        state.clipCells.at(state.markTrack, r) = pattern.at(state.markTrack, r);
    return status("Area copied to clipboard.");
}

void pasteClipboard(Pattern& pattern, const EditorState& editor, const PatternEditorState& state) {
    if (!state.clipValid) return;
    if (state.clipWhole) {
        pattern = state.clipCells;
        return;
    }
    const int rows = state.clipEnd - state.clipBegin + 1;
    for (int i = 0; i < rows; ++i) insertRow(pattern, editor.cursorTrack, editor.cursorRow);
    for (int i = 0; i < rows && editor.cursorRow + i <= kLastRow; ++i)
        pattern.at(editor.cursorTrack, editor.cursorRow + i) =
            state.clipCells.at(state.clipTrack, state.clipBegin + i);
}

void transposeArea(Pattern& pattern, const PatternEditorState& state, bool up) {
    forEachAreaCell(pattern, state, [&](Cell& cell) { cell.note = transposed(cell.note, up); });
}

void stepAreaVolumes(Pattern& pattern, const PatternEditorState& state, bool up) {
    forEachAreaCell(pattern, state, [&](Cell& cell) {
        if (cell.note == kEmpty && cell.instrument == kEmpty && cell.volume == kEmpty) return;
        cell.volume = steppedVolume(cell.volume, up);
    });
}

} // namespace marvolt
