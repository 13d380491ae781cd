// Reading a song file from the host for mvtplay: the bytes, checked by the tracker's own decoder,
// and the texts the player shows.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace marvolt::mvtplay {

struct SongInput {
    std::string path;
    std::vector<uint8_t> bytes;
    std::string title;     // the song's name, printable, without the padding
    std::string composer;  // likewise
    bool playable = false; // an order entry holds a pattern
};

// nullopt with `error` ("PATH: reason") for a file that cannot be read or is not a whole song.
std::optional<SongInput> readSongInput(const std::string& path, std::string& error);

// A text of the tracker's code page for a host terminal or tag: printable ASCII kept, other
// bytes shown as '?', trailing blanks dropped.
std::string printableText(const char* text, size_t length);

} // namespace marvolt::mvtplay
