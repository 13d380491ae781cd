// The constant voice table and the default track setup.
#include "tracker/song/song.h"

namespace marvolt {

namespace {
// Index 0 is unused so that voice v is entry v.
constexpr std::array<VoiceInfo, kVoices + 1> kVoiceTable = {{
    {0, 0, false},     {1, 0x01, true},        {2, 0x02, true},  {3, 0x04, true},
    {4, 0x01, false},  {5, 0x02, false},       {6, 0x04, false}, {7, 0, false},
    {8, 0, false},     {8, 0, false},          {9, 0, false},    {9, 0, false},
    {10, 0x08, true},  {11, 0x10, true},       {12, 0x20, true}, {13, 0x08, false},
    {14, 0x10, false}, {15, 0x20, false},      {16, 0, false},   {17, 0, false},
    {18, 0, false},    {kNoChannel, 0, false},
}};

// Channels 1..8 give voices 1..8, 9 gives 10, 10..18 give 12..20, 21 gives 21.
constexpr std::array<uint8_t, 22> kChannelToVoice = {0,  1,  2,  3,  4,  5,  6,  7,  8, 10, 12,
                                                     13, 14, 15, 16, 17, 18, 19, 20, 0, 0,  21};
} // namespace

// An out-of-range voice gets the last entry, with kNoChannel and no pair bit, so callers always
// receive a valid reference.
const VoiceInfo& voiceInfo(int voice) {
    if (voice < 1 || voice > kVoices) return kVoiceTable[kVoices];
    return kVoiceTable[static_cast<size_t>(voice)];
}

// 0 means no voice: channels 0, 19, 20 and those past the table. Channel 9 gives 10, not 9.
uint8_t voiceForChannel(uint8_t channel) {
    return channel < kChannelToVoice.size() ? kChannelToVoice[channel] : 0;
}

// The halves of a pair lie three voices apart: 1 gives 4 and 4 gives 1, 12 gives 15. 0 means no
// partner, also for a voice out of range.
uint8_t partnerVoice(int voice) {
    const VoiceInfo& v = voiceInfo(voice);
    if (v.pairBit == 0) return 0;
    return static_cast<uint8_t>(v.firstHalf ? voice + 3 : voice - 3);
}

// Entry 0 stays unused so that track t is entry t. The channel is looked up from the voice, so the
// two agree; odd tracks get stereo position 0, even ones 2.
std::array<TrackSetup, kTracks + 1> Song::defaultTracks() {
    std::array<TrackSetup, kTracks + 1> tracks{};
    for (int t = 1; t <= kTracks; ++t) {
        TrackSetup& s = tracks[static_cast<size_t>(t)];
        s.voice = kDefaultVoices[static_cast<size_t>(t - 1)];
        s.channel = voiceInfo(s.voice).channel;
        s.stereoPos = (t % 2 == 1) ? 0 : 2;
    }
    return tracks;
}

} // namespace marvolt
