// The file error report's table.
#include "tracker/song/file_error.h"

#include <gtest/gtest.h>

namespace marvolt {
namespace {

TEST(FileErrorTest, Lines) {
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

} // namespace
} // namespace marvolt
