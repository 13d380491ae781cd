// Instrument upload and note preview: sequences of independent writeReg calls (a replay write to
// the same channel between two of them is accepted).
#include "tracker/sound/replay.h"

#include "platform/machine.h"
#include "tracker/sound/replay_math.h"

namespace marvolt {

namespace {
constexpr uint8_t kFirstNoPreviewNote = 0xFD;
constexpr uint8_t kSilent = opl::kAttenuation.mask(); // no level scaling either
constexpr uint8_t kFastestFade = opl::kSustainLevel.mask() | opl::kRelease.mask();
constexpr uint8_t kKeyOnLowest = opl::kKeyOn.mask();
constexpr uint8_t kKeyOffHighest = opl::kBlock.mask() | opl::kFrequencyHigh.mask();
constexpr uint8_t kMaxCellVolume = 63;

bool validTrack(int track) {
    return track >= 1 && track <= kTracks;
}

uint8_t outputBitsOf(const Replay& replay, int track) {
    pc::InterruptsOff lock(replay.machine()); // the tick changes them (stereo effect, song end)
    return replay.state.tracks[static_cast<size_t>(track)].outputBits;
}
} // namespace

void Replay::loadInstrument(int slot, int channel, int track) {
    if (slot < 1 || slot > kInstrumentSlots || !validTrack(track)) return;
    const Instrument& in = song_.instruments[static_cast<size_t>(slot)];
    for (const uint8_t group : opl::kOperatorRegisters) {
        writeReg(group, in.modulator().image(group), channel);
        writeReg(opl::carrierRegister(group), in.carrier().image(group), channel);
    }
    // Only feedback and connection come from the instrument: stray bits 4 to 7 from a file
    // would re-pan the track on every upload.
    writeReg(opl::kFeedbackConnection,
             feedbackConnectionByte(in.fbConnection, outputBitsOf(*this, track)), channel);
}

void Replay::previewNote(uint8_t note, int channel, int track, int slot, uint8_t cellVolume) {
    if (note >= kFirstNoPreviewNote || !validTrack(track)) return;
    // Cut whatever the channel plays: silent, fastest envelope, key off.
    writeReg(kModulatorLevel, kSilent, channel);
    writeReg(kCarrierLevel, kSilent, channel);
    writeReg(kModulatorRelease, kFastestFade, channel);
    writeReg(kCarrierRelease, kFastestFade, channel);
    writeReg(opl::kKeyOnBlock, kKeyOnLowest, channel);
    writeReg(opl::kKeyOnBlock, kKeyOffHighest, channel);

    const Instrument& in = instrumentSlot(song_, slot);
    writeReg(kModulatorRelease, in.mod80, channel);
    writeReg(kCarrierRelease, in.car80, channel);
    writeReg(kModulatorLevel, in.mod40, channel);
    writeReg(kCarrierLevel, in.car40, channel);

    const uint8_t volume = cellVolume > kMaxCellVolume ? 0 : cellVolume;
    writeReg(kModulatorLevel,
             opl::kAttenuation.set(in.mod40, attenuatedLevel(in.modulator(), volume)), channel);
    writeReg(kCarrierLevel, opl::kAttenuation.set(in.car40, attenuatedLevel(in.carrier(), volume)),
             channel);
    writeReg(opl::kFeedbackConnection,
             feedbackConnectionByte(in.fbConnection, outputBitsOf(*this, track)), channel);
    writePitch(*this, channel, octaveOf(note), fnumber(semitoneOf(note)), true);
}

void Replay::releaseNote(uint8_t note, int channel) {
    if (note >= kFirstNoPreviewNote) return;
    writePitch(*this, channel, octaveOf(note), fnumber(semitoneOf(note)), false);
}

} // namespace marvolt
