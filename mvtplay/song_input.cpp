// readSongInput: whole file into memory, decoded once to refuse what the tracker would not load
// whole; the rig decodes the same bytes again into the tracker's state.
#include "mvtplay/song_input.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tracker/song/song_decoder.h"
#include "tracker/song/song_file.h"
#include "tracker/song/song_reset.h"

namespace marvolt::mvtplay {

namespace {
bool readBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": " + std::strerror(EISDIR);
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = path + ": " + ec.message();
        return false;
    }
    if (size > kLargestSongFile) {
        error = path + ": too large for a song file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad() || !in.is_open()) {
        error = path + ": " + std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

std::string refusal(const SongDecodeReport& report) {
    switch (report.outcome) {
    case DecodeOutcome::Loaded: return {};
    case DecodeOutcome::NotSongFile:
    case DecodeOutcome::NoSecondSignature: return "not a Marvolt song file";
    case DecodeOutcome::UnsupportedType: return "unsupported song file type";
    case DecodeOutcome::Truncated:
        return "damaged song file: it ends before " + report.missingField;
    case DecodeOutcome::OutOfMemory: return "damaged song file";
    }
    return "damaged song file";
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
    SongInput input;
    input.path = path;
    if (!readBytes(path, input.bytes, error)) return std::nullopt;
    const std::unique_ptr<Song> song = makeNewSong();
    const SongDecodeReport report = decodeSong(input.bytes, *song);
    if (const std::string why = refusal(report); !why.empty()) {
        error = path + ": " + why;
        return std::nullopt;
    }
    input.title = printableText(song->name.data(), song->name.size());
    input.composer = printableText(song->composer.data(), song->composer.size());
    input.playable = hasPlayableEntry(*song);
    return input;
}

} // namespace marvolt::mvtplay
