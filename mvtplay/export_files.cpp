// openExportFiles: one writer per format; a rate other than the chip's puts the resampler in front.
#include "mvtplay/export_files.h"

#include "mvtplay/options.h"
#include "platform/export/dro_writer.h"
#include "platform/export/flac_writer.h"
#include "platform/export/resampler.h"
#include "platform/export/vgm_writer.h"
#include "platform/export/wav_writer.h"

namespace marvolt::mvtplay {

namespace {
std::string creatorText() {
    return std::string("Marvolt ") + kProgramName;
}

std::unique_ptr<pc::FrameExporter> openSoundFile(const ExportRequest& r, std::string& error) {
    std::unique_ptr<pc::FrameExporter> file;
    if (r.format == OutputFormat::Wav)
        file = pc::WavWriter::create(r.path, r.rate, error);
    else
        file = pc::FlacWriter::create(r.path, r.rate, {r.title, r.composer, creatorText()}, error);
    if (!file || r.rate == pc::OplCard::kSampleRate) return file;
    return pc::ResamplingExporter::create(std::move(file), pc::OplCard::kSampleRate, r.rate, error);
}
} // namespace

std::optional<ExportFiles> openExportFiles(const ExportRequest& r, std::string& error) {
    ExportFiles files;
    switch (r.format) {
    case OutputFormat::Wav:
    case OutputFormat::Flac: files.sound = openSoundFile(r, error); break;
    case OutputFormat::Dro: files.registers = pc::DroWriter::create(r.path, r.chip, error); break;
    case OutputFormat::Vgm:
        files.registers =
            pc::VgmWriter::create(r.path, r.chip, {r.title, r.composer, creatorText()}, error);
        break;
    }
    if (!files.sound && !files.registers) return std::nullopt;
    return files;
}

} // namespace marvolt::mvtplay
