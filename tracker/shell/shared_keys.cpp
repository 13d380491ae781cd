// The shared keys as a table, and their actions.
#include "tracker/shell/shared_keys.h"

#include <algorithm>
#include <array>

#include "tracker/shell/playing_status.h"
#include "tracker/shell/screen_registry.h"
#include "tracker/shell/tracker_app.h"

namespace marvolt {

namespace {
constexpr std::array<SharedKey, 10> kSharedKeys = {{
    {keys::kF5, kScreenNone, PlayKey::PlaySong},
    {keys::kShiftF5, kScreenNone, PlayKey::RestartSong},
    {keys::kShiftF6, kScreenNone, PlayKey::PlayFromOrder},
    {keys::kF6, kScreenNone, PlayKey::PlayPattern},
    {keys::kF8, kScreenNone, PlayKey::StopPlay},
    {keys::kEsc, kScreenExit},
    {keys::kF1, kScreenOrderList},
    {keys::kF2, kScreenPatternEditor},
    {keys::kF3, kScreenInstrumentEditor},
    {keys::kF10, kScreenHelp},
}};
// Shift+F1 is F10 as well: terminals commonly take F10 for their menu bar.
using keys::kF10, keys::kShiftF1;

PlayOutcome play(Replay& replay, const EditorState& editor, PlayKey key) {
    switch (key) {
    case PlayKey::PlaySong: return replay.playSong();
    case PlayKey::RestartSong: return replay.restartSong();
    case PlayKey::PlayFromOrder: return replay.playFromOrder(editor.orderIndex);
    case PlayKey::PlayPattern: return replay.playPattern(editor.currentPattern);
    case PlayKey::StopPlay: return replay.stopPlay();
    case PlayKey::None: break;
    }
    return PlayOutcome{.clearPlayingStatus = false};
}

void chooseScreen(TrackerApp& app, const ScreenEntry& screen, ScreenId target) {
    if (target == screen.id) return; // a screen's own key changes nothing
    if (target == kScreenHelp && screen.helpPage != kLastHelpPage)
        app.editor.helpPage = screen.helpPage;
    app.screenId = target;
}
} // namespace

std::optional<SharedKey> findSharedKey(const ScreenEntry& screen, Key typed) {
    const Key key = typed == kShiftF1 ? kF10 : typed;
    if (std::ranges::find(screen.ownKeys, key) != screen.ownKeys.end()) return std::nullopt;
    for (const SharedKey& k : kSharedKeys)
        if (k.key == key) return k;
    return std::nullopt;
}

void runPlayKey(TrackerApp& app, PlayKey key) {
    const PlayOutcome outcome = play(app.replay, app.editor, key);
    if (outcome.clearPlayingStatus) clearPlayingStatus(app.screen, app.status);
    if (outcome.showPlayer) app.screenId = kScreenPlayer;
}

std::optional<Next> handleSharedKey(TrackerApp& app, const ScreenEntry& screen, Key key) {
    const std::optional<SharedKey> shared = findSharedKey(screen, key);
    if (!shared) return std::nullopt;
    if (shared->play != PlayKey::None)
        runPlayKey(app, shared->play);
    else
        chooseScreen(app, screen, shared->target);
    return app.screenId != screen.id ? Next::Leave : Next::Stay;
}

} // namespace marvolt
