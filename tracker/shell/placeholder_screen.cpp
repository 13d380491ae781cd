// Placeholder screens: title bar, key line, Esc and the screen keys.
#include "tracker/shell/placeholder_screen.h"

#include <array>
#include <string>

#include "common/textui/text_screen.h"
#include "platform/machine.h"
#include "tracker/shell/status_panel.h"
#include "tracker/shell/tracker.h"
#include "tracker/sound/play_control.h"
#include "tracker/sound/playing_status.h"

namespace marvolt {

namespace {
struct ScreenTitle {
    uint8_t id;
    const char* name;
};
constexpr std::array<ScreenTitle, 6> kTitles = {{
    {kScreenOrderList, " Order list / Parameters "},
    {kScreenPatternEditor, " Pattern editor "},
    {kScreenInstrumentEditor, " Instruments "},
    {kScreenPlayer, " Player "},
    {kScreenHelp, " Help "},
    {kScreenSongBrowser, " Retrieve song "},
}};

struct SharedKey {
    uint8_t scan;
    ScreenId target;
};
constexpr std::array<SharedKey, 4> kScreenKeys = {{
    {0x3B, kScreenOrderList},
    {0x3C, kScreenPatternEditor},
    {0x3D, kScreenInstrumentEditor},
    {0x44, kScreenHelp},
}};

struct PlayKey {
    uint8_t scan;
    void (*operation)();
};
constexpr std::array<PlayKey, 5> kPlayKeys = {{
    {0x3F, playSong},      // F5
    {0x58, restartSong},   // Shift+F5
    {0x59, playFromOrder}, // Shift+F6
    {0x40, playPattern},   // F6
    {0x42, stopPlay},      // F8
}};

bool isPlaying() {
    return tracker().engine().isPlaying();
}

const char* titleOf(uint8_t id) {
    for (const ScreenTitle& t : kTitles)
        if (t.id == id) return t.name;
    return " ";
}

void drawLayout(uint8_t id) {
    for (int row = 9; row <= 13; ++row) fillRow(row, 1, 1);
    for (int row = 16; row <= 50; ++row) fillRow(row, 0, 0);
    writeAt(1, 15, std::string(80, '\xFB'), 15, 0);
    writeCentered(15, titleOf(id), 15, 0);
    writeAt(1, 9, "[F1]-Order [F2]-Pattern editor [F3]-Instruments [F10]-Help      [ESC]-dos      ",
            12, 1);
    drawStatusPanel();
}
} // namespace

bool handleSharedKey(uint8_t extendedCode, bool isEscape) {
    Tracker& tk = tracker();
    const uint8_t screenBefore = tk.screenId;
    for (const PlayKey& k : kPlayKeys) {
        if (k.scan != extendedCode || extendedCode == 0) continue;
        k.operation();
        return tk.screenId != screenBefore;
    }
    if (isEscape) {
        tk.screenId = kScreenExit;
        return true;
    }
    for (const SharedKey& k : kScreenKeys) {
        if (k.scan != extendedCode) continue;
        if (k.target == tk.screenId) return false;
        tk.screenId = k.target;
        return true;
    }
    return false;
}

void runPlaceholderScreen(uint8_t screenId) {
    pc::Machine& m = pc::machine();
    drawLayout(screenId);
    for (;;) {
        if (isPlaying())
            drawPlayingStatus();
        else
            fillRow(13, 1, 1);
        if (!m.keyPressed()) continue;
        const uint8_t ch = m.readChar();
        const uint8_t code = ch == 0 ? m.readChar() : 0;
        if (handleSharedKey(code, ch == 0x1B)) return;
    }
}

} // namespace marvolt
