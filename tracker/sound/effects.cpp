// runEffect and the effect handlers, one function per command, dispatched through a table that
// also says which commands act only on the row tick.
#include "tracker/sound/replay.h"

#include <algorithm>
#include <array>

#include "tracker/sound/effect_tables.h"
#include "tracker/sound/opl_driver.h"
#include "tracker/sound/replay_math.h"

namespace marvolt {

namespace {
constexpr int kLowestFnum = 342;  // 156h
constexpr int kHighestFnum = 684; // 2ACh
constexpr int kOctaveSpan = kHighestFnum - kLowestFnum;
constexpr int kTopOctave = 7;
constexpr uint8_t kNibbleF = 0x0F;
constexpr uint8_t kNoPendingNote = 0xFF;
constexpr uint8_t kFirstNonNote = 0xF0;
constexpr uint8_t kOwnLevels = 0xFF;
constexpr uint8_t kRetrigPhaseOff = 0x80;
constexpr uint8_t kRetrigCount = 0x7F;
constexpr uint8_t kLastOrderForBreak = 0xFD; // the break acts only while playOrder is below FEh
constexpr uint8_t kBreakKeepsRow = 63;

struct EffectContext {
    Replay& replay;
    TrackState& ts;
    int ch;
    uint8_t p; // the Track's remembered parameter
    uint8_t x; // its high nibble
    uint8_t y; // its low nibble
    bool rowTick;
};

using EffectHandler = void (*)(EffectContext&);

int octaveOf(unsigned note) {
    return static_cast<int>((note >> 4) & 0x07);
}

void setOctave(TrackState& ts, int octave) {
    ts.note = static_cast<uint16_t>((ts.note & ~0x70u) | (static_cast<unsigned>(octave) << 4));
}

void pitchWrite(EffectContext& e, int f) {
    e.replay.writeReg(0xA0, static_cast<uint8_t>(f & 0xFF), e.ch);
    e.replay.writeReg(0xB0, blockByte(e.ts.note, f, e.ts.keyOn != 0), e.ch);
}

bool isPatternNumber(uint8_t entry) {
    return entry < kPatterns;
}

void enterOrderEntry(Replay& replay) {
    Song& song = replay.song();
    const uint8_t entry = song.orderList[replay.state.playOrder];
    if (isPatternNumber(entry)) replay.state.pattern = song.patterns[entry].get();
}

// Keeps a slid F-number inside 342..684 by moving the octave; octaves 0 and 7 stop at the edge.
void wrapBelow(TrackState& ts, int f) {
    if (f < kLowestFnum) {
        const int octave = octaveOf(ts.note);
        if (octave == 0) {
            f = kLowestFnum;
        } else {
            f = kHighestFnum - (kLowestFnum - f);
            setOctave(ts, octave - 1);
        }
    }
    ts.fnum = static_cast<uint16_t>(f);
}

void wrapAbove(TrackState& ts, int f) {
    if (f > kHighestFnum) {
        const int octave = octaveOf(ts.note);
        if (octave < kTopOctave) {
            f -= kOctaveSpan;
            setOctave(ts, octave + 1);
        } else {
            f = kHighestFnum;
        }
    }
    ts.fnum = static_cast<uint16_t>(f);
}

void speedChange(EffectContext& e) {
    e.replay.state.speedCounter = e.p;
    e.replay.state.speed = e.p;
}

void jumpToOrder(EffectContext& e) {
    ReplayState& r = e.replay.state;
    r.followOrder = true;
    r.playOrder = (e.p == 0xFF || e.ts.zeroParam) ? 0 : e.p;
    enterOrderEntry(e.replay);
    r.cellIndex = 1;
    r.playRow = 0;
}

// C and M: field x of the carrier's or the modulator's registers gets y.
struct OperatorImages {
    uint8_t TrackState::*r20;
    uint8_t TrackState::*r40;
    uint8_t TrackState::*r60;
    uint8_t TrackState::*r80;
    uint8_t TrackState::*rE0;
    uint8_t base; // register offset: 0 modulator, 3 carrier
};
constexpr OperatorImages kModulator = {&TrackState::mod20, &TrackState::mod40, &TrackState::mod60,
                                       &TrackState::mod80, &TrackState::modE0, 0};
constexpr OperatorImages kCarrier = {&TrackState::car20, &TrackState::car40, &TrackState::car60,
                                     &TrackState::car80, &TrackState::carE0, 3};

void setImage(EffectContext& e, uint8_t TrackState::*image, uint8_t reg, uint8_t keep, int bits) {
    e.ts.*image = static_cast<uint8_t>((e.ts.*image & keep) | bits);
    e.replay.writeReg(reg, e.ts.*image, e.ch);
}

void operatorParameter(EffectContext& e, const OperatorImages& op) {
    const int y = e.y;
    const auto reg = [&](uint8_t group) { return static_cast<uint8_t>(group + op.base); };
    switch (e.x) {
    case 1: setImage(e, op.r20, reg(0x20), 0xF0, y); break;            // multiplier
    case 2: setImage(e, op.r40, reg(0x40), 0x3F, (y & 3) * 64); break; // key scaling level
    case 3: setImage(e, op.r60, reg(0x60), 0x0F, y * 16); break;       // attack rate
    case 4: setImage(e, op.r60, reg(0x60), 0xF0, y); break;            // decay rate
    case 5: setImage(e, op.r80, reg(0x80), 0x0F, y * 16); break;       // sustain level
    case 6: setImage(e, op.r80, reg(0x80), 0xF0, y); break;            // release rate
    case 7: setImage(e, op.rE0, reg(0xE0), 0xF8, y & 7); break;        // waveform
    case 8:                                                            // feedback
        e.ts.fbConnection = static_cast<uint8_t>((e.ts.fbConnection & 1) | ((y & 7) * 2));
        e.replay.writeReg(0xC0, static_cast<uint8_t>((e.ts.fbConnection & 0x0F) | e.ts.outputBits),
                          e.ch);
        break;
    default: break;
    }
}

void carrierParameter(EffectContext& e) {
    operatorParameter(e, kCarrier);
}
void modulatorParameter(EffectContext& e) {
    operatorParameter(e, kModulator);
}

void volumeSlide(EffectContext& e) {
    const bool fine = e.x == kNibbleF || e.y == kNibbleF;
    if (fine && !e.rowTick) return;
    TrackState& ts = e.ts;
    if (ts.volume == kOwnLevels)
        ts.volume = 0;
    else if (ts.volume > kLevelBits)
        ts.volume = kLevelBits;
    int v = 0;
    if (e.y != 0 && e.y != kNibbleF) v = ts.volume + e.y;
    if (e.x != 0 && e.x != kNibbleF) v = (ts.volume - e.x) | v; // bitwise, as the original did
    v = std::clamp(v, 0, int{kLevelBits});
    if (!(fine ? e.rowTick : e.replay.state.fiveTick)) return;
    ts.volume = static_cast<uint8_t>(v);
    const Instrument& slot = instrumentSlot(e.replay.song(), ts.instrument);
    const uint8_t modLevel = attenuatedLevel(slot.mod40, v);
    ts.mod40 = withLevel(ts.mod40, modLevel);
    ts.lastMod40 = modLevel; // the bare level here, unlike the row's full byte
    e.replay.writeReg(0x40, ts.mod40, e.ch);
    const uint8_t carLevel = attenuatedLevel(slot.car40, v);
    ts.car40 = withLevel(ts.car40, carLevel);
    ts.lastCar40 = carLevel;
    e.replay.writeReg(0x43, ts.car40, e.ch);
}

// The fine form (x = Fh) steps by y once per row, the plain form by the parameter every tick.
bool slideStep(const EffectContext& e, int& step) {
    if (e.x == kNibbleF) {
        step = e.y;
        return e.rowTick;
    }
    step = e.p;
    return true;
}

void slideDown(EffectContext& e) {
    int step = 0;
    if (!slideStep(e, step)) return;
    wrapBelow(e.ts, e.ts.fnum - step);
    pitchWrite(e, e.ts.fnum);
}

void slideUp(EffectContext& e) {
    int step = 0;
    if (!slideStep(e, step)) return;
    wrapAbove(e.ts, e.ts.fnum + step);
    pitchWrite(e, e.ts.fnum);
}

void takePortamentoTarget(TrackState& ts) {
    if (ts.pendingNote >= kFirstNonNote) return;
    ts.portaTarget = fnumber(semitoneOf(ts.pendingNote));
    ts.portaNote = ts.pendingNote;
    const int targetOctave = octaveOf(ts.pendingNote), octave = octaveOf(ts.note);
    ts.portaUp = targetOctave != octave ? targetOctave > octave
                                        : semitoneOf(ts.pendingNote) > semitoneOf(ts.note);
    ts.pendingNote = kNoPendingNote;
}

void tonePortamento(EffectContext& e) {
    TrackState& ts = e.ts;
    takePortamentoTarget(ts);
    const bool targetOctave = octaveOf(ts.note) == octaveOf(ts.portaNote);
    int f = ts.fnum;
    if (ts.portaUp) {
        f += e.p;
        if (f >= ts.portaTarget) {
            if (targetOctave) f = ts.portaTarget;
            wrapAbove(ts, f);
        } else {
            ts.fnum = static_cast<uint16_t>(f);
        }
    } else {
        if (e.x != kNibbleF) f -= e.p; // a parameter Fxh does not move downwards
        if (f <= ts.portaTarget && targetOctave) f = ts.portaTarget;
        wrapBelow(ts, f);
    }
    e.replay.writeReg(0xA0, static_cast<uint8_t>(ts.fnum & 0xFF), e.ch);
    e.replay.writeReg(0xB0, blockByte(ts.note, ts.fnum, true), e.ch);
}

const uint8_t* waveTableOf(const TrackState& ts) {
    return ts.waveTable ? ts.waveTable : waveformTable(Waveform::Sine);
}

// The waveform entry at the Track's position, divided (truncating toward zero), and the step on.
int nextWaveStep(EffectContext& e, int divisor) {
    const int value = waveValue(waveTableOf(e.ts), e.ts.wavePos) / divisor;
    e.ts.wavePos = static_cast<uint8_t>(e.ts.wavePos + kEffectSpeeds[e.x]);
    return value;
}

void vibrato(EffectContext& e) {
    pitchWrite(e, e.ts.fnum + nextWaveStep(e, 16 - e.y));
}

void retrig(EffectContext& e) {
    TrackState& ts = e.ts;
    const int period = e.p & kRetrigCount;
    const auto block = static_cast<uint8_t>(blockBitsOf(ts.note) | ((ts.fnum >> 8) & 0x03));
    const bool keyedPhase = !(ts.tickCount & kRetrigPhaseOff);
    ++ts.tickCount;
    if ((ts.tickCount & kRetrigCount) <= period - 1) return; // signed: period 0 changes every tick
    ts.tickCount = keyedPhase ? kRetrigPhaseOff : 0;
    e.replay.writeReg(0xB0, keyedPhase ? block : static_cast<uint8_t>(block | kKeyOnBit), e.ch);
}

void arpeggio(EffectContext& e) {
    TrackState& ts = e.ts;
    if (++ts.tickCount > 2) ts.tickCount = 0;
    const std::array<int, 3> offsets = {0, e.x, e.y};
    const int s = semitoneOf(ts.note) + offsets[ts.tickCount];
    const int octaveUp = s > 24 ? 8 : s > 12 ? 4 : 0;
    e.replay.writeReg(0xA0, fnumLow(s), e.ch);
    // Not limited: octave 7 plus one wraps to octave 0.
    e.replay.writeReg(
        0xB0, static_cast<uint8_t>(((blockBitsOf(ts.note) + octaveUp) | fnumHigh(s)) | kKeyOnBit),
        e.ch);
}

void setWaveform(EffectContext& e) {
    if (e.p >= 1 && e.p <= kWaveforms) e.ts.waveTable = waveformTable(static_cast<Waveform>(e.p));
}

void breakToRow(EffectContext& e) {
    ReplayState& r = e.replay.state;
    if (r.playOrder > kLastOrderForBreak) return;
    if (r.followOrder) ++r.playOrder;
    // An entry without a Pattern stops the song (it does not wrap) and keeps the Pattern there is.
    if (isPatternNumber(e.replay.song().orderList[r.playOrder])) {
        enterOrderEntry(e.replay);
    } else {
        r.playing = false;
    }
    if (e.ts.param == 0xFF || e.ts.zeroParam) e.ts.param = 0;
    const uint8_t row = e.ts.param;
    if (row < kBreakKeepsRow) {
        r.cellIndex = static_cast<uint16_t>(row * kTracks + 1);
        r.playRow = row;
    }
}

void tremolo(EffectContext& e) {
    TrackState& ts = e.ts;
    // The volume comes into range before the first value: taken from FFh (the instrument's own
    // levels) that value would clamp to silence for a tick.
    if (ts.volume > kLevelBits) ts.volume = 0;
    int v = ts.volume + nextWaveStep(e, 17 - e.y);
    if (e.y != kNibbleF) v = ts.volume + nextWaveStep(e, 49 - 3 * e.y);
    v = std::clamp(v, 0, int{kLevelBits});
    // Only the written bytes move; the images stay unmodulated for the next row or effect.
    const Instrument& slot = instrumentSlot(e.replay.song(), ts.instrument);
    ts.lastCar40 = withLevel(ts.car40, attenuatedLevel(slot.car40, v));
    e.replay.writeReg(0x43, ts.lastCar40, e.ch);
    ts.lastMod40 = withLevel(ts.mod40, attenuatedLevel(slot.mod40, v));
    e.replay.writeReg(0x40, ts.lastMod40, e.ch);
}

void stereoControl(EffectContext& e) {
    if (e.p < 1 || e.p > 3) return;
    e.ts.outputBits = e.replay.song().settings.positionBits[static_cast<size_t>(e.p - 1)];
    e.replay.writeReg(0xC0, static_cast<uint8_t>((e.ts.fbConnection & 0x0F) | e.ts.outputBits),
                      e.ch);
}

// T and U: the parameter is a volume, 63 loudest.
void operatorVolume(EffectContext& e, uint8_t TrackState::*image, uint8_t reg) {
    setImage(e, image, reg, kKeyScaleBits, 63 - (e.p & kLevelBits));
}
void modulatorVolume(EffectContext& e) {
    operatorVolume(e, &TrackState::mod40, 0x40);
}
void carrierVolume(EffectContext& e) {
    operatorVolume(e, &TrackState::car40, 0x43);
}

struct EffectEntry {
    EffectHandler handler; // nullptr: the command does nothing
    bool rowTickOnly;
};

constexpr std::array<EffectEntry, kEffectCommands + 1> kEffects = {{
    {nullptr, false},           // 0: none
    {speedChange, true},        // A
    {jumpToOrder, true},        // B
    {carrierParameter, true},   // C
    {volumeSlide, false},       // D (the fine form checks the row tick itself)
    {slideDown, false},         // E
    {slideUp, false},           // F
    {tonePortamento, false},    // G
    {vibrato, false},           // H
    {retrig, false},            // I
    {arpeggio, false},          // J
    {nullptr, false},           // K
    {nullptr, false},           // L
    {modulatorParameter, true}, // M
    {setWaveform, true},        // N
    {nullptr, false},           // O
    {breakToRow, true},         // P
    {nullptr, false},           // Q
    {tremolo, false},           // R
    {stereoControl, true},      // S
    {modulatorVolume, true},    // T
    {carrierVolume, true},      // U
}};
} // namespace

void Replay::runEffect(uint8_t command, int track, int channel) {
    if (track < 1 || track > kTracks) return;
    TrackState& ts = state.tracks[static_cast<size_t>(track)];
    ts.effectActive = 1;
    if (command > kEffectCommands) return;
    const EffectEntry& entry = kEffects[command];
    if (!entry.handler || (entry.rowTickOnly && !state.rowTick)) return;
    EffectContext e{.replay = *this,
                    .ts = ts,
                    .ch = channel,
                    .p = ts.param,
                    .x = static_cast<uint8_t>(ts.param >> 4),
                    .y = static_cast<uint8_t>(ts.param & 0x0F),
                    .rowTick = state.rowTick};
    entry.handler(e);
}

} // namespace marvolt
