// The player screen (ScreenId 4): starts the song if nothing plays and shows the replay live, one
// line per track with its meter, and below them the Notedots, Values or Track-18 view.
#pragma once
#include <memory>

#include "common/textui/screen.h"
#include "tracker/screens/player_navigation.h"
#include "tracker/screens/player_pass.h"

namespace marvolt {

struct ScreenEntry;
struct TrackerApp;

class PlayerScreen : public Screen {
  public:
    explicit PlayerScreen(TrackerApp& app) : app_(app) {}

    // The entry: also after F5 on this screen, which enters it again.
    void draw() override;
    Next onKey(Key key) override;
    // One turn: track lines, meters, position fields and the view.
    void onIdle() override;
    void onLeave() override;

  private:
    // Title, heads, frames, track numbers; after Up and Down as on entry.
    void drawFully();
    void drawViewList();
    void clearView();
    void jump(OrderStep step);

    TrackerApp& app_;
    PlayerScreenState state_;
};

std::unique_ptr<Screen> makePlayerScreen(TrackerApp& app, const ScreenEntry& entry);

} // namespace marvolt
