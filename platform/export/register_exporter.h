// A file that takes the chip's register stream: the card's write log with sample timestamps.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/opl/opl_card.h"

namespace pc {

class RegisterExporter {
  public:
    virtual ~RegisterExporter() = default;

    // Appends writes in the order the chip took them; `sample` counts OplCard::kSampleRate
    // frames from the start and never goes backwards. Write errors are reported by finish.
    virtual void addWrites(std::span<const OplWrite> writes) = 0;
    // Completes the file with the whole length in samples (the sound after the last write
    // counts). False, with `error` set, when the file could not be written. An exporter that was
    // not finished successfully leaves an old file as it was when it is destroyed.
    virtual bool finish(uint64_t totalSamples, std::string& error) = 0;
};

} // namespace pc
