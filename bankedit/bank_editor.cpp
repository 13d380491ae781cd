// The bank editor's start (splash, 80 x 50 without blinking, its palette), its one screen with
// the keys by window, and the way out.
#include "bankedit/bank_editor.h"

#include <string>

#include "bankedit/bank_colours.h"
#include "bankedit/bank_commands.h"
#include "bankedit/bank_editor_state.h"
#include "bankedit/bank_navigation.h"
#include "bankedit/bank_prompts.h"
#include "common/textui/screen.h"
#include "common/textui/screen_loop.h"
#include "platform/machine.h"

namespace marvolt::bankedit {

// Sixteen shades of green with a few accents, as 6-bit red, green, blue.
// clang-format off
const ScreenPalette kBankEditorPalette = {
     0, 16,  0,    0, 20,  2,    1, 24,  0,    0, 28,  0,   //  0..3
     7, 32,  0,    0, 37,  0,    0, 42,  0,    0, 47,  0,   //  4..7
     0, 52,  0,    8, 58, 13,    0, 63,  0,   32, 63, 23,   //  8..11
    49, 63, 36,   28, 47, 55,   63, 29, 38,   63, 63, 29,   // 12..15
};
// clang-format on

namespace {
constexpr uint32_t kSplashMs = 1000;
constexpr uint8_t kFullBlock = 0xDB;

using keys::kAltE, keys::kAltR, keys::kDown, keys::kEsc, keys::kIns, keys::kTab, keys::kUp;

// A plain delay would leave a window or terminal showing nothing new: while the time runs, the
// keyboard is polled, which lets the frontend present the screen (keys stay in the buffer).
// The test machine's virtual clock only moves when told, so there the delay is taken at once.
void waitShowingScreen(pc::Machine& machine, uint32_t ms) {
    if (machine.clockSource() == pc::ClockSource::Virtual) return machine.delayMs(ms);
    const uint64_t end = machine.micros() + uint64_t{ms} * 1000;
    for (uint64_t now = machine.micros(); now < end; now = machine.micros()) {
        if (machine.keyPressed()) return machine.delayMs(static_cast<uint32_t>((end - now) / 1000));
    }
}

void showSplash(BankEditor& editor) {
    editor.screen.init();
    editor.screen.drawBox(1, 1, 80, 24, 1, "Scrivo 1.0", kSplashTitle, kSplashFrame,
                          kSplashBackground, false);
    editor.screen.putCell(40, 25, kFullBlock, attr(kPageText, kPageBackground));
    waitShowingScreen(editor.machine, kSplashMs);
}

void setUpScreen(BankEditor& editor) {
    pc::Machine& machine = editor.machine;
    machine.video().setMode(pc::TextMode::Cols80Rows50);
    blinkOff(machine);
    applyPalette(machine, kBankEditorPalette);
    hideTextCursor(machine);
    editor.page.clear(attr(kPageText, kPageBackground));
    editor.present();
}

// The main screen on entry and after Create; the arrows, Tab and Esc in every window, the
// other keys by the active one.
class BankEditorScreen : public Screen {
  public:
    explicit BankEditorScreen(BankEditor& editor) : editor_(editor) {}

    void draw() override { showMainScreen(editor_); }

    Next onKey(Key key) override {
        if (key == kEsc) return Next::Leave;
        if (key == kTab) {
            activateNextWindow(editor_);
            return Next::Stay;
        }
        if (key == kDown || key == kUp) {
            moveCursor(editor_, key == kDown);
            return Next::Stay;
        }
        return windowKey(key);
    }

    void onLeave() override {
        editor_.machine.video().setMode(pc::TextMode::Cols80Rows25);
        editor_.machine.print(std::string(kExitLine) + "\n");
    }

  private:
    Next windowKey(Key key) {
        switch (editor_.active) {
        case Window::Instruments:
            if (key == kIns) insertInstrument(editor_);
            if (key == kAltR) replaceEntry(editor_);
            return Next::Stay;
        case Window::Bank:
            if (key.upper() != Key::character('C')) return Next::Stay;
            createBank(editor_);
            return Next::Redraw; // a fresh scan, whether or not a bank was made
        case Window::Contents:
            if (key == kAltE) extractEntry(editor_);
            return Next::Stay;
        }
        return Next::Stay;
    }

    BankEditor& editor_;
};
} // namespace

int runBankEditor(pc::Machine& machine) {
    BankEditor editor(machine);
    showSplash(editor);
    setUpScreen(editor);
    BankEditorScreen screen(editor);
    return runScreen(machine, screen);
}

} // namespace marvolt::bankedit
