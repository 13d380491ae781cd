// Control bytes of outside text on their way to a terminal.
#include "common/cli/terminal_text.h"

#include <gtest/gtest.h>

namespace marvolt {
namespace {

TEST(TerminalSafe, ControlsBecomeQuestionMarksAndTextStays) {
    struct Case {
        std::string in, shown;
        const char* what;
    };
    const Case cases[] = {
        {"song.mvt", "song.mvt", "plain ASCII"},
        {"\x1b[2Jx", "?[2Jx", "ESC of a CSI"},
        {"\x1b]0;title\x07", "?]0;title?", "an OSC title with BEL"},
        {std::string("a\0b\tc\nd\x7f", 8), "a?b?c?d?", "NUL, tab, line end, DEL"},
        {"\x9b"
         "2J",
         "?2J", "a single C1 byte (CSI of 8-bit terminals)"},
        {"\x84\x9f\x80", "???", "more C1 bytes"},
        {"\xc2\x9b"
         "2J",
         "?2J", "C1 in UTF-8"},
        {"\xc2\x80\xc2\x9f", "??", "the first and last C1 in UTF-8"},
        {"\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9", "NBSP and e-acute"},
        {"\xe2\x82\xac.mvt", "\xe2\x82\xac.mvt", "the euro sign (its 82h is no C1)"},
        {"\xf0\x9f\x8e\xb5", "\xf0\x9f\x8e\xb5", "a four-byte character"},
        {"\xe2\x82", "\xe2?", "a cut sequence: E2h kept, its 82h a C1 byte"},
        {"\xc0\x9b", "\xc0?", "an overlong form is not a sequence"},
        {"\xed\xa0\x80", "\xed\xa0?", "a surrogate is not a sequence"},
        {"\x82\xb0\xdb", "?\xb0\xdb", "code page 437 text: high bytes above 9Fh kept"},
    };
    for (const Case& c : cases) EXPECT_EQ(terminalSafe(c.in), c.shown) << c.what;
}

} // namespace
} // namespace marvolt
