// Row shifts, Track switches, the pick-up and the edit mask.
#include "tracker/screens/pattern_row_edits.h"

namespace marvolt {

namespace {
constexpr int kLastRow = kRows - 1;
constexpr uint8_t kLastSlot = 99;

// The part of the Cell that a cursor field belongs to, as its edit-mask bit; 0 for the note.
uint8_t maskBitOfField(int field) {
    if (field == 3 || field == 4) return kMaskInstrument;
    if (field == 5 || field == 6) return kMaskVolume;
    if (field >= 7 && field <= 9) return kMaskEffect;
    return 0;
}
} // namespace

void pickUpCell(const Cell& cell, EditorState& editor, PatternEditorState& state) {
    const bool isSlot = cell.instrument >= 1 && cell.instrument <= kLastSlot;
    editor.currentInstrument = isSlot ? cell.instrument : 1;
    state.lastVolume = cell.volume;
    state.lastEffect = cell.effect;
    state.lastParam = cell.param;
}

void toggleEditMask(PatternEditorState& state) {
    state.editMask ^= maskBitOfField(state.cursorField);
}

void insertRow(Pattern& pattern, int track, int row) {
    for (int r = kLastRow; r > row; --r) pattern.at(track, r) = pattern.at(track, r - 1);
    pattern.at(track, row) = Cell{};
}

void deleteRow(Pattern& pattern, int track, int row) {
    for (int r = row; r < kLastRow; ++r) pattern.at(track, r) = pattern.at(track, r + 1);
    pattern.at(track, kLastRow) = Cell{};
}

void toggleTrackEnabled(Song& song, int track) {
    song.track(track).enabled = !song.track(track).enabled;
}

void toggleAllTracks(Song& song) {
    bool allDisabled = true;
    for (int t = 1; t <= kTracks; ++t) allDisabled = allDisabled && !song.track(t).enabled;
    for (int t = 1; t <= kTracks; ++t) song.track(t).enabled = allDisabled;
}

void resetTrackVoices(Song& song) {
    for (int t = 1; t <= kTracks; ++t)
        song.track(t).voice = kDefaultVoices[static_cast<size_t>(t - 1)];
}

} // namespace marvolt
