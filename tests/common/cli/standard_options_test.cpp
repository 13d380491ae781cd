// Which command lines a program without options of its own answers itself, and which start it.
#include "common/cli/standard_options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace marvolt {
namespace {

const ProgramTexts kTexts = {"prog", "2.5", "Usage: prog\n"};
const std::string kRefusal = "prog: unknown option '--bogus' (try 'prog --help')\n";

TEST(AnswerProgramOptions, HelpVersionAndUnknownOptionsAreAnsweredTheRestStarts) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> code;
        std::string out, err;
    };
    const Case cases[] = {
        {{}, std::nullopt, "", ""},
        {{"OPL3"}, std::nullopt, "", ""},
        {{"?"}, std::nullopt, "", ""},
        {{"-?"}, std::nullopt, "", ""},
        {{"--"}, std::nullopt, "", ""},
        {{"--", "--bogus"}, std::nullopt, "", ""}, // after "--" nothing is an option
        {{"--", "--help"}, std::nullopt, "", ""},
        {{"--help"}, 0, "Usage: prog\n", ""},
        {{"OPL3", "--version"}, 0, "prog (Marvolt) 2.5\n", ""},
        {{"--bogus", "--help"}, 0, "Usage: prog\n", ""}, // asked for help: given it
        {{"--bogus"}, 2, "", kRefusal},
        {{"OPL3", "--bogus", "--other"}, 2, "", kRefusal}, // the first one is named
        {{"--help=x"}, 2, "", "prog: unknown option '--help=x' (try 'prog --help')\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        std::string what;
        for (const std::string& a : c.args) what += " " + a;
        EXPECT_EQ(answerProgramOptions(c.args, kTexts, out, err), c.code) << what;
        EXPECT_EQ(out.str(), c.out) << what;
        EXPECT_EQ(err.str(), c.err) << what;
    }
}

} // namespace
} // namespace marvolt
