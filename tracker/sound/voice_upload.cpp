// Instrument upload and note preview: sequences of independent writeReg calls (a replay write to
// the same channel between two of them is accepted).
#include "tracker/sound/voice_upload.h"

#include "platform/machine.h"
#include "tracker/shell/tracker.h"
#include "tracker/sound/opl_driver.h"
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

uint8_t outputBitsOf(int track) {
    pc::InterruptsOff lock; // the tick changes them (stereo effect, song end)
    return tracker().replay.tracks[static_cast<size_t>(track)].outputBits;
}

// The volume of the Cell under the pattern editor's cursor; above 63 counts as 0.
uint8_t cursorCellVolume() {
    const Tracker& tr = tracker();
    if (tr.currentPattern >= kPatterns || !tr.song.patterns[tr.currentPattern]) return 0;
    if (tr.cursorTrack < 1 || tr.cursorTrack > kTracks || tr.cursorRow >= kRows) return 0;
    const uint8_t v = tr.song.patterns[tr.currentPattern]->at(tr.cursorTrack, tr.cursorRow).volume;
    return v > kMaxCellVolume ? 0 : v;
}
} // namespace

void loadInstrument(int slot, int channel, int track) {
    if (slot < 1 || slot > kInstrumentSlots || !validTrack(track)) return;
    const Instrument& in = tracker().song.instruments[static_cast<size_t>(slot)];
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
    writeReg(0xC0, static_cast<uint8_t>(in.fbConnection | outputBitsOf(track)), channel);
}

void previewNote(uint8_t note, int channel, int track) {
    if (note >= kFirstNoPreviewNote || !validTrack(track)) return;
    // Cut whatever the channel plays: silent, fastest envelope, key off.
    writeReg(0x40, kFullAttenuation, channel);
    writeReg(0x43, kFullAttenuation, channel);
    writeReg(0x80, kFastestEnvelope, channel);
    writeReg(0x83, kFastestEnvelope, channel);
    writeReg(0xB0, 0x20, channel);
    writeReg(0xB0, 0x1F, channel);

    const Instrument& in = instrumentSlot(tracker().song, tracker().currentInstrument);
    writeReg(0x80, in.mod80, channel);
    writeReg(0x83, in.car80, channel);
    writeReg(0x40, in.mod40, channel);
    writeReg(0x43, in.car40, channel);

    const uint8_t volume = cursorCellVolume();
    writeReg(0x40, withLevel(in.mod40, attenuatedLevel(in.mod40, volume)), channel);
    writeReg(0x43, withLevel(in.car40, attenuatedLevel(in.car40, volume)), channel);
    writeReg(0xC0, static_cast<uint8_t>((in.fbConnection & 0x0F) | outputBitsOf(track)), channel);

    const int semitone = semitoneOf(note);
    writeReg(0xA0, fnumLow(semitone), channel);
    writeReg(0xB0, static_cast<uint8_t>(blockBitsOf(note) | fnumHigh(semitone) | kKeyOnBit),
             channel);
}

} // namespace marvolt
