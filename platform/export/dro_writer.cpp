// DroWriter: the header with the full codemap first, the pairs streamed behind it, and the pair
// count and length patched in by finish.
#include "platform/export/dro_writer.h"

#include <algorithm>
#include <array>

#include "platform/export/little_endian.h"
#include "platform/export/player_registers.h"
#include "platform/export/sample_time.h"

namespace pc {

namespace {
// Turns timed register writes into a stream of two-byte pairs, each either a register code with
// its value or a delay. Pairs gather in a buffer that goes to the file in large pieces, while
// nowMs_ holds the time the written delays add up to. Writes should arrive in time order, and
// finish comes last, since it adds the closing delay and fills in the totals that were unknown
// when the header was written.
constexpr uint32_t kMsPerSecond = 1000;
constexpr uint64_t kLongDelayUnitMs = 256;
// The byte stores units minus one, so 256 units (65,536 ms) is the most one long delay can hold.
constexpr uint64_t kLongDelayMaxUnits = 256;
constexpr uint32_t kMaxField = 0xFFFFFFFF;
// The 8-byte tag and two 16-bit fields come before it; a change to the start of the header must
// move this offset too.
constexpr size_t kPairCountField = 12; // the length in ms follows it
constexpr size_t kFlushBytes = 1 << 16;

// Register number -> code, for every register either bank has.
struct Codemap {
    std::vector<uint8_t> registers;
    std::array<uint8_t, 256> codeOf{};

    Codemap() {
        for (int r = 0; r < 256; ++r) {
            const auto reg = static_cast<uint8_t>(r);
            if (!isChipRegister(0, reg) && !isChipRegister(1, reg)) continue;
            // The code is the register's index in the list written to the header. Registers left
            // out keep 0, which is also the first listed register's code, so only listed ones may
            // be looked up.
            codeOf[reg] = static_cast<uint8_t>(registers.size());
            registers.push_back(reg);
        }
    }
    // The two delay codes follow directly after the register codes, so they cannot clash with
    // them.
    uint8_t shortDelayCode() const { return static_cast<uint8_t>(registers.size()); }
    uint8_t longDelayCode() const { return static_cast<uint8_t>(registers.size() + 1); }
};

const Codemap& codemap() {
    static const Codemap map;
    return map;
}

std::vector<uint8_t> header(OplChipType chip, uint32_t pairs, uint32_t lengthMs) {
    const Codemap& map = codemap();
    std::vector<uint8_t> h;
    putTag(h, "DBRAWOPL");
    putU16(h, 2);
    putU16(h, 0);
    putU32(h, pairs);
    putU32(h, lengthMs);
    putU8(h, chip == OplChipType::Opl2 ? DroWriter::kHardwareOpl2 : DroWriter::kHardwareOpl3);
    putU8(h, 0); // pairs interleaved
    putU8(h, 0); // no compression
    putU8(h, map.shortDelayCode());
    putU8(h, map.longDelayCode());
    putU8(h, static_cast<uint8_t>(map.registers.size()));
    for (uint8_t reg : map.registers) putU8(h, reg);
    return h;
}
} // namespace

DroWriter::DroWriter(std::unique_ptr<OutputFile> file, OplChipType chip)
    : file_(std::move(file)), chip_(chip) {
    // The totals are written back into the header at the end, so output that cannot seek has to be
    // held until then.
    if (!file_->seekable()) file_->holdUntilCommit();
    file_->write(header(chip_, 0, 0)); // the counts are filled in by finish
}

std::unique_ptr<DroWriter> DroWriter::create(const std::string& path, OplChipType chip,
                                             std::string& error) {
    auto file = OutputFile::create(path, error);
    if (!file) return nullptr;
    return create(std::move(file), chip);
}

std::unique_ptr<DroWriter> DroWriter::create(std::unique_ptr<OutputFile> file, OplChipType chip) {
    return std::unique_ptr<DroWriter>(new DroWriter(std::move(file), chip));
}

void DroWriter::putPair(uint8_t code, uint8_t value) {
    pairs_.push_back(code);
    pairs_.push_back(value);
    ++pairCount_;
    // Tested only after both bytes are in, so a flush never splits a pair.
    if (pairs_.size() >= kFlushBytes) flushPairs();
}

void DroWriter::flushPairs() {
    file_->write(pairs_);
    pairs_.clear();
}

void DroWriter::putDelayUntil(uint64_t ms) {
    // A time at or before nowMs_ gives no delay, and the clock below never runs backwards.
    uint64_t delay = ms > nowMs_ ? ms - nowMs_ : 0;
    nowMs_ = std::max(nowMs_, ms);
    while (delay >= kLongDelayUnitMs) {
        // A delay of 1000 ms gives 3 units, stored as 2, and leaves 232 ms for a short delay,
        // stored as 231. A multiple of 256 ms needs no short delay.
        const uint64_t units = std::min(delay / kLongDelayUnitMs, kLongDelayMaxUnits);
        putPair(codemap().longDelayCode(), static_cast<uint8_t>(units - 1));
        delay -= units * kLongDelayUnitMs;
    }
    if (delay > 0) putPair(codemap().shortDelayCode(), static_cast<uint8_t>(delay - 1));
}

void DroWriter::addWrites(std::span<const OplWrite> writes) {
    for (const OplWrite& w : writes) {
        const auto out = forOtherPlayers(w);
        // A dropped write leaves nowMs_ alone, so the next kept one covers the whole gap.
        if (!out) continue;
        // The absolute position is converted, not the step since the last write, so rounding
        // errors do not add up.
        putDelayUntil(rescaleSamples(out->sample, OplCard::kSampleRate, kMsPerSecond));
        const uint8_t bankBit = out->bank ? kBank1Code : 0;
        // The low bits carry the register's code and the added bit selects the second bank.
        putPair(static_cast<uint8_t>(codemap().codeOf[out->reg] | bankBit), out->value);
    }
}

bool DroWriter::finish(uint64_t totalSamples, std::string& error) {
    // Keeps the silence after the last write, so the recorded length reaches the end of the song.
    putDelayUntil(rescaleSamples(totalSamples, OplCard::kSampleRate, kMsPerSecond));
    flushPairs();
    std::vector<uint8_t> counts;
    // Totals too large for 32 bits are held at the maximum instead of wrapping to a small number.
    putU32(counts, static_cast<uint32_t>(std::min<uint64_t>(pairCount_, kMaxField)));
    putU32(counts, static_cast<uint32_t>(std::min<uint64_t>(nowMs_, kMaxField)));
    file_->writeAt(kPairCountField, counts);
    return file_->commit(error);
}

} // namespace pc
