// Lines through the terminal filter: names lose their control bytes, line ends stay, and a
// UTF-8 sequence written in two pieces is judged whole.
#include "common/cli/terminal_stream.h"

#include <gtest/gtest.h>

#include <sstream>

namespace marvolt {
namespace {

TEST(TerminalSafeStream, FiltersLinesOnATerminalOnly) {
    std::ostringstream shown, piped;
    {
        TerminalSafeStream terminal(shown, true), pipe(piped, false);
        for (std::ostream* out :
             {static_cast<std::ostream*>(&terminal), static_cast<std::ostream*>(&pipe)}) {
            *out << "Can't open \x1b[2J.bnk\n\n";
            *out << "\xe2\x82";
            *out << "\xac and \xc2";
            *out << "\x9b"
                 << "1m, unended";
        }
    }
    EXPECT_EQ(shown.str(), "Can't open ?[2J.bnk\n\n\xe2\x82\xac and ?1m, unended");
    EXPECT_EQ(piped.str(), "Can't open \x1b[2J.bnk\n\n\xe2\x82\xac and \xc2\x9b"
                           "1m, unended");
}

} // namespace
} // namespace marvolt
