// The song reader, field by field in file order. Every field is checked to be in the file
// before it is read; counts are clipped to the Song's slots before anything is indexed by them.
#include "tracker/song/song_decoder.h"

#include <algorithm>

#include "tracker/song/checked_bytes.h"
#include "tracker/song/pattern_unpacker.h"
#include "tracker/song/song_format.h"

namespace marvolt {

namespace {

constexpr uint8_t kRight = 2;

std::string number(size_t n) {
    return std::to_string(n);
}

// L, N and P as the file gives them.
struct Counts {
    size_t orders = 0;
    size_t instruments = 0; // as the file says; the pointer table has this many entries
    size_t patterns = 0;
};

class Decoder {
  public:
    Decoder(std::span<const uint8_t> file, Song& song, const SongDecodeOptions& options)
        : in_(file), song_(song), options_(options) {}

    // The file's header has passed checkSongHeader.
    SongDecodeReport run() {
        song_.modified = false;
        readTexts();
        const uint8_t type = in_.byte(mvt::kTypeOffset);
        trackBytes_ = type == mvt::kType20Tracks ? mvt::kTrackBytesType1 : mvt::kTrackBytesType2;
        if (readSettings() && readTrackSetup() && readOrderList() && readPointerTables()) {
            readInstruments();
            readMessage();
            readPatterns();
        }
        return finish();
    }

  private:
    bool require(size_t offset, size_t count, const char* field) {
        if (in_.has(offset, count)) return true;
        report_.outcome = DecodeOutcome::Truncated;
        report_.missingField = field;
        return false;
    }

    void repair(const std::string& what) { report_.repairs.push_back(what); }

    // The Song's part of finishing a load.
    SongDecodeReport finish() {
        settleTracks(song_);
        return report_;
    }

    // The header check made sure both texts are there.
    void readTexts() {
        std::copy_n(in_.sub(mvt::kNameOffset, mvt::kTextLength).begin(), mvt::kTextLength,
                    song_.name.begin());
        std::copy_n(in_.sub(mvt::kComposerOffset, mvt::kTextLength).begin(), mvt::kTextLength,
                    song_.composer.begin());
    }

    bool readSettings() {
        if (!require(mvt::kFlagsOffset, 1, "the song flags")) return false;
        applySongFlags(song_.settings, in_.byte(mvt::kFlagsOffset));
        report_.flagsRead = true;
        if (!require(mvt::kInitialSpeedOffset, 1, "the initial speed")) return false;
        song_.settings.initialSpeed = in_.byte(mvt::kInitialSpeedOffset);
        if (!require(mvt::kCountsOffset, 1, "the order list length")) return false;
        counts_.orders = in_.byte(mvt::kCountsOffset);
        if (!require(mvt::kCountsOffset + 1, 1, "the instrument count")) return false;
        counts_.instruments = in_.byte(mvt::kCountsOffset + 1);
        if (!require(mvt::kCountsOffset + 2, 1, "the pattern count")) return false;
        counts_.patterns = in_.byte(mvt::kCountsOffset + 2);
        return true;
    }

    bool readTrackSetup() {
        if (!require(mvt::kStereoOffset, mvt::kStereoBytes, "the stereo positions")) return false;
        if (!require(mvt::kTrackSetupOffset, trackBytes_, "the track setup")) return false;
        std::array<uint8_t, kTracks> setup{};
        std::array<uint8_t, kTracks> slots{};
        for (size_t t = 0; t < kTracks; ++t) {
            setup[t] = in_.byte(mvt::kTrackSetupOffset + t);
            const uint8_t stereoByte = in_.byte(mvt::kStereoOffset + t / mvt::kSlotsPerStereoByte);
            slots[t] = (stereoByte >> (2 * (t % mvt::kSlotsPerStereoByte))) & mvt::kSlotMask;
        }
        applyTrackSetup(song_, setup, slots, &report_.repairs);
        report_.trackSetupRead = true;
        return true;
    }

    bool readOrderList() {
        const size_t at = mvt::kTrackSetupOffset + trackBytes_;
        if (counts_.orders > 0) song_.lastOrder = static_cast<uint8_t>(counts_.orders - 1);
        if (!require(at, counts_.orders, "the order list")) return false;
        std::copy_n(in_.sub(at, counts_.orders).begin(), counts_.orders, song_.orderList.begin());
        position_ = at + counts_.orders;
        return true;
    }

    bool readPointerTables() {
        if (!require(position_, 2, "the message pointer")) return false;
        messagePointer_ = in_.word(position_);
        instrumentTable_ = position_ + 2;
        if (!require(instrumentTable_, 2 * counts_.instruments, "the instrument pointers"))
            return false;
        patternTable_ = instrumentTable_ + 2 * counts_.instruments;
        return require(patternTable_, 4 * counts_.patterns, "the pattern pointers");
    }

    void readInstruments() {
        size_t slots = counts_.instruments;
        if (slots > kInstrumentSlots) {
            repair(number(slots) + " instruments, " + number(kInstrumentSlots) + " kept");
            slots = kInstrumentSlots;
        }
        for (size_t slot = 1; slot <= slots; ++slot) {
            const size_t at = in_.word(instrumentTable_ + 2 * (slot - 1));
            if (!in_.has(at, mvt::kInstrumentRecordBytes)) {
                repair("instrument " + number(slot) + " lies outside the file");
                continue;
            }
            DiskInstrument disk{};
            std::copy_n(in_.sub(at, disk.size()).begin(), disk.size(), disk.begin());
            song_.instrument(static_cast<int>(slot)) = fromDisk(disk);
        }
    }

    void readMessage() {
        if (messagePointer_ == 0) return;
        report_.hasMessagePointer = true;
        if (!in_.has(messagePointer_, 1)) {
            repair("the message lies outside the file");
            return;
        }
        size_t lines = in_.byte(messagePointer_);
        if (lines > kMessageLines) {
            repair(number(lines) + " message lines, " + number(kMessageLines) + " kept");
            lines = kMessageLines;
        }
        const size_t first = messagePointer_ + 1;
        const size_t present = (in_.size() - first) / mvt::kMessageLineBytes;
        if (present < lines) {
            repair("the message is cut short");
            lines = present;
        }
        for (size_t line = 0; line < lines; ++line)
            std::copy_n(
                in_.sub(first + line * mvt::kMessageLineBytes, mvt::kMessageLineBytes).begin(),
                mvt::kMessageLineBytes, song_.message[line].begin());
    }

    void readPatterns() {
        size_t patterns = counts_.patterns;
        if (patterns > kPatterns) {
            repair(number(patterns) + " patterns, " + number(kPatterns) + " kept");
            patterns = kPatterns;
        }
        for (size_t p = 0; p < patterns; ++p)
            if (!readPattern(p)) return;
    }

    // False when the load stops here (no memory for the buffer).
    bool readPattern(size_t p) {
        const std::string name = "pattern " + number(p);
        const size_t at = in_.dword(patternTable_ + 4 * p);
        if (!in_.has(at, 2)) {
            repair(name + " lies outside the file");
            return true;
        }
        const size_t length = in_.word(at);
        if (length == 0) return true; // nothing stored: the pattern stays empty
        if (length > mvt::kPackedPatternMax) {
            repair(name + " is too long (" + number(length) + " bytes)");
            return true;
        }
        if (options_.patternBufferFits && !options_.patternBufferFits(length)) {
            report_.outcome = DecodeOutcome::OutOfMemory;
            report_.failedPattern = static_cast<int>(p);
            return false;
        }
        const std::span<const uint8_t> packed = in_.upTo(at + 2, length);
        Pattern* pattern = song_.patterns[p].get();
        if (pattern == nullptr) return true;
        std::string problem = unpackPattern(packed, *pattern);
        if (problem.empty() && packed.size() < length) problem = "runs past the end of the file";
        if (!problem.empty()) repair(name + " " + problem);
        return true;
    }

    CheckedBytes in_;
    Song& song_;
    const SongDecodeOptions& options_;
    SongDecodeReport report_;
    size_t trackBytes_ = mvt::kTrackBytesType2;
    Counts counts_;
    size_t position_ = 0;
    size_t messagePointer_ = 0;
    size_t instrumentTable_ = 0;
    size_t patternTable_ = 0;
};

// A channel the voice table knows: 1..18 or 21.
bool isKnownChannel(uint8_t channel) {
    return voiceForChannel(channel) != 0;
}

} // namespace

bool hasSongMagic(std::span<const uint8_t> file) {
    return file.size() >= mvt::kMagic.size() &&
           std::equal(mvt::kMagic.begin(), mvt::kMagic.end(), file.begin());
}

SongDecodeReport checkSongHeader(std::span<const uint8_t> file) {
    const CheckedBytes in(file);
    SongDecodeReport report;
    auto refuse = [&report](DecodeOutcome outcome, const char* missingField = "") {
        report.outcome = outcome;
        report.missingField = missingField;
        return report;
    };
    if (!hasSongMagic(file)) return refuse(DecodeOutcome::NotSongFile);
    if (!in.has(mvt::kNameOffset, mvt::kTextLength))
        return refuse(DecodeOutcome::HeaderCutShort, "the song name");
    if (!in.has(mvt::kComposerOffset, mvt::kTextLength))
        return refuse(DecodeOutcome::HeaderCutShort, "the composer");
    if (!in.has(mvt::kSecondSignatureOffset, 1))
        return refuse(DecodeOutcome::HeaderCutShort, "the second signature");
    if (in.byte(mvt::kSecondSignatureOffset) != mvt::kSecondSignature)
        return refuse(DecodeOutcome::NoSecondSignature);
    if (!in.has(mvt::kTypeOffset, 1))
        return refuse(DecodeOutcome::HeaderCutShort, "the format type");
    const uint8_t type = in.byte(mvt::kTypeOffset);
    if (type != mvt::kType20Tracks && type != mvt::kType18Tracks)
        return refuse(DecodeOutcome::UnsupportedType);
    return report;
}

SongDecodeReport decodeSong(std::span<const uint8_t> file, Song& song,
                            const SongDecodeOptions& options) {
    // A file that is no song leaves the work in memory as it was.
    if (SongDecodeReport header = checkSongHeader(file); header.outcome != DecodeOutcome::Loaded)
        return header;
    return Decoder(file, song, options).run();
}

void settleTracks(Song& song) {
    for (int t = 1; t <= kTracks; ++t) {
        TrackSetup& track = song.track(t);
        track.enabled = true;
        track.fourOp = song.settings.voiceFourOp[std::min<size_t>(track.voice, kVoices)];
    }
}

void applySongFlags(SongSettings& s, uint8_t flags) {
    s.stereo = flags & mvt::kFlagStereo;
    s.opl3 = flags & mvt::kFlagOpl3;
    s.tremoloDepth = flags & mvt::kFlagTremolo;
    s.vibratoDepth = flags & mvt::kFlagVibrato;
    s.depthRegister = s.depthImage();
    s.rhythm = false; // stored, but never switched on by a load
}

void applyTrackSetup(Song& song, const std::array<uint8_t, kTracks>& setupBytes,
                     const std::array<uint8_t, kTracks>& stereoSlots,
                     std::vector<std::string>* repairs) {
    auto repair = [repairs](const std::string& what) {
        if (repairs) repairs->push_back(what);
    };
    SongSettings& s = song.settings;
    s.fourOpMask = 0;
    for (int t = 1; t <= kTracks; ++t) {
        const uint8_t byte = setupBytes[static_cast<size_t>(t - 1)];
        TrackSetup& track = song.track(t);
        uint8_t channel = static_cast<uint8_t>(byte >> mvt::kChannelShift);
        // Channels 0, 19, 20 and 22..31 name no voice; such a Track is not played.
        if (!isKnownChannel(channel)) {
            repair("track " + number(static_cast<size_t>(t)) + " names channel " + number(channel));
            channel = kNoChannel;
        }
        track.channel = channel;
        track.voice = voiceForChannel(channel);
        const uint8_t code = byte & mvt::kKindCodeMask;
        track.kind = mvt::kKindByCode[code];
        s.voiceFourOp[track.voice] = code == mvt::kKindCodeFourOp;

        uint8_t slot = stereoSlots[static_cast<size_t>(t - 1)];
        // Slot value 3 is no position; the replay would take it as right.
        if (slot > kRight) {
            repair("track " + number(static_cast<size_t>(t)) + " has stereo position 3");
            slot = kRight;
        }
        track.stereoPos = slot;
    }
    // The mask is built from the flags as they end up: a later Track on the same voice that is
    // not four-operator clears the flag, and then the pair must not stay joined on the chip.
    for (int v = 1; v <= kVoices; ++v)
        if (s.voiceFourOp[static_cast<size_t>(v)]) s.fourOpMask |= voiceInfo(v).pairBit;
}

} // namespace marvolt
