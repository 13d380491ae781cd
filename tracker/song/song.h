// The one song in memory: patterns of cells, order list, instruments, track setup, settings.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "common/instruments/instrument.h"
#include "platform/opl/opl_registers.h"
#include "tracker/song/stereo_table.h"

namespace marvolt {

inline constexpr int kTracks = 18;
inline constexpr int kRows = 64;
inline constexpr int kPatterns = 64;
inline constexpr int kCellsPerPattern = kTracks * kRows; // 1152
inline constexpr int kInstrumentSlots = 100;
inline constexpr int kOrderEntries = 256;
inline constexpr int kVoices = 21;
inline constexpr int kMessageLines = 24;
inline constexpr int kMessageWidth = 20;
inline constexpr uint8_t kEmpty = 0xFF;   // empty note, instrument, volume or order entry
inline constexpr uint8_t kNoteCut = 0xFE; // the key is released
inline constexpr uint8_t kNoChannel = 21;
inline constexpr size_t kPatternBytes = 5760;

struct Cell {
    uint8_t note = kEmpty;
    uint8_t instrument = kEmpty;
    uint8_t volume = kEmpty;
    uint8_t effect = 0;
    uint8_t param = 0;

    bool operator==(const Cell&) const = default;
    bool isEmpty() const { return *this == Cell{}; }
};
static_assert(sizeof(Cell) == 5);

// 64 rows of 18 cells, addressed by cell index track + 18 * row (1..1152).
struct Pattern {
    std::array<Cell, kCellsPerPattern> cells{};
    Cell& cell(int cellIndex) { return cells[static_cast<size_t>(cellIndex - 1)]; }
    const Cell& cell(int cellIndex) const { return cells[static_cast<size_t>(cellIndex - 1)]; }
    Cell& at(int track, int row) { return cell(track + kTracks * row); }
    const Cell& at(int track, int row) const { return cell(track + kTracks * row); }
};
static_assert(sizeof(Pattern) == kPatternBytes);

inline constexpr int cellIndexOf(int track, int row) {
    return track + kTracks * row;
}

enum TrackKind : uint8_t {
    kKindOff = 0,
    kKindMelodic = 1,
    kKindHiHat = 2,
    kKindCymbal = 4,
    kKindTomTom = 8,
    kKindSnare = 16,
    kKindBassDrum = 32,
};

struct TrackSetup {
    uint8_t voice = 1;     // 1..21
    uint8_t stereoPos = 0; // 0..2, an entry of positionBits
    uint8_t channel = 1;   // 1..18, 21 = none; derived from voice
    uint8_t kind = kKindMelodic;
    bool fourOp = false; // copy of the voice's voiceFourOp
    bool enabled = true;
};

struct SongSettings {
    uint8_t initialSpeed = 6;
    bool stereo = false;
    bool opl3 = false;
    bool rhythm = false;
    bool tremoloDepth = false;
    bool vibratoDepth = false;
    uint8_t depthRegister = 0;                   // image of BDh
    uint8_t fourOpMask = 0;                      // image of 104h
    std::array<bool, kVoices + 1> voiceFourOp{}; // voices 1..21
    std::array<uint8_t, 3> positionBits = stereoTable(true, false);

    // The BDh image the two depth switches give (rhythm mode and its keys off).
    uint8_t depthImage() const {
        return opl::kVibratoDepth.set(opl::kTremoloDepth.set(0, tremoloDepth), vibratoDepth);
    }
};

struct Song {
    std::array<std::unique_ptr<Pattern>, kPatterns> patterns{}; // allocated by allocatePatterns
    std::array<uint8_t, kOrderEntries> orderList = filledOrderList();
    uint8_t lastOrder = 0;
    std::array<Instrument, kInstrumentSlots + 1> instruments{};   // slots 1..100; 0 unused
    std::array<TrackSetup, kTracks + 1> tracks = defaultTracks(); // tracks 1..18; 0 unused
    SongSettings settings{};
    FixedText<28> name = blankText<28>();
    FixedText<28> composer = blankText<28>();
    std::array<std::array<uint8_t, kMessageWidth>, kMessageLines> message{}; // 00h at start-up
    bool modified = false;

    Instrument& instrument(int slot) { return instruments[static_cast<size_t>(slot)]; }
    TrackSetup& track(int t) { return tracks[static_cast<size_t>(t)]; }
    Pattern& pattern(int p) { return *patterns[static_cast<size_t>(p)]; }

    static std::array<uint8_t, kOrderEntries> filledOrderList() {
        std::array<uint8_t, kOrderEntries> list{};
        list.fill(kEmpty);
        return list;
    }
    static std::array<TrackSetup, kTracks + 1> defaultTracks();
};

// The voice table: channel, four-operator pair bit (0 = none) and half of each voice 1..21.
struct VoiceInfo {
    uint8_t channel;
    uint8_t pairBit; // the pair's bit in register 104h
    bool firstHalf;  // first half of a four-operator pair
};
const VoiceInfo& voiceInfo(int voice);
// The voice a channel gives when a song file names channels.
uint8_t voiceForChannel(uint8_t channel);
// The partner voice of a four-operator half, 0 for voices without a pair.
uint8_t partnerVoice(int voice);

inline constexpr std::array<uint8_t, kTracks> kDefaultVoices = {4,  1,  5,  2,  6,  3,  7,  8,  10,
                                                                15, 12, 16, 13, 17, 14, 18, 19, 20};

} // namespace marvolt
