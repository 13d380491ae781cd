// The player screen's loop: each turn copies the replay state under the interrupt lock, draws
// from the copy, and hands the meters' countdown and the used beat back under the lock.
#include "tracker/screens/player_screen.h"

#include <string>

#include "common/textui/colour_roles.h"
#include "platform/machine.h"
#include "tracker/screens/player_layout.h"
#include "tracker/screens/player_views.h"
#include "tracker/shell/shared_keys.h"
#include "tracker/shell/status_line.h"
#include "tracker/shell/status_panel.h"
#include "tracker/shell/tracker_app.h"

namespace marvolt {

namespace {
using keys::kDown, keys::kF5, keys::kLeft, keys::kPgDn, keys::kPgUp, keys::kRight, keys::kUp;

void fillRows(TextScreen& s, int first, int last) {
    for (int row = first; row <= last; ++row)
        s.fillRow(row, colour::kBackgroundDark, colour::kBackgroundDark);
}

void drawSpans(TextScreen& s, const TextSpans& spans) {
    for (const TextSpan& t : spans) s.writeAt(t.col, t.row, t.text, t.fg, t.bg);
}
} // namespace

void PlayerScreen::draw() {
    app_.status.setEnabled(false);
    state_ = PlayerScreenState{};
    fillRows(app_.screen, kViewFirstRow, kViewLastRow);
    drawFully();
    if (!app_.replay.isPlaying()) runPlayKey(app_, PlayKey::PlaySong);
}

void PlayerScreen::drawFully() {
    {
        pc::InterruptsOff lock(app_.machine);
        app_.replay.state.vuA.fill(0);
        app_.replay.state.vuB.fill(0);
    }
    state_.vuShown.fill(false);
    TextScreen& s = app_.screen;
    fillRows(s, kPlayerClearedFirstRow, kPlayerClearedLastRow);
    const PlayerLayout layout = playerLayout(state_.playerTracks, app_.playerView);
    for (const BevelFrame& f : layout.frames)
        s.drawBevelFrame(f.left, f.top, f.right, f.bottom, f.lower, f.upper, f.bg);
    drawSpans(s, layout.spans);
}

void PlayerScreen::onIdle() {
    ReplayState replay;
    {
        pc::InterruptsOff lock(app_.machine);
        replay = app_.replay.state;
    }
    const PlayerPass pass = playerPass(replay, app_.song, app_.playerView, state_);
    TextScreen& s = app_.screen;
    drawSpans(s, pass.spans);
    for (const ScreenCell& c : pass.cells) s.putCell(c.col, c.row, c.ch, attr(c.fg, c.bg));
    pc::InterruptsOff lock(app_.machine);
    handBackPass(app_.replay.state, pass);
}

Next PlayerScreen::onKey(Key key) {
    uint8_t& view = app_.playerView;
    if (key == kF5) {
        runPlayKey(app_, PlayKey::PlaySong);
        return Next::Redraw; // entered again
    }
    if (key == kRight || key == kLeft) {
        jump(key == kRight ? OrderStep::Forward : OrderStep::Back);
        refreshStatusPanel(app_);
    } else if (key == kUp || key == kDown) {
        if (key == kUp)
            showFewerTracks(state_.playerTracks);
        else
            showMoreTracks(state_.playerTracks);
        drawFully();
    } else if (key == kPgDn) {
        nextPlayerView(view);
        drawViewList();
        clearView();
    } else if (key == kPgUp) {
        if (previousPlayerView(view)) state_.noteHistory.clear();
        drawViewList();
        clearView();
    }
    return Next::Stay;
}

void PlayerScreen::onLeave() {
    if (app_.screenId != kScreenExit)
        app_.screen.fillRow(kStatusRow, colour::kBackgroundLight, colour::kBackgroundLight);
    app_.status.setEnabled(true);
}

void PlayerScreen::drawViewList() {
    drawSpans(app_.screen, viewListSpans(app_.playerView));
}

void PlayerScreen::clearView() {
    fillRows(app_.screen, kViewFirstRow, kViewLastRow);
    if (app_.playerView == kTrack18View)
        app_.screen.writeAt(4, kViewFirstRow, kTrack18Header, colour::kYellow,
                            colour::kBackgroundDark);
}

// The whole position changes in one step: no tick reads the new row in the old Pattern.
void PlayerScreen::jump(OrderStep step) {
    pc::InterruptsOff lock(app_.machine);
    ReplayState& r = app_.replay.state;
    if (const std::optional<OrderJump> j =
            orderJump(r.playing, r.playOrder, app_.song.orderList, step))
        applyOrderJump(r, app_.song, *j);
}

std::unique_ptr<Screen> makePlayerScreen(TrackerApp& app, const ScreenEntry&) {
    return std::make_unique<PlayerScreen>(app);
}

} // namespace marvolt
