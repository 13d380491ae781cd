// songtext: reads with the song reader or the text parser, writes with the song writer or the
// text writer, and saves through the safe writer.
#include "tracker/song/song_text_tool.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>

#include "platform/dos/dos.h"
#include "tracker/song/safe_file_writer.h"
#include "tracker/song/song_decoder.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_file.h"
#include "tracker/song/song_reset.h"
#include "tracker/song/song_text.h"

namespace marvolt {

namespace {

constexpr const char* kUsage =
    "usage: songtext to-text IN.MVT OUT.txt | songtext to-song IN.txt OUT.MVT";

int fail(std::ostream& err, const std::string& message) {
    err << "songtext: " << message << "\n";
    return 1;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

bool writeFile(const std::string& path, std::span<const uint8_t> bytes) {
    pc::Dos dos;
    return saveFileSafely(dos, path, bytes) == pc::Ok;
}

// Why a song file is not taken as a whole; "" when it is.
std::string problemOf(const SongDecodeReport& report) {
    switch (report.outcome) {
    case DecodeOutcome::NotSongFile:
    case DecodeOutcome::NoSecondSignature: return "not a song file";
    case DecodeOutcome::UnsupportedType: return "unsupported song file type";
    case DecodeOutcome::Truncated: return "the file ends before " + report.missingField;
    case DecodeOutcome::OutOfMemory: return "out of memory";
    case DecodeOutcome::Loaded: break;
    }
    return report.repairs.empty() ? std::string{} : "damaged: " + report.repairs.front();
}

int toText(const std::string& in, const std::string& out, std::ostream& err) {
    std::string file;
    if (!readFile(in, file)) return fail(err, "cannot read " + in);
    if (file.size() > kLargestSongFile) return fail(err, in + ": too large for a song file");
    const auto song = makeNewSong();
    if (const std::string problem = problemOf(decodeSong(bytesOf(file), *song)); !problem.empty())
        return fail(err, in + ": " + problem);
    if (!writeFile(out, bytesOf(songToText(*song)))) return fail(err, "cannot write " + out);
    return 0;
}

int toSong(const std::string& in, const std::string& out, std::ostream& err) {
    std::string text;
    if (!readFile(in, text)) return fail(err, "cannot read " + in);
    SongTextError error;
    const auto song = songFromText(text, error);
    if (!song) return fail(err, in + ":" + std::to_string(error.line) + ": " + error.message);
    if (!writeFile(out, encodeSong(*song))) return fail(err, "cannot write " + out);
    return 0;
}

} // namespace

int runSongTextTool(const std::vector<std::string>& args, std::ostream& err) {
    if (args.size() == 3 && args[0] == "to-text") return toText(args[1], args[2], err);
    if (args.size() == 3 && args[0] == "to-song") return toSong(args[1], args[2], err);
    return fail(err, kUsage);
}

} // namespace marvolt
