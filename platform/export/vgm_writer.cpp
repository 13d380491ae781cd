// VgmWriter: an empty header first, the commands streamed behind it with waits from absolute
// positions (no drift), then the GD3 tag, and the header completed by finish.
#include "platform/export/vgm_writer.h"

#include <algorithm>

#include "platform/export/little_endian.h"
#include "platform/export/player_registers.h"
#include "platform/export/sample_time.h"

namespace pc {

namespace {
constexpr size_t kEofField = 0x04, kVersionField = 0x08, kGd3Field = 0x14, kSamplesField = 0x18;
constexpr size_t kDataOffsetField = 0x34, kYm3812Field = 0x50, kYmf262Field = 0x5C;
constexpr uint32_t kGd3Version = 0x100;
constexpr uint64_t kLongestWait = 0xFFFF;
constexpr uint64_t kShortestWaits = 16;
constexpr uint64_t k60thSamples = 735, k50thSamples = 882;
constexpr uint32_t kMaxField = 0xFFFFFFFF;
constexpr size_t kFlushBytes = 1 << 16;

// Printable ASCII as it is; other bytes of the tracker's code page become '?'.
void putUtf16(std::vector<uint8_t>& out, const std::string& text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        putU16(out, u >= 0x20 && u < 0x7F ? u : '?');
    }
    putU16(out, 0);
}

std::vector<uint8_t> gd3Tag(const VgmTags& tags) {
    const std::string none;
    const std::string texts[] = {tags.title, none,        none, none, "IBM PC (OPL FM)",
                                 none,       tags.author, none, none, tags.creator,
                                 none};
    std::vector<uint8_t> body;
    for (const std::string& t : texts) putUtf16(body, t);
    std::vector<uint8_t> tag;
    putTag(tag, "Gd3 ");
    putU32(tag, kGd3Version);
    putU32(tag, static_cast<uint32_t>(body.size()));
    tag.insert(tag.end(), body.begin(), body.end());
    return tag;
}
} // namespace

VgmWriter::VgmWriter(std::unique_ptr<OutputFile> file, OplChipType chip, VgmTags tags)
    : file_(std::move(file)), chip_(chip), tags_(std::move(tags)) {
    if (!file_->seekable()) file_->holdUntilCommit();
    file_->write(std::vector<uint8_t>(kHeaderBytes, 0)); // completed by finish
    bytesWritten_ = kHeaderBytes;
}

std::unique_ptr<VgmWriter> VgmWriter::create(const std::string& path, OplChipType chip,
                                             const VgmTags& tags, std::string& error) {
    auto file = OutputFile::create(path, error);
    if (!file) return nullptr;
    return create(std::move(file), chip, tags);
}

std::unique_ptr<VgmWriter> VgmWriter::create(std::unique_ptr<OutputFile> file, OplChipType chip,
                                             const VgmTags& tags) {
    return std::unique_ptr<VgmWriter>(new VgmWriter(std::move(file), chip, tags));
}

void VgmWriter::flushCommands() {
    file_->write(commands_);
    bytesWritten_ += commands_.size();
    commands_.clear();
}

void VgmWriter::waitUntil(uint64_t vgmSample) {
    uint64_t n = vgmSample > now_ ? vgmSample - now_ : 0;
    now_ = std::max(now_, vgmSample);
    while (n > 0) {
        if (n <= kShortestWaits) {
            putU8(commands_, static_cast<uint8_t>(kWaitShort + n - 1));
            return;
        }
        if (n == k60thSamples || n == k50thSamples) {
            putU8(commands_, n == k60thSamples ? kWait60th : kWait50th);
            return;
        }
        const uint64_t step = std::min(n, kLongestWait);
        putU8(commands_, kWaitSamples);
        putU16(commands_, static_cast<uint16_t>(step));
        n -= step;
    }
}

void VgmWriter::addWrites(std::span<const OplWrite> writes) {
    for (const OplWrite& w : writes) {
        const auto out = forOtherPlayers(w);
        if (!out) continue;
        if (chip_ == OplChipType::Opl2 && out->bank != 0) continue; // a YM3812 has one bank
        waitUntil(rescaleSamples(out->sample, OplCard::kSampleRate, kVgmRate));
        const uint8_t command = chip_ == OplChipType::Opl2 ? kYm3812Write
                                : out->bank == 0           ? kYmf262Bank0Write
                                                           : kYmf262Bank1Write;
        putU8(commands_, command);
        putU8(commands_, out->reg);
        putU8(commands_, out->value);
        if (commands_.size() >= kFlushBytes) flushCommands();
    }
}

bool VgmWriter::finish(uint64_t totalSamples, std::string& error) {
    waitUntil(rescaleSamples(totalSamples, OplCard::kSampleRate, kVgmRate));
    putU8(commands_, kEndOfData);
    flushCommands();
    const uint64_t gd3At = bytesWritten_;
    const std::vector<uint8_t> gd3 = gd3Tag(tags_);
    file_->write(gd3);
    const uint64_t fileSize = gd3At + gd3.size();

    std::vector<uint8_t> header(kHeaderBytes, 0);
    header[0] = 'V', header[1] = 'g', header[2] = 'm', header[3] = ' ';
    patchU32(header, kEofField,
             static_cast<uint32_t>(std::min<uint64_t>(fileSize - kEofField, kMaxField)));
    patchU32(header, kVersionField, kVersion);
    patchU32(header, kGd3Field,
             static_cast<uint32_t>(std::min<uint64_t>(gd3At - kGd3Field, kMaxField)));
    patchU32(header, kSamplesField, static_cast<uint32_t>(std::min<uint64_t>(now_, kMaxField)));
    patchU32(header, kDataOffsetField, static_cast<uint32_t>(kHeaderBytes - kDataOffsetField));
    const bool opl2 = chip_ == OplChipType::Opl2;
    patchU32(header, opl2 ? kYm3812Field : kYmf262Field, opl2 ? kYm3812Clock : kYmf262Clock);
    file_->writeAt(0, header);
    return file_->commit(error);
}

} // namespace pc
