// The song writer. The file is built in memory in its final order; the pointer tables are
// filled in once the blocks they address have their places.
#include "tracker/song/song_encoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "tracker/song/song_format.h"

namespace marvolt {

namespace {

using Bytes = std::vector<uint8_t>;

void putByte(Bytes& out, uint8_t value) {
    out.push_back(value);
}

void putWord(Bytes& out, size_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void patchWord(Bytes& out, size_t at, size_t value) {
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void patchLong(Bytes& out, size_t at, size_t value) {
    for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
}

template <typename Range> void putAll(Bytes& out, const Range& range) {
    for (auto c : range) out.push_back(static_cast<uint8_t>(c));
}

// Cells are plain bytes without padding (a Pattern is exactly 5760 of them), so a whole
// Pattern compares as one block.
bool isEmptyPattern(const Song& song, int p) {
    static const Pattern kEmptyPattern{};
    const auto& pattern = song.patterns[static_cast<size_t>(p)];
    return !pattern ||
           std::memcmp(pattern->cells.data(), kEmptyPattern.cells.data(), kPatternBytes) == 0;
}

bool isMessageCharacter(uint8_t c) {
    return c != 0x00 && c != 0x20 && c != 0xFF;
}

// The kind code of a TrackSetup kind; kinds outside the table count as melodic.
uint8_t kindCode(const TrackSetup& track) {
    if (track.fourOp) return mvt::kKindCodeFourOp;
    for (uint8_t code = 0; code < mvt::kKindByCode.size(); ++code)
        if (code != mvt::kKindCodeFourOp && mvt::kKindByCode[code] == track.kind) return code;
    return mvt::kKindCodeMelodic;
}

uint8_t cellFlags(const Cell& c, int track) {
    uint8_t flags = 0;
    if (c.note != kEmpty || c.instrument != kEmpty) flags |= mvt::kCellNoteInstrument;
    if (c.volume < mvt::kFirstUnstoredVolume) flags |= mvt::kCellVolume;
    if (c.effect != 0 || c.param != 0) flags |= mvt::kCellEffect;
    if (flags != 0) flags |= static_cast<uint8_t>(track);
    return flags;
}

void putHeader(Bytes& out, const Song& song, int orders, int instruments, int patterns) {
    putAll(out, mvt::kMagic);
    putAll(out, song.name);
    putAll(out, song.composer);
    putByte(out, mvt::kSecondSignature);
    putByte(out, mvt::kType18Tracks);
    putByte(out, songFlagsByte(song.settings));
    putByte(out, mvt::kBaseSpeed);
    putByte(out, song.settings.initialSpeed);
    out.insert(out.end(), mvt::kReservedBytes, 0);
    putByte(out, static_cast<uint8_t>(orders));
    putByte(out, static_cast<uint8_t>(instruments));
    putByte(out, static_cast<uint8_t>(patterns));
}

void putStereoPositions(Bytes& out, const Song& song) {
    for (size_t k = 0; k < mvt::kStereoBytes; ++k) {
        uint8_t byte = 0;
        for (int slot = 0; slot < mvt::kSlotsPerStereoByte; ++slot) {
            const int track = static_cast<int>(k) * mvt::kSlotsPerStereoByte + slot + 1;
            if (track > kTracks) break; // tracks 19 and 20 are written as 0
            byte |= static_cast<uint8_t>(
                (song.tracks[static_cast<size_t>(track)].stereoPos & mvt::kSlotMask) << (2 * slot));
        }
        putByte(out, byte);
    }
}

} // namespace

int storedOrderLength(const Song& song) {
    for (int i = static_cast<int>(mvt::kOrderEntriesStoredMax) - 1; i >= 0; --i)
        if (song.orderList[static_cast<size_t>(i)] < kPatterns) return i + 1;
    return 0;
}

int storedInstrumentCount(const Song& song) {
    for (int slot = mvt::kStoredInstrumentsMax; slot >= 1; --slot)
        if (!song.instruments[static_cast<size_t>(slot)].isEmpty()) return slot;
    return 0;
}

int storedPatternCount(const Song& song) {
    for (int p = kPatterns - 1; p >= 0; --p)
        if (!isEmptyPattern(song, p)) return p + 1;
    return 0;
}

int storedMessageLines(const Song& song) {
    for (int line = kMessageLines; line >= 1; --line) {
        const auto& text = song.message[static_cast<size_t>(line - 1)];
        if (std::any_of(text.begin(), text.end(), isMessageCharacter)) return line;
    }
    return 0;
}

uint8_t songFlagsByte(const SongSettings& s) {
    return static_cast<uint8_t>((s.stereo ? mvt::kFlagStereo : 0) | (s.opl3 ? mvt::kFlagOpl3 : 0) |
                                (s.rhythm ? mvt::kFlagRhythm : 0) |
                                (s.tremoloDepth ? mvt::kFlagTremolo : 0) |
                                (s.vibratoDepth ? mvt::kFlagVibrato : 0));
}

uint8_t trackSetupByte(const TrackSetup& track) {
    return static_cast<uint8_t>(kindCode(track) | (track.channel << mvt::kChannelShift));
}

namespace {
using Row = std::span<const Cell, kTracks>;

// Most rows of a song are empty: one comparison of the whole row passes over them.
bool isEmptyRow(Row cells) {
    static constexpr std::array<Cell, kTracks> kEmptyRow{};
    return std::memcmp(cells.data(), kEmptyRow.data(), sizeof(kEmptyRow)) == 0;
}
} // namespace

// Written in place into room for the largest packed pattern, then cut to its size: a push_back
// for every byte cost more than the packing.
void packPattern(const Pattern& pattern, std::vector<uint8_t>& out) {
    const size_t start = out.size();
    out.resize(start + mvt::kPackedPatternMax);
    const std::span<uint8_t, mvt::kPackedPatternMax> packed(out.data() + start,
                                                            mvt::kPackedPatternMax);
    size_t n = 0;
    for (int row = 0; row < kRows; ++row) {
        const Row cells(&pattern.at(1, row), kTracks);
        if (!isEmptyRow(cells)) {
            for (int track = 1; track <= kTracks; ++track) {
                const Cell& c = cells[static_cast<size_t>(track - 1)];
                const uint8_t flags = cellFlags(c, track);
                if (flags == 0) continue;
                packed[n++] = flags;
                if (flags & mvt::kCellNoteInstrument) {
                    packed[n++] = c.note;
                    packed[n++] = c.instrument;
                }
                if (flags & mvt::kCellVolume) packed[n++] = c.volume;
                if (flags & mvt::kCellEffect) {
                    packed[n++] = c.effect;
                    packed[n++] = c.param;
                }
            }
        }
        packed[n++] = mvt::kRowEnd;
    }
    out.resize(start + n);
}

std::vector<uint8_t> encodeSong(const Song& song) {
    const int orders = storedOrderLength(song);
    const int instruments = storedInstrumentCount(song);
    const int patterns = storedPatternCount(song);
    const int messageLines = storedMessageLines(song);

    Bytes out;
    out.reserve(mvt::kEmptySongBytes + static_cast<size_t>(orders) +
                static_cast<size_t>(instruments) * (2 + mvt::kInstrumentRecordBytes) +
                (1 + kMessageLines * mvt::kMessageLineBytes) +
                static_cast<size_t>(patterns) * (4 + 2 + mvt::kPackedPatternMax));
    putHeader(out, song, orders, instruments, patterns);
    putStereoPositions(out, song);
    for (int t = 1; t <= kTracks; ++t)
        putByte(out, trackSetupByte(song.tracks[static_cast<size_t>(t)]));
    for (int i = 0; i < orders; ++i) putByte(out, song.orderList[static_cast<size_t>(i)]);

    const size_t messagePointerAt = out.size();
    const size_t instrumentTableAt = messagePointerAt + 2;
    const size_t patternTableAt = instrumentTableAt + 2 * static_cast<size_t>(instruments);
    out.resize(patternTableAt + 4 * static_cast<size_t>(patterns), 0);

    for (int slot = 1; slot <= instruments; ++slot) {
        patchWord(out, instrumentTableAt + 2 * static_cast<size_t>(slot - 1), out.size());
        putAll(out, toDisk(song.instruments[static_cast<size_t>(slot)]));
    }
    if (messageLines > 0) {
        patchWord(out, messagePointerAt, out.size());
        putByte(out, static_cast<uint8_t>(messageLines));
        for (int line = 0; line < messageLines; ++line)
            putAll(out, song.message[static_cast<size_t>(line)]);
    }
    for (int p = 0; p < patterns; ++p) {
        patchLong(out, patternTableAt + 4 * static_cast<size_t>(p), out.size());
        const size_t lengthAt = out.size();
        putWord(out, 0);
        const auto& pattern = song.patterns[static_cast<size_t>(p)];
        if (pattern)
            packPattern(*pattern, out);
        else
            packPattern(Pattern{}, out);
        patchWord(out, lengthAt, out.size() - lengthAt - 2);
    }
    return out;
}

} // namespace marvolt
