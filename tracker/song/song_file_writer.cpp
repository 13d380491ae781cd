// saveSong: the writer's bytes, saved so that a failure keeps the old file.
#include <cstdint>
#include <vector>

#include "common/textui/text_screen.h"
#include "tracker/shell/tracker.h"
#include "tracker/song/file_error.h"
#include "tracker/song/safe_file_writer.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_file.h"

namespace marvolt {

void saveSong(const std::string& path) {
    Tracker& tk = tracker();
    const std::vector<uint8_t> bytes = encodeSong(tk.song);
    if (const pc::DosError e = saveFileSafely(path, bytes); e != pc::Ok) {
        showFileError(e, path); // the Song stays modified: nothing was saved
        return;
    }
    tk.song.modified = false;
    showStatus("Song saved as " + path, 15, 1);
}

} // namespace marvolt
