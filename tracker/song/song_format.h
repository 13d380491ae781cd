// The .MVT song file layout: offsets, sizes, the flag bits and the track kind codes, shared by
// the writer, the reader, the text form and the inspector.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace marvolt::mvt {

// Fixed header.
inline constexpr std::array<uint8_t, 4> kMagic = {'M', 'V', 'T', '!'};
inline constexpr size_t kNameOffset = 4;
inline constexpr size_t kComposerOffset = 32;
inline constexpr size_t kTextLength = 28;
inline constexpr size_t kSecondSignatureOffset = 60;
inline constexpr uint8_t kSecondSignature = 0xF4;
inline constexpr size_t kTypeOffset = 61;
inline constexpr size_t kFlagsOffset = 62;
inline constexpr size_t kBaseSpeedOffset = 63;
inline constexpr size_t kInitialSpeedOffset = 64;
inline constexpr size_t kReservedBytes = 9; // offsets 65..73
inline constexpr size_t kCountsOffset = 74; // L, N, P
inline constexpr size_t kStereoOffset = 77;
inline constexpr size_t kStereoBytes = 5;
inline constexpr size_t kTrackSetupOffset = 82;

inline constexpr uint8_t kBaseSpeed = 50; // the replay's tick rate in Hz
inline constexpr uint8_t kType20Tracks = 1;
inline constexpr uint8_t kType18Tracks = 2; // what we write
inline constexpr size_t kTrackBytesType1 = 20;
inline constexpr size_t kTrackBytesType2 = 18;

// The smallest file: header, 18 track bytes and the message pointer.
inline constexpr size_t kEmptySongBytes = kTrackSetupOffset + kTrackBytesType2 + 2;

// Song flags byte.
inline constexpr uint8_t kFlagStereo = 0x01;
inline constexpr uint8_t kFlagOpl3 = 0x02;
inline constexpr uint8_t kFlagRhythm = 0x04;
inline constexpr uint8_t kFlagTremolo = 0x08;
inline constexpr uint8_t kFlagVibrato = 0x10;

// Track setup byte: kind code in bits 0-2, channel in bits 3-7.
inline constexpr uint8_t kKindCodeMask = 0x07;
inline constexpr int kChannelShift = 3;
inline constexpr uint8_t kKindCodeMelodic = 0;
inline constexpr uint8_t kKindCodeFourOp = 6;
inline constexpr uint8_t kKindCodeOff = 7;
// TrackSetup `kind` by kind code 0..7 (code 6 is melodic with four operators).
inline constexpr std::array<uint8_t, 8> kKindByCode = {1, 32, 16, 8, 4, 2, 1, 0};

// Stereo slots: 2 bits per track, 4 tracks a byte.
inline constexpr int kSlotsPerStereoByte = 4;
inline constexpr uint8_t kSlotMask = 0x03;

// Pointer tables and blocks.
inline constexpr size_t kInstrumentRecordBytes = 50;
inline constexpr size_t kMessageLineBytes = 20;
inline constexpr uint8_t kStoredInstrumentsMax = 99;  // slot 100 is never written
inline constexpr size_t kOrderEntriesStoredMax = 255; // entry 255 is never written

// Packed pattern cell flag byte.
inline constexpr uint8_t kCellTrackMask = 0x1F;
inline constexpr uint8_t kCellNoteInstrument = 0x20;
inline constexpr uint8_t kCellVolume = 0x40;
inline constexpr uint8_t kCellEffect = 0x80;
inline constexpr uint8_t kRowEnd = 0x00;
inline constexpr uint8_t kFirstUnstoredEffect = 22; // effects 22.. are dropped on reading
inline constexpr uint8_t kFirstUnstoredVolume = 64; // volumes 64.. are not written

// 64 rows of 18 cells of at most 6 bytes, and one end byte per row.
inline constexpr size_t kPackedPatternMax = 64 * (18 * 6 + 1); // 6976

} // namespace marvolt::mvt
