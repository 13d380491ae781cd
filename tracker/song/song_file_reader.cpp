// loadSong: the file is read whole, checked and decoded into the Song with the tick held off;
// the chip, the replay state and the status line follow.
//
// What the user sees (status line, row 14):
//
//   situation                                  Song                     message
//   file cannot be opened or read              unchanged                showFileError(DOS code,
//   path) file above 16 MiB                          unchanged                "Error code 508  " +
//   path first four bytes not "MVT!"                unchanged                "This is not
//   .MVT-file!" byte 60 not F4h                            new song, name, composer "This is not
//   .MVT-file!" format type not 1 or 2                     new song, name, composer "Could't " +
//   path + ", unsupported type." file ends before a field                   what came before it
//   "Error code 600  NAME ends before the FIELD" a count, pointer, block or packed pattern  clipped
//   or dropped part  "Error code 513  NAME: WHAT" (+ " (+k more)")
//     beyond the Song or the file
//   a packed pattern does not fit in the heap  patterns before it       "Not enough conventional
//   memory." none of these                              the file's               "Song loaded."
//
// 600 is DOS code 100 (read past the end) and 513 DOS code 13 (invalid data), both shown 500
// up by showFileError; NAME is the file's name without its directory. WHAT is one of:
// "120 instruments, 100 kept", "instrument 5 lies outside the file", "the message lies outside
// the file", "30 message lines, 24 kept", "the message is cut short", "70 patterns, 64 kept",
// "pattern 3 lies outside the file", "pattern 3 is too long (7000 bytes)", "pattern 3 runs past
// row 63", "pattern 3 names track 19", "pattern 3 names track 2 out of order", "pattern 3 is
// cut short", "pattern 3 runs past the end of the file", "track 4 names channel 20", "track 4
// has stereo position 3".
#include <cstdint>
#include <vector>

#include "common/textui/text_screen.h"
#include "platform/dos/dos_path.h"
#include "platform/machine.h"
#include "tracker/shell/status_panel.h"
#include "tracker/shell/tracker.h"
#include "tracker/song/file_error.h"
#include "tracker/song/song_clearing.h"
#include "tracker/song/song_decoder.h"
#include "tracker/song/song_file.h"
#include "tracker/sound/opl_driver.h"
#include "tracker/sound/play_control.h"
#include "tracker/sound/replay_math.h"

namespace marvolt {

namespace {

constexpr const char* kNotSongFile = "This is not .MVT-file!";
constexpr const char* kLoaded = "Song loaded.";
constexpr uint8_t kMessageFg = 13, kMessageBg = 1;
constexpr uint16_t kCodeEndsEarly = pc::DiskReadError;         // shown as 600
constexpr uint16_t kCodeDamaged = 13;                          // DOS "invalid data", shown as 513
constexpr pc::DosError kCodeTooLarge = pc::InsufficientMemory; // shown as 508
constexpr uint8_t kOpl3ModeRegister = 0x05;                    // 105h
constexpr uint8_t kFourOpRegister = 0x04;                      // 104h
constexpr uint8_t kDepthRegister = 0xBD;
constexpr uint8_t kMessagePage = 4;

class ReadHandle {
  public:
    explicit ReadHandle(pc::Dos& dos) : dos_(dos) {}
    ~ReadHandle() {
        if (open_) (void)dos_.close(handle_);
    }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;

    pc::DosError open(const std::string& path) {
        const pc::DosError e = dos_.open(path, pc::OpenMode::Read, handle_);
        open_ = e == pc::Ok;
        return e;
    }
    pc::FileHandle handle() const { return handle_; }

  private:
    pc::Dos& dos_;
    pc::FileHandle handle_ = 0;
    bool open_ = false;
};

pc::DosError readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    pc::Dos& dos = pc::machine().dos();
    ReadHandle file(dos);
    if (pc::DosError e = file.open(path); e != pc::Ok) return e;
    uint32_t size = 0;
    if (pc::DosError e = dos.size(file.handle(), size); e != pc::Ok) return e;
    if (size > kLargestSongFile) return kCodeTooLarge;
    out.resize(size);
    size_t got = 0;
    if (pc::DosError e = dos.read(file.handle(), out.data(), out.size(), got); e != pc::Ok)
        return e;
    out.resize(got); // a file that shrank while we read it is read as it now is
    return pc::Ok;
}

std::string fileName(const std::string& path) {
    std::string directory, name, ext;
    pc::splitPath(path, directory, name, ext);
    return name + ext;
}

// Decodes with the tick held off, then brings the chip and the next screen in line with what
// was read.
SongDecodeReport decodeIntoTracker(const std::vector<uint8_t>& file) {
    Tracker& tk = tracker();
    pc::InterruptsOff lock;
    SongDecodeOptions options;
    options.patternBufferFits = [](size_t bytes) {
        return bytes < pc::machine().heap().maxAvail();
    };
    const SongDecodeReport report = decodeSong(file, tk.song, options);
    const SongSettings& s = tk.song.settings;
    if (report.flagsRead) {
        writeBank1(kOpl3ModeRegister, s.opl3 ? 1 : 0);
        writeBank0(kDepthRegister, s.depthRegister);
    }
    if (report.trackSetupRead) writeBank1(kFourOpRegister, s.fourOpMask);
    if (report.hasMessagePointer) {
        tk.screenId = kScreenHelp;
        tk.helpPage = kMessagePage;
    }
    return report;
}

// The replay's part of finishing a load: play-start states and the tracks' stereo bits.
void finishLoad() {
    Tracker& tk = tracker();
    {
        pc::InterruptsOff lock;
        resetTrackStates();
        for (int t = 1; t <= kTracks; ++t)
            tk.engine().state.tracks[static_cast<size_t>(t)].outputBits =
                positionBitsOf(tk.song, t);
    }
    forgetShownInstrument();
    refreshStatusPanel();
}

std::string repairText(const std::string& path, const std::vector<std::string>& repairs) {
    std::string text = fileName(path) + ": " + repairs.front();
    if (repairs.size() > 1) text += " (+" + std::to_string(repairs.size() - 1) + " more)";
    return text;
}

void reportOutcome(const std::string& path, const SongDecodeReport& report) {
    switch (report.outcome) {
    case DecodeOutcome::OutOfMemory:
        showStatus(kLoaded, kMessageFg, kMessageBg);
        showFileError(kCodeOutOfMemory, path);
        return;
    case DecodeOutcome::Truncated:
        showFileError(kCodeEndsEarly, fileName(path) + " ends before " + report.missingField);
        return;
    default: break;
    }
    if (!report.repairs.empty())
        showFileError(kCodeDamaged, repairText(path, report.repairs));
    else
        showStatus(kLoaded, kMessageFg, kMessageBg);
}

} // namespace

void loadSong(const std::string& path) {
    std::vector<uint8_t> file;
    if (const pc::DosError e = readWholeFile(path, file); e != pc::Ok) {
        showFileError(e, path);
        return;
    }
    if (!hasSongMagic(file)) {
        showStatus(kNotSongFile, kMessageFg, kMessageBg);
        return;
    }
    clearPatterns();
    clearInstruments();
    resetSongSetup();
    const SongDecodeReport report = decodeIntoTracker(file);
    switch (report.outcome) {
    case DecodeOutcome::NotSongFile:
    case DecodeOutcome::NoSecondSignature: showStatus(kNotSongFile, kMessageFg, kMessageBg); return;
    case DecodeOutcome::UnsupportedType: showFileError(kCodeUnsupportedType, path); return;
    default: break;
    }
    finishLoad();
    reportOutcome(path, report);
}

} // namespace marvolt
