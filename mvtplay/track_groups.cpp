// trackGroups: the chip channels joined first (four-operator pairs, rhythm drums), then the
// Tracks gathered by the joined set their channel falls in.
#include "mvtplay/track_groups.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>

#include "tracker/song/song_decoder.h"
#include "tracker/song/song_reset.h"

namespace marvolt::mvtplay {

namespace {
// Joined sets of chip channels, each named by one channel of it.
class JoinedChannels {
  public:
    JoinedChannels() { std::iota(root_.begin(), root_.end(), 0); }

    void join(int a, int b) { root_[static_cast<size_t>(find(a))] = find(b); }
    int find(int channel) const {
        while (root_[static_cast<size_t>(channel)] != channel)
            channel = root_[static_cast<size_t>(channel)];
        return channel;
    }
    pc::ChannelMask setOf(int channel) const {
        pc::ChannelMask set = 0;
        for (int c = 0; c < pc::kChipChannels; ++c)
            if (find(c) == find(channel)) set |= pc::ChannelMask{1} << c;
        return set;
    }

  private:
    std::array<int, pc::kChipChannels> root_{};
};

// Chip channel 0..17 of a Track channel 1..18, or -1 for none.
int chipChannel(int trackChannel) {
    return trackChannel >= 1 && trackChannel <= pc::kChipChannels ? trackChannel - 1 : -1;
}

int chipChannelOfVoice(int voice) {
    return chipChannel(voiceInfo(voice).channel);
}

// A pair is joined on the chip by its bit in 104h; a Track's own four-operator flag joins it
// too, so that the groups never depend on how the mask was built.
void joinFourOperatorPairs(const Song& song, JoinedChannels& joined) {
    for (int voice = 1; voice <= kVoices; ++voice) {
        const VoiceInfo& info = voiceInfo(voice);
        if (info.pairBit != 0 && info.firstHalf && (song.settings.fourOpMask & info.pairBit))
            joined.join(chipChannelOfVoice(voice), chipChannelOfVoice(partnerVoice(voice)));
    }
    for (int t = 1; t <= kTracks; ++t) {
        const TrackSetup& track = song.tracks[static_cast<size_t>(t)];
        const int partner = partnerVoice(track.voice);
        if (track.fourOp && partner != 0 && chipChannel(track.channel) >= 0)
            joined.join(chipChannel(track.channel), chipChannelOfVoice(partner));
    }
}

// In rhythm mode the hi-hat and the cymbal take their phase from two channels at once.
void joinRhythmChannels(const Song& song, JoinedChannels& joined) {
    if (!opl::kRhythmMode.get(song.settings.depthRegister)) return;
    joined.join(6, 7);
    joined.join(7, 8);
}
} // namespace

std::string TrackGroup::name() const {
    std::string text;
    for (int track : tracks) {
        char part[8];
        std::snprintf(part, sizeof part, "T%02d", track);
        if (!text.empty()) text += '+';
        text += part;
    }
    return text;
}

bool TrackGroup::holds(int track) const {
    return std::find(tracks.begin(), tracks.end(), track) != tracks.end();
}

std::vector<TrackGroup> trackGroups(const Song& song) {
    JoinedChannels joined;
    joinFourOperatorPairs(song, joined);
    joinRhythmChannels(song, joined);
    std::vector<TrackGroup> groups;
    std::array<int, pc::kChipChannels> groupOfRoot{};
    groupOfRoot.fill(-1);
    for (int t = 1; t <= kTracks; ++t) {
        const int chip = chipChannel(song.tracks[static_cast<size_t>(t)].channel);
        if (chip < 0) continue;
        int& index = groupOfRoot[static_cast<size_t>(joined.find(chip))];
        if (index < 0) {
            index = static_cast<int>(groups.size());
            groups.push_back({{}, joined.setOf(chip)});
        }
        groups[static_cast<size_t>(index)].tracks.push_back(t);
    }
    return groups;
}

std::vector<TrackGroup> trackGroupsOfFile(std::span<const uint8_t> songFile) {
    const std::unique_ptr<Song> song = makeNewSong();
    decodeSong(songFile, *song);
    return trackGroups(*song);
}

const TrackGroup* groupOf(const std::vector<TrackGroup>& groups, int track) {
    for (const TrackGroup& g : groups)
        if (g.holds(track)) return &g;
    return nullptr;
}

} // namespace marvolt::mvtplay
