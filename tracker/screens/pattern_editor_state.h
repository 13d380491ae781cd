// The pattern editor's own state: cursor field, view, note-entry values, marks and clipboard.
// The Pattern, cursor Track and row, base octave and instrument it shares with other screens
// are in EditorState. Both outlive the screen, so re-entering the editor finds all as it was.
#pragma once
#include <cstdint>

#include "tracker/shell/editor_state.h"
#include "tracker/song/song.h"

namespace marvolt {

// Bits of `editMask`: which Cell fields a typed note carries with it. The note bit is always
// set and never tested.
inline constexpr uint8_t kMaskNote = 0x01;
inline constexpr uint8_t kMaskInstrument = 0x02;
inline constexpr uint8_t kMaskVolume = 0x04;
inline constexpr uint8_t kMaskEffect = 0x08;

inline constexpr int kFieldCount = 9; // note, octave, 2 instrument, 2 volume, effect, 2 param
inline constexpr int kVisibleTracks = 5;
inline constexpr int kVisibleRows = 32;
inline constexpr uint8_t kLastTopRow = kRows - kVisibleRows;             // 32
inline constexpr uint8_t kLastFirstTrack = kTracks - kVisibleTracks + 1; // 14
inline constexpr uint8_t kNoMarkTrack = 22; // what Alt+U stores; any value outside 1..18 works

struct PatternEditorState {
    uint8_t cursorField = 1; // 1..9
    uint8_t firstTrack = 1;  // 1..14
    uint8_t lastTrack = 5;   // always firstTrack + 4
    uint8_t topRow = 0;      // 0..32

    uint8_t editMask = kMaskNote | kMaskInstrument;
    uint8_t lastVolume = kEmpty;
    uint8_t lastEffect = 0;
    uint8_t lastParam = 0;

    // The marked area: rows markBegin..markEnd of markTrack, or the whole Pattern.
    uint8_t markTrack = 0; // outside 1..18: no area
    uint8_t markBegin = 10;
    uint8_t markEnd = 36;
    bool markWhole = false;

    // The clipboard, laid out like a Pattern (cell index track + 18 * row).
    Pattern clipCells{};
    bool clipValid = false;
    bool clipWhole = false;
    uint8_t clipTrack = 0;
    uint8_t clipBegin = 0;
    uint8_t clipEnd = 0;
};

// The Pattern the editor shows and edits; a number above 63 selects Pattern 1.
inline int editedPatternNumber(const EditorState& editor) {
    return editor.currentPattern < kPatterns ? editor.currentPattern : 1;
}

} // namespace marvolt
