// A DOSBox Raw OPL file, version 2.0: the register stream with millisecond delays.
//
//   offset  size  field
//   0       8     "DBRAWOPL"
//   8       2     2 (major version)
//   10      2     0 (minor version)
//   12      4     number of two-byte pairs in the data (writes and delays)
//   16      4     length of the song in milliseconds
//   20      1     hardware: 0 OPL2, 2 OPL3
//   21      1     0 (pairs interleaved)
//   22      1     0 (no compression)
//   23      1     short delay code: the pair (code, n) waits n + 1 ms
//   24      1     long delay code: the pair (code, n) waits (n + 1) * 256 ms
//   25      1     N, the number of codemap entries (at most 128)
//   26      N     codemap: code i stands for register codemap[i]
//   26 + N        pairs (code, value); code bit 7 selects bank 1, bits 0-6 index the codemap
//
// The codemap lists every register an OPL3 has (124 of them), in ascending order, so that the
// header's size is known from the start and the pairs go to the file as they come; the two delay
// codes follow right after the codemap's last index.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/export/output_file.h"
#include "platform/export/register_exporter.h"

namespace pc {

class DroWriter : public RegisterExporter {
  public:
    static constexpr size_t kFixedHeaderBytes = 26;
    static constexpr uint8_t kHardwareOpl2 = 0;
    static constexpr uint8_t kHardwareOpl3 = 2;
    static constexpr uint8_t kBank1Code = 0x80;

    static std::unique_ptr<DroWriter> create(const std::string& path, OplChipType chip,
                                             std::string& error);
    // The header's counts come last: a stream holds the file back until finish.
    static std::unique_ptr<DroWriter> create(std::unique_ptr<OutputFile> file, OplChipType chip);

    void addWrites(std::span<const OplWrite> writes) override;
    bool finish(uint64_t totalSamples, std::string& error) override;

  private:
    DroWriter(std::unique_ptr<OutputFile> file, OplChipType chip);
    void putDelayUntil(uint64_t ms);
    void putPair(uint8_t code, uint8_t value);
    void flushPairs();

    std::unique_ptr<OutputFile> file_;
    OplChipType chip_ = OplChipType::Opl3;
    std::vector<uint8_t> pairs_; // written out in blocks
    uint64_t pairCount_ = 0;
    uint64_t nowMs_ = 0;
};

} // namespace pc
