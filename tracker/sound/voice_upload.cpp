// Instrument upload and note preview: sequences of independent writeReg calls (a replay write to
// the same channel between two of them is accepted).
#include "tracker/sound/replay.h"

#include "platform/machine.h"
#include "tracker/sound/replay_math.h"

namespace marvolt {

namespace {
constexpr uint8_t kFirstNoPreviewNote = 0xFD;
constexpr uint8_t kFullAttenuation = 0x3F;
constexpr uint8_t kFastestEnvelope = 0xFF;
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
    writeReg(0x20, in.mod20, channel);
    writeReg(0x23, in.car20, channel);
    writeReg(0x40, in.mod40, channel);
    writeReg(0x43, in.car40, channel);
    writeReg(0x60, in.mod60, channel);
    writeReg(0x63, in.car60, channel);
    writeReg(0x80, in.mod80, channel);
    writeReg(0x83, in.car80, channel);
    writeReg(0xE0, in.modE0, channel);
    writeReg(0xE3, in.carE0, channel);
    // Only feedback and connection come from the instrument: stray bits 4 to 7 from a file
    // would re-pan the track on every upload.
    writeReg(0xC0, static_cast<uint8_t>((in.fbConnection & 0x0F) | outputBitsOf(*this, track)),
             channel);
}

void Replay::previewNote(uint8_t note, int channel, int track, int slot, uint8_t cellVolume) {
    if (note >= kFirstNoPreviewNote || !validTrack(track)) return;
    // Cut whatever the channel plays: silent, fastest envelope, key off.
    writeReg(0x40, kFullAttenuation, channel);
    writeReg(0x43, kFullAttenuation, channel);
    writeReg(0x80, kFastestEnvelope, channel);
    writeReg(0x83, kFastestEnvelope, channel);
    writeReg(0xB0, 0x20, channel);
    writeReg(0xB0, 0x1F, channel);

    const Instrument& in = instrumentSlot(song_, slot);
    writeReg(0x80, in.mod80, channel);
    writeReg(0x83, in.car80, channel);
    writeReg(0x40, in.mod40, channel);
    writeReg(0x43, in.car40, channel);

    const uint8_t volume = cellVolume > kMaxCellVolume ? 0 : cellVolume;
    writeReg(0x40, withLevel(in.mod40, attenuatedLevel(in.mod40, volume)), channel);
    writeReg(0x43, withLevel(in.car40, attenuatedLevel(in.car40, volume)), channel);
    writeReg(0xC0, static_cast<uint8_t>((in.fbConnection & 0x0F) | outputBitsOf(*this, track)),
             channel);

    const int semitone = semitoneOf(note);
    writeReg(0xA0, fnumLow(semitone), channel);
    writeReg(0xB0, static_cast<uint8_t>(blockBitsOf(note) | fnumHigh(semitone) | kKeyOnBit),
             channel);
}

} // namespace marvolt
