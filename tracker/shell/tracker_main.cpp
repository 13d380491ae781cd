// Start-up in its order, the screen loop, and the shutdown that hands the machine back.
#include "tracker/shell/tracker_main.h"

#include <random>

#include "common/textui/screen_font.h"
#include "common/textui/text_screen.h"
#include "platform/dos/rtc.h"
#include "platform/machine.h"
#include "tracker/shell/exit_prompt.h"
#include "tracker/shell/marvol_ini.h"
#include "tracker/shell/placeholder_screen.h"
#include "tracker/shell/status_panel.h"
#include "tracker/shell/title_and_quotes.h"
#include "tracker/shell/tracker.h"
#include "tracker/sound/blaster.h"
#include "tracker/sound/chip_setup.h"
#include "tracker/sound/opl_detection.h"
#include "tracker/sound/opl_driver.h"
#include "tracker/sound/timer_tick.h"

namespace marvolt {

namespace {
constexpr const char* kBannerPrefix = "Marvolt v1.06 says : ";
constexpr const char* kOutOfMemory = "Out of conventional memory, you need about 590kB..";

[[noreturn]] void fatal(const std::string& message, bool restoreMode) {
    pc::Machine& m = pc::machine();
    if (restoreMode) m.video().setMode(pc::TextMode::Cols80Rows25);
    m.print(message + "\n");
    m.exit(1);
}

void drawTitleScreen() {
    for (int row = 1; row <= 50; ++row) fillRow(row, 1, 1);
    fillRow(1, 0, 0);
    fillRow(2, 0, 0);
    writeCentered(1, titleLine(), 15, 0);
    fillRow(2, 0, 0);
}

void setPositionBits(Song& song, bool flip) {
    song.settings.positionBits =
        flip ? std::array<uint8_t, 3>{0x10, 0x30, 0x20} : std::array<uint8_t, 3>{0x20, 0x30, 0x10};
}

void setStartValues() {
    Tracker& tk = tracker();
    tk.editInstrument = Instrument{};
    tk.screenId = kScreenPatternEditor;
    textScreen().statusEnabled = true;
    pc::InterruptsOff lock;
    ReplayState& replay = tk.engine().state;
    replay = ReplayState{};
    for (int t = 1; t <= kTracks; ++t)
        replay.tracks[t].outputBits = tk.song.settings.positionBits[tk.song.track(t).stereoPos];
}

void bringUpChip() {
    Tracker& tk = tracker();
    SoundFlags& sound = tk.engine().sound;
    runDetection();
    const pc::Dos& dos = pc::machine().dos();
    if (dos.paramCount() >= 1 && dos.paramStr(1) == "OPL3") {
        sound.opl3Present = true;
        sound.soundPresent = true;
    }
    tk.song.settings.rhythm = false;
    writeReg(0xBD, 0, 0);
    initChip();
    loadDefaultVoices();
    tk.song.settings.opl3 = sound.opl3Present;
    tk.song.settings.stereo = sound.opl3Present;
    writeBank1(0x05, sound.opl3Present ? 1 : 0);
    tk.song.settings.tremoloDepth = false;
    tk.song.settings.vibratoDepth = false;
    tk.song.settings.depthRegister = 0;
    writeReg(0xBD, 0, 0);
}

void startUp() {
    pc::Machine& m = pc::machine();
    Tracker& tk = tracker();
    initTextScreen();
    if (!checkVga()) fatal("VGA-compatible display adapter required.", false);
    parseBlaster();
    GlyphFont font{};
    ScreenPalette palette{};
    uint32_t fontBlock = 0;
    m.heap().allocate(kFontBytes, fontBlock); // the font buffer lives for the whole run
    if (auto message = setUpTrackerScreen(font, palette)) fatal(*message, true);
    if (IniError e = readOrCreateConfiguration(tk.config)) fatal(*e, true);
    setPositionBits(tk.song, tk.config.flipStereo);
    drawTitleScreen();
    allocatePatterns();
    setStartValues();
    drawStatusPanel();
    installTimer(); // 50 Hz first, then the handler
    bringUpChip();
    m.video().setCursor(0, 0);
    tk.helpPage = 1;
}

void setDosClockFromRtc() {
    const pc::RtcTime bcd = pc::readRtcBcd(); // the date is read too on DOS, and not used
    (void)pc::readRtcDateBcd();
    pc::machine().dos().setDosTime(pc::fromBcd(bcd.hours), pc::fromBcd(bcd.minutes),
                                   pc::fromBcd(bcd.seconds), 0);
}

void printBanner() {
    std::mt19937 random(std::random_device{}());
    const int k = static_cast<int>(random() % kQuoteCount) + 1;
    pc::machine().print(std::string(kBannerPrefix) + exitQuote(k) + "\n");
}

void shutDown() {
    pc::Machine& m = pc::machine();
    removeTimer(); // standard rate first, then the vector
    for (int channel = 1; channel <= 18; ++channel) writeReg(0xB0, 0, channel);
    resetChip();
    initTextScreen();
    m.video().setMode(pc::TextMode::Cols80Rows25);
    printBanner();
    if (IniError e = writeConfiguration(tracker().config)) {
        m.print(*e + "\n");
        m.exit(1);
    }
    setDosClockFromRtc();
}

void runScreen(uint8_t id) {
    switch (id) {
    case kScreenOrderList:
    case kScreenPatternEditor:
    case kScreenInstrumentEditor:
    case kScreenPlayer:
    case kScreenHelp:
    case kScreenSongBrowser: runPlaceholderScreen(id); return;
    default: return; // values without a screen call nothing
    }
}
} // namespace

void allocatePatterns() {
    pc::Machine& m = pc::machine();
    Song& song = tracker().song;
    for (int p = 0; p < kPatterns; ++p) {
        if (m.heap().maxAvail() <= kPatternBytes) fatal(kOutOfMemory, true);
        uint32_t block = 0;
        m.heap().allocate(kPatternBytes, block);
        song.patterns[static_cast<size_t>(p)] = std::make_unique<Pattern>(); // every Cell empty
    }
}

void runScreenLoop() {
    Tracker& tk = tracker();
    do {
        runScreen(tk.screenId);
        if (tk.screenId == kScreenExit) {
            runExitPrompt();
            if (tk.screenId == kScreenNone) tk.screenId = kScreenPatternEditor;
        }
    } while (tk.screenId != kScreenExit);
}

int trackerMain() {
    startUp();
    runScreenLoop();
    {
        pc::InterruptsOff lock; // the tick must stop erasing row 14 before the boxes are drawn
        textScreen().statusEnabled = false;
    }
    askToSaveBeforeExit();
    shutDown();
    return 0;
}

} // namespace marvolt
