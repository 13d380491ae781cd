// Track lists read item by item; the selection goes through the groups, so that naming one
// Track of a group takes all of it, and says so once.
#include "mvtplay/track_selection.h"

#include <algorithm>
#include <set>

#include "common/cli/number_list.h"

namespace marvolt::mvtplay {

namespace {
// "Track 2 shares its channels with Track 1: muting T01+T02" for a group named in part.
class GroupTaker {
  public:
    // Both the groups and the verb's text are referred to, not copied, and must outlive the taker.
    GroupTaker(const std::vector<TrackGroup>& groups, const char* verb)
        : groups_(groups), verb_(verb) {}

    // The channels of the groups the Tracks fall in.
    pc::ChannelMask take(const std::vector<int>& tracks, std::vector<std::string>& notes) {
        pc::ChannelMask channels = 0;
        // Keyed by the group's address, which holds because the group list does not change during
        // the call.
        std::set<const TrackGroup*> noted;
        for (int t : tracks) {
            const TrackGroup* g = groupOf(groups_, t);
            if (!g) continue;
            channels |= g->channels;
            // The insert comes last, so a group is recorded only when a note is due. For the group
            // T01+T02, the list 1,2 gives no note, while 2 alone gives one.
            if (g->tracks.size() > 1 && !allNamed(*g, tracks) && noted.insert(g).second)
                notes.push_back(note(*g, t));
        }
        return channels;
    }

  private:
    static bool allNamed(const TrackGroup& g, const std::vector<int>& tracks) {
        return std::all_of(g.tracks.begin(), g.tracks.end(), [&](int t) {
            return std::find(tracks.begin(), tracks.end(), t) != tracks.end();
        });
    }

    // Expects a group of at least two Tracks, which the caller checks; otherwise the list of
    // others would be empty.
    std::string note(const TrackGroup& g, int named) const {
        std::string others;
        for (int t : g.tracks) {
            if (t == named) continue;
            others += (others.empty() ? "Track " : ", Track ") + std::to_string(t);
        }
        return "Track " + std::to_string(named) + " shares its channels with " + others + ": " +
               verb_ + " " + g.name();
    }

    const std::vector<TrackGroup>& groups_;
    const char* verb_;
};

std::string rangeText(int first, int last) {
    return first == last ? std::to_string(first)
                         : std::to_string(first) + "-" + std::to_string(last);
}
} // namespace

std::optional<std::vector<int>> parseTrackList(std::string_view text) {
    NumberListError error;
    const std::optional<std::vector<size_t>> numbers = parseNumberList(text, kTracks, error);
    if (!numbers) return std::nullopt;
    // The set both sorts and drops repeats: "3,1-3" becomes 1, 2, 3.
    const std::set<size_t> tracks(numbers->begin(), numbers->end());
    return std::vector<int>(tracks.begin(), tracks.end());
}

TrackSelection selectTracks(const std::vector<TrackGroup>& groups, const std::vector<int>& mute,
                            const std::vector<int>& solo) {
    TrackSelection s;
    // Here the taken channels are those to keep, hence the complement. Without the test for an
    // empty list, no solo at all would mute every channel.
    if (!solo.empty())
        s.muted = pc::kEveryChannel & ~GroupTaker(groups, "soloing").take(solo, s.notes);
    // Added with OR, so a Track both soloed and muted stays silent.
    s.muted |= GroupTaker(groups, "muting").take(mute, s.notes);
    return s;
}

pc::ChannelMask toggleTrack(const std::vector<TrackGroup>& groups, pc::ChannelMask muted,
                            int track) {
    const TrackGroup* g = groupOf(groups, track);
    if (!g) return muted;
    // A partly muted group counts as sounding. For channels 0b11, a mask of 0b01 becomes 0b11, and
    // the next toggle clears both bits; bits of other groups are untouched.
    return (muted & g->channels) == g->channels ? muted & ~g->channels : muted | g->channels;
}

std::string mutedTracksText(const std::vector<TrackGroup>& groups, pc::ChannelMask muted) {
    std::vector<int> tracks;
    // A single muted channel is enough to list all the group's Tracks.
    for (const TrackGroup& g : groups)
        if (muted & g.channels) tracks.insert(tracks.end(), g.tracks.begin(), g.tracks.end());
    // Groups are ordered by their first Track but may interleave: 1,5 followed by 2 must be sorted
    // before runs can be found.
    std::sort(tracks.begin(), tracks.end());
    std::string text;
    for (size_t i = 0; i < tracks.size();) {
        // Each pass takes the longest run of consecutive numbers from i to j: 3,5,6,7 yields "3"
        // and then "5-7".
        size_t j = i;
        while (j + 1 < tracks.size() && tracks[j + 1] == tracks[j] + 1) ++j;
        if (!text.empty()) text += ',';
        text += rangeText(tracks[i], tracks[j]);
        i = j + 1;
    }
    return text;
}

} // namespace marvolt::mvtplay
