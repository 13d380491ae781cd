// Returning a Song's fields to the new-song state.
#include "tracker/song/song_reset.h"

namespace marvolt {

namespace {
constexpr uint8_t kNewSongSpeed = 6;
constexpr uint8_t kBlank = 0x20;

uint8_t newSongStereoPos(int track) {
    return track % 2 == 1 ? 0 : 2;
}
} // namespace

void emptyPatterns(Song& song) {
    for (auto& pattern : song.patterns)
        if (pattern) pattern->cells.fill(Cell{});
}

void blankInstruments(Song& song) {
    for (int slot = 1; slot <= kInstrumentSlots; ++slot) song.instrument(slot) = Instrument{};
}

void resetSetupFields(Song& song) {
    SongSettings& s = song.settings;
    for (int t = 1; t <= kTracks; ++t) {
        song.track(t).kind = kKindMelodic;
        song.track(t).fourOp = false;
    }
    for (auto& line : song.message) line.fill(kBlank);
    song.orderList.fill(kEmpty);
    song.lastOrder = 0;
    s.voiceFourOp.fill(false);
    for (int t = 1; t <= kTracks; ++t) {
        TrackSetup& track = song.track(t);
        track.voice = kDefaultVoices[static_cast<size_t>(t - 1)];
        track.channel = voiceInfo(track.voice).channel;
        track.fourOp = s.voiceFourOp[track.voice];
        track.stereoPos = newSongStereoPos(t);
    }
    s.fourOpMask = 0;
    song.name = blankText<28>();
    song.composer = blankText<28>();
    s.tremoloDepth = false;
    s.vibratoDepth = false;
    s.depthRegister = 0;
    s.initialSpeed = kNewSongSpeed;
}

std::unique_ptr<Song> makeNewSong() {
    auto song = std::make_unique<Song>();
    // Copies of one empty Pattern: a block copy, where building each Cell in place costs far more
    // under a sanitizer (the song fuzz targets make several songs an input).
    static const Pattern kEmptyPattern{};
    for (auto& pattern : song->patterns) pattern = std::make_unique<Pattern>(kEmptyPattern);
    blankInstruments(*song);
    resetSetupFields(*song);
    return song;
}

} // namespace marvolt
