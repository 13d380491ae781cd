// Places and colours of the order list screen's fixed parts.
#include "tracker/screens/order_screen_layout.h"

#include "common/textui/colour_roles.h"
#include "common/textui/text_screen.h"
#include "tracker/screens/pattern_layout.h" // stereoMark, shared with the track header
#include "tracker/screens/track_setup.h"

namespace marvolt {

namespace {
constexpr uint8_t kHeadingFg = colour::kGreen, kTableFg = colour::kYellow,
                  kFieldBg = colour::kPatternBackground;
constexpr uint8_t kFrameLower = colour::kGreen, kFrameUpper = colour::kBackgroundLight;
constexpr int kMessageColumn = 45;
constexpr int kUsageCells = 20;

int channelRow(int track) {
    return 18 + track;
}

TextSpan typeSpan(const Song& song, int track) {
    return {18, channelRow(track), trackTypeLabel(song, track), kTableFg, kFieldBg};
}

TextSpan stereoMarkSpan(const Song& song, int track) {
    const uint8_t mark = stereoMark(song.tracks[static_cast<size_t>(track)].stereoPos);
    return {22, channelRow(track), std::string(1, static_cast<char>(mark)), colour::kWhite,
            colour::kBackgroundDark};
}

std::string textOf(const auto& chars) {
    return std::string(chars.begin(), chars.end());
}
} // namespace

const std::vector<BevelFrame>& orderScreenFrames() {
    static const std::vector<BevelFrame> kFrames = {
        {5, 18, 8, 46, kFrameLower, kFrameUpper, colour::kBackgroundDark},
        {14, 18, 43, 37, kFrameLower, kFrameUpper, colour::kBackgroundDark},
        {14, 41, 43, 43, kFrameLower, kFrameUpper, colour::kBackgroundDark},
        {18, 44, 47, 46, kFrameLower, kFrameUpper, colour::kBackgroundDark},
        {44, 18, 65, 43, kFrameLower, kFrameUpper, colour::kBackgroundDark},
        {9, 48, 40, 50, kFrameLower, kFrameUpper, colour::kBackgroundDark},
        {49, 48, 80, 50, kFrameLower, kFrameUpper, colour::kBackgroundDark},
    };
    return kFrames;
}

TextSpan directoryFieldSpan(const OrderScreenVisit& visit, OrderSection section) {
    if (section == OrderSection::InstrumentDirectory)
        return {50, 49, visit.instrumentDirectory.shownText(), colour::kWhite, kFieldBg};
    return {10, 49, visit.songDirectory.shownText(), colour::kWhite, kFieldBg};
}

TextSpan nameFieldSpan(const Song& song, OrderSection section) {
    if (section == OrderSection::Composer)
        return {19, 45, textOf(song.composer), colour::kWhite, kFieldBg};
    return {15, 42, textOf(song.name), colour::kWhite, kFieldBg};
}

TextSpans orderScreenLabels(const Song& song, const OrderScreenVisit& visit) {
    return {
        {2, 16, "             Channel initial settings", kHeadingFg, colour::kBackgroundDark},
        {2, 17, "Order list   Ch.Type.Usage ", colour::kWhite, colour::kBackgroundDark},
        {10, 42, "Song", colour::kWhite, colour::kBackgroundDark},
        nameFieldSpan(song, OrderSection::SongName),
        {10, 45, "Composer", colour::kWhite, colour::kBackgroundDark},
        nameFieldSpan(song, OrderSection::Composer),
        {45, 17, "Song message", colour::kWhite, colour::kBackgroundDark},
        {1, 49, "Song dir", colour::kWhite, colour::kBackgroundDark},
        directoryFieldSpan(visit, OrderSection::SongDirectory),
        {41, 49, "Inst dir", colour::kWhite, colour::kBackgroundDark},
        directoryFieldSpan(visit, OrderSection::InstrumentDirectory),
    };
}

TextSpan messageLineSpan(const Song& song, int line) {
    return {kMessageColumn, 18 + line, textOf(song.message[static_cast<size_t>(line - 1)]),
            colour::kWhite, kFieldBg};
}

std::string baseAddressText(const SoundFlags& sound, const OplPort& port) {
    if (!sound.soundPresent) return "None";
    return decimal(port.portLabel) + "h (" + decimal(port.indexPort) + ")";
}

TextSpans baseAddressSpans(const SoundFlags& sound, const OplPort& port) {
    return {{66, 30, "Base address :", colour::kWhite, colour::kBackgroundDark},
            {67, 31, baseAddressText(sound, port), colour::kWhite, colour::kBackgroundDark}};
}

TextSpans channelTableLine(const Song& song, int track) {
    std::string usage = usageLabel(song.tracks[static_cast<size_t>(track)].voice);
    usage.resize(kUsageCells, ' ');
    const int row = channelRow(track);
    return {
        {15, row, padTwo(decimal(track)), kTableFg, kFieldBg},
        typeSpan(song, track),
        stereoMarkSpan(song, track),
        {23, row, usage, kTableFg, kFieldBg},
    };
}

TextSpans channelTypeColumn(const Song& song) {
    TextSpans spans;
    for (int t = 1; t <= kTracks; ++t) spans.push_back(typeSpan(song, t));
    return spans;
}

TextSpans stereoMarkColumn(const Song& song) {
    TextSpans spans;
    for (int t = 1; t <= kTracks; ++t) spans.push_back(stereoMarkSpan(song, t));
    return spans;
}

} // namespace marvolt
