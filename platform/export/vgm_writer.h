// A VGM 1.51 file for the YMF262 (OPL3), or the YM3812 for an OPL2-only card, with a GD3 tag.
//
//   offset  size  field (all others zero)
//   00h     4     "Vgm "
//   04h     4     file size - 4
//   08h     4     0151h (version 1.51)
//   14h     4     GD3 tag position - 14h
//   18h     4     length in samples at 44100 Hz
//   1Ch     4     0 (no loop)
//   34h     4     4Ch (the data starts at 80h)
//   50h     4     YM3812 clock 3579545 (OPL2) - or -
//   5Ch     4     YMF262 clock 14318180 (OPL3)
//   80h           commands:  5Ah rr vv  YM3812 register rr := vv
//                            5Eh rr vv  YMF262 bank 0,  5Fh rr vv  bank 1
//                            61h nnnn   wait n samples;  62h 735;  63h 882;  7xh x + 1
//                            66h        end of data
//   then          "Gd3 ", version 100h, size, and eleven zero-terminated UTF-16LE texts:
//                 title, title (Japanese), game, game (Japanese), system, system (Japanese),
//                 author, author (Japanese), date, who made the file, notes
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/export/output_file.h"
#include "platform/export/register_exporter.h"

namespace pc {

struct VgmTags {
    std::string title;
    std::string author;
    std::string creator;
};

class VgmWriter : public RegisterExporter {
  public:
    static constexpr uint32_t kVgmRate = 44100;
    static constexpr uint32_t kVersion = 0x151;
    static constexpr size_t kHeaderBytes = 0x80;
    static constexpr uint32_t kYmf262Clock = 14318180;
    static constexpr uint32_t kYm3812Clock = 3579545;
    static constexpr uint8_t kYm3812Write = 0x5A;
    static constexpr uint8_t kYmf262Bank0Write = 0x5E;
    static constexpr uint8_t kYmf262Bank1Write = 0x5F;
    static constexpr uint8_t kWaitSamples = 0x61;
    static constexpr uint8_t kWait60th = 0x62;
    static constexpr uint8_t kWait50th = 0x63;
    static constexpr uint8_t kWaitShort = 0x70; // 70h..7Fh: 1..16 samples
    static constexpr uint8_t kEndOfData = 0x66;

    static std::unique_ptr<VgmWriter> create(const std::string& path, OplChipType chip,
                                             const VgmTags& tags, std::string& error);
    // The header is completed last: a stream holds the file back until finish.
    static std::unique_ptr<VgmWriter> create(std::unique_ptr<OutputFile> file, OplChipType chip,
                                             const VgmTags& tags);

    void addWrites(std::span<const OplWrite> writes) override;
    bool finish(uint64_t totalSamples, std::string& error) override;

  private:
    VgmWriter(std::unique_ptr<OutputFile> file, OplChipType chip, VgmTags tags);
    void waitUntil(uint64_t vgmSample);
    void flushCommands();

    std::unique_ptr<OutputFile> file_;
    OplChipType chip_ = OplChipType::Opl3;
    VgmTags tags_;
    std::vector<uint8_t> commands_; // written out in blocks
    uint64_t bytesWritten_ = 0;     // header and commands so far
    uint64_t now_ = 0;              // in 44100 Hz samples
};

} // namespace pc
