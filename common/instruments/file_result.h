// How an instrument or bank file operation went, as a value: each program shows failures its
// own way (the tracker's status line, the bank editor's message box, the converter's output).
#pragma once
#include <cstdint>
#include <string>

#include "common/instruments/instrument.h"
#include "platform/dos/dos_error.h"

namespace marvolt {

// Codes of our own beside the operating system's, in the DOS numbering.
inline constexpr uint16_t kCodeInvalidData = 13;              // the file is not what it should be
inline constexpr uint16_t kCodeEndsEarly = pc::DiskReadError; // the file ends before the record

enum class FileOutcome : uint8_t {
    Done,
    Skipped, // nothing was done, by rule, and nothing needs saying (a blank name, a full bank)
    Failed,
};

struct FileResult {
    FileOutcome outcome = FileOutcome::Done;
    uint16_t code = pc::Ok; // Failed: a DOS error code or one of the codes above
    std::string text;       // Failed or Skipped: what to show with the code

    bool ok() const { return outcome == FileOutcome::Done; }

    static FileResult done() { return {}; }
    static FileResult skipped(std::string text) {
        return {FileOutcome::Skipped, pc::Ok, std::move(text)};
    }
    static FileResult failed(uint16_t code, std::string text) {
        return {FileOutcome::Failed, code, std::move(text)};
    }
};

// One 50-byte record read from a single-instrument file or a bank.
struct InstrumentRead {
    DiskInstrument record{};
    FileResult result;
};

} // namespace marvolt
