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

// The whole key: the entry, then the cursor move of the field. Nothing when the key is no
// entry key of the cursor field.
std::optional<EditOutcome> typeIntoField(uint8_t key, Pattern& pattern, const Song& song,
                                         EditorState& editor, PatternEditorState& state);

} // namespace marvolt
