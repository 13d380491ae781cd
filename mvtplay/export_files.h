// Opening the exporters an output format needs, before any rendering starts, so that an
// unwritable path is reported at once.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mvtplay/output_format.h"
#include "platform/export/frame_exporter.h"
#include "platform/export/register_exporter.h"
#include "platform/opl/opl_card.h"

namespace marvolt::mvtplay {

struct ExportRequest {
    OutputFormat format = OutputFormat::Wav;
    std::string path;                         // "-": standard output
    uint32_t rate = pc::OplCard::kSampleRate; // WAV and FLAC; other rates are resampled
    pc::OplChipType chip = pc::OplChipType::Opl3;
    std::string title;
    std::string composer;
    std::function<void()> beforeWaiting; // a FIFO has no reader yet: the open waits for one
};

struct ExportFiles {
    std::unique_ptr<pc::FrameExporter> sound;
    std::unique_ptr<pc::RegisterExporter> registers;
    bool streamsAsItGoes = false; // the output gets the bytes as they come: a stopped render
                                  // leaves it cut short (a file is left as it was)
};

// nullopt with `error` ("PATH: reason") when the file cannot be created.
std::optional<ExportFiles> openExportFiles(const ExportRequest& request, std::string& error);

} // namespace marvolt::mvtplay
