// songtext: reads a regular file of at most the song loader's limit, converts with the song
// reader or the text parser and the song writer or the text writer, and writes through a
// replacement file, so that a failure keeps what was there.
#include "tracker/song/song_text_tool.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <span>

#include "common/cli/standard_options.h"
#include "common/cli/terminal_text.h"
#include "platform/files/host_file.h"
#include "platform/files/replacement_file.h"
#include "tracker/song/song_decoder.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_file.h"
#include "tracker/song/song_reset.h"
#include "tracker/song/song_text.h"

namespace marvolt {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr const char* kUsage =
    "usage: songtext to-text IN.MVT OUT.txt | songtext to-song IN.txt OUT.MVT";

ProgramTexts programTexts() {
    return {"songtext", "1.0",
            "Usage: songtext to-text IN.MVT OUT.txt\n"
            "       songtext to-song IN.txt OUT.MVT\n"
            "Turn a Marvolt song file into readable text, or such text back into a song file\n"
            "exactly as the tracker writes it.\n\n"
            "  --help     show this help and exit\n"
            "  --version  show the version and exit\n\n"
            "IN must be a regular file of at most 16 MiB, and OUT another file than IN. OUT is\n"
            "replaced only once it is complete: a failure leaves it as it was.\n"
            "Exit status: 0 done, 1 a file could not be read, converted or written, 2 usage.\n"};
}

class Tool {
  public:
    explicit Tool(const ToolStreams& io) : io_(io) {}

    int run(const std::vector<std::string>& args) {
        if (const auto answered = answerStandardOption(args, programTexts(), io_.out))
            return *answered;
        const std::vector<std::string> a = withoutOptionEnd(args);
        if (a.size() == 3 && a[0] == "to-text") return convert(a[1], a[2], &Tool::toText);
        if (a.size() == 3 && a[0] == "to-song") return convert(a[1], a[2], &Tool::toSong);
        message(kUsage);
        return kExitUsage;
    }

  private:
    using Conversion = bool (Tool::*)(const std::string& in, const std::string& input,
                                      std::string& output);

    int convert(const std::string& in, const std::string& out, Conversion conversion) {
        if (pc::sameFile(in, out))
            return fail(shown(in) + " and " + shown(out) + " are the same file");
        const pc::HostFileRead read = pc::readHostFile(in, kLargestSongFile);
        if (!read.ok()) return fail(shown(in) + ": " + pc::readFailureText(read, kLargestSongFile));
        const std::string input(read.bytes.begin(), read.bytes.end());
        std::string output;
        if (!(this->*conversion)(in, input, output)) return kExitFailure;
        return write(out, output);
    }

    bool toText(const std::string& in, const std::string& file, std::string& text) {
        const auto song = makeNewSong();
        const SongDecodeReport report = decodeSong(bytesOf(file), *song);
        if (const std::string problem = problemOf(report); !problem.empty()) {
            fail(shown(in) + ": " + problem);
            return false;
        }
        text = songToText(*song);
        return true;
    }

    bool toSong(const std::string& in, const std::string& text, std::string& file) {
        SongTextError error;
        const auto song = songFromText(text, error);
        if (!song) {
            fail(shown(in) + ":" + std::to_string(error.line) + ": " + error.message);
            return false;
        }
        const std::vector<uint8_t> bytes = encodeSong(*song);
        file.assign(bytes.begin(), bytes.end());
        return true;
    }

    int write(const std::string& path, const std::string& bytes) {
        int error = 0;
        const auto file = pc::ReplacementFile::open(path, error);
        if (file) error = file->write(bytesOf(bytes));
        if (file && error == 0) error = file->commit();
        if (error == EINVAL) return fail(shown(path) + ": not a regular file");
        if (error != 0) return fail(shown(path) + ": " + std::strerror(error));
        return 0;
    }

    // Why a song file is not taken as a whole; "" when it is.
    static std::string problemOf(const SongDecodeReport& report) {
        switch (report.outcome) {
        case DecodeOutcome::NotSongFile:
        case DecodeOutcome::NoSecondSignature: return "not a song file";
        case DecodeOutcome::UnsupportedType: return "unsupported song file type";
        case DecodeOutcome::HeaderCutShort:
        case DecodeOutcome::Truncated: return "the file ends before " + report.missingField;
        case DecodeOutcome::OutOfMemory: return "out of memory";
        case DecodeOutcome::Loaded: break;
        }
        return report.repairs.empty() ? std::string{} : "damaged: " + report.repairs.front();
    }

    static std::span<const uint8_t> bytesOf(const std::string& text) {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }

    std::string shown(const std::string& name) const {
        return io_.errIsTerminal ? terminalSafe(name) : name;
    }
    void message(const std::string& text) { io_.err << "songtext: " << text << "\n"; }
    int fail(const std::string& text) {
        message(text);
        return kExitFailure;
    }

    const ToolStreams& io_;
};

} // namespace

int runSongTextTool(const std::vector<std::string>& args, const ToolStreams& io) {
    return Tool(io).run(args);
}

} // namespace marvolt
