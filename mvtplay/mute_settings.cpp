// The rig settings of a song with the channels --mute and --solo silence in it.
#include "mvtplay/commands.h"
#include "mvtplay/track_selection.h"

namespace marvolt::mvtplay {

RigSettings rigSettingsWithMutes(const SongInput& song, const Options& options, const ProgramIo& io,
                                 bool render) {
    RigSettings settings = rigSettingsFor(options);
    if (options.mute.empty() && options.solo.empty()) return settings;
    const TrackSelection selection =
        selectTracks(trackGroupsOfFile(song.bytes), options.mute, options.solo);
    for (const std::string& note : selection.notes) complain(io, note);
    settings.mutedChannels = selection.muted;
    if (render) settings.chipMayRest = false;
    return settings;
}

} // namespace marvolt::mvtplay
