// The save dialog on the screen, and the exit sequence's save question around it.
#include "tracker/screens/save_dialog.h"

#include <string>

#include "common/textui/colour_roles.h"
#include "common/textui/name_field.h"
#include "common/textui/question.h"
#include "platform/machine.h"
#include "tracker/screens/song_list.h"
#include "tracker/shell/song_commands.h"
#include "tracker/shell/tracker_app.h"
#include "tracker/song/file_error.h"

namespace marvolt {

namespace {
constexpr uint8_t kTextFg = colour::kWhite, kTextBg = colour::kBackgroundLight;
constexpr int kTextCol = 11;
constexpr int kPathRow = 22;
constexpr int kErrorRow = 25;
constexpr int kErrorDetailRow = 27;

Box saveBox(int right, const char* title) {
    return Box{10,
               20,
               right,
               30,
               1,
               title,
               colour::kWhite,
               colour::kBackgroundDark,
               colour::kBackgroundLight,
               true};
}

// The exit form has no status line: the failure stays in the box until a key is pressed.
void reportInBox(TrackerApp& app, const SaveDialogForm& form, const std::string& detail) {
    TextScreen& s = app.screen;
    s.writeAt(kTextCol, kErrorRow, "Error! Press a key", kTextFg, kTextBg);
    if (!detail.empty()) {
        const size_t width = static_cast<size_t>(form.boxRight - kTextCol);
        s.writeAt(kTextCol, kErrorDetailRow, detail.substr(0, width), kTextFg, kTextBg);
    }
    (void)readKey(app.machine);
}

// The trial, then the save. The pattern editor names the song's file only once it is saved.
SaveDialogResult writeSong(TrackerApp& app, SaveDialogCaller caller, const std::string& fileName) {
    const SaveDialogForm& form = saveDialogForm(caller);
    const std::string path = app.config.songDirectory + fileName;
    const bool inEditor = caller == SaveDialogCaller::PatternEditor;
    if (const uint16_t trial = trySongFile(app.machine.dos(), path); trial != 0) {
        if (inEditor)
            showFileError(app.status, trial, path);
        else
            reportInBox(app, form, fileErrorText(trial, path));
        return SaveDialogResult::SaveFailed;
    }
    if (const uint16_t saved = saveSong(app, path); saved != 0) {
        if (!inEditor) reportInBox(app, form, fileErrorText(saved, path));
        return SaveDialogResult::SaveFailed;
    }
    if (inEditor) app.editor.songFileName = songFileNameOf(fileName);
    return SaveDialogResult::Saved;
}

const Box kExitQuestionBox = Box{10,
                                 20,
                                 67,
                                 30,
                                 1,
                                 "Save song ???",
                                 colour::kWhite,
                                 colour::kBackgroundDark,
                                 colour::kBackgroundLight,
                                 true};
const Question kExitQuestion{.col = 11,
                             .row = 23,
                             .text = "This song has not been saved yet! Save it? y/n    ",
                             .fg = kTextFg,
                             .bg = kTextBg,
                             .cursorCol = 58,
                             .cursorRow = 23};

// The wait of the exit question takes the lower-case a for "no key yet", so it answers nothing.
Key exitAnswer(TrackerApp& app) {
    Key key = ask(app.screen, kExitQuestionBox, kExitQuestion);
    while (key == Key::character('a')) key = readKey(app.machine);
    return key;
}
} // namespace

SaveDialogResult saveSongDialog(TrackerApp& app, SaveDialogCaller caller) {
    const SaveDialogForm& form = saveDialogForm(caller);
    TextScreen& s = app.screen;
    s.drawBox(saveBox(form.boxRight, "Save song"));
    s.writeAt(kTextCol, kPathRow, "Path : " + app.config.songDirectory, kTextFg, kTextBg);
    s.writeAt(kTextCol, kSaveNameRow, "Name of .MVT :         .MVT", kTextFg, kTextBg);
    const std::optional<Text> typed =
        enterName(s, NameField{kSaveNameCol, kSaveNameRow, kSaveNameWidth, colour::kWhite,
                               colour::kBackgroundDark});
    if (!typed) return SaveDialogResult::Cancelled;
    const std::optional<std::string> fileName = songFileForName(*typed);
    const bool exists =
        fileName && songFileExists(app.machine.dos(), app.config.songDirectory, *fileName);
    switch (saveDecision(fileName, exists)) {
    case SaveDecision::SaveNothing: return SaveDialogResult::NotSaved;
    case SaveDecision::AskOverwrite: {
        const Key answer =
            ask(s, Question{kOverwriteQuestionCol, kOverwriteQuestionRow, form.overwriteQuestion,
                            kTextFg, kTextBg, form.overwriteCursorCol, kOverwriteQuestionRow});
        if (!overwriteConfirmed(answer)) return SaveDialogResult::NotSaved;
        break;
    }
    case SaveDecision::Save: break;
    }
    return writeSong(app, caller, *fileName);
}

void saveBeforeExit(TrackerApp& app) {
    if (!app.song.modified) return;
    app.screen.init();
    app.status.forget();
    for (;;) {
        const Key key = exitAnswer(app);
        if (key.upper() == Key::character('N')) return;
        const SaveDialogResult result = saveSongDialog(app, SaveDialogCaller::ExitSequence);
        if (result == SaveDialogResult::Saved || result == SaveDialogResult::Cancelled) return;
    }
}

} // namespace marvolt
