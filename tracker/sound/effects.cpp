// runEffect and the effect handlers, one function per command, dispatched through a table that
// also says which commands act only on the row tick.
#include "tracker/sound/replay.h"

#include <algorithm>
#include <array>

#include "tracker/sound/effect_tables.h"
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

void setOctave(TrackState& ts, int octave) {
    ts.note = static_cast<uint16_t>((ts.note & ~0x70u) | (static_cast<unsigned>(octave) << 4));
}

void pitchWrite(EffectContext& e, int f) {
    writePitch(e.replay, e.ch, octaveOf(e.ts.note), f, e.ts.keyOn != 0);
}

void writeFeedbackConnection(EffectContext& e) {
    e.replay.writeReg(opl::kFeedbackConnection,
                      feedbackConnectionByte(e.ts.fbConnection, e.ts.outputBits), e.ch);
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

// C and M: for x = 1..7 the field of the carrier's or the modulator's registers that takes y
// (the value cut to the field's width); x = 8 sets the channel's feedback.
struct OperatorParameter {
    uint8_t group;
    opl::BitField field;
};
constexpr std::array<OperatorParameter, 8> kOperatorParameters = {{
    {0, {}}, // x = 0: nothing
    {opl::kCharacter, opl::kMultiplier},
    {opl::kLevel, opl::kLevelScaling},
    {opl::kAttackDecay, opl::kAttack},
    {opl::kAttackDecay, opl::kDecay},
    {opl::kSustainRelease, opl::kSustainLevel},
    {opl::kSustainRelease, opl::kRelease},
    {opl::kWaveformSelect, opl::kWaveform},
}};
constexpr uint8_t kFeedbackParameter = 8;

void operatorParameter(EffectContext& e, OperatorRole role) {
    if (e.x == kFeedbackParameter) {
        // The image keeps the connection only; the output bits are the Track's.
        e.ts.fbConnection = opl::kFeedback.set(e.ts.fbConnection & opl::kConnection.mask(), e.y);
        writeFeedbackConnection(e);
        return;
    }
    if (e.x == 0 || e.x >= kOperatorParameters.size()) return;
    const auto& [group, field] = kOperatorParameters[e.x];
    uint8_t& image = e.ts.op(role).image(group);
    image = field.set(image, e.y);
    e.replay.writeReg(operatorRegister(group, role), image, e.ch);
}

void carrierParameter(EffectContext& e) {
    operatorParameter(e, OperatorRole::Carrier);
}
void modulatorParameter(EffectContext& e) {
    operatorParameter(e, OperatorRole::Modulator);
}

void volumeSlide(EffectContext& e) {
    const bool fine = e.x == kNibbleF || e.y == kNibbleF;
    if (fine && !e.rowTick) return;
    TrackState& ts = e.ts;
    if (ts.volume == kOwnLevels)
        ts.volume = 0;
    else if (ts.volume > kMostAttenuation)
        ts.volume = kMostAttenuation;
    int v = 0;
    if (e.y != 0 && e.y != kNibbleF) v = ts.volume + e.y;
    if (e.x != 0 && e.x != kNibbleF) v = (ts.volume - e.x) | v; // bitwise, as the original did
    v = std::clamp(v, 0, int{kMostAttenuation});
    if (!(fine ? e.rowTick : e.replay.state.fiveTick)) return;
    ts.volume = static_cast<uint8_t>(v);
    const Instrument& slot = instrumentSlot(e.replay.song(), ts.instrument);
    const uint8_t modLevel = attenuatedLevel(slot.modulator(), v);
    ts.modulator().setAttenuation(modLevel);
    ts.lastMod40 = modLevel; // the bare level here, unlike the row's full byte
    e.replay.writeReg(kModulatorLevel, ts.mod40, e.ch);
    const uint8_t carLevel = attenuatedLevel(slot.carrier(), v);
    ts.carrier().setAttenuation(carLevel);
    ts.lastCar40 = carLevel;
    e.replay.writeReg(kCarrierLevel, ts.car40, e.ch);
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
    writePitch(e.replay, e.ch, octaveOf(ts.note), ts.fnum, true);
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
    const bool keyedPhase = !(ts.tickCount & kRetrigPhaseOff);
    ++ts.tickCount;
    if ((ts.tickCount & kRetrigCount) <= period - 1) return; // signed: period 0 changes every tick
    ts.tickCount = keyedPhase ? kRetrigPhaseOff : 0;
    e.replay.writeReg(opl::kKeyOnBlock, blockByte(ts.note, ts.fnum, !keyedPhase), e.ch);
}

void arpeggio(EffectContext& e) {
    TrackState& ts = e.ts;
    if (++ts.tickCount > 2) ts.tickCount = 0;
    const std::array<int, 3> offsets = {0, e.x, e.y};
    const int s = semitoneOf(ts.note) + offsets[ts.tickCount];
    const int octavesUp = s > 24 ? 2 : s > 12 ? 1 : 0;
    // Not limited: octave 7 plus one wraps to octave 0.
    writePitch(e.replay, e.ch, octaveOf(ts.note) + octavesUp, fnumber(s), true);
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
    if (ts.volume > kMostAttenuation) ts.volume = 0;
    int v = ts.volume + nextWaveStep(e, 17 - e.y);
    if (e.y != kNibbleF) v = ts.volume + nextWaveStep(e, 49 - 3 * e.y);
    v = std::clamp(v, 0, int{kMostAttenuation});
    // Only the written bytes move; the images stay unmodulated for the next row or effect.
    const Instrument& slot = instrumentSlot(e.replay.song(), ts.instrument);
    ts.lastCar40 = opl::kAttenuation.set(ts.car40, attenuatedLevel(slot.carrier(), v));
    e.replay.writeReg(kCarrierLevel, ts.lastCar40, e.ch);
    ts.lastMod40 = opl::kAttenuation.set(ts.mod40, attenuatedLevel(slot.modulator(), v));
    e.replay.writeReg(kModulatorLevel, ts.lastMod40, e.ch);
}

void stereoControl(EffectContext& e) {
    if (e.p < 1 || e.p > 3) return;
    e.ts.outputBits = e.replay.song().settings.positionBits[static_cast<size_t>(e.p - 1)];
    writeFeedbackConnection(e);
}

// T and U: the parameter is a volume, 63 loudest.
void operatorVolume(EffectContext& e, OperatorRole role) {
    OperatorFields<uint8_t> op = e.ts.op(role);
    op.setAttenuation(static_cast<uint8_t>(kMostAttenuation - (e.p & kMostAttenuation)));
    e.replay.writeReg(operatorRegister(opl::kLevel, role), op.image(opl::kLevel), e.ch);
}
void modulatorVolume(EffectContext& e) {
    operatorVolume(e, OperatorRole::Modulator);
}
void carrierVolume(EffectContext& e) {
    operatorVolume(e, OperatorRole::Carrier);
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
