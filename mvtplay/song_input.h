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
    // What the tracker's loader would report about a damaged file that it still loads (a file
    // cut short, parts beyond the song's bounds): "Error code 513  NAME: WHAT"; empty for a
    // sound file.
    std::vector<std::string> loaderMessages;
};

// nullopt with `error` ("PATH: reason") for a file that cannot be read - missing, not a regular
// file, larger than the tracker reads - or that the tracker refuses to load. A damaged file
// that the tracker loads as far as it goes is taken, with its loader messages.
std::optional<SongInput> readSongInput(const std::string& path, std::string& error);

// A text of the tracker's code page for a host terminal or tag: printable ASCII kept, other
// bytes shown as '?', trailing blanks dropped.
std::string printableText(const char* text, size_t length);

} // namespace marvolt::mvtplay
