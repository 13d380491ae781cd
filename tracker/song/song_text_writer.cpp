// Song -> text. Only what the song writer would store is written, in the writer's terms: the
// order entries it keeps, the slots up to its instrument count, its message lines, and the
// non-empty rows of non-empty patterns.
#include <algorithm>

#include "tracker/song/song_encoder.h"
#include "tracker/song/song_format.h"
#include "tracker/song/song_text.h"
#include "tracker/song/song_text_fields.h"

namespace marvolt {

namespace {

using namespace songtext;

// Appends the sections to one string in a fixed order: header, order list, tracks, instruments,
// message, patterns. The counts come from the encoder's stored... functions, so the text stops
// where the song file would. Parts left out as empty are simply not named, and the parser then
// leaves them in their new-song state. Keywords, word order and number forms must match the
// parser's handlers.
constexpr int kOrderEntriesPerLine = 16;
constexpr size_t kCellWidth = 13;

void line(std::string& out, const std::string& text) {
    out += text + "\n";
}

std::string onOff(bool value) {
    return value ? "on" : "off";
}

// The comment may stand before the format line because the parser skips comments before it looks
// for that line.
void writeHeader(std::string& out, const Song& song) {
    const SongSettings& s = song.settings;
    line(out,
         "# Marvolt song text: header, order list, track setup, instruments, message, patterns.");
    line(out, "marvolt-song 1");
    line(out, "name " + quote(song.name));
    line(out, "composer " + quote(song.composer));
    line(out, "speed " + std::to_string(s.initialSpeed));
    line(out, "stereo " + onOff(s.stereo));
    line(out, "opl3 " + onOff(s.opl3));
    line(out, "tremolo-depth " + onOff(s.tremoloDepth));
    line(out, "vibrato-depth " + onOff(s.vibratoDepth));
}

std::string orderEntryText(uint8_t entry) {
    return entry == kEmpty ? "--" : twoDigits(entry);
}

// 20 entries give a line of 16 and one of 4, which the parser joins again; an empty list gives no
// order line.
void writeOrderList(std::string& out, const Song& song) {
    const int length = storedOrderLength(song);
    for (int first = 0; first < length; first += kOrderEntriesPerLine) {
        std::string text = "order";
        for (int i = first; i < std::min(length, first + kOrderEntriesPerLine); ++i)
            text += " " + orderEntryText(song.orderList[static_cast<size_t>(i)]);
        line(out, text);
    }
}

void writeTracks(std::string& out, const Song& song) {
    for (int t = 1; t <= kTracks; ++t) {
        const TrackSetup& track = song.tracks[static_cast<size_t>(t)];
        // Channel and kind are taken from the packed setup byte, so the text shows what would be
        // stored. The stereo position is masked and capped at 2, the last index of kStereoNames.
        const uint8_t byte = trackSetupByte(track);
        line(out, "track " + twoDigits(t) + " channel " + twoDigits(byte >> mvt::kChannelShift) +
                      " " + kKindNames[byte & mvt::kKindCodeMask] + " " +
                      kStereoNames[std::min<size_t>(track.stereoPos & mvt::kSlotMask, 2)]);
    }
}

void writeInstruments(std::string& out, const Song& song) {
    const int count = storedInstrumentCount(song);
    for (int slot = 1; slot <= count; ++slot) {
        const Instrument& in = song.instruments[static_cast<size_t>(slot)];
        // Slots are numbered, so a gap is harmless: the next line names its own slot.
        if (in.isEmpty()) continue;
        std::string text =
            "instrument " + twoDigits(slot) + " " + quote(in.dosName) + " " + quote(in.longName);
        const DiskInstrument disk = toDisk(in);
        // Byte 39 is where the register bytes start, the same offset at which the parser puts them
        // back.
        for (size_t i = 39; i < disk.size(); ++i) text += " " + hexByte(disk[i]);
        line(out, text);
    }
}

void writeMessage(std::string& out, const Song& song) {
    const int lines = storedMessageLines(song);
    for (int i = 0; i < lines; ++i) {
        const auto& stored = song.message[static_cast<size_t>(i)];
        const std::string text(stored.begin(), stored.end());
        if (text == std::string(kMessageWidth, ' ')) continue; // what a line holds when not given
        line(out, "message " + twoDigits(i + 1) + " " + quote(text));
    }
}

// Looks only at tracks above the best so far: once row 0 has shown track 3, later rows are
// searched from the last track down to 4. 0 means the pattern is empty.
int lastUsedTrack(const Pattern& pattern) {
    int last = 0;
    for (int row = 0; row < kRows; ++row)
        for (int t = kTracks; t > last; --t)
            if (!pattern.at(t, row).isEmpty()) last = t;
    return last;
}

// 13 is the width of a cell such as "C-4 01 63 A06", so the headings stand above their columns.
std::string padded(std::string text) {
    if (text.size() < kCellWidth) text.resize(kCellWidth, ' ');
    return text;
}

void writePattern(std::string& out, const Pattern& pattern, int number) {
    const int tracks = lastUsedTrack(pattern);
    if (tracks == 0) return;
    line(out, "pattern " + twoDigits(number));
    // The # makes the heading a comment for the parser, and "#row" is as wide as two blanks and a
    // two-digit row number.
    std::string header = "#row";
    for (int t = 1; t <= tracks; ++t) header += " | " + padded("C" + twoDigits(t));
    while (!header.empty() && header.back() == ' ') header.pop_back();
    line(out, header);
    for (int row = 0; row < kRows; ++row) {
        bool used = false;
        for (int t = 1; t <= tracks; ++t) used = used || !pattern.at(t, row).isEmpty();
        if (!used) continue;
        std::string text = "  " + twoDigits(row);
        // Empty cells up to the last used track are written too, since the parser knows a track
        // only by its place between the bars.
        for (int t = 1; t <= tracks; ++t) text += " | " + cellText(pattern.at(t, row));
        line(out, text);
    }
}

} // namespace

std::string songToText(const Song& song) {
    std::string out;
    writeHeader(out, song);
    writeOrderList(out, song);
    writeTracks(out, song);
    writeInstruments(out, song);
    writeMessage(out, song);
    const int patterns = storedPatternCount(song);
    for (int p = 0; p < patterns; ++p)
        if (song.patterns[static_cast<size_t>(p)])
            writePattern(out, *song.patterns[static_cast<size_t>(p)], p);
    return out;
}

} // namespace marvolt
