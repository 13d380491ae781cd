// F1, F2 and F3 on a headless machine: names typed at the prompts, the files written and read,
// and the messages for files that cannot be used.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "tests/fontedit/font_editor_run.h"
#include "tests/support/file_size_limit.h"

namespace marvolt {
namespace {

using namespace pc::keys;

namespace fs = std::filesystem;

class FontPromptsTest : public testing::FontEditorRun {
  protected:
    void expectPromptRowsCleared(size_t width) {
        for (int row : {39, 40}) {
            EXPECT_EQ(rowStart(row, width), std::string(width, ' ')) << row;
            EXPECT_EQ(session_.attrAt(1, row), 0x07);
            EXPECT_EQ(session_.attrAt(static_cast<int>(width), row), 0x07);
        }
    }
    void expectMessage(const std::string& line) {
        EXPECT_EQ(rowStart(42, line.size() + 1), line + " ");
        EXPECT_EQ(rowStart(43, 10), "Press key ");
        EXPECT_EQ(session_.attrAt(1, 42), 14); // the console's text colour
    }
    void expectMessageCleared() {
        EXPECT_EQ(rowStart(42, 41), std::string(41, ' '));
        EXPECT_EQ(rowStart(43, 9), std::string(9, ' '));
    }
};

TEST_F(FontPromptsTest, SaveOffersTheFontsNameAndWritesItBackByteForByte) {
    start();
    session_.press(key(' ')); // bit 7 of byte 256
    session_.press(kF1);
    EXPECT_EQ(rowStart(39, 6), "Save :");
    EXPECT_EQ(rowStart(40, 39), "Write filename:            (marvol).gly");
    EXPECT_EQ(session_.attrAt(1, 40), 15 + 16);
    EXPECT_EQ(machine_.video().cursor().col, 15); // the answer goes to column 16
    session_.press(kEnter);
    std::string expected = startFont_;
    expected[256] = static_cast<char>(expected[256] ^ 0x80);
    EXPECT_EQ(dir_.read("MARVOL.GLY"), expected); // the existing file, whatever its case
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 1);
    expectPromptRowsCleared(39);

    session_.press(kF1);
    session_.typeText("minx");
    session_.press(kBackspace);
    EXPECT_EQ(rowStart(40, 20), "Write filename:min  "); // Backspace took the x back
    answer("e");
    EXPECT_EQ(dir_.read("mine.gly"), expected);
    session_.press(kF1);
    EXPECT_EQ(rowStart(40, 37), "Write filename:            (mine).gly");
    session_.press(kEnter);
    EXPECT_EQ(dir_.read("mine.gly"), expected);
}

TEST_F(FontPromptsTest, AFailedSaveReportsAndLeavesTheOldFileWhole) {
    fs::create_directory(dir_.file("taken.gly")); // a directory where the file would go
    start();
    session_.press(key(' '));
    struct Case {
        std::string name;
        rlim_t sizeLimit; // 0: none; else the disk fills up during the write
    };
    for (const Case& c : {Case{"taken", 0}, Case{"nowhere/x", 0}, Case{"marvol", 1000}}) {
        session_.press(kF1);
        session_.typeText(c.name);
        {
            std::unique_ptr<testing::FileSizeLimit> limit;
            if (c.sizeLimit) limit = std::make_unique<testing::FileSizeLimit>(c.sizeLimit);
            session_.press(kEnter);
        }
        expectMessage("Cannot save " + c.name + ".gly");
        session_.press(key('k'));
        expectMessageCleared();
        expectPromptRowsCleared(39);
        EXPECT_EQ(dir_.read("MARVOL.GLY"), startFont_) << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 2) << c.name;
    }
    session_.press(kF1); // a failed save names nothing
    EXPECT_EQ(rowStart(40, 39), "Write filename:            (marvol).gly");
}

// Permissions do not hold back the superuser, so this runs only for other users.
TEST_F(FontPromptsTest, AReadOnlyDirectoryRefusesTheSave) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
    start();
    session_.press(key(' '));
    fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    session_.press(kF1);
    session_.press(kEnter);
    expectMessage("Cannot save marvol.gly");
    session_.press(key(' '));
    fs::permissions(dir_.path(), fs::perms::owner_all);
    EXPECT_EQ(dir_.read("MARVOL.GLY"), startFont_);
}

TEST_F(FontPromptsTest, LoadingAGlyFontReplacesAllOfItAndBadFilesChangeNothing) {
    const std::string other = testing::patternBytes(2048, 99);
    dir_.write("other.gly", other);
    dir_.write("short.gly", std::string(2047, 'x'));
    start();
    session_.press(kF2);
    EXPECT_EQ(rowStart(39, 9), "Load GLY:");
    EXPECT_EQ(rowStart(40, 49), "Write filename:               (without extension)");
    session_.press(kEnter); // an empty answer loads nothing
    expectPromptRowsCleared(52);
    EXPECT_EQ(machine_.video().glyphLine(40, 3), fontByte(40 * 8 + 3));

    struct Bad {
        std::string name, message;
    };
    for (const Bad& b : {Bad{"none", "Cannot find : none.gly"},
                         Bad{"short", "Cannot load : short.gly (2047 bytes)"}}) {
        session_.press(kF2);
        answer(b.name);
        expectMessage(b.message);
        session_.press(kEsc); // any key ends the message, Esc too
        ASSERT_FALSE(session_.finished());
        expectMessageCleared();
        expectPromptRowsCleared(52);
        for (int code = 0; code < 255; ++code)
            ASSERT_EQ(machine_.video().glyphLine(code, 5), fontByte(code * 8 + 5)) << b.name;
    }

    session_.press(kF2);
    answer("OTHER"); // found whatever the case
    for (int code = 0; code < 255; ++code)
        ASSERT_EQ(machine_.video().glyphLine(code, 2), static_cast<uint8_t>(other[code * 8 + 2]));
    session_.press(kF1);
    EXPECT_EQ(rowStart(40, 38), "Write filename:            (OTHER).gly");
    session_.press(kEnter);
    EXPECT_EQ(dir_.read("other.gly"), other);
}

TEST_F(FontPromptsTest, ItfImportKeepsCodesOutside32To174AndRefusesShortFiles) {
    const std::string itf = testing::patternBytes(1500, 201);
    dir_.write("new.itf", itf);
    dir_.write("cut.itf", itf.substr(0, 1399));
    start();
    session_.press(kF3);
    EXPECT_EQ(rowStart(39, 9), "Load ITF:");
    answer("cut");
    expectMessage("Cannot load : cut.itf (1399 bytes)");
    session_.press(key(' '));
    EXPECT_EQ(rowStart(42, 38), std::string(38, ' '));
    session_.press(kF3);
    answer("gone");
    expectMessage("Cannot find : gone.itf");
    session_.press(key(' '));

    session_.press(kF3);
    answer("new");
    std::string expected = startFont_;
    expected.replace(256, 1144, itf.substr(256, 1144));
    for (int code = 0; code < 255; ++code)
        for (int line = 0; line < 8; ++line)
            ASSERT_EQ(machine_.video().glyphLine(code, line),
                      static_cast<uint8_t>(expected[code * 8 + line]));
    session_.press(kF1); // the name offered is still the GLY font's
    EXPECT_EQ(rowStart(40, 39), "Write filename:            (marvol).gly");
    answer("mixed");
    EXPECT_EQ(dir_.read("mixed.gly"), expected);
}

TEST_F(FontPromptsTest, LongNamesAreClearedAwayWholeAndStopAtTheRowEnd) {
    start();
    const std::string name(70, 'n'); // only 64 fit between column 16 and the row end
    session_.press(kF1);
    answer(name);
    const std::string saved = name.substr(0, 64) + ".gly";
    EXPECT_EQ(dir_.read(saved), startFont_);
    session_.press(kF1);
    EXPECT_EQ(session_.rowText(40).substr(0, 28), "Write filename:            (");
    EXPECT_EQ(session_.rowText(41).substr(0, 17), name.substr(0, 12) + ").gly");
    session_.press(kEnter);
    expectPromptRowsCleared(80);
    EXPECT_EQ(rowStart(41, 17), std::string(17, ' '));
}

} // namespace
} // namespace marvolt
