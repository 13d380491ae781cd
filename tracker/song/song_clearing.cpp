// The clearing operations. The Song changes with the tick held off, since the replay reads it
// on every tick; the chip writes and the panel come after.
#include "tracker/song/song_clearing.h"

#include "platform/machine.h"
#include "tracker/shell/status_panel.h"
#include "tracker/shell/tracker.h"
#include "tracker/song/song_reset.h"
#include "tracker/sound/opl_driver.h"
#include "tracker/sound/play_control.h"

namespace marvolt {

namespace {
constexpr uint8_t kFourOpRegister = 0x04; // 104h in the second bank
constexpr uint8_t kDepthRegister = 0xBD;
constexpr uint8_t kNewSongSpeed = 6;

void clearRegisters(Instrument& in) {
    in.mod20 = in.car20 = in.mod40 = in.car40 = in.mod60 = in.car60 = 0;
    in.mod80 = in.car80 = in.modE0 = in.carE0 = in.fbConnection = 0;
}
} // namespace

void clearPatterns() {
    Tracker& tk = tracker();
    {
        pc::InterruptsOff lock;
        tk.currentPattern = 0;
        tk.songFileName = blankText<8>();
        emptyPatterns(tk.song);
    }
    refreshStatusPanel();
}

void clearInstruments() {
    Tracker& tk = tracker();
    {
        pc::InterruptsOff lock;
        blankInstruments(tk.song);
        clearRegisters(tk.editInstrument);
    }
    refreshStatusPanel();
}

void resetSongSetup() {
    Tracker& tk = tracker();
    {
        pc::InterruptsOff lock; // the tick sees either the old setup or the new one
        resetSetupFields(tk.song);
        writeBank1(kFourOpRegister, tk.song.settings.fourOpMask);
        writeBank0(kDepthRegister, tk.song.settings.depthRegister);
        tk.engine().state.speed = kNewSongSpeed;
        resetTrackStates();
    }
    refreshStatusPanel();
}

} // namespace marvolt
