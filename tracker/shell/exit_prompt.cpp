// "Really exit to dos?" as a one-key question; "Save song ???" runs the save dialog.
#include "tracker/shell/exit_prompt.h"

#include "common/textui/colour_roles.h"
#include "common/textui/question.h"
#include "tracker/screens/save_dialog.h"
#include "tracker/shell/tracker_app.h"

namespace marvolt {

namespace {
const Box kExitBox{.left = 30,
                   .top = 30,
                   .right = 60,
                   .bottom = 34,
                   .style = 1,
                   .title = "Exit to dos?",
                   .titleFg = colour::kWhite,
                   .frameFg = colour::kBackgroundDark,
                   .bg = colour::kBackgroundLight,
                   .shadow = true};
const Question kExitQuestion{.col = 31,
                             .row = 32,
                             .text = "Really exit to dos? y/n  ",
                             .fg = colour::kWhite,
                             .bg = colour::kBackgroundLight,
                             .cursorCol = 55,
                             .cursorRow = 32};
} // namespace

void runExitPrompt(TrackerApp& app) {
    const Key key = ask(app.screen, kExitBox, kExitQuestion);
    app.screenId = isYes(key) ? kScreenExit : kScreenNone;
    placeTextCursor(app.machine, 1, 1);
}

void askToSaveBeforeExit(TrackerApp& app) {
    saveBeforeExit(app);
}

} // namespace marvolt
