// A stand-in for a screen not built yet: the shared layout under the screen's title, row 13
// while a song plays; the shared keys are all it takes.
#pragma once

#include "common/textui/screen.h"

namespace marvolt {

struct ScreenEntry;
struct TrackerApp;

class PlaceholderScreen : public Screen {
  public:
    PlaceholderScreen(TrackerApp& app, const ScreenEntry& entry) : app_(app), entry_(entry) {}

    void draw() override;
    Next onKey(Key) override { return Next::Stay; }
    void onIdle() override;

  private:
    TrackerApp& app_;
    const ScreenEntry& entry_;
};

} // namespace marvolt
