#pragma once
// The generator's own 5 x 7 pixel font (capitals, digits and a few signs) for titles, button marks and
// preview captions. Lower-case letters are drawn as capitals; unknown characters as blanks.
#include <string_view>

#include "tools/artgen/Canvas.h"

namespace artgen {

class PixelFont {
public:
    static constexpr int glyphWidth = 5;
    static constexpr int glyphHeight = 7;

    /// Width in pixels of `text` at `scale` with one (scaled) pixel between letters.
    static int TextWidth(std::string_view text, int scale = 1, int spacing = 1);
    /// Draws `text` with its top-left at (x, y), each font pixel a `scale` × `scale` block.
    static void Draw(Canvas& canvas, std::string_view text, int x, int y, Color c, int scale = 1, int spacing = 1);
    /// Whether the font pixel (col, row) of `ch` is set.
    static bool Pixel(char ch, int col, int row);
};

} // namespace artgen
