// The instrument editor (ScreenId 3): the song's instruments 1 to 99 as a list of names, the
// parameter panel of the current one, and the browser and file save it opens.
#pragma once
#include <memory>

#include "common/textui/screen.h"
#include "tracker/instruments/instrument_keys.h"
#include "tracker/shell/title_bar.h"

namespace marvolt {

struct ScreenEntry;
struct TrackerApp;

class InstrumentScreen : public Screen {
  public:
    InstrumentScreen(TrackerApp& app, const TitleBar& title) : app_(app), title_(title) {}

    void draw() override;
    Next onKey(Key key) override;
    void onIdle() override;

  private:
    // Leave when the browser it opened chose a screen.
    Next act(const InstrumentOutcome& outcome);
    void redraw(const InstrumentOutcome& outcome);
    void saveInstrument();
    Next runBrowser();

    TrackerApp& app_;
    TitleBar title_; // drawn again over the browser's
};

std::unique_ptr<Screen> makeInstrumentEditor(TrackerApp& app, const ScreenEntry& entry);

} // namespace marvolt
