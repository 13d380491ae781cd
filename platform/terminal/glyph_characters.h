// The character a terminal shows for each screen code, chosen from the glyph the program has
// loaded for it: a font that redraws a code (a bevel edge where CP437 has a double line, a
// switch mark where it has a Greek letter) shows its own picture.
#pragma once
#include <array>
#include <cstdint>

namespace pc {

class Video;

using GlyphMask = std::array<uint8_t, 8>; // 8 x 8 pixels, a byte a line, bit 7 leftmost

// The loaded glyph of `code` brought to 8 x 8 (taller glyphs join their lines in pairs).
GlyphMask glyphMask(const Video& video, uint8_t code);

// The CP437 look-alike where the glyph is the adapter font's, and for the codes of letters,
// digits and punctuation (20h..7Eh, 80h..AFh) whatever their glyph: a font restyles its
// lettering, and a mask cannot tell a bolder A from a block. Any other code gets the closest
// of a set of widely supported shapes (blocks, half, quarter and eighth blocks, shades, the
// four triangles, light and heavy lines and their half-line ticks, small dots at several
// heights, squares and marks) or its look-alike, by the number of pixels the 8 x 8 masks differ
// in; a tie keeps the look-alike, or else the earlier shape unless it misses the glyph's ink
// entirely (then the one whose ink sits nearer). A glyph with any ink never gets a blank, not
// even in the space's code, so that a grid of one-pixel dots still shows.
char32_t characterForGlyph(uint8_t code, const GlyphMask& glyph);

class GlyphCharacters {
  public:
    GlyphCharacters(); // the adapter font's: every look-alike
    // For the font the video has now: call whenever the font may have changed.
    void update(const Video& video);
    char32_t operator[](uint8_t code) const { return characters_[code]; }

  private:
    std::array<char32_t, 256> characters_{};
};

} // namespace pc
