// The MIDI messages' actions, and the turn that reads them.
#include "tracker/shell/midi_actions.h"

#include <algorithm>
#include <optional>

#include "platform/bios_key.h"
#include "platform/machine.h"
#include "tracker/shell/midi_port.h"
#include "tracker/shell/played_note_writer.h"
#include "tracker/shell/recovery_file.h"
#include "tracker/shell/status_panel.h"
#include "tracker/shell/tracker_app.h"
#include "tracker/shell/undo_commands.h"

namespace marvolt {

namespace {
// Enough for 30 notes a turn, and few enough that a key typed meanwhile is read at once.
constexpr size_t kMostBytesPerTurn = 96;
constexpr uint8_t kLowestNote = 12, kHighestNote = 107; // C-0 and B-7
constexpr int kMostVelocity = 127, kMostShownVolume = 63;
constexpr uint8_t kLastProgram = 98;  // instrument 99
constexpr uint16_t kChipPortSpan = 4; // a card's chip claims its index port and three more

bool chipUsesMidiPorts(TrackerApp& app) {
    uint16_t index = 0;
    {
        pc::InterruptsOff lock(app.machine);
        index = app.replay.port.indexPort;
    }
    return kMidiStatusPort >= index && kMidiDataPort < index + kChipPortSpan;
}

uint32_t keyOnBlockWrites(TrackerApp& app, uint8_t channel) {
    if (channel < 1 || channel > kTracks) return 0;
    pc::InterruptsOff lock(app.machine); // the tick counts them too
    return app.replay.keyOnBlockWrites[channel];
}

// The note is down and sounds on `channel` (0: nowhere) from now on.
void hold(TrackerApp& app, uint8_t midiNote, uint8_t channel) {
    std::vector<HeldNote>& held = app.midi.held;
    std::erase_if(held, [midiNote](const HeldNote& h) { return h.midiNote == midiNote; });
    held.push_back({midiNote, channel, keyOnBlockWrites(app, channel)});
}

// The current instrument on the cursor Track's channel, at the velocity's volume.
void soundOnly(TrackerApp& app, const MidiMessage& message) {
    const uint8_t track = app.editor.cursorTrack;
    const uint8_t channel = app.song.tracks[track].channel;
    const uint8_t instrument = app.editor.currentInstrument;
    app.replay.loadInstrument(instrument, channel, track);
    app.replay.previewNote(noteByteOfMidi(message.note), channel, track, instrument,
                           volumeByteOfVelocity(message.velocity));
    hold(app, message.note, channel);
}

std::optional<uint8_t> nextEnabledTrack(const Song& song, uint8_t after) {
    for (int t = after + 1; t <= kTracks; ++t)
        if (song.tracks[static_cast<size_t>(t)].enabled) return static_cast<uint8_t>(t);
    return std::nullopt;
}

// The first note of a chord goes where the cursor is and moves it down; a note played while an
// earlier one is held goes on that note's row, into the next enabled Track.
void writeNote(TrackerApp& app, PlayedNoteWriter& writer, const MidiMessage& message) {
    MidiState& midi = app.midi;
    MidiChord& chord = midi.chord;
    const auto pattern = static_cast<uint8_t>(editedPatternNumber(app.editor));
    const bool joins = chord.open && !midi.held.empty() && chord.pattern == pattern;
    PlayedNote played{.note = noteByteOfMidi(message.note),
                      .track = app.editor.cursorTrack,
                      .row = app.editor.cursorRow,
                      .velocityVolume = volumeByteOfVelocity(message.velocity)};
    if (joins) {
        const std::optional<uint8_t> track = nextEnabledTrack(app.song, chord.lastTrack);
        if (!track) { // past Track 18
            soundOnly(app, message);
            return;
        }
        played.track = *track;
        played.row = chord.row;
        played.rowDownAfter = false;
    } else {
        chord = MidiChord{.open = true, .pattern = pattern, .row = played.row};
    }
    const UndoCursor cursor = watchChangeBetweenKeys(app);
    const std::optional<PreviewRequest> sounded = writer.writePlayedNote(played);
    chord.lastTrack = played.track;
    chord.undoStep = recordChangeBetweenKeys(app, app.screenId, cursor, joins ? "chord" : "note",
                                             joins ? chord.undoStep : 0);
    noteRecoveryKey(app);
    hold(app, message.note, sounded && sounded->keyOn ? sounded->channel : 0);
}

void noteOn(TrackerApp& app, PlayedNoteWriter* writer, const MidiMessage& message) {
    if (noteByteOfMidi(message.note) == 0) return;
    if (writer && writer->writesPlayedNotes())
        writeNote(app, *writer, message);
    else
        soundOnly(app, message);
}

// Only the note's own sound is keyed off: a channel written since (a typed note, the song, a
// later played note) is left alone.
void noteOff(TrackerApp& app, const MidiMessage& message) {
    MidiState& midi = app.midi;
    const auto it = std::ranges::find(midi.held, message.note, &HeldNote::midiNote);
    if (it == midi.held.end()) return;
    const HeldNote note = *it;
    midi.held.erase(it);
    if (midi.held.empty()) midi.chord.open = false;
    if (note.channel != 0 && keyOnBlockWrites(app, note.channel) == note.keyOnBlockWrites)
        app.replay.releaseNote(noteByteOfMidi(note.midiNote), note.channel);
}

// The instrument editor edits a copy of the current instrument: drawn again, it takes the new
// one's, as on entry.
MidiTurn chooseInstrument(TrackerApp& app, const MidiMessage& message) {
    if (message.program > kLastProgram) return MidiTurn::Nothing;
    app.editor.currentInstrument = static_cast<uint8_t>(message.program + 1);
    refreshStatusPanel(app);
    return app.screenId == kScreenInstrumentEditor ? MidiTurn::RedrawScreen : MidiTurn::Nothing;
}
} // namespace

uint8_t noteByteOfMidi(uint8_t midiNote) {
    if (midiNote < kLowestNote || midiNote > kHighestNote) return 0;
    return static_cast<uint8_t>(16 * (midiNote / 12 - 1) + midiNote % 12 + 1);
}

uint8_t volumeByteOfVelocity(uint8_t velocity) {
    const int v = std::min<int>(velocity, kMostVelocity);
    const int shown = (2 * v * kMostShownVolume + kMostVelocity) / (2 * kMostVelocity);
    return static_cast<uint8_t>(kMostShownVolume - shown);
}

// Start and Stop go into the keyboard buffer as F5 and F8, so that each screen does with them
// what it does with those keys.
MidiTurn actOnMidi(TrackerApp& app, PlayedNoteWriter* writer, const MidiMessage& message) {
    switch (message.kind) {
    case MidiKind::NoteOn: noteOn(app, writer, message); break;
    case MidiKind::NoteOff: noteOff(app, message); break;
    case MidiKind::ProgramChange: return chooseInstrument(app, message);
    case MidiKind::Start: app.machine.keys().push(pc::keys::kF5); break;
    case MidiKind::Stop: app.machine.keys().push(pc::keys::kF8); break;
    }
    return MidiTurn::Nothing;
}

MidiTurn readMidi(TrackerApp& app, PlayedNoteWriter* writer) {
    MidiState& midi = app.midi;
    if (!midi.probed) {
        midi.probed = true;
        midi.present = !chipUsesMidiPorts(app) && probeMidiPort(app.machine);
    }
    if (!midi.present) return MidiTurn::Nothing;
    MidiTurn turn = MidiTurn::Nothing;
    for (const uint8_t byte : readMidiBytes(app.machine, kMostBytesPerTurn))
        if (const std::optional<MidiMessage> message = midi.parser.feed(byte))
            if (actOnMidi(app, writer, *message) == MidiTurn::RedrawScreen)
                turn = MidiTurn::RedrawScreen;
    return turn;
}

} // namespace marvolt
