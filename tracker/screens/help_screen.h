// The help screen (ScreenId 6): the page of the screen F10 was pressed on, or the message of a
// song just loaded. Status messages are off while a fixed page is shown and on for the message
// page; only F1, F2, F3, F5 and Esc leave, and the other play keys act and stay.
#pragma once
#include <memory>

#include "common/textui/screen.h"

namespace marvolt {

struct ScreenEntry;
struct TrackerApp;

class HelpScreen : public Screen {
  public:
    explicit HelpScreen(TrackerApp& app) : app_(app) {}

    void draw() override;
    Next onKey(Key) override { return Next::Stay; } // the shared keys are all it takes
    void onLeave() override;
    bool showsTitle() const override { return !showsStatusLine(); }

  private:
    bool showsStatusLine() const;

    TrackerApp& app_;
};

std::unique_ptr<Screen> makeHelpScreen(TrackerApp& app, const ScreenEntry& entry);

} // namespace marvolt
