// openExportFiles: the output first, then one writer per format on it; a rate other than the
// chip's puts the resampler in front.
#include "mvtplay/export_files.h"

#include "mvtplay/options.h"
#include "platform/export/dro_writer.h"
#include "platform/export/flac_writer.h"
#include "platform/export/output_file.h"
#include "platform/export/resampler.h"
#include "platform/export/vgm_writer.h"
#include "platform/export/wav_writer.h"

namespace marvolt::mvtplay {

namespace {
std::string creatorText() {
    return std::string("Marvolt ") + kProgramName;
}

std::unique_ptr<pc::FrameExporter> openSoundFile(std::unique_ptr<pc::OutputFile> out,
                                                 const ExportRequest& r, std::string& error) {
    std::unique_ptr<pc::FrameExporter> file;
    if (r.format == OutputFormat::Wav)
        file = pc::WavWriter::create(std::move(out), r.rate);
    else
        file = pc::FlacWriter::create(std::move(out), r.rate, {r.title, r.composer, creatorText()},
                                      error);
    if (!file || r.rate == pc::OplCard::kSampleRate) return file;
    return pc::ResamplingExporter::create(std::move(file), pc::OplCard::kSampleRate, r.rate, error);
}
} // namespace

std::optional<ExportFiles> openExportFiles(const ExportRequest& r, std::string& error) {
    std::unique_ptr<pc::OutputFile> out = pc::OutputFile::create(r.path, error, r.beforeWaiting);
    if (!out) return std::nullopt;
    ExportFiles files;
    // Sound goes out as it is rendered; a register stream's header comes last, so a stream
    // holds it back (see the writers).
    files.streamsAsItGoes = !out->replacesWhole() && carriesSound(r.format);
    switch (r.format) {
    case OutputFormat::Wav:
    case OutputFormat::Flac: files.sound = openSoundFile(std::move(out), r, error); break;
    case OutputFormat::Dro: files.registers = pc::DroWriter::create(std::move(out), r.chip); break;
    case OutputFormat::Vgm:
        files.registers =
            pc::VgmWriter::create(std::move(out), r.chip, {r.title, r.composer, creatorText()});
        break;
    }
    if (!files.sound && !files.registers) return std::nullopt;
    return files;
}

} // namespace marvolt::mvtplay
