// The free sound operations of the tracker's one state record, kept while their callers move to
// a Replay of their own; each forwards to the record's Replay and does the shell's part of the
// outcome (row 13, the player screen, the status line) as before.
#include "common/textui/text_screen.h"
#include "tracker/shell/playing_status.h"
#include "tracker/shell/tracker.h"
#include "tracker/sound/blaster.h"
#include "tracker/sound/chip_setup.h"
#include "tracker/sound/opl_detection.h"
#include "tracker/sound/opl_driver.h"
#include "tracker/sound/play_control.h"
#include "tracker/sound/playing_status.h"
#include "tracker/sound/row_sequencer.h"
#include "tracker/sound/timer_tick.h"
#include "tracker/sound/voice_upload.h"

namespace marvolt {

namespace {
constexpr uint8_t kDetectionFg = 13, kDetectionBg = 1;

Replay& engine() {
    return tracker().engine();
}

// The status is cleared before the operation runs, so whatever the operation leads to is drawn on
// a clean line. The screen changes only when the outcome asks for the player; otherwise screenId
// keeps its value.
void play(PlayOutcome (Replay::*operation)()) {
    clearPlayingStatus(defaultTextScreen());
    if ((engine().*operation)().showPlayer) tracker().screenId = kScreenPlayer;
}
} // namespace

void writeReg(uint8_t reg, uint8_t value, int channel) {
    engine().writeReg(reg, value, channel);
}
void writeBank0(uint8_t reg, uint8_t value) {
    engine().writeBank0(reg, value);
}
void writeBank1(uint8_t reg, uint8_t value) {
    engine().writeBank1(reg, value);
}
void writeFixed(uint8_t reg, uint8_t value) {
    engine().writeFixed(reg, value);
}

void parseBlaster() {
    engine().parseBlaster();
}

bool detectOpl2(uint16_t port) {
    return engine().detectOpl2(port);
}
bool detectOpl3(uint16_t port) {
    return engine().detectOpl3(port);
}
// The message travels twice: through the callback to the status line during detection, and back to
// the caller as the return value.
std::string runDetection() {
    return engine().runDetection(
        [](const std::string& message) { showStatus(message, kDetectionFg, kDetectionBg); });
}

void initChip() {
    engine().initChip();
}
void resetChip() {
    engine().resetChip();
}
void loadDefaultVoices() {
    engine().loadDefaultVoices();
}

void loadInstrument(int slot, int channel, int track) {
    engine().loadInstrument(slot, channel, track);
}
// The instrument and the volume come from the editor, not from the arguments: the volume is that
// of the cell under the cursor in the current pattern. The track argument selects the Track passed
// to the engine and may differ from cursorTrack.
void previewNote(uint8_t note, int channel, int track) {
    const Tracker& tk = tracker();
    engine().previewNote(note, channel, track, tk.currentInstrument,
                         cellVolumeAt(tk.song, tk.currentPattern, tk.cursorTrack, tk.cursorRow));
}

void setTimerRate(bool on) {
    engine().setTimerRate(on);
}
void timerTick() {
    engine().timerTick();
}
// The status line hook is set before the timer is installed, so that even the first tick finds it
// in place.
void installTimer() {
    engine().statusLineTick = [] { tickStatusLine(); };
    engine().installTimer();
}
void removeTimer() {
    engine().removeTimer();
}

void playSong() {
    play(&Replay::playSong);
}
void restartSong() {
    play(&Replay::restartSong);
}
// Starts at the tracker's current order index. Unlike playSong, it does not look at an outcome, so
// the current screen stays.
void playFromOrder() {
    clearPlayingStatus(defaultTextScreen());
    engine().playFromOrder(tracker().orderIndex);
}
// Takes the tracker's current pattern and, like playFromOrder, leaves screenId alone.
void playPattern() {
    clearPlayingStatus(defaultTextScreen());
    engine().playPattern(tracker().currentPattern);
}
// Stopping shares the path of starting: the status is cleared first, and showPlayer decides about
// the screen here too.
void stopPlay() {
    play(&Replay::stopPlay);
}
void resetTrackStates() {
    engine().resetTrackStates();
}

void processRow() {
    engine().processRow();
}
void runEffect(uint8_t command, int track, int channel) {
    engine().runEffect(command, track, channel);
}

// Picks the overload with a screen and a Replay, supplying the default screen and the tracker's
// engine.
void drawPlayingStatus() {
    drawPlayingStatus(defaultTextScreen(), engine());
}

} // namespace marvolt
