// What the status line says after a song file was read or written: the texts and file error
// codes, without the screen that shows them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tracker/song/song_decoder.h"

namespace marvolt {

// One status line: a file error report (shown through fileErrorText) or a plain message.
struct SongFileMessage {
    std::optional<uint16_t> fileErrorCode;
    std::string text; // the whole line, or the text the file error report puts in it
    bool operator==(const SongFileMessage&) const = default;
};

// A file that could not be opened or read: DOS's code with the path.
SongFileMessage readFailureMessage(uint16_t dosError, const std::string& path);
// True when the decoder refused the file: the Song is as it was before the load.
bool refusesSong(DecodeOutcome outcome);
// The lines a decoded file leaves, in the order they are shown (the last one stays visible).
std::vector<SongFileMessage> decodeMessages(const std::string& path,
                                            const SongDecodeReport& report);
// The line of a successful save.
std::string savedMessage(const std::string& path);

} // namespace marvolt
