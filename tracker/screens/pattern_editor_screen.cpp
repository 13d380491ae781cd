// The pattern editor's screen: drawn once on entry; after each key the status panel is brought
// up to date and either the pattern area is drawn again or only the cursor moves.
#include "tracker/screens/pattern_editor_screen.h"

#include <string>

#include "common/textui/colour_roles.h"
#include "common/textui/question.h"
#include "tracker/screens/cell_cursor.h"
#include "tracker/screens/new_song_questions.h"
#include "tracker/screens/pattern_layout.h"
#include "tracker/screens/pattern_piano_keys.h"
#include "tracker/screens/pattern_view.h"
#include "tracker/screens/save_dialog.h"
#include "tracker/shell/playing_row.h"
#include "tracker/shell/song_commands.h"
#include "tracker/shell/status_line.h"
#include "tracker/shell/status_panel.h"
#include "tracker/shell/tracker_app.h"
#include "tracker/shell/undo_commands.h"

namespace marvolt {

namespace {
constexpr uint8_t kBarFg = colour::kBackgroundLight, kBarBg = colour::kBackgroundLight;
constexpr uint8_t kKeyBarFg = colour::kYellow;
constexpr uint8_t kCursorFg = colour::kWhite, kCursorBg = colour::kCursor;
constexpr int kTitleRow = 15, kLastRow = 50;
constexpr uint8_t kStatusStillShown = 10; // ticks left: a message that young is kept on entry

constexpr const char* kKeyBar1 =
    "[F1]-Order list         [F3]-Inst [F5]-Play [F8]-Stop [F10]-Help [ESC]-dos   ";
constexpr const char* kKeyBar2 =
    "Ctrl+R - Retrieve song  Ctrl+N - New song   Ctrl+W - Save song               ";

void fillRows(TextScreen& s, int first, int last) {
    for (int row = first; row <= last; ++row) s.fillRow(row, kBarFg, kBarBg);
}

void clearPart(TrackerApp& app, ZapChoice choice) {
    switch (choice) {
    case ZapChoice::Patterns: clearPatterns(app); break;
    case ZapChoice::OrdersAndParameters: resetSongSetup(app); break;
    case ZapChoice::Instruments: clearInstruments(app); break;
    }
}
} // namespace

void PatternEditorScreen::draw() {
    TextScreen& s = app_.screen;
    fillRows(s, kTitleRow, kLastRow);
    fillRows(s, 9, 13);
    if (app_.status.ticksLeft() < kStatusStillShown) s.fillRow(kStatusRow, kBarFg, kBarBg);
    s.writeAt(1, 9, kKeyBar1, kKeyBarFg, colour::kBackgroundLight);
    s.writeAt(1, 10, kKeyBar2, kKeyBarFg, colour::kBackgroundLight);
    drawStatusPanel(app_);
    drawPatternArea();
    paintCursor();
}

void PatternEditorScreen::onIdle() {
    updatePlayingRow(app_);
}

Next PatternEditorScreen::onKey(Key typed) {
    PatternEditorState& state = app_.patternEditor;
    const std::optional<Key> pianoKey =
        state.cursorField == kNoteField ? noteFieldKey(typed) : typed;
    if (!pianoKey) return Next::Stay;
    const Key key = *pianoKey;
    const PatternCommand command = decodePatternKey(key, state.cursorField);
    if (isScreenCommand(command)) {
        if (runScreenCommand(command)) return Next::Leave;
        return Next::Stay;
    }
    show(applyPatternCommand(command, key, app_.song, app_.editor, state));
    return Next::Stay;
}

bool PatternEditorScreen::writesPlayedNotes() const {
    return app_.patternEditor.cursorField == kNoteField;
}

std::optional<PreviewRequest> PatternEditorScreen::writePlayedNote(const PlayedNote& played) {
    Pattern& pattern = app_.song.pattern(editedPatternNumber(app_.editor));
    const EditOutcome outcome =
        enterPlayedNote(played, pattern, app_.song, app_.editor, app_.patternEditor);
    if (outcome.songModified) app_.song.modified = true;
    show(outcome);
    return outcome.preview;
}

void PatternEditorScreen::show(const EditOutcome& outcome) {
    const PatternEditorState& state = app_.patternEditor;
    act(outcome);
    if (app_.editor.cursorTrack != app_.panel.track) {
        eraseMaskIndicator(app_.screen, state, app_.panel.track);
        drawMaskIndicator(app_.screen, app_.editor, state);
    }
    refreshStatusPanel(app_);
    if (outcome.redraw)
        drawPatternArea();
    else
        restoreCursorCell(app_.screen, app_.cursorColour);
    paintCursor();
}

// The preview writes chip registers only; the replay's own state stays as it is.
void PatternEditorScreen::act(const EditOutcome& outcome) {
    if (outcome.preview) {
        const PreviewRequest& p = *outcome.preview;
        app_.replay.loadInstrument(p.instrument, p.channel, p.track);
        if (p.keyOn)
            app_.replay.previewNote(p.note, p.channel, p.track, p.instrument, p.cellVolume);
    }
    if (outcome.status)
        app_.status.show(outcome.status->text, outcome.status->fg, outcome.status->bg);
}

bool PatternEditorScreen::runScreenCommand(PatternCommand command) {
    switch (command) {
    case PatternCommand::NewSong: askNewSong(); return false;
    case PatternCommand::SaveSong: saveSong(); return false;
    case PatternCommand::OpenSongBrowser: app_.screenId = kScreenSongBrowser; return true;
    default: return false;
    }
}

// The three questions are always all asked; each yes clears its part at once.
void PatternEditorScreen::askNewSong() {
    TextScreen& s = app_.screen;
    s.drawBox(newSongBox());
    NewSongQuestions questions;
    while (!questions.done()) {
        s.writeAt(kZapQuestionCol, kZapQuestionRow, questions.current().text, colour::kWhite,
                  colour::kBackgroundLight);
        if (const std::optional<ZapAnswer> answer = questions.answer(readKey(app_.machine));
            answer && answer->yes) {
            clearPart(app_, answer->choice);
            app_.song.modified = true;
            closeUndoStep(app_, "zap"); // each yes can be taken back on its own
        }
    }
    redrawAfterDialog();
}

void PatternEditorScreen::saveSong() {
    (void)saveSongDialog(app_, SaveDialogCaller::PatternEditor);
    placeTextCursor(app_.machine, 1, 1);
    redrawAfterDialog();
}

void PatternEditorScreen::redrawAfterDialog() {
    fillRows(app_.screen, 16, kLastRow);
    refreshStatusPanel(app_);
    drawPatternArea();
    paintCursor();
}

void PatternEditorScreen::drawPatternArea() {
    drawPattern(app_.screen, app_.song, app_.editor, app_.patternEditor);
    rememberCellColour(app_.screen, app_.cursorColour,
                       trackColumn(app_.patternEditor.firstTrack, app_.editor.cursorTrack),
                       cursorScreenRow(app_.editor, app_.patternEditor));
}

void PatternEditorScreen::paintCursor() {
    highlightCells(app_.screen, app_.cursorColour, cursorColumn(app_.editor, app_.patternEditor),
                   cursorScreenRow(app_.editor, app_.patternEditor), 1, kCursorFg, kCursorBg);
}

std::unique_ptr<Screen> makePatternEditor(TrackerApp& app, const ScreenEntry&) {
    return std::make_unique<PatternEditorScreen>(app);
}

} // namespace marvolt
