// Track setup: the voice pairs, stereo positions and the rebuild from the voices.
#include "tracker/screens/track_setup.h"

#include <array>

#include "platform/opl/opl_registers.h"
#include "tracker/song/stereo_table.h"

namespace marvolt {

namespace {
// Index 0 is unused so that voice v is entry v. The ordinal is the voice's channel; the second
// half names its four-operator pair and half, or the rhythm instrument sharing the channel.
constexpr std::array<const char*, kVoices + 1> kUsageLabels = {
    "------------------", "1st 2OP  / 4OP 1/1", "2nd 2OP  / 4OP 2/1", "3rd 2OP  / 4OP 3/1",
    "4th 2OP  / 4OP 1/2", "5th 2OP  / 4OP 2/2", "6th 2OP  / 4OP 3/2", "7th 2OP  / BassDr.",
    "8th 2OP  / Snare  ", "8th 2OP  / Hihat  ", "9th 2OP  / Tomtom ", "9th 2OP  / Cymbal ",
    "10th 2OP / 4OP 4/1", "11th 2OP / 4OP 5/1", "12th 2OP / 4OP 6/1", "13th 2OP / 4OP 4/2",
    "14th 2OP / 4OP 5/2", "15th 2OP / 4OP 6/2", "16th 2OP          ", "17th 2OP          ",
    "18th 2OP          ", "------------------",
};

bool& voiceFourOp(SongSettings& settings, int voice) {
    return settings.voiceFourOp[static_cast<size_t>(voice)];
}
} // namespace

const char* usageLabel(int voice) {
    if (voice < 1 || voice > kVoices) return kUsageLabels[kVoices];
    return kUsageLabels[static_cast<size_t>(voice)];
}

bool isFourOpVoice(int voice) {
    return voice >= 1 && voice <= kVoices && voiceInfo(voice).pairBit != 0;
}

bool voiceIsJoined(const SongSettings& settings, int voice) {
    return voice >= 1 && voice <= kVoices && settings.voiceFourOp[static_cast<size_t>(voice)];
}

bool trackIsFourOp(const Song& song, int track) {
    return voiceIsJoined(song.settings, song.tracks[static_cast<size_t>(track)].voice);
}

std::string trackTypeLabel(const Song& song, int track) {
    return trackIsFourOp(song, track) ? "4OP " : " 2OP";
}

RegisterWrites toggleFourOp(Song& song, int track) {
    const int voice = song.track(track).voice;
    SongSettings& settings = song.settings;
    if (isFourOpVoice(voice)) {
        song.modified = true;
        const int partner = partnerVoice(voice);
        const uint8_t bit = voiceInfo(voice).pairBit;
        const bool join = !voiceFourOp(settings, voice);
        voiceFourOp(settings, voice) = join;
        voiceFourOp(settings, partner) = join;
        settings.fourOpMask =
            static_cast<uint8_t>(join ? settings.fourOpMask | bit : settings.fourOpMask & ~bit);
    }
    return {{1, opl::kFourOperatorEnable, settings.fourOpMask}};
}

uint8_t cycleStereo(Song& song, int track) {
    song.modified = true;
    TrackSetup& setup = song.track(track);
    setup.stereoPos = static_cast<uint8_t>(setup.stereoPos >= 2 ? 0 : setup.stereoPos + 1);
    return song.settings.positionBits[setup.stereoPos];
}

void computeStereoTable(SongSettings& settings, bool flipStereo) {
    settings.positionBits = stereoTable(settings.stereo, flipStereo);
}

void rebuildTrackSetup(Song& song) {
    for (int t = 1; t <= kTracks; ++t) {
        TrackSetup& setup = song.track(t);
        if (!song.settings.rhythm) setup.kind = kKindMelodic;
        setup.fourOp = voiceIsJoined(song.settings, setup.voice);
        // A voice number outside 1..21 plays nowhere, as voice 21 does.
        setup.channel = voiceInfo(setup.voice).channel;
    }
}

} // namespace marvolt
