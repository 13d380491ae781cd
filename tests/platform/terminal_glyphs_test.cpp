// Which character the terminal shows for a code, from the glyph loaded for it: the adapter's
// own glyphs keep their CP437 look-alikes, redrawn ones get the closest shape, no glyph with
// ink shows as a blank, a new font is seen at the next frame, and the tracker's start screen
// shows its status panel with its own bevels, bars and marks.
#include "platform/terminal/glyph_characters.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/terminal/cp437_unicode.h"
#include "platform/terminal/terminal_renderer.h"
#include "tests/support/machine_pokes.h"
#include "tests/support/tracker_run.h"
#include "tracker/screens/note_history.h"

namespace pc {
namespace {

std::string utf8(char32_t c) {
    std::string out;
    appendUtf8(out, c);
    return out;
}

void loadGlyph(Machine& machine, uint8_t code, const GlyphMask& glyph) {
    machine.video().loadUserFont(glyph.data(), code, 1, 8);
}

TEST(TerminalGlyphsTest, TheAdaptersGlyphsKeepTheirLookAlikes) {
    for (const TextMode mode : {TextMode::Cols80Rows25, TextMode::Cols80Rows50}) {
        Machine machine;
        machine.video().setMode(mode);
        GlyphCharacters characters;
        characters.update(machine.video());
        for (int code = 0; code < 256; ++code)
            EXPECT_EQ(characters[static_cast<uint8_t>(code)], kScreenCodeToUnicode[code])
                << "code " << code;
    }
}

TEST(TerminalGlyphsTest, ARedrawnCodeTakesTheClosestShape) {
    struct Case {
        const char* what;
        uint8_t code;
        GlyphMask glyph;
        char32_t shown;
    };
    const Case cases[] = {
        {"a line along the bottom", 0xC6, {0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, U'▂'},
        {"a chamfer", 0xCB, {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF}, U'◢'},
        {"a dotted fill", 0xFB, {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0}, U'░'},
        {"an empty box", 0xE3, {0, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0}, U'□'},
        {"a heavy corner, one pixel off", 0xBF, {0, 0, 0, 0xF8, 0xF8, 0x18, 0x18, 0x08}, U'┓'},
        // A double frame drawn bolder is still nearest its own look-alike.
        {"a bolder double line", 0xBA, {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66}, U'║'},
        // Lettering stays itself, whatever the font does to it.
        {"a letter as a block", 'A', {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, U'A'},
        {"a blank accent", 0x82, {}, U'é'},
        // Marks of a few pixels show as a dot or a tick at their own height.
        {"a corner pixel pair at the top", 0xB6, {0xC0, 0xC0, 0, 0, 0, 0, 0, 0}, U'˙'},
        {"a corner pixel pair at the foot", 0xCD, {0, 0, 0, 0, 0, 0, 0x03, 0x03}, U'.'},
        {"a lone pixel at the foot", 0xFD, {0, 0, 0, 0, 0, 0, 0, 0x10}, U'.'},
        {"a short tick standing on a foot", 0xFE, {0, 0, 0, 0, 0, 0x10, 0x10, 0x38}, U'╷'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(characterForGlyph(c.code, c.glyph)), utf8(c.shown)) << c.what;
}

TEST(TerminalGlyphsTest, AGlyphWithInkNeverShowsAsABlank) {
    struct Case {
        const char* what;
        uint8_t code;
        GlyphMask glyph;
    };
    const Case cases[] = {
        {"one pixel in a corner", 0xFD, {0, 0, 0, 0, 0, 0, 0, 0x01}},
        {"a faint diagonal", 0xF1, {0, 0, 0, 0, 0, 0x10, 0x08, 0}},
        {"ink in a code that is blank in the adapter", 0xFF, {0, 0, 0, 0x10, 0, 0, 0, 0}},
        {"ink in the space", ' ', {0, 0, 0, 0, 0, 0, 0x10, 0}},
    };
    for (const Case& c : cases) EXPECT_NE(characterForGlyph(c.code, c.glyph), U' ') << c.what;
    EXPECT_EQ(characterForGlyph(0xFF, {}), U' ') << "an empty glyph stays blank";
}

std::vector<uint8_t> shippedFont() {
    std::ifstream file(marvolt::testing::builtWorkFile("MARVOL.GLY"), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The tracker's own font as it loads it: 8 lines a glyph.
GlyphCharacters shippedFontCharacters(Machine& machine, const std::vector<uint8_t>& font) {
    machine.video().setMode(TextMode::Cols80Rows50);
    machine.video().loadUserFont(font.data(), 0, 256, 8);
    GlyphCharacters characters;
    characters.update(machine.video());
    return characters;
}

TEST(TerminalGlyphsTest, EveryGlyphOfTheShippedFontWithInkShowsSomething) {
    const std::vector<uint8_t> font = shippedFont();
    ASSERT_EQ(font.size(), 256u * 8);
    Machine machine;
    const GlyphCharacters characters = shippedFontCharacters(machine, font);
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<uint8_t>(code);
        if (glyphMask(machine.video(), c) != GlyphMask{}) {
            EXPECT_NE(characters[c], U' ') << "code " << code;
        }
    }
}

// Every character the Notedots view draws, the fading dots of each age and the idle C mark
// among them: strikes a beat apart on one track leave all the ages side by side.
std::set<uint8_t> notedotsCodes() {
    marvolt::NoteHistory history;
    for (unsigned semitone = 5; semitone <= 11; ++semitone) {
        history.age();
        history.strike(1, 0x10 | semitone); // octave 1: columns 1 to 7
    }
    const std::string row = history.rowText(1);
    return {row.begin(), row.end()};
}

TEST(TerminalGlyphsTest, TheNotedotsGridShowsAsDotsAndTicks) {
    const std::set<uint8_t> codes = notedotsCodes();
    ASSERT_EQ(codes.size(), 8u) << "seven ages of dot and the idle C";
    Machine machine;
    const GlyphCharacters characters = shippedFontCharacters(machine, shippedFont());
    const std::u32string dotsAndTicks = U"●•■▪∙·‧˙.╷╵";
    for (const uint8_t code : codes)
        EXPECT_NE(dotsAndTicks.find(characters[code]), std::u32string::npos)
            << "code " << int{code} << " shows as " << utf8(characters[code]);
}

// The characters as the terminal frontend draws them: the renderer's bytes played into a grid.
class TerminalGrid {
  public:
    void play(const std::string& out) {
        for (size_t i = 0; i < out.size();) {
            if (out[i] == '\x1b') {
                size_t end = i + 2;
                while (end < out.size() && !std::isalpha(static_cast<unsigned char>(out[end])))
                    ++end;
                if (out[end] == 'H') place(out.substr(i + 2, end - i - 2));
                i = end + 1;
                continue;
            }
            const auto lead = static_cast<unsigned char>(out[i]);
            const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            cells_[static_cast<size_t>(row_ * 80 + col_)] = out.substr(i, length);
            ++col_;
            i += length;
        }
    }
    std::string row(int row) const { // 1-based
        std::string text;
        for (int col = 0; col < 80; ++col)
            text += cells_[static_cast<size_t>((row - 1) * 80 + col)];
        return text;
    }

  private:
    void place(const std::string& params) {
        const size_t semicolon = params.find(';');
        row_ = std::stoi(params.substr(0, semicolon)) - 1;
        col_ = std::stoi(params.substr(semicolon + 1)) - 1;
    }
    std::vector<std::string> cells_ = std::vector<std::string>(80 * 50, " ");
    int row_ = 0, col_ = 0;
};

TEST(TerminalGlyphsTest, ANewFontShowsAtTheNextFrame) {
    Machine machine;
    machine.video().setMode(TextMode::Cols80Rows50);
    marvolt::testing::pokeCell(machine, 0, 0, 0xC6, 0x07);
    TerminalRenderer renderer;
    TerminalGrid grid;
    grid.play(renderer.frame(machine, 80, 50));
    EXPECT_EQ(grid.row(1).substr(0, 3), "╞");
    loadGlyph(machine, 0xC6, {0, 0, 0, 0, 0, 0, 0xFF, 0xFF}); // as a font editor uploads it
    grid.play(renderer.frame(machine, 80, 50));
    EXPECT_EQ(grid.row(1).substr(0, 3), "▂");
}

class TerminalStartScreen : public marvolt::testing::TrackerRun {};

TEST_F(TerminalStartScreen, TheStatusPanelInTheTrackersOwnShapes) {
    startTracker();
    session_.waitIdle();
    TerminalRenderer renderer;
    TerminalGrid grid;
    grid.play(renderer.frame(machine_, 80, 50));
    // Rows 3 to 8: bevelled fields (edges as eighth blocks, inner corners as triangles, the
    // outer corners' few pixels as dots at their edge's height) on the panel's solid ground, as
    // the window shows them.
    const std::vector<std::string> panel = {
        "███████████.▂▂▂▂▂▂▂▂▂▂▂▂▂▂▂▂▂▂▂▂▂▂▂▂▂▂▂▂.█████████.▂▂▂▂▂▂▂▂.████████████████████",
        "█      Song▕                            ▂▂.█  File▕        ▎████████████████████",
        "█Instrument▕01:                           ▎███████▕       ◢˙████████████████████",
        "█     Order▕000/000◢▔▔▔◥   ◢▔▔▔▔▔▔▔◥   ◢▔▔˙Freemem▕229312◢██████████████████████",
        "█   Pattern▕00◢▔▔▔▔˙Row▕00◢ Channel▕01◢████Baseoct▕3◢▔▔▔▔˙██████████████████████",
        "███████████˙▔▔˙████████˙▔▔˙████████˙▔▔˙███████████˙▔˙███████████████████████████",
    };
    for (int row = 3; row <= 8; ++row)
        EXPECT_EQ(grid.row(row), panel[static_cast<size_t>(row - 3)]);
}

} // namespace
} // namespace pc
