// processRow: per Track the instrument, note, effect, trigger and volume columns of one Cell,
// then the end-of-Pattern and end-of-song order-list walk.
#include "tracker/sound/replay.h"

#include "tracker/sound/effect_tables.h"
#include "tracker/sound/replay_math.h"

namespace marvolt {

namespace {
constexpr uint8_t kFirstKeepInstrument = 0xFD; // FDh, FEh (and FFh) leave the instrument as it is
constexpr uint8_t kHighestSlotInCells = 99;
// Volumes 0..3Fh are steps of attenuation, so 0 is the loudest and 3Fh is silent.
constexpr uint8_t kFirstVolumeOutOfRange = 0x40;
constexpr uint8_t kFirstNonNote = 0xF0; // F0h..FCh key their own bits without becoming the note
constexpr uint8_t kFirstNoKeyNote = 0xFD;
constexpr uint8_t kOwnLevels = 0xFF; // TrackState::volume: the instrument's own levels
constexpr uint8_t kFullMeterVolume = 0xFA;
// Works out as 1Ch: block 7 in bits 2..4, with the key bit and the F-number bits clear.
constexpr uint8_t kKeyOffTopBlock = keyOnBlockByte(opl::kBlock.largest(), 0, false);
constexpr int kFirstTrackWithoutChannel = 19;
constexpr int kEndOfPatternCell = kCellsPerPattern; // reached after all 64 rows

// An order-list entry of kPatterns or above names no Pattern and ends the song in endOfPattern.
bool isPatternNumber(uint8_t entry) {
    return entry < kPatterns;
}

// A cell index that the player screen or a break moved outside the Pattern reads as empty.
const Cell& cellAt(const Pattern* pattern, int index) {
    // Static, so the returned reference stays valid after the call.
    static const Cell kEmptyCell{};
    if (!pattern || index < 1 || index > kCellsPerPattern) return kEmptyCell;
    return pattern->cell(index);
}

// The sum starts from the slot's attenuation, not the Track's current one, so repeated calls do
// not add up. With 10h in the slot, a volume of 20h gives 30h; with 30h in the slot the sum of 50h
// is held at 3Fh.
void applyLevels(Replay& replay, TrackState& ts, const Instrument& slot, int attenuation, int ch) {
    ts.modulator().setAttenuation(attenuatedLevel(slot.modulator(), attenuation));
    ts.lastMod40 = ts.mod40;
    replay.writeReg(kModulatorLevel, ts.mod40, ch);
    ts.carrier().setAttenuation(attenuatedLevel(slot.carrier(), attenuation));
    ts.lastCar40 = ts.car40;
    replay.writeReg(kCarrierLevel, ts.car40, ch);
}

// The operator's five registers in register order.
void writeOperator(Replay& replay, const Instrument& slot, OperatorRole role, int ch) {
    for (const uint8_t group : opl::kOperatorRegisters)
        replay.writeReg(operatorRegister(group, role), slot.op(role).image(group), ch);
}

void instrumentColumn(Replay& replay, TrackState& ts, const Cell& c, const Song& song, int ch) {
    if (c.instrument >= kFirstKeepInstrument || c.instrument == ts.instrument) return;
    const uint8_t i = c.instrument > kHighestSlotInCells ? 1 : c.instrument;
    const Instrument& slot = instrumentSlot(song, i);
    ts.keyOn = 1;
    ts.tickCount = 0;
    // The whole bytes are copied first because applyLevels then replaces just the attenuation
    // field of mod40 and car40.
    ts.mod20 = slot.mod20, ts.car20 = slot.car20, ts.mod40 = slot.mod40, ts.car40 = slot.car40;
    ts.mod60 = slot.mod60, ts.car60 = slot.car60, ts.mod80 = slot.mod80, ts.car80 = slot.car80;
    ts.modE0 = slot.modE0, ts.carE0 = slot.carE0;
    ts.fbConnection = slot.fbConnection;
    ts.instrument = i;
    writeOperator(replay, slot, OperatorRole::Carrier, ch);
    writeOperator(replay, slot, OperatorRole::Modulator, ch);
    // A volume outside 0..3Fh counts as no extra attenuation.
    const uint8_t v = c.volume < kFirstVolumeOutOfRange ? c.volume : 0;
    ts.volume = v;
    applyLevels(replay, ts, slot, v, ch);
    replay.writeReg(opl::kFeedbackConnection,
                    feedbackConnectionByte(slot.fbConnection, ts.outputBits), ch);
}

// For a glide only pendingNote changes; note and fnum keep the pitch that is sounding.
void noteColumn(TrackState& ts, const Cell& c) {
    if (c.note >= kFirstNonNote) return;
    ts.wavePos = 0;
    ts.pendingNote = c.note;
    if (c.effect == kEffectTonePortamento) return; // the glide's target only
    ts.note = c.note;
    ts.fnum = fnumber(semitoneOf(c.note));
}

// A parameter of 0 keeps the previous one in param and sets zeroParam, so an effect can tell the
// two cases apart.
void effectColumn(Replay& replay, TrackState& ts, const Cell& c, const TrackSetup& setup, int ch) {
    if (c.effect != kEffectNone) {
        ts.effect = c.effect;
        ts.zeroParam = c.param == 0 ? 1 : 0;
        if (c.param != 0) ts.param = c.param;
        return;
    }
    ts.zeroParam = 0;
    if (!ts.effectActive) return; // the effect stays in force
    // A row without an effect ends the one that ran: its detune goes, the pitch of fnum stays.
    if (setup.kind == kKindMelodic) {
        // noteColumn has already run, so a note on this same row supplies the pitch written here.
        writePitch(replay, ch, octaveOf(ts.note), ts.fnum, ts.keyOn != 0);
    }
    ts.effectActive = 0;
    ts.effect = kEffectNone;
}

// Volume 0 gives 63 / 6 = 10, 20h gives 31 / 6 = 5 and 3Fh gives 0; FFh (own levels) shows full.
uint8_t meterLevel(uint8_t volume) {
    return volume >= kFullMeterVolume
               ? kFullMeter
               : static_cast<uint8_t>((kMostAttenuation - (volume & kMostAttenuation)) / 6);
}

// The meters use ts.volume as it stands before volumeColumn handles this row.
void triggerColumn(Replay& replay, TrackState& ts, const Cell& c, const TrackSetup& setup, int t,
                   int ch) {
    if (c.effect == kEffectTonePortamento) return; // a glide row never retriggers
    ts.triggered = 0;
    if (c.note < kFirstNoKeyNote) {
        if (ts.outputBits & opl::kOutputB)
            replay.state.vuB[static_cast<size_t>(t)] = meterLevel(ts.volume);
        if (ts.outputBits & opl::kOutputA)
            replay.state.vuA[static_cast<size_t>(t)] = meterLevel(ts.volume);
        ts.triggered = 1;
        ts.tickCount = 0;
        const int semitone = semitoneOf(c.note);
        const bool keyed = setup.kind == kKindMelodic && setup.enabled;
        // The chip starts an envelope when the key bit goes from 0 to 1. Without this key-off a
        // note still held would change pitch but not be struck again.
        replay.writeReg(opl::kKeyOnBlock, kKeyOffTopBlock, ch);
        writePitch(replay, ch, octaveOf(c.note), fnumber(semitone), keyed);
        ts.keyOn = 1;
    } else if (c.note == kNoteCut && setup.kind == kKindMelodic) {
        // The pitch is written again with the key bit clear, so the release fades at the note's
        // own block.
        replay.writeReg(opl::kKeyOnBlock, blockByte(ts.note, fnumber(semitoneOf(ts.note)), false),
                        ch);
        ts.keyOn = 0;
    }
}

// An equal volume writes nothing. An empty volume beside an instrument number of 0..99 brings back
// that slot's own levels, even when the instrument itself did not change.
void volumeColumn(Replay& replay, TrackState& ts, const Cell& c, const Song& song, int ch) {
    if (ts.volume == c.volume) return;
    if (c.volume < kFirstVolumeOutOfRange) {
        ts.volume = c.volume;
        applyLevels(replay, ts, instrumentSlot(song, ts.instrument), ts.volume, ch);
    } else if (c.volume == kEmpty && c.instrument <= kHighestSlotInCells) {
        const Instrument& slot = instrumentSlot(song, c.instrument);
        replay.writeReg(kModulatorLevel, slot.mod40, ch);
        replay.writeReg(kCarrierLevel, slot.car40, ch);
        ts.mod40 = ts.lastMod40 = slot.mod40;
        ts.car40 = ts.lastCar40 = slot.car40;
        ts.volume = kOwnLevels;
    }
}

// The column order matters: the effect column needs the new note and fnum, and the volume column
// needs the new instrument number.
void readTrack(Replay& replay, int t) {
    const Cell& c = cellAt(replay.state.pattern, replay.state.cellIndex);
    const TrackSetup& setup = replay.song().tracks[static_cast<size_t>(t)];
    TrackState& ts = replay.state.tracks[static_cast<size_t>(t)];
    const int ch = setup.channel;
    // Such a Track is skipped whole: neither its state nor the chip changes.
    if (ch >= kFirstTrackWithoutChannel) return;
    instrumentColumn(replay, ts, c, replay.song(), ch);
    noteColumn(ts, c);
    effectColumn(replay, ts, c, setup, ch);
    triggerColumn(replay, ts, c, setup, t, ch);
    volumeColumn(replay, ts, c, replay.song(), ch);
}

// Stereo effects end with the song.
void restoreStereoPositions(Replay& replay) {
    // Only the stored bits change; C0h on the chip follows at a later write.
    for (int t = 1; t <= kTracks; ++t)
        replay.state.tracks[static_cast<size_t>(t)].outputBits = positionBitsOf(replay.song(), t);
}

// Without followOrder the Pattern pointer stays, so the same Pattern loops from its first row.
void endOfPattern(Replay& replay) {
    ReplayState& r = replay.state;
    const Song& song = replay.song();
    if (r.followOrder) {
        ++r.playOrder; // wraps from 255 to 0
        const uint8_t entry = song.orderList[r.playOrder];
        if (isPatternNumber(entry)) {
            r.pattern = song.patterns[entry].get();
        } else {
            r.playOrder = 0;
            restoreStereoPositions(replay);
            const uint8_t first = song.orderList[0];
            if (isPatternNumber(first)) {
                // replayTick reloads speedCounter before it calls processRow, so this speed is
                // first loaded when the next row is read.
                r.speed = song.settings.initialSpeed;
                r.pattern = song.patterns[first].get();
            } else {
                // timerTick sees this in the same tick and resets the elapsed time.
                r.playing = false;
            }
        }
    }
    r.playRow = 0;
    r.cellIndex = 1;
}
} // namespace

void Replay::processRow() {
    state.rowTick = true;
    for (int t = 1; t <= kTracks; ++t) {
        readTrack(*this, t);
        // Advances for skipped Tracks too, since cells are stored row by row, one per Track.
        ++state.cellIndex;
    }
    ++state.playRow;
    // From 1, with 18 Tracks, the index is 1135 after 63 rows and 1153 after 64, past the last
    // cell 1152.
    if (state.cellIndex >= kEndOfPatternCell) endOfPattern(*this);
}

} // namespace marvolt
