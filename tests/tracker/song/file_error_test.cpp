// The file error report's table and its status line.
#include "tracker/song/file_error.h"

#include <gtest/gtest.h>

#include "common/textui/text_screen.h"
#include "tests/support/machine_fixture.h"

namespace marvolt {
namespace {

using FileErrorTest = testing::MachineTest;

TEST_F(FileErrorTest, Lines) {
    struct Case {
        uint16_t code;
        const char* line;
    };
    const Case cases[] = {
        {2, "Error opening file (C:\\SONG\\A.MVT)"},
        {3, "Path not found (C:\\SONG\\A.MVT)"},
        {18, "No files found (C:\\SONG\\A.MVT)"},
        {354, "Not enough conventional memory."},
        {501, "Could't C:\\SONG\\A.MVT, unsupported type."},
        {5, "Error code 505  C:\\SONG\\A.MVT"},
        {0, "Error code 500  C:\\SONG\\A.MVT"},
        {101, "Error code 601  C:\\SONG\\A.MVT"},
        {65535, "Error code 66035  C:\\SONG\\A.MVT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileErrorText(c.code, "C:\\SONG\\A.MVT"), c.line) << c.code;
}

TEST_F(FileErrorTest, ShownInFifteenOnTwoOnlyWhileTheStatusLineIsEnabled) {
    showFileError(18, "X");
    EXPECT_EQ(textAt(3, 14, 18), "No files found (X)");
    EXPECT_EQ(attrAt(3, 14), 15 + 16 * 2);
    EXPECT_EQ(textScreen().statusTimer, 200);

    textScreen().statusEnabled = false;
    textScreen().statusTimer = 3;
    showFileError(354, "Y");
    EXPECT_EQ(textAt(3, 14, 18), "No files found (X)");
    EXPECT_EQ(textScreen().statusTimer, 200);
}

} // namespace
} // namespace marvolt
