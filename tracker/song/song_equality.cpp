// Field-by-field comparison of Songs. A Pattern that is not allocated counts as empty.
#include "tracker/song/song_equality.h"

#include <cstring>

namespace marvolt {

namespace {

std::string n(int value) {
    return std::to_string(value);
}

bool sameTrack(const TrackSetup& a, const TrackSetup& b) {
    return a.voice == b.voice && a.stereoPos == b.stereoPos && a.channel == b.channel &&
           a.kind == b.kind && a.fourOp == b.fourOp && a.enabled == b.enabled;
}

bool sameSettings(const SongSettings& a, const SongSettings& b) {
    return a.initialSpeed == b.initialSpeed && a.stereo == b.stereo && a.opl3 == b.opl3 &&
           a.rhythm == b.rhythm && a.tremoloDepth == b.tremoloDepth &&
           a.vibratoDepth == b.vibratoDepth && a.depthRegister == b.depthRegister &&
           a.fourOpMask == b.fourOpMask && a.voiceFourOp == b.voiceFourOp &&
           a.positionBits == b.positionBits;
}

const Pattern& patternOf(const Song& song, int p) {
    static const Pattern kEmptyPattern{};
    const auto& pattern = song.patterns[static_cast<size_t>(p)];
    return pattern ? *pattern : kEmptyPattern;
}

std::string firstPatternDifference(const Song& a, const Song& b) {
    for (int p = 0; p < kPatterns; ++p) {
        // Cells are plain bytes without padding: equal Patterns compare as one block.
        if (std::memcmp(patternOf(a, p).cells.data(), patternOf(b, p).cells.data(),
                        kPatternBytes) == 0)
            continue;
        for (int row = 0; row < kRows; ++row)
            for (int t = 1; t <= kTracks; ++t)
                if (patternOf(a, p).at(t, row) != patternOf(b, p).at(t, row))
                    return "pattern " + n(p) + " row " + n(row) + " track " + n(t);
    }
    return {};
}

} // namespace

std::string firstDifference(const Song& a, const Song& b) {
    if (a.name != b.name) return "name";
    if (a.composer != b.composer) return "composer";
    if (!sameSettings(a.settings, b.settings)) return "settings";
    if (a.orderList != b.orderList) return "order list";
    if (a.lastOrder != b.lastOrder) return "last order";
    for (int t = 1; t <= kTracks; ++t)
        if (!sameTrack(a.tracks[static_cast<size_t>(t)], b.tracks[static_cast<size_t>(t)]))
            return "track " + n(t);
    for (int slot = 1; slot <= kInstrumentSlots; ++slot)
        if (a.instruments[static_cast<size_t>(slot)] != b.instruments[static_cast<size_t>(slot)])
            return "instrument " + n(slot);
    for (int line = 0; line < kMessageLines; ++line)
        if (a.message[static_cast<size_t>(line)] != b.message[static_cast<size_t>(line)])
            return "message line " + n(line + 1);
    return firstPatternDifference(a, b);
}

} // namespace marvolt
