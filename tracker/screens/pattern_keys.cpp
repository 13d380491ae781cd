// The pattern editor's key table and the dispatch of its commands.
#include "tracker/screens/pattern_keys.h"

#include <array>

#include "tracker/screens/pattern_field_entry.h"
#include "tracker/screens/pattern_marks.h"
#include "tracker/screens/pattern_navigation.h"
#include "tracker/screens/pattern_row_edits.h"

namespace marvolt {

namespace {
using C = PatternCommand;

struct PatternKeyBinding {
    Key key;
    PatternCommand command;
};

constexpr Key ext(uint8_t scan) {
    return Key::extended(scan);
}
constexpr Key chr(uint8_t ch) {
    return Key::character(ch);
}

constexpr std::array<PatternKeyBinding, 36> kPatternKeys = {{
    {ext(0x4B), C::CursorLeft},
    {ext(0x4D), C::CursorRight},
    {ext(0x48), C::CursorUp},
    {ext(0x50), C::CursorDown},
    {ext(0x49), C::PageUp},
    {ext(0x51), C::PageDown},
    {chr(0x09), C::NextTrack},     // Tab
    {ext(0x0F), C::PreviousTrack}, // Shift+Tab
    {chr('*'), C::OctaveUp},
    {chr('/'), C::OctaveDown},
    {chr('>'), C::InstrumentUp},
    {chr('<'), C::InstrumentDown},
    {chr('+'), C::PatternUp},
    {chr('-'), C::PatternDown},
    {chr(0x0D), C::PickUp}, // Enter
    {chr(','), C::ToggleEditMask},
    {ext(0x52), C::InsertRow},
    {ext(0x53), C::DeleteRow},
    {ext(0x5C), C::ToggleTrack},     // Shift+F9
    {ext(0x5D), C::ToggleAllTracks}, // Shift+F10
    // Ctrl+F9 and Ctrl+F10 as well: terminals commonly take Shift+F10 for their context menu.
    {ext(0x66), C::ToggleTrack},
    {ext(0x67), C::ToggleAllTracks},
    {chr(0x08), C::ResetVoices},        // Backspace
    {ext(0x30), C::MarkBegin},          // Alt+B
    {ext(0x12), C::MarkEnd},            // Alt+E
    {ext(0x26), C::MarkTrackOrPattern}, // Alt+L
    {ext(0x16), C::Unmark},             // Alt+U
    {ext(0x2E), C::Copy},               // Alt+C
    {ext(0x19), C::Paste},              // Alt+P
    {ext(0x10), C::TransposeUp},        // Alt+Q
    {ext(0x1E), C::TransposeDown},      // Alt+A
    {ext(0x17), C::VolumeUp},           // Alt+I
    {ext(0x24), C::VolumeDown},         // Alt+J
    {chr(0x0E), C::NewSong},            // Ctrl+N
    {chr(0x17), C::SaveSong},           // Ctrl+W
    {chr(0x12), C::OpenSongBrowser},    // Ctrl+R
}};

struct Effects {
    bool redraw = false;
    bool patternEdit = false; // compare the Pattern before and after
    bool setupEdit = false;   // compare the track setup before and after
};

Effects effectsOf(PatternCommand command) {
    switch (command) {
    case C::PatternUp:
    case C::PatternDown:
    case C::ToggleEditMask:
    case C::MarkBegin:
    case C::MarkEnd:
    case C::MarkTrackOrPattern:
    case C::Unmark:
    case C::Copy: return {true, false, false};
    case C::InsertRow:
    case C::DeleteRow:
    case C::Paste:
    case C::TransposeUp:
    case C::TransposeDown:
    case C::VolumeUp:
    case C::VolumeDown: return {true, true, false};
    case C::ToggleTrack:
    case C::ToggleAllTracks: return {true, false, true};
    case C::ResetVoices: return {false, false, true}; // the headers show it at the next redraw
    default: return {};
    }
}

void runSimple(PatternCommand command, Song& song, Pattern& pattern, EditorState& editor,
               PatternEditorState& state, EditOutcome& outcome) {
    switch (command) {
    case C::CursorLeft: cursorLeft(editor, state); break;
    case C::CursorRight: cursorRight(editor, state); break;
    case C::CursorUp: cursorUp(editor, state); break;
    case C::CursorDown: cursorDown(editor, state); break;
    case C::PageUp: pageUp(editor, state); break;
    case C::PageDown: pageDown(editor, state); break;
    case C::NextTrack: nextTrack(editor, state); break;
    case C::PreviousTrack: previousTrack(editor, state); break;
    case C::OctaveUp: octaveUp(editor); break;
    case C::OctaveDown: octaveDown(editor); break;
    case C::InstrumentUp: instrumentUp(editor); break;
    case C::InstrumentDown: instrumentDown(editor); break;
    case C::PatternUp: patternUp(editor); break;
    case C::PatternDown: patternDown(editor); break;
    case C::PickUp:
        pickUpCell(pattern.at(editor.cursorTrack, editor.cursorRow), editor, state);
        break;
    case C::ToggleEditMask: toggleEditMask(state); break;
    case C::InsertRow: insertRow(pattern, editor.cursorTrack, editor.cursorRow); break;
    case C::DeleteRow: deleteRow(pattern, editor.cursorTrack, editor.cursorRow); break;
    case C::ToggleTrack: toggleTrackEnabled(song, editor.cursorTrack); break;
    case C::ToggleAllTracks: toggleAllTracks(song); break;
    case C::ResetVoices: resetTrackVoices(song); break;
    case C::MarkBegin: markBeginAtCursor(editor, state); break;
    case C::MarkEnd: markEndAtCursor(editor, state); break;
    case C::MarkTrackOrPattern: markTrackOrPattern(editor, state); break;
    case C::Unmark: outcome.status = unmark(state); break;
    case C::Copy: outcome.status = copyArea(pattern, state); break;
    case C::Paste: pasteClipboard(pattern, editor, state); break;
    case C::TransposeUp: transposeArea(pattern, state, true); break;
    case C::TransposeDown: transposeArea(pattern, state, false); break;
    case C::VolumeUp: stepAreaVolumes(pattern, state, true); break;
    case C::VolumeDown: stepAreaVolumes(pattern, state, false); break;
    default: break;
    }
}

bool sameSetup(const Song& song, const std::array<TrackSetup, kTracks + 1>& before) {
    for (int t = 1; t <= kTracks; ++t) {
        const TrackSetup& a = song.tracks[static_cast<size_t>(t)];
        const TrackSetup& b = before[static_cast<size_t>(t)];
        if (a.voice != b.voice || a.enabled != b.enabled) return false;
    }
    return true;
}
} // namespace

Key editorKey(Key key) {
    if (key.isExtended() || key.ch() < 'a' || key.ch() > 'z') return key;
    return Key::character(static_cast<uint8_t>(key.ch() - 'a' + 'A'));
}

PatternCommand decodePatternKey(Key key, int cursorField) {
    const Key k = editorKey(key);
    if (!k.isExtended() && fieldEntryFor(cursorField, k.ch())) return C::FieldEntry;
    for (const PatternKeyBinding& binding : kPatternKeys)
        if (binding.key == k) return binding.command;
    return C::None;
}

bool isScreenCommand(PatternCommand command) {
    return command == C::NewSong || command == C::SaveSong || command == C::OpenSongBrowser;
}

EditOutcome applyPatternCommand(PatternCommand command, Key key, Song& song, EditorState& editor,
                                PatternEditorState& state) {
    Pattern& pattern = song.pattern(editedPatternNumber(editor));
    const uint8_t firstTrack = state.firstTrack;
    const uint8_t topRow = state.topRow;
    EditOutcome outcome;
    if (command == C::FieldEntry) {
        outcome = typeIntoField(editorKey(key).ch(), pattern, song, editor, state)
                      .value_or(EditOutcome{});
    } else {
        const Effects effects = effectsOf(command);
        const Pattern before = effects.patternEdit ? pattern : Pattern{};
        const auto setupBefore = song.tracks;
        runSimple(command, song, pattern, editor, state, outcome);
        outcome.redraw = effects.redraw;
        outcome.songModified = (effects.patternEdit && before.cells != pattern.cells) ||
                               (effects.setupEdit && !sameSetup(song, setupBefore));
    }
    if (state.firstTrack != firstTrack || state.topRow != topRow) outcome.redraw = true;
    if (outcome.songModified) song.modified = true;
    return outcome;
}

} // namespace marvolt
