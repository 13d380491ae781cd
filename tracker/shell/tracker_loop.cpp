// The screen loop on the screen registry and the common polling loop.
#include "tracker/shell/tracker_loop.h"

#include "common/textui/screen_loop.h"
#include "tracker/shell/exit_prompt.h"
#include "tracker/shell/host_message_line.h"
#include "tracker/shell/midi_actions.h"
#include "tracker/shell/played_note_writer.h"
#include "tracker/shell/recovery_file.h"
#include "tracker/shell/screen_registry.h"
#include "tracker/shell/shared_keys.h"
#include "tracker/shell/title_bar.h"
#include "tracker/shell/tracker_app.h"
#include "tracker/shell/undo_commands.h"

namespace marvolt {

namespace {
// A registry screen with its title bar drawn over each full drawing of it, and every change its
// keys and its leave make to the Song kept as a step of the undo history.
class TitledScreen final : public Screen {
  public:
    TitledScreen(TrackerApp& app, const ScreenEntry& entry)
        : app_(app), entry_(entry), screen_(entry.make(app, entry)),
          noteWriter_(dynamic_cast<PlayedNoteWriter*>(screen_.get())) {}

    void draw() override {
        screen_->draw();
        if (screen_->showsTitle()) drawTitleBar(app_.screen, entry_.title);
        showUndoMessage(app_);
    }
    Next onKey(Key key) override {
        if (const std::optional<UndoDirection> undo = undoKeyOf(key);
            undo && screenTakesUndo(entry_.id))
            return requestUndo(app_, *undo);
        SongChangeWatch watch(app_, entry_.id);
        const Next next = screen_->onKey(key);
        watch.afterKey(key);
        return next;
    }
    void onIdle() override {
        keepRecoveryFile(app_);
        showHostMessage(app_);
        if (readMidi(app_, noteWriter_) == MidiTurn::RedrawScreen) draw();
        screen_->onIdle();
    }
    void onLeave() override {
        SongChangeWatch watch(app_, entry_.id);
        screen_->onLeave();
        watch.afterLeave();
    }
    bool endedByItself() const override { return screen_->endedByItself(); }
    bool showsTitle() const override { return screen_->showsTitle(); }

  private:
    TrackerApp& app_;
    const ScreenEntry& entry_;
    std::unique_ptr<Screen> screen_;
    PlayedNoteWriter* noteWriter_; // the screen, when it writes notes played on a MIDI keyboard
};
} // namespace

void runCurrentScreen(TrackerApp& app) {
    const ScreenEntry* entry = findScreen(app.screenId);
    if (!entry) return;
    applyPendingUndo(app);
    TitledScreen screen(app, *entry);
    runScreen(app.machine, screen, [&app, entry](Key key) {
        noteRecoveryKey(app);
        return handleSharedKey(app, *entry, key);
    });
}

void runScreenLoop(TrackerApp& app) {
    do {
        runCurrentScreen(app);
        if (app.screenId == kScreenExit) {
            SongChangeWatch watch(app, kScreenPatternEditor); // its question may save the song
            runExitPrompt(app);
            watch.afterKey(Key::character(0));
            if (app.screenId == kScreenNone) app.screenId = kScreenPatternEditor;
        }
    } while (app.screenId != kScreenExit);
}

} // namespace marvolt
