// Field entry: the table of keys per field and the eleven kinds of entry.
#include "tracker/screens/pattern_field_entry.h"

#include <array>
#include <string_view>

#include "tracker/screens/pattern_navigation.h"

namespace marvolt {

namespace {
constexpr std::string_view kUpperPianoRow = "Q2W3ER5T6Y7U";
constexpr std::string_view kLowerPianoRow = "ZSXDCVGBHNJM";
constexpr uint8_t kNoteCutKey = '1';
constexpr uint8_t kClearKey = '.';
constexpr uint8_t kLargestVolume = 63;

// Which keys a field takes, the entry they make, and where the cursor goes afterwards: a tens
// digit hands over to its units digit; the units digit goes back to the tens and one row down.
struct FieldEntryRule {
    uint8_t field;
    std::string_view keys;
    FieldEntryKind kind;
    uint8_t fieldAfter; // 0: the field stays
    bool rowDownAfter;
};

constexpr std::array<FieldEntryRule, 11> kFieldEntryRules = {{
    {1, "123567EQRTUWY", FieldEntryKind::UpperRow, 0, true},
    {1, "BCDGHJMNSVXZ", FieldEntryKind::LowerRow, 0, true},
    {1, ".", FieldEntryKind::DeleteNote, 0, true},
    {2, "01234567", FieldEntryKind::OctaveDigit, 0, true},
    {3, ".0123456789", FieldEntryKind::InstrumentTens, 4, false},
    {4, ".0123456789", FieldEntryKind::InstrumentUnits, 3, true},
    {5, ".0123456789", FieldEntryKind::VolumeTens, 6, false},
    {6, ".0123456789", FieldEntryKind::VolumeUnits, 5, true},
    {7, ".ABCDEFGHIJKLMNOPQRSTU", FieldEntryKind::EffectLetter, 0, true},
    {8, "0123456789ABCDEF", FieldEntryKind::ParamHigh, 9, false},
    {9, "0123456789ABCDEF", FieldEntryKind::ParamLow, 8, true},
}};

const FieldEntryRule* ruleFor(int cursorField, uint8_t key) {
    for (const FieldEntryRule& rule : kFieldEntryRules)
        if (rule.field == cursorField &&
            rule.keys.find(static_cast<char>(key)) != std::string_view::npos)
            return &rule;
    return nullptr;
}

int semitoneOf(std::string_view row, uint8_t key) {
    return static_cast<int>(row.find(static_cast<char>(key))) + 1;
}

int digitOf(uint8_t key) {
    return key - '0';
}

int hexOf(uint8_t key) {
    return key <= '9' ? key - '0' : key - 'A' + 10;
}

// A two-digit number with one digit replaced; FFh counts as "00".
int withDigit(uint8_t stored, int shown, bool tens, int digit) {
    const int value = stored == kEmpty ? 0 : shown % 100;
    return tens ? digit * 10 + value % 10 : value / 10 * 10 + digit;
}

// One entry in progress: the Cell under the cursor and everything the entry reads or sets.
struct Entry {
    Cell& cell;
    uint8_t track; // the Cell's
    const Song& song;
    EditorState& editor;
    PatternEditorState& state;
    EditOutcome& outcome;
};

void maskStep(Entry& e) {
    const uint8_t mask = e.state.editMask;
    if (mask & kMaskInstrument) e.cell.instrument = e.editor.currentInstrument;
    if (mask & kMaskVolume) e.cell.volume = e.state.lastVolume;
    if (mask & kMaskEffect) {
        e.cell.effect = e.state.lastEffect;
        e.cell.param = e.state.lastParam;
    }
}

void pickUpStep(Entry& e) {
    if (e.cell.instrument >= 1 && e.cell.instrument <= 99)
        e.editor.currentInstrument = e.cell.instrument;
}

void preview(Entry& e, bool keyOn) {
    const TrackSetup& setup = e.song.tracks[e.track];
    e.outcome.preview = PreviewRequest{
        e.cell.note, setup.channel, e.track, e.editor.currentInstrument, e.cell.volume, keyOn};
}

// A note from a piano row: the mask step, the pick-up step and the preview. A played note's
// velocity, when given, stands for the volume the mask step takes.
void enterNote(Entry& e, int note, std::optional<uint8_t> velocityVolume = std::nullopt) {
    e.cell.note = static_cast<uint8_t>(note);
    maskStep(e);
    if (velocityVolume && (e.state.editMask & kMaskVolume)) e.cell.volume = *velocityVolume;
    pickUpStep(e);
    preview(e, true);
}

void enterUpperRow(Entry& e, uint8_t key) {
    if (key == kNoteCutKey) {
        e.cell.note = kNoteCut;
        return;
    }
    enterNote(e, semitoneOf(kUpperPianoRow, key) + 16 * e.editor.baseOctave);
}

// Octave 0 has no octave below it: the Cell stays, but the instrument is still picked up and
// uploaded, as if a note were coming.
void enterLowerRow(Entry& e, uint8_t key) {
    if (e.editor.baseOctave == 0) {
        pickUpStep(e);
        preview(e, false);
        return;
    }
    enterNote(e, semitoneOf(kLowerPianoRow, key) + 16 * (e.editor.baseOctave - 1));
}

void deleteNote(Entry& e) {
    const uint8_t mask = e.state.editMask;
    e.cell.note = kEmpty;
    if (mask & kMaskInstrument) e.cell.instrument = kEmpty;
    if (mask & kMaskVolume) e.cell.volume = kEmpty;
    if (mask & kMaskEffect) {
        e.cell.effect = 0;
        e.cell.param = 0;
    }
}

void enterInstrumentDigit(Entry& e, uint8_t key, bool tens) {
    if (key == kClearKey) {
        e.cell.instrument = kEmpty;
        return;
    }
    const int number = withDigit(e.cell.instrument, e.cell.instrument, tens, digitOf(key));
    e.cell.instrument = static_cast<uint8_t>(number == 0 ? 1 : number);
    e.editor.currentInstrument = e.cell.instrument;
}

// The Cell stores 63 minus the volume the user sees and types.
void enterVolumeDigit(Entry& e, uint8_t key, bool tens) {
    if (key == kClearKey) {
        e.cell.volume = kEmpty;
    } else {
        int number = withDigit(e.cell.volume, ~e.cell.volume & 63, tens, digitOf(key));
        if (number > kLargestVolume) number = kLargestVolume;
        e.cell.volume = static_cast<uint8_t>(~number & 63);
    }
    e.state.lastVolume = e.cell.volume;
}

// Any low nibble stays, also one that is no semitone: an empty note becomes xFh.
void enterOctaveDigit(Entry& e, uint8_t key) {
    e.editor.baseOctave = static_cast<uint8_t>(digitOf(key));
    e.cell.note = static_cast<uint8_t>(16 * e.editor.baseOctave + (e.cell.note & 0x0F));
}

void enterEffectLetter(Entry& e, uint8_t key) {
    e.cell.effect = key == kClearKey ? 0 : static_cast<uint8_t>(key - 'A' + 1);
    e.state.lastEffect = e.cell.effect;
}

void enterParamDigit(Entry& e, uint8_t key, bool high) {
    const int nibble = hexOf(key);
    const uint8_t param = e.cell.param;
    e.cell.param =
        static_cast<uint8_t>(high ? (nibble << 4) | (param & 0x0F) : (param & 0xF0) | nibble);
    e.state.lastParam = e.cell.param;
}
} // namespace

std::optional<FieldEntryKind> fieldEntryFor(int cursorField, uint8_t key) {
    const FieldEntryRule* rule = ruleFor(cursorField, key);
    if (rule == nullptr) return std::nullopt;
    return rule->kind;
}

EditOutcome enterField(FieldEntryKind kind, uint8_t key, Pattern& pattern, const Song& song,
                       EditorState& editor, PatternEditorState& state) {
    EditOutcome outcome;
    outcome.songModified = true;
    outcome.redraw = true;
    Entry e{pattern.at(editor.cursorTrack, editor.cursorRow),
            editor.cursorTrack,
            song,
            editor,
            state,
            outcome};
    switch (kind) {
    case FieldEntryKind::UpperRow: enterUpperRow(e, key); break;
    case FieldEntryKind::LowerRow: enterLowerRow(e, key); break;
    case FieldEntryKind::DeleteNote: deleteNote(e); break;
    case FieldEntryKind::InstrumentTens: enterInstrumentDigit(e, key, true); break;
    case FieldEntryKind::InstrumentUnits: enterInstrumentDigit(e, key, false); break;
    case FieldEntryKind::VolumeTens: enterVolumeDigit(e, key, true); break;
    case FieldEntryKind::VolumeUnits: enterVolumeDigit(e, key, false); break;
    case FieldEntryKind::OctaveDigit: enterOctaveDigit(e, key); break;
    case FieldEntryKind::EffectLetter: enterEffectLetter(e, key); break;
    case FieldEntryKind::ParamHigh: enterParamDigit(e, key, true); break;
    case FieldEntryKind::ParamLow: enterParamDigit(e, key, false); break;
    }
    return outcome;
}

EditOutcome enterPlayedNote(const PlayedNote& played, Pattern& pattern, const Song& song,
                            EditorState& editor, PatternEditorState& state) {
    EditOutcome outcome;
    outcome.songModified = true;
    outcome.redraw = true;
    Entry e{pattern.at(played.track, played.row), played.track, song, editor, state, outcome};
    enterNote(e, played.note, played.velocityVolume);
    if (played.rowDownAfter) cursorDown(editor, state);
    return outcome;
}

std::optional<EditOutcome> typeIntoField(uint8_t key, Pattern& pattern, const Song& song,
                                         EditorState& editor, PatternEditorState& state) {
    const FieldEntryRule* rule = ruleFor(state.cursorField, key);
    if (rule == nullptr) return std::nullopt;
    EditOutcome outcome = enterField(rule->kind, key, pattern, song, editor, state);
    if (rule->fieldAfter != 0) state.cursorField = rule->fieldAfter;
    if (rule->rowDownAfter) cursorDown(editor, state);
    return outcome;
}

} // namespace marvolt
