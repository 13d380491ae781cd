// readSongInput: a regular file of at most the tracker's limit into memory, decoded once to
// refuse what the tracker refuses and to collect what its loader would say; the rig decodes the
// same bytes again into its own state.
#include "mvtplay/song_input.h"

#include "platform/files/host_file.h"
#include "tracker/song/file_error.h"
#include "tracker/song/song_decoder.h"
#include "tracker/song/song_file.h"
#include "tracker/song/song_file_messages.h"
#include "tracker/song/song_reset.h"

namespace marvolt::mvtplay {

namespace {
std::string refusal(const SongDecodeReport& report) {
    switch (report.outcome) {
    case DecodeOutcome::NotSongFile:
    case DecodeOutcome::NoSecondSignature: return "not a Marvolt song file";
    case DecodeOutcome::UnsupportedType: return "unsupported song file type";
    case DecodeOutcome::HeaderCutShort: return "the file ends before " + report.missingField;
    default: return "damaged song file";
    }
}

// The loader's report lines that tell of damage, as its file error report words them.
std::vector<std::string> damageMessages(const std::string& path, const SongDecodeReport& report) {
    std::vector<std::string> lines;
    for (const SongFileMessage& m : decodeMessages(path, report))
        if (m.fileErrorCode) lines.push_back(fileErrorText(*m.fileErrorCode, m.text));
    return lines;
}

bool hasPlayableEntry(const Song& song) {
    for (uint8_t entry : song.orderList)
        if (entry < kPatterns) return true;
    return false;
}
} // namespace

std::string printableText(const char* text, size_t length) {
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

std::optional<SongInput> readSongInput(const std::string& path, std::string& error) {
    pc::HostFileRead read = pc::readHostFile(path, kLargestSongFile);
    if (!read.ok()) {
        error = path + ": " + pc::readFailureText(read, kLargestSongFile);
        return std::nullopt;
    }
    SongInput input;
    input.path = path;
    input.bytes = std::move(read.bytes);
    const std::unique_ptr<Song> song = makeNewSong();
    const SongDecodeReport report = decodeSong(input.bytes, *song);
    if (refusesSong(report.outcome)) {
        error = path + ": " + refusal(report);
        return std::nullopt;
    }
    input.loaderMessages = damageMessages(path, report);
    input.title = printableText(song->name.data(), song->name.size());
    input.composer = printableText(song->composer.data(), song->composer.size());
    input.playable = hasPlayableEntry(*song);
    return input;
}

} // namespace marvolt::mvtplay
