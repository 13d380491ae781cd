// The terminal renderer: no raw program bytes reach the terminal, colours come through the
// DAC, a second frame carries only the changes, and a small terminal gets a message.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "platform/machine.h"
#include "platform/terminal/cp437_unicode.h"
#include "platform/terminal/terminal_renderer.h"
#include "tests/support/machine_pokes.h"

namespace pc {
namespace {

class TerminalRenderTest : public ::testing::Test {
  protected:
    void SetUp() override { machine.video().setMode(TextMode::Cols80Rows50); }

    void put(int col, int row, uint8_t ch, uint8_t attribute) {
        marvolt::testing::pokeCell(machine, col, row, ch, attribute);
    }
    void setDac(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
        marvolt::testing::pokeDac(machine, index, r, g, b);
    }
    std::string frame(int cols = 80, int rows = 50) { return renderer.frame(machine, cols, rows); }

    Machine machine;
    TerminalRenderer renderer;
};

// The sequences a frame may hold: SGR, cursor position, erase display, cursor visibility.
bool isRendererSequence(const std::string& body, char final) {
    if (final == 'm' || final == 'H' || final == 'J')
        return body.find_first_not_of("0123456789;") == std::string::npos;
    if (final == 'h' || final == 'l') return body == "?25";
    return false;
}

// Every ESC starts one of the renderer's own CSI sequences; returns the text between them.
std::string visibleText(const std::string& out) {
    std::string visible;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '\x1b') {
            visible += out[i];
            continue;
        }
        EXPECT_LT(i + 1, out.size());
        EXPECT_EQ(out[i + 1], '[') << "at byte " << i;
        size_t end = i + 2;
        while (end < out.size() && !std::isalpha(static_cast<unsigned char>(out[end]))) ++end;
        EXPECT_LT(end, out.size()) << "unterminated sequence at byte " << i;
        if (end >= out.size()) break;
        const std::string body = out.substr(i + 2, end - i - 2);
        EXPECT_TRUE(isRendererSequence(body, out[end])) << "ESC[" << body << out[end];
        i = end;
    }
    return visible;
}

std::string utf8(char32_t codePoint) {
    std::string out;
    appendUtf8(out, codePoint);
    return out;
}

TEST_F(TerminalRenderTest, ProgramBytesNeverReachTheTerminalRaw) {
    const std::string name = "\x1b[2J\x1b]0;owned\x07\r\n\x9b"
                             "1m";
    for (size_t i = 0; i < name.size(); ++i)
        put(static_cast<int>(10 + i), 3, static_cast<uint8_t>(name[i]), 0x1F);
    for (int code = 0; code < 256; ++code)
        put(code % 80, 10 + code / 80, static_cast<uint8_t>(code), 0x07);
    const std::string out = frame();
    const std::string visible = visibleText(out);
    for (const char c : visible) {
        const auto b = static_cast<unsigned char>(c);
        EXPECT_TRUE(b >= 0x20 && b != 0x7F) << "control byte " << int(b) << " drawn raw";
    }
    EXPECT_NE(visible.find(utf8(U'←') + "[2J"), std::string::npos); // ESC shows as its glyph
}

TEST_F(TerminalRenderTest, EveryCodeHasAPrintableSingleCharacter) {
    std::set<char32_t> pictograms;
    for (int code = 0; code < 256; ++code) {
        const char32_t c = kScreenCodeToUnicode[static_cast<size_t>(code)];
        EXPECT_TRUE(c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) << "code " << code;
        EXPECT_FALSE(c >= 0xD800 && c < 0xE000) << "code " << code;
    }
    // The stereo, switch and waveform marks must be told apart from one another.
    for (int code = 0xE0; code <= 0xEC; ++code)
        pictograms.insert(kScreenCodeToUnicode[static_cast<size_t>(code)]);
    EXPECT_EQ(pictograms.size(), 13u);
    EXPECT_EQ(kScreenCodeToUnicode[0x00], U' ');
    EXPECT_EQ(kScreenCodeToUnicode[0xC4], U'─');
    EXPECT_EQ(kScreenCodeToUnicode[0xFA], U'·');
}

TEST_F(TerminalRenderTest, ColoursComeThroughTheAttributePaletteAndDac) {
    setDac(62, 63, 32, 1);  // colour 14 (yellow) lives in DAC entry 62
    setDac(57, 10, 20, 30); // colour 9
    setDac(1, 5, 6, 7);     // colour 1
    put(0, 0, 'A', 0x9E);
    machine.video().setBlink(false);
    std::string out = frame();
    EXPECT_NE(out.find("38;2;255;130;4;48;2;40;81;121"), std::string::npos) << out.substr(0, 200);

    machine.video().setBlink(true); // bit 7 blinks and three bits choose the background
    out = frame();
    EXPECT_NE(out.find("38;2;255;130;4;48;2;20;24;28;5m"), std::string::npos) << out.substr(0, 200);
}

TEST_F(TerminalRenderTest, SecondFrameCarriesOnlyTheChangedCells) {
    machine.video().setCursorShape(0x20, 0); // hidden
    frame();
    put(10, 5, 'X', 0x07);
    put(79, 49, 'Y', 0x1F);
    const std::string out = frame();
    EXPECT_EQ(visibleText(out), "XY");
    EXPECT_NE(out.find("\x1b[6;11HX"), std::string::npos);
    EXPECT_EQ(frame(), "");
}

TEST_F(TerminalRenderTest, DacChangeRedrawsEveryCell) {
    frame();
    setDac(7, 1, 2, 3);
    const std::string visible = visibleText(frame());
    EXPECT_EQ(visible.size(), 80u * 50u); // every blank again, in the new colour
}

TEST_F(TerminalRenderTest, CursorShowsWhereTheHardwareCursorIs) {
    machine.video().setCursor(12, 7);
    std::string out = frame();
    EXPECT_NE(out.find("\x1b[8;13H\x1b[?25h"), std::string::npos);
    put(0, 0, 'Q', 0x07); // drawing elsewhere brings the cursor back afterwards
    out = frame();
    EXPECT_EQ(out.rfind("\x1b[8;13H\x1b[?25h"), out.size() - 13);
    machine.video().setCursorShape(0x20, 0);
    EXPECT_EQ(frame(), "\x1b[?25l");
}

TEST_F(TerminalRenderTest, SmallTerminalGetsAMessageUntilEnlarged) {
    put(0, 0, 'Z', 0x07);
    const std::string out = frame(100, 40);
    EXPECT_EQ(visibleText(out), "Terminal too small: need 80x50, have 100x40");
    EXPECT_NE(out.find("\x1b[21;"), std::string::npos); // on the middle row
    EXPECT_EQ(frame(100, 40), "");
    EXPECT_EQ(visibleText(frame(60, 50)), "Terminal too small: need 80x50, have 60x50");
    const std::string enlarged = visibleText(frame(80, 50));
    EXPECT_EQ(enlarged.size(), 80u * 50u);
    EXPECT_EQ(enlarged[0], 'Z');
}

} // namespace
} // namespace pc
