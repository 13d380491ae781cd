// The pattern editor (ScreenId 2): the screen, its key loop and the dialogs it opens.
#pragma once
#include <memory>

#include "common/textui/screen.h"
#include "tracker/screens/pattern_keys.h"
#include "tracker/shell/played_note_writer.h"

namespace marvolt {

struct ScreenEntry;
struct TrackerApp;

class PatternEditorScreen : public Screen, public PlayedNoteWriter {
  public:
    explicit PatternEditorScreen(TrackerApp& app) : app_(app) {}

    void draw() override;
    Next onKey(Key key) override;
    void onIdle() override;
    bool writesPlayedNotes() const override;
    std::optional<PreviewRequest> writePlayedNote(const PlayedNote& played) override;

  private:
    // Ctrl+N, Ctrl+W and Ctrl+R; true when the screen ends.
    bool runScreenCommand(PatternCommand command);
    void act(const EditOutcome& outcome);
    // An operation's outcome carried out, and its change shown.
    void show(const EditOutcome& outcome);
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
