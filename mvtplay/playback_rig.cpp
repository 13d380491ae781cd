// PlaybackRig: the tracker's start-up steps that matter for sound, in the tracker's order, then
// the song's own chip settings as its loader writes them.
#include "mvtplay/playback_rig.h"

#include <cmath>

#include "common/textui/text_screen.h"
#include "mvtplay/stereo_table.h"
#include "tracker/shell/tracker.h"
#include "tracker/song/song_decoder.h"
#include "tracker/song/song_reset.h"
#include "tracker/sound/chip_setup.h"
#include "tracker/sound/opl_driver.h"
#include "tracker/sound/play_control.h"
#include "tracker/sound/timer_tick.h"

namespace marvolt::mvtplay {

namespace {
constexpr uint8_t kOpl3ModeRegister = 0x05; // 105h
constexpr uint8_t kFourOpRegister = 0x04;   // 104h
constexpr uint8_t kDepthRegister = 0xBD;

bool isPatternNumber(uint8_t entry) {
    return entry < kPatterns;
}

std::optional<uint8_t> firstPlayableEntry(const Song& song) {
    for (int i = 0; i < kOrderEntries; ++i)
        if (isPatternNumber(song.orderList[static_cast<size_t>(i)])) return static_cast<uint8_t>(i);
    return std::nullopt;
}

void loadIntoTracker(std::span<const uint8_t> songFile, bool flipStereo) {
    resetTracker();
    resetTextScreen();
    Tracker& tk = tracker();
    tk.song = std::move(*makeNewSong());
    decodeSong(songFile, tk.song);
    tk.config.flipStereo = flipStereo;
    tk.song.settings.positionBits = stereoTable(tk.song.settings.stereo, flipStereo);
}

// As the tracker leaves the chip after start-up and a song load.
void setUpChip(const Song& song) {
    initChip();
    loadDefaultVoices();
    writeBank1(kOpl3ModeRegister, song.settings.opl3 ? 1 : 0);
    writeBank0(kDepthRegister, song.settings.depthRegister);
    writeBank1(kFourOpRegister, song.settings.fourOpMask);
}
} // namespace

PlaybackRig::PlaybackRig(std::span<const uint8_t> songFile, const RigSettings& settings)
    : rule_(settings.passes), secondsLimit_(settings.secondsLimit) {
    loadIntoTracker(songFile, settings.flipStereo);
    const bool opl3 = !settings.opl2;
    tracker().engine().sound = SoundFlags{.soundPresent = true, .opl3Present = opl3};
    if (settings.withCard) {
        card_ = std::make_unique<pc::OplCard>(machine_,
                                              opl3 ? pc::OplChipType::Opl3 : pc::OplChipType::Opl2);
        card_->setLogging(settings.logWrites);
    }
    installTimer();
    installGate();
    divisor_ = machine_.interrupts().divisor();
    if (secondsLimit_)
        tickLimit_ = static_cast<uint64_t>(std::ceil(*secondsLimit_ * ticksPerSecond()));
    setUpChip(tracker().song);
}

PlaybackRig::~PlaybackRig() {
    removeTimer();  // the gate goes with the tracker's handler
    resetTracker(); // nothing of this machine (its saved timer handler) outlives it
}

void PlaybackRig::installGate() {
    auto& interrupts = machine_.interrupts();
    pc::InterruptsOff lock;
    trackerTick_ = interrupts.getVector(pc::InterruptController::kTimerVector);
    interrupts.setVector(pc::InterruptController::kTimerVector, [this] { gatedTick(); });
}

// Runs inside the tick, with the interrupt lock held.
void PlaybackRig::gatedTick() {
    if (paused_ || skipped_ || limitReached_) return;
    if (tickLimit_ && rule_.ticks() >= *tickLimit_) {
        limitReached_ = true;
        return;
    }
    if (!rule_.allowTick(viewOf(tracker().engine().state))) return;
    trackerTick_();
}

bool PlaybackRig::start() {
    Tracker& tk = tracker();
    const std::optional<uint8_t> entry = firstPlayableEntry(tk.song);
    if (!entry) return false;
    {
        pc::InterruptsOff lock;
        tk.orderIndex = *entry;
        // The first row on the first tick, not after what an earlier play left in the counter.
        tk.engine().state.speedCounter = 1;
    }
    playFromOrder();
    pc::InterruptsOff lock;
    return tk.engine().state.playing;
}

bool PlaybackRig::tick() {
    const uint64_t before = ticks();
    machine_.advanceTicks(1);
    return ticks() != before;
}

uint64_t PlaybackRig::sampleOfTick(uint64_t n) const {
    // Tick n falls where n PIT periods have passed, rounded up to the next whole sample.
    const auto clocks = static_cast<unsigned __int128>(n) * divisor_ * pc::OplCard::kSampleRate;
    return static_cast<uint64_t>((clocks + pc::InterruptController::kPitHz - 1) /
                                 pc::InterruptController::kPitHz);
}

double PlaybackRig::ticksPerSecond() const {
    return static_cast<double>(pc::InterruptController::kPitHz) / divisor_;
}

PlayPosition PlaybackRig::position() const {
    pc::InterruptsOff lock;
    const ReplayState& r = tracker().engine().state;
    PlayPosition p;
    p.order = r.playOrder;
    p.pattern = tracker().song.orderList[r.playOrder];
    p.row = static_cast<uint8_t>(r.playRow == 0 ? kRows - 1 : r.playRow - 1);
    p.ticks = rule_.ticks();
    p.paused = paused_;
    p.over = rule_.ended() || limitReached_ || skipped_;
    return p;
}

uint64_t PlaybackRig::ticks() const {
    pc::InterruptsOff lock;
    return rule_.ticks();
}

EndRule PlaybackRig::rule() const {
    pc::InterruptsOff lock;
    return rule_;
}

void PlaybackRig::setPaused(bool paused) {
    pc::InterruptsOff lock;
    paused_ = paused;
}

void PlaybackRig::jump(int step) {
    pc::InterruptsOff lock;
    Tracker& tk = tracker();
    ReplayState& r = tk.engine().state;
    if (!r.playing || rule_.ended()) return;
    const int target = r.playOrder + step;
    const bool inList = target >= 0 && target < kOrderEntries;
    const bool playable = inList && isPatternNumber(tk.song.orderList[static_cast<size_t>(target)]);
    if (step > 0 && !playable) {
        skipped_ = true;
        return;
    }
    const auto order = static_cast<uint8_t>(playable ? target : r.playOrder);
    if (!isPatternNumber(tk.song.orderList[order])) return; // after a jump to an empty entry
    r.playOrder = order;
    r.pattern = tk.song.patterns[tk.song.orderList[order]].get();
    r.cellIndex = 1;
    r.playRow = 0;
    r.speedCounter = 1;
    rule_.restartPass();
}

} // namespace marvolt::mvtplay
