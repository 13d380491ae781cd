// --info: the length of each song as the replay runs it, without sound.
#include "mvtplay/commands.h"
#include "mvtplay/display_text.h"
#include "mvtplay/song_length.h"

namespace marvolt::mvtplay {

RigSettings rigSettingsFor(const Options& options) {
    RigSettings s;
    s.opl2 = options.opl2;
    s.flipStereo = options.flipStereo;
    s.passes = options.loops;
    s.secondsLimit = options.seconds;
    return s;
}

int infoCommand(const SongInput& song, const Options& options, const ProgramIo& io) {
    const SongLength length = measureSong(song.bytes, rigSettingsFor(options));
    io.out << forOut(io, infoLine(song.path, song.title, length)) << "\n";
    return kExitOk;
}

} // namespace marvolt::mvtplay
