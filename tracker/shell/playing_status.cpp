// drawPlayingStatus: a snapshot of the replay position taken with the tick held off, then drawn.
#include "tracker/shell/playing_status.h"

#include "common/textui/colour_roles.h"
#include "common/textui/text_screen.h"
#include "platform/machine.h"
#include "tracker/shell/status_line.h"
#include "tracker/sound/replay.h"

namespace marvolt {

namespace {
constexpr int kRow = 13;
constexpr uint8_t kLabelFg = colour::kBar4Selected, kValueFg = colour::kBar16Selected,
                  kBg = colour::kBackgroundLight;

struct Position {
    bool followOrder;
    uint8_t playOrder;
    uint8_t lastOrder;
    uint8_t orderEntry;
    uint8_t playRow;
    ElapsedTime elapsed;
};

Position snapshot(const Replay& replay) {
    pc::InterruptsOff lock(replay.machine());
    const ReplayState& r = replay.state;
    const Song& song = replay.song();
    return {r.followOrder, r.playOrder, song.lastOrder, song.orderList[r.playOrder],
            r.playRow,     r.elapsed};
}

// The row last read: playRow is already the next one.
Text shownRow(uint8_t playRow) {
    return padTwo(decimal(playRow == 0 ? 63 : playRow - 1));
}
} // namespace

void clearPlayingStatus(TextScreen& screen, StatusLine& status) {
    if (status.enabled()) screen.fillRow(kRow, colour::kBackgroundLight, colour::kBackgroundLight);
}

void drawPlayingStatus(TextScreen& screen, const Replay& replay) {
    const Position p = snapshot(replay);
    const auto label = [&](int col, const Text& text) {
        screen.writeAt(col, kRow, text, kLabelFg, kBg);
    };
    const auto value = [&](int col, const Text& text) {
        screen.writeAt(col, kRow, text, kValueFg, kBg);
    };
    label(1, "Playing.. ");
    if (!p.followOrder) {
        label(14, "Row :");
        value(20, shownRow(p.playRow));
        return;
    }
    label(12, "Order :");
    value(20, padThree(decimal(p.playOrder)) + "/");
    value(24, padThree(decimal(p.lastOrder)));
    label(30, "Pattern : ");
    value(40, p.orderEntry == 0xFF ? Text("--") : padTwo(decimal(p.orderEntry)));
    label(45, "Row :");
    value(51, shownRow(p.playRow));
    label(55, "Time :");
    value(62, padTwo(decimal(p.elapsed.minutes)));
    label(64, ":");
    value(65, padTwo(decimal(p.elapsed.seconds)));
}

} // namespace marvolt
