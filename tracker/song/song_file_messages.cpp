// The load and save messages. What the user sees (status line, row 14):
//
//   situation                                  Song                     message
//   file cannot be opened or read              unchanged                file error (DOS code, path)
//   file above 16 MiB                          unchanged                "Error code 508  " + path
//   first four bytes not "MVT!"                unchanged                "This is not .MVT-file!"
//   byte 60 not F4h                            unchanged                "This is not .MVT-file!"
//   format type not 1 or 2                     unchanged                "Could't " + path +
//                                                                       ", unsupported type."
//   file ends before the format type           unchanged                "Error code 600  NAME
//                                                                       ends before the FIELD"
//   file ends before a later field             what came before it      "Error code 600  NAME
//                                                                       ends before the FIELD"
//   a count, pointer, block or packed pattern  clipped or dropped part  "Error code 513  NAME:
//     beyond the Song or the file                                       WHAT" (+ " (+k more)")
//   a packed pattern does not fit in the heap  patterns before it       "Not enough conventional
//                                                                       memory."
//   none of these                              the file's               "Song loaded."
//
// 600 is DOS code 100 (read past the end) and 513 DOS code 13 (invalid data), both shown 500
// up by the file error report; NAME is the file's name without its directory. WHAT is one of:
// "120 instruments, 100 kept", "instrument 5 lies outside the file", "the message lies outside
// the file", "30 message lines, 24 kept", "the message is cut short", "70 patterns, 64 kept",
// "pattern 3 lies outside the file", "pattern 3 is too long (7000 bytes)", "pattern 3 runs past
// row 63", "pattern 3 names track 19", "pattern 3 names track 2 out of order", "pattern 3 is
// cut short", "pattern 3 runs past the end of the file", "track 4 names channel 20", "track 4
// has stereo position 3".
#include "tracker/song/song_file_messages.h"

#include "platform/dos/dos_error.h"
#include "platform/dos/dos_path.h"
#include "tracker/song/file_error.h"

namespace marvolt {

namespace {
constexpr const char* kNotSongFile = "This is not .MVT-file!";
constexpr const char* kLoaded = "Song loaded.";
constexpr uint16_t kCodeEndsEarly = pc::DiskReadError; // shown as 600
constexpr uint16_t kCodeDamaged = 13;                  // DOS "invalid data", shown as 513

std::string fileName(const std::string& path) {
    std::string directory, name, ext;
    pc::splitPath(path, directory, name, ext);
    return name + ext;
}

std::string repairText(const std::string& path, const std::vector<std::string>& repairs) {
    std::string text = fileName(path) + ": " + repairs.front();
    if (repairs.size() > 1) text += " (+" + std::to_string(repairs.size() - 1) + " more)";
    return text;
}

SongFileMessage plain(std::string text) {
    return {std::nullopt, std::move(text)};
}
} // namespace

SongFileMessage readFailureMessage(uint16_t dosError, const std::string& path) {
    return {dosError, path};
}

bool refusesSong(DecodeOutcome outcome) {
    return outcome == DecodeOutcome::NotSongFile || outcome == DecodeOutcome::NoSecondSignature ||
           outcome == DecodeOutcome::UnsupportedType || outcome == DecodeOutcome::HeaderCutShort;
}

std::vector<SongFileMessage> decodeMessages(const std::string& path,
                                            const SongDecodeReport& report) {
    switch (report.outcome) {
    case DecodeOutcome::NotSongFile:
    case DecodeOutcome::NoSecondSignature: return {plain(kNotSongFile)};
    case DecodeOutcome::UnsupportedType: return {{kCodeUnsupportedType, path}};
    case DecodeOutcome::OutOfMemory: return {plain(kLoaded), {kCodeOutOfMemory, path}};
    case DecodeOutcome::HeaderCutShort:
    case DecodeOutcome::Truncated:
        return {{kCodeEndsEarly, fileName(path) + " ends before " + report.missingField}};
    case DecodeOutcome::Loaded: break;
    }
    if (!report.repairs.empty()) return {{kCodeDamaged, repairText(path, report.repairs)}};
    return {plain(kLoaded)};
}

std::string savedMessage(const std::string& path) {
    return "Song saved as " + path;
}

} // namespace marvolt
