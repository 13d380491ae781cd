// The help screen's pages as data: the fixed pages 1, 2, 3 and 5 line by line, and page 4 built
// from the song's message.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tracker/screens/text_span.h"
#include "tracker/song/song.h"

namespace marvolt {

enum HelpPage : uint8_t {
    kPatternEditorHelp = 1,
    kInstrumentEditorHelp = 2,
    kOrderListHelp = 3,
    kSongMessagePage = 4, // chosen by the song loader when the song has a message
    kPlayerHelp = 5,
};

inline constexpr int kHelpPageWidth = 80;
inline constexpr int kFixedHelpRowOffset = 10; // line i goes to row 10 + i, from column 1

// The lines of a fixed page (1, 2, 3 or 5); none for page 4 or a number outside 1..5.
const std::vector<std::string>& helpPageLines(int page);

// Page 4: the song name centred on row 13, the composer centred on row 15, and the 24 message
// lines of 20 characters at column 31, rows 20..43; all in 15 on 1, without title bar.
struct MessagePage {
    static constexpr int kNameRow = 13;
    static constexpr int kComposerRow = 15;
    std::string name;
    std::string composer;
    TextSpans lines;
};
MessagePage messagePage(const Song& song);

} // namespace marvolt
