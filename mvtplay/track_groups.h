// The groups of Tracks whose sound comes out of the same chip channels: Tracks on one channel,
// the two halves of a joined four-operator pair, the drum channels in rhythm mode. A stem, a
// mute and a solo each take whole groups, since the chip cannot tell their sound apart.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/opl/channel_mute.h"
#include "tracker/song/song.h"

namespace marvolt::mvtplay {

struct TrackGroup {
    std::vector<int> tracks;      // Track numbers 1..18, ascending
    pc::ChannelMask channels = 0; // every chip channel the group's sound can come from

    // "T01", or "T01+T02" for a group of several Tracks.
    std::string name() const;
    bool holds(int track) const;
};

// Every group with at least one Track on a chip channel, ordered by its first Track. Tracks
// without a channel belong to none.
std::vector<TrackGroup> trackGroups(const Song& song);

// The groups of a song file that decodes (see readSongFile).
std::vector<TrackGroup> trackGroupsOfFile(std::span<const uint8_t> songFile);

// The group Track `track` belongs to, or nullptr.
const TrackGroup* groupOf(const std::vector<TrackGroup>& groups, int track);

} // namespace marvolt::mvtplay
