// The pattern editor's key table and the dispatch of its commands.
#include "tracker/screens/pattern_keys.h"

#include <array>
#include <optional>

#include "tracker/screens/pattern_field_entry.h"
#include "tracker/screens/pattern_marks.h"
#include "tracker/screens/pattern_navigation.h"
#include "tracker/screens/pattern_row_edits.h"

namespace marvolt {

namespace {
using C = PatternCommand;

// What the screen does once a command has run: redraw the pattern area, and set the Song's
// modified flag when the Pattern or the track setup is no longer what it was.
struct NextSteps {
    bool redraw = false;
    bool comparePattern = false;
    bool compareSetup = false;
};
constexpr NextSteps kNothingElse{};
constexpr NextSteps kRedraw{.redraw = true};
constexpr NextSteps kPatternEdit{.redraw = true, .comparePattern = true};
constexpr NextSteps kSetupEdit{.redraw = true, .compareSetup = true};
// The track headers show a voice reset at the next redraw.
constexpr NextSteps kSetupEditShownLater{.compareSetup = true};

// What a command works on.
struct CommandTarget {
    Song& song;
    Pattern& pattern;
    EditorState& editor;
    PatternEditorState& state;
    EditOutcome& outcome;
};
using Run = void (*)(CommandTarget&);

struct PatternCommandRow {
    PatternCommand command;
    Key key;
    std::optional<Key> alsoKey; // a second key for the same command
    NextSteps next;
    Run run; // none for the commands the screen runs itself
};

using T = CommandTarget&;
// clang-format off
constexpr auto kPatternCommands = std::to_array<PatternCommandRow>({
    {C::CursorLeft, keys::kLeft, {}, kNothingElse, [](T t) { cursorLeft(t.editor, t.state); }},
    {C::CursorRight, keys::kRight, {}, kNothingElse, [](T t) { cursorRight(t.editor, t.state); }},
    {C::CursorUp, keys::kUp, {}, kNothingElse, [](T t) { cursorUp(t.editor, t.state); }},
    {C::CursorDown, keys::kDown, {}, kNothingElse, [](T t) { cursorDown(t.editor, t.state); }},
    {C::PageUp, keys::kPgUp, {}, kNothingElse, [](T t) { pageUp(t.editor, t.state); }},
    {C::PageDown, keys::kPgDn, {}, kNothingElse, [](T t) { pageDown(t.editor, t.state); }},
    {C::NextTrack, keys::kTab, {}, kNothingElse, [](T t) { nextTrack(t.editor, t.state); }},
    {C::PreviousTrack, keys::kShiftTab, {}, kNothingElse,
        [](T t) { previousTrack(t.editor, t.state); }},
    {C::OctaveUp, Key::character('*'), {}, kNothingElse, [](T t) { octaveUp(t.editor); }},
    {C::OctaveDown, Key::character('/'), {}, kNothingElse, [](T t) { octaveDown(t.editor); }},
    {C::InstrumentUp, Key::character('>'), {}, kNothingElse, [](T t) { instrumentUp(t.editor); }},
    {C::InstrumentDown, Key::character('<'), {}, kNothingElse,
        [](T t) { instrumentDown(t.editor); }},
    {C::PatternUp, Key::character('+'), {}, kRedraw, [](T t) { patternUp(t.editor); }},
    {C::PatternDown, Key::character('-'), {}, kRedraw, [](T t) { patternDown(t.editor); }},
    {C::PickUp, keys::kEnter, {}, kNothingElse,
        [](T t) {
            pickUpCell(t.pattern.at(t.editor.cursorTrack, t.editor.cursorRow), t.editor, t.state);
        }},
    {C::ToggleEditMask, Key::character(','), {}, kRedraw, [](T t) { toggleEditMask(t.state); }},
    {C::InsertRow, keys::kIns, {}, kPatternEdit,
        [](T t) { insertRow(t.pattern, t.editor.cursorTrack, t.editor.cursorRow); }},
    {C::DeleteRow, keys::kDel, {}, kPatternEdit,
        [](T t) { deleteRow(t.pattern, t.editor.cursorTrack, t.editor.cursorRow); }},
    // Ctrl+F9 and Ctrl+F10 as well: terminals commonly take Shift+F10 for their context menu.
    {C::ToggleTrack, keys::kShiftF9, keys::kCtrlF9, kSetupEdit,
        [](T t) { toggleTrackEnabled(t.song, t.editor.cursorTrack); }},
    {C::ToggleAllTracks, keys::kShiftF10, keys::kCtrlF10, kSetupEdit,
        [](T t) { toggleAllTracks(t.song); }},
    {C::ResetVoices, keys::kBackspace, {}, kSetupEditShownLater,
        [](T t) { resetTrackVoices(t.song); }},
    {C::MarkBegin, keys::kAltB, {}, kRedraw, [](T t) { markBeginAtCursor(t.editor, t.state); }},
    {C::MarkEnd, keys::kAltE, {}, kRedraw, [](T t) { markEndAtCursor(t.editor, t.state); }},
    {C::MarkTrackOrPattern, keys::kAltL, {}, kRedraw,
        [](T t) { markTrackOrPattern(t.editor, t.state); }},
    {C::Unmark, keys::kAltU, {}, kRedraw, [](T t) { t.outcome.status = unmark(t.state); }},
    {C::Copy, keys::kAltC, {}, kRedraw,
        [](T t) { t.outcome.status = copyArea(t.pattern, t.state); }},
    {C::Paste, keys::kAltP, {}, kPatternEdit,
        [](T t) { pasteClipboard(t.pattern, t.editor, t.state); }},
    {C::TransposeUp, keys::kAltQ, {}, kPatternEdit,
        [](T t) { transposeArea(t.pattern, t.state, true); }},
    {C::TransposeDown, keys::kAltA, {}, kPatternEdit,
        [](T t) { transposeArea(t.pattern, t.state, false); }},
    {C::VolumeUp, keys::kAltI, {}, kPatternEdit,
        [](T t) { stepAreaVolumes(t.pattern, t.state, true); }},
    {C::VolumeDown, keys::kAltJ, {}, kPatternEdit,
        [](T t) { stepAreaVolumes(t.pattern, t.state, false); }},
    // The screen runs these itself: they open dialogs and screens.
    {C::NewSong, keys::kCtrlN, {}, kNothingElse, nullptr},
    {C::SaveSong, keys::kCtrlW, {}, kNothingElse, nullptr},
    {C::OpenSongBrowser, keys::kCtrlR, {}, kNothingElse, nullptr},
});
// clang-format on

const PatternCommandRow* rowOf(PatternCommand command) {
    for (const PatternCommandRow& row : kPatternCommands)
        if (row.command == command) return &row;
    return nullptr;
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

PatternCommand decodePatternKey(Key key, int cursorField) {
    const Key k = key.upper();
    if (!k.isExtended() && fieldEntryFor(cursorField, k.ch())) return C::FieldEntry;
    for (const PatternCommandRow& row : kPatternCommands)
        if (row.key == k || row.alsoKey == k) return row.command;
    return C::None;
}

bool isScreenCommand(PatternCommand command) {
    const PatternCommandRow* row = rowOf(command);
    return row && !row->run;
}

EditOutcome applyPatternCommand(PatternCommand command, Key key, Song& song, EditorState& editor,
                                PatternEditorState& state) {
    Pattern& pattern = song.pattern(editedPatternNumber(editor));
    const uint8_t firstTrack = state.firstTrack;
    const uint8_t topRow = state.topRow;
    EditOutcome outcome;
    if (command == C::FieldEntry) {
        outcome =
            typeIntoField(key.upper().ch(), pattern, song, editor, state).value_or(EditOutcome{});
    } else if (const PatternCommandRow* row = rowOf(command); row && row->run) {
        const NextSteps next = row->next;
        const Pattern before = next.comparePattern ? pattern : Pattern{};
        const auto setupBefore = song.tracks;
        CommandTarget target{song, pattern, editor, state, outcome};
        row->run(target);
        outcome.redraw = next.redraw;
        outcome.songModified = (next.comparePattern && before.cells != pattern.cells) ||
                               (next.compareSetup && !sameSetup(song, setupBefore));
    }
    if (state.firstTrack != firstTrack || state.topRow != topRow) outcome.redraw = true;
    if (outcome.songModified) song.modified = true;
    return outcome;
}

} // namespace marvolt
