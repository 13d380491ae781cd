// The font editor on a headless machine: help, start, the editing screen and its keys.
#include <gtest/gtest.h>

#include "fontedit/font_editor_screen.h"
#include "platform/video.h"
#include "tests/fontedit/font_editor_run.h"

namespace marvolt {
namespace {

using namespace pc::keys;

using FontEditorTest = testing::FontEditorRun;

TEST_F(FontEditorTest, HelpSwitchesPrintFiveLinesAndOtherArgumentsStartTheEditor) {
    for (const char* arg : {"?", "/?", "-?"}) {
        pc::Machine machine;
        pc::HeadlessSession session(machine);
        machine.dos().setArgs({arg});
        session.start([&] { return fontedit::runFontEditor(machine); });
        ASSERT_TRUE(session.finished()) << arg;
        EXPECT_EQ(session.exitCode(), 0);
        const std::string out = machine.takeOutput();
        EXPECT_EQ(out.rfind("Marvolt font editor version 0.5", 0), 0u) << out;
        EXPECT_NE(out.find("\nYou can edit/create Marvolt fonts or convert\n"
                           "ITF-font files to use in Marvolt, just copy the resulting\n"
                           "file to name 'MARVOL.GLY' in Marvolt directory, remember to\n"
                           "backup of the original .GLY-file.\n"),
                  std::string::npos);
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5);
    }
    start({"?", "x"}); // two arguments are no request for help
    EXPECT_FALSE(session_.finished());
    EXPECT_EQ(rowStart(1, 31), "Marvolt font editor version 0.5");
}

TEST_F(FontEditorTest, MissingOrShortStartFontEndsWithExitCode1) {
    const std::string cases[] = {"", std::string(2047, 'x'), "missing"};
    for (const std::string& contents : cases) {
        pc::Machine machine;
        pc::HeadlessSession session(machine);
        testing::TempDir dir;
        if (contents != "missing") dir.write("marvol.gly", contents);
        machine.dos().setCurrentDirectory(dir.path());
        session.start([&] { return fontedit::runFontEditor(machine); });
        ASSERT_TRUE(session.finished()) << contents.size();
        EXPECT_EQ(session.exitCode(), 1);
        EXPECT_EQ(machine.takeOutput(), "Can not load marvol.gly\n");
    }
}

TEST_F(FontEditorTest, StartScreenShowsTableGlyphAndKeysWithTheFontInTheAdapter) {
    dir_.write("MARVOL.GLY", startFont_ + "tail"); // a longer file gives its first 2048 bytes
    start();
    EXPECT_EQ(machine_.video().rows(), 50);
    EXPECT_FALSE(machine_.video().blink());
    EXPECT_EQ(session_.rowText(30).substr(0, 64),
              "F1 - SaveGLY  F2 - LoadGLY  F3 - LoadITF  F5 - Test   ESC - Exit");
    EXPECT_EQ(session_.rowText(31).substr(0, 64),
              "+ / - - Change current character        space - add/delete pixel");
    EXPECT_EQ(session_.attrAt(1, 30), 15 + 16);
    EXPECT_EQ(session_.attrAt(1, 1), 15 + 16);
    struct Cell {
        int col, row, code;
    };
    for (const Cell& c : {Cell{30, 5, 32}, Cell{79, 5, 81}, Cell{30, 6, 82}, Cell{79, 6, 131},
                          Cell{30, 7, 132}, Cell{73, 7, 175}}) {
        EXPECT_EQ(session_.charAt(c.col, c.row), c.code);
        EXPECT_EQ(session_.attrAt(c.col, c.row), 15);
    }
    EXPECT_EQ(session_.charAt(74, 7), ' ');
    EXPECT_EQ(session_.rowText(14).substr(10, 4), "32  ");
    for (int line = 0; line < 8; ++line)
        for (int x = 0; x < 8; ++x) {
            const bool set = fontByte(32 * 8 + line) & (0x80 >> x);
            EXPECT_EQ(session_.attrAt(11 + x, 5 + line), set ? 0x70 : 0x0F);
            EXPECT_EQ(session_.charAt(11 + x, 5 + line), ' ');
        }
    for (int code = 0; code < 255; ++code)
        for (int line = 0; line < 8; ++line)
            ASSERT_EQ(machine_.video().glyphLine(code, line), fontByte(code * 8 + line));
    for (int line = 0; line < 8; ++line) // character 255 keeps the adapter's glyph
        EXPECT_EQ(machine_.video().glyphLine(255, line), pc::kBiosFont8x8[255 * 8 + line]);
    const pc::CursorState& cursor = machine_.video().cursor();
    EXPECT_EQ(cursor.col, 10);
    EXPECT_EQ(cursor.row, 4);
    EXPECT_EQ(cursor.startLine, 1);
    EXPECT_EQ(cursor.endLine, 8);
}

TEST_F(FontEditorTest, KeysMoveOverCodesAndPixelsAndSpaceTogglesIntoTheAdapter) {
    start();
    session_.press(key('-'));
    EXPECT_EQ(session_.rowText(14).substr(10, 5), "175  ");
    session_.press(key('+'));
    EXPECT_EQ(session_.rowText(14).substr(10, 5), "32   "); // the two blanks clear "5"
    pressTimes(key('+'), 33);
    EXPECT_EQ(session_.rowText(14).substr(10, 4), "65  ");

    const uint8_t before = machine_.video().glyphLine(65, 0);
    session_.press(key(' ')); // pixel (1, 1) of 65: bit 7 of byte 520
    EXPECT_EQ(machine_.video().glyphLine(65, 0), before ^ 0x80);
    EXPECT_EQ(session_.attrAt(11, 5), (before & 0x80) ? 0x0F : 0x70);

    pressTimes(kRight, 9); // stops at 8
    pressTimes(kDown, 9);
    EXPECT_EQ(machine_.video().cursor().col, 17);
    EXPECT_EQ(machine_.video().cursor().row, 11);
    session_.press(key(' '));
    EXPECT_EQ(machine_.video().glyphLine(65, 7), fontByte(65 * 8 + 7) ^ 0x01);
    pressTimes(kLeft, 9);
    pressTimes(kUp, 9);
    EXPECT_EQ(machine_.video().cursor().col, 10);
    EXPECT_EQ(machine_.video().cursor().row, 4);
    session_.press(key('q')); // nothing, and the glyph and cursor are drawn again
    EXPECT_FALSE(session_.finished());

    session_.press(kEsc);
    session_.press(key('y')); // the font was changed: leaving it unsaved is asked first
    ASSERT_TRUE(session_.finished());
    EXPECT_EQ(session_.exitCode(), 0);
    EXPECT_EQ(session_.rowText(1), std::string(80, ' '));
    EXPECT_EQ(dir_.read("MARVOL.GLY"), startFont_); // only F1 writes the font
}

TEST_F(FontEditorTest, EscOnAChangedFontAsksAndOnlyYLeavesIt) {
    const std::string question = "Font changed. Exit without saving (Y/N)?";
    start();
    session_.press(key(' '));
    // n, another letter, Enter and an arrow all go back; the arrow moves no pixel.
    for (pc::BiosKey other : {key('n'), key('q'), kEnter, kRight}) {
        session_.press(kEsc);
        ASSERT_FALSE(session_.finished());
        EXPECT_EQ(rowStart(40, question.size()), question);
        EXPECT_EQ(session_.attrAt(1, 40), 15 + 16); // as the save prompt
        EXPECT_EQ(session_.attrAt(static_cast<int>(question.size()), 40), 15 + 16);
        EXPECT_EQ(machine_.video().cursor().col, static_cast<int>(question.size()) + 1);
        EXPECT_EQ(machine_.video().cursor().row, 39);
        session_.press(other);
        ASSERT_FALSE(session_.finished()) << int(other.ch) << " " << int(other.scan);
        EXPECT_EQ(rowStart(40, question.size()), std::string(question.size(), ' '));
        EXPECT_EQ(session_.attrAt(1, 40), 0x07);
        EXPECT_EQ(machine_.video().cursor().col, 10); // back on pixel (1, 1)
        EXPECT_EQ(machine_.video().cursor().row, 4);
    }
    session_.press(key('+')); // the editor takes keys again
    EXPECT_EQ(session_.rowText(14).substr(10, 4), "33  ");
    session_.press(kEsc);
    session_.press(key('Y'));
    ASSERT_TRUE(session_.finished());
    EXPECT_EQ(session_.exitCode(), 0);
    EXPECT_EQ(dir_.read("MARVOL.GLY"), startFont_);
}

// The font is compared with the one last loaded or saved, whatever happened in between.
TEST_F(FontEditorTest, EscAsksOnlyWhenTheFontDiffersFromTheOneLastLoadedOrSaved) {
    struct Case {
        const char* what;
        std::vector<pc::BiosKey> keys; // Enter ends a typed name
        bool asks;
    };
    const auto typed = [](const std::string& text) {
        std::vector<pc::BiosKey> keys;
        for (char c : text) keys.push_back(c == '\r' ? kEnter : key(c));
        return keys;
    };
    const auto then = [](std::vector<pc::BiosKey> a, const std::vector<pc::BiosKey>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<pc::BiosKey> f1{kF1}, f2{kF2}, f3{kF3};
    const Case cases[] = {
        {"nothing changed", {}, false},
        {"a pixel toggled twice", {key(' '), key(' ')}, false},
        {"moves and the test mode", then({key('+'), kDown, kF5}, {kEsc}), false},
        {"an edit saved", then(then({key(' ')}, f1), typed("\r")), false},
        {"an edit saved under another name", then(then({key(' ')}, f1), typed("copy\r")), false},
        {"an edit, then another font loaded", then(then({key(' ')}, f2), typed("other\r")), false},
        {"a font loaded, then its first edit undone",
         then(then(f2, typed("other\r")), {key(' '), key(' ')}), false},
        {"an ITF imported", then(f3, typed("new\r")), true},
        {"an edit, then a load that fails", then(then({key(' ')}, f2), typed("gone\r ")), true},
        {"an edit, then a save that fails", then(then({key(' ')}, f1), typed("no/where\r ")), true},
        {"an empty answer to the load prompt", then(then({key(' ')}, f2), typed("\r")), true},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        dir.write("marvol.gly", startFont_);
        dir.write("other.gly", testing::patternBytes(2048, 77));
        dir.write("new.itf", testing::patternBytes(1400, 3));
        pc::Machine machine;
        pc::HeadlessSession session(machine);
        machine.dos().setCurrentDirectory(dir.path());
        session.start([&] { return fontedit::runFontEditor(machine); });
        for (pc::BiosKey k : c.keys) session.press(k);
        ASSERT_FALSE(session.finished()) << c.what;
        session.press(kEsc);
        EXPECT_EQ(!session.finished(), c.asks) << c.what;
        if (c.asks) {
            EXPECT_EQ(session.rowText(40).substr(0, 13), "Font changed.") << c.what;
            session.press(key('y'));
        }
        ASSERT_TRUE(session.finished()) << c.what;
        EXPECT_EQ(session.exitCode(), 0) << c.what;
    }
}

TEST_F(FontEditorTest, KeysHeldDownForAWhileOnlyEverRepeatTheirAction) {
    start();
    pressTimes(key(' '), 400); // an even number of toggles, each uploaded
    for (int line = 0; line < 8; ++line)
        EXPECT_EQ(machine_.video().glyphLine(32, line), fontByte(256 + line));
    pressTimes(kRight, 40);
    pressTimes(key('+'), 300);
    EXPECT_EQ(machine_.video().cursor().col, 17);
    EXPECT_EQ(session_.rowText(14).substr(10, 4), "44  "); // 32 + 300 over 144 codes
}

} // namespace
} // namespace marvolt
