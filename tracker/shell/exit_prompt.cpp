// "Really exit to dos?" and "Save song ???" as one-key questions.
#include "tracker/shell/exit_prompt.h"

#include "common/textui/question.h"
#include "tracker/shell/tracker_app.h"

namespace marvolt {

namespace {
const Box kExitBox{.left = 30,
                   .top = 30,
                   .right = 60,
                   .bottom = 34,
                   .style = 1,
                   .title = "Exit to dos?",
                   .titleFg = 15,
                   .frameFg = 0,
                   .bg = 1,
                   .shadow = true};
const Question kExitQuestion{.col = 31,
                             .row = 32,
                             .text = "Really exit to dos? y/n  ",
                             .fg = 15,
                             .bg = 1,
                             .cursorCol = 55,
                             .cursorRow = 32};

const Box kSaveBox{.left = 10,
                   .top = 20,
                   .right = 67,
                   .bottom = 30,
                   .style = 1,
                   .title = "Save song ???",
                   .titleFg = 15,
                   .frameFg = 0,
                   .bg = 1,
                   .shadow = true};
const Question kSaveQuestion{.col = 11,
                             .row = 23,
                             .text = "This song has not been saved yet! Save it? y/n    ",
                             .fg = 15,
                             .bg = 1,
                             .cursorCol = 58,
                             .cursorRow = 23};
} // namespace

void runExitPrompt(TrackerApp& app) {
    const Key key = ask(app.screen, kExitBox, kExitQuestion);
    app.screenId = isYes(key) ? kScreenExit : kScreenNone;
    placeTextCursor(app.machine, 1, 1);
}

void askToSaveBeforeExit(TrackerApp& app) {
    if (!app.song.modified) return;
    app.screen.init();
    const Key key = ask(app.screen, kSaveBox, kSaveQuestion);
    if (isNo(key)) return;
    // The save dialog of the song browser takes over here once it exists; until then
    // nothing in the tracker sets `modified`, so this question is never reached.
}

} // namespace marvolt
