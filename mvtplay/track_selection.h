// --mute and --solo: Track lists as the command line gives them ("1,3-5"), and the chip
// channels they silence, taken a whole group at a time.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mvtplay/track_groups.h"

namespace marvolt::mvtplay {

// Track numbers 1..18, comma-separated, with ranges "1-4"; ascending, without repeats. nullopt
// for anything else (an empty item, a reversed range, a number out of range).
std::optional<std::vector<int>> parseTrackList(std::string_view text);

struct TrackSelection {
    pc::ChannelMask muted = 0;
    // Once for each group a list named only part of: the whole group is taken.
    std::vector<std::string> notes;
};

// The solo first (every group holding no soloed Track is muted), then the mutes on top of it.
// A solo that names no Track on a channel keeps nothing. Empty lists change nothing.
TrackSelection selectTracks(const std::vector<TrackGroup>& groups, const std::vector<int>& mute,
                            const std::vector<int>& solo);

// Track `track`'s group muted when any of its channels sounds, else sounded again; the mask
// unchanged for a Track without a channel.
pc::ChannelMask toggleTrack(const std::vector<TrackGroup>& groups, pc::ChannelMask muted,
                            int track);

// The Tracks whose channels `muted` silences, as "3,5-7"; empty for none.
std::string mutedTracksText(const std::vector<TrackGroup>& groups, pc::ChannelMask muted);

} // namespace marvolt::mvtplay
