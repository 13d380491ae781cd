// libFuzzer target for the song reader. Whatever the bytes, decoding stays inside the Song and
// the bytes, a file refused on its header leaves the Song untouched, and every song the writer
// wrote reads back without repairs. Writing is canonical from the second write on: a song read
// from the writer's bytes writes the same bytes again and reads back equal. (The text form of a
// loaded song is song_text_fuzz's: it costs far more than the reader itself.)
//
// The first write is not compared: a file can hold what the writer leaves out (volumes 64..254,
// order entries past the last pattern, slot 100, message lines past the last text), and a
// Pattern holding only such cells still counts, so it is written as an empty one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz/invariant.h"
#include "tracker/song/song_decoder.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_equality.h"
#include "tracker/song/song_file_messages.h"
#include "tracker/song/song_reset.h"

namespace {

using marvolt::fuzzing::require;

void requireInBounds(const marvolt::Song& song) {
    for (int t = 1; t <= marvolt::kTracks; ++t) {
        const marvolt::TrackSetup& track = song.tracks[static_cast<size_t>(t)];
        require(track.voice >= 1 && track.voice <= marvolt::kVoices, "voice in 1..21");
        require(track.channel == marvolt::voiceInfo(track.voice).channel, "channel of the voice");
        require(track.stereoPos <= 2, "stereo position in 0..2");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace marvolt;
    const std::span<const uint8_t> file(data, size);
    const auto song = makeNewSong();
    song->modified = true;
    const SongDecodeReport report = decodeSong(file, *song);
    requireInBounds(*song);
    const DecodeOutcome header = checkSongHeader(file).outcome;
    require(refusesSong(report.outcome) == (header != DecodeOutcome::Loaded),
            "the header check and the load refuse the same files");
    if (refusesSong(report.outcome)) {
        require(report.outcome == header, "a refusal for the header's reason");
        require(song->modified && firstDifference(*song, *makeNewSong()).empty(),
                "a refused file leaves the Song untouched");
        return 0;
    }
    if (report.outcome != DecodeOutcome::Loaded && report.outcome != DecodeOutcome::Truncated)
        return 0;

    const std::vector<uint8_t> first = encodeSong(*song);
    const auto normal = makeNewSong();
    const SongDecodeReport second = decodeSong(first, *normal);
    require(second.outcome == DecodeOutcome::Loaded, "a written song loads");
    require(second.repairs.empty(), "a written song needs no repairs");

    const std::vector<uint8_t> written = encodeSong(*normal);
    const auto again = makeNewSong();
    require(decodeSong(written, *again).repairs.empty(), "a written song needs no repairs");
    require(firstDifference(*again, *normal).empty(), "a written song reads back equal");
    require(encodeSong(*again) == written, "a written song writes the same bytes again");
    return 0;
}
