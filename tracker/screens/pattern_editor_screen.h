// The pattern editor (ScreenId 2): the screen, its key loop and the dialogs it opens.
#pragma once
#include <memory>

#include "common/textui/screen.h"
#include "tracker/screens/pattern_keys.h"

namespace marvolt {

struct ScreenEntry;
struct TrackerApp;

class PatternEditorScreen : public Screen {
  public:
    explicit PatternEditorScreen(TrackerApp& app) : app_(app) {}

    void draw() override;
    Next onKey(Key key) override;
    void onIdle() override;

  private:
    // Ctrl+N, Ctrl+W and Ctrl+R; true when the screen ends.
    bool runScreenCommand(PatternCommand command);
    void act(const EditOutcome& outcome);
    void askNewSong();
    void saveSong();
    // Rows 16 to 50 after a dialog: the pattern area again, with the cursor.
    void redrawAfterDialog();
    void drawPatternArea();
    void paintCursor();

    TrackerApp& app_;
};

std::unique_ptr<Screen> makePatternEditor(TrackerApp& app, const ScreenEntry& entry);

} // namespace marvolt
