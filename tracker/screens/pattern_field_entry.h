// Typing into the Cell under the cursor: which keys each cursor field takes, what each kind of
// entry writes, and where the cursor goes afterwards.
#pragma once
#include <cstdint>
#include <optional>

#include "tracker/screens/pattern_edit_outcome.h"
#include "tracker/screens/pattern_editor_state.h"
#include "tracker/song/song.h"

namespace marvolt {

enum class FieldEntryKind : uint8_t {
    UpperRow = 1, // the upper piano row, or "1" for a note cut
    LowerRow = 2,
    DeleteNote = 3,
    InstrumentTens = 4,
    InstrumentUnits = 5,
    VolumeTens = 6,
    VolumeUnits = 7,
    OctaveDigit = 8,
    EffectLetter = 9,
    ParamHigh = 10,
    ParamLow = 11,
};

// The entry a key makes in a cursor field; `key` is an ordinary character in upper case.
std::optional<FieldEntryKind> fieldEntryFor(int cursorField, uint8_t key);

// One entry into the Cell under the cursor of `pattern`, with the mask and pick-up steps and the
// preview of a typed note. Always marks the Song modified. The cursor stays.
EditOutcome enterField(FieldEntryKind kind, uint8_t key, Pattern& pattern, const Song& song,
                       EditorState& editor, PatternEditorState& state);

// A note played on a MIDI keyboard, for the Cell on `row` of `track`.
struct PlayedNote {
    uint8_t note = 0; // a note byte: 16 * octave + semitone 1..12
    uint8_t track = 1;
    uint8_t row = 0;
    uint8_t velocityVolume = 0; // the stored volume byte of its velocity (63 minus the shown)
    bool rowDownAfter = true;   // false for the further notes of a chord: the cursor stays
};

// Writes a played note as a note from the piano rows is written (mask step, pick-up step,
// preview on its Track, cursor one row down), except that with the mask's volume bit the Cell's
// volume is the velocity's; lastVolume stays. Always marks the Song modified.
EditOutcome enterPlayedNote(const PlayedNote& played, Pattern& pattern, const Song& song,
                            EditorState& editor, PatternEditorState& state);

// The whole key: the entry, then the cursor move of the field. Nothing when the key is no
// entry key of the cursor field.
std::optional<EditOutcome> typeIntoField(uint8_t key, Pattern& pattern, const Song& song,
                                         EditorState& editor, PatternEditorState& state);

} // namespace marvolt
