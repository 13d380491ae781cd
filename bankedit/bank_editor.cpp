// The bank editor's start (splash, 80 x 50 without blinking, its palette), its screen, and the
// way out.
#include "bankedit/bank_editor.h"

#include "bankedit/bank_editor_screen.h"
#include "bankedit/bank_palette.h"
#include "bankedit/bank_prompts.h"
#include "common/textui/screen_loop.h"
#include "platform/machine.h"

namespace marvolt::bankedit {

namespace {
constexpr uint32_t kSplashMs = 1000;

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
    editor.screen.drawBox(1, 1, 80, 24, 1, "Scrivo 1.0", 15, 2, 1, false);
    editor.screen.putCell(40, 25, 0xDB, attr(7, 0));
    waitShowingScreen(editor.machine, kSplashMs);
}

void setUpScreen(BankEditor& editor) {
    pc::Machine& machine = editor.machine;
    machine.video().setMode(pc::TextMode::Cols80Rows50);
    blinkOff(machine);
    loadBankEditorPalette(machine);
    hideTextCursor(machine);
    editor.page.clear(attr(7, 0));
    editor.present();
}
} // namespace

int runBankEditor(pc::Machine& machine) {
    BankEditor editor(machine);
    showSplash(editor);
    setUpScreen(editor);
    BankEditorScreen screen(editor);
    runScreen(machine, screen);
    machine.video().setMode(pc::TextMode::Cols80Rows25);
    machine.print(std::string(kExitLine) + "\n");
    return 0;
}

} // namespace marvolt::bankedit
