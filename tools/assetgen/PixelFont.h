#pragma once
// Our own 3 x 5 dot font for the words on buttons and labels, drawn in any
// colour at any whole scale. Upper-case letters, digits and a few signs only;
// an unknown character is drawn as a blank space.

#include <string>

#include "tools/assetgen/Canvas.h"

class PixelFont {
public:
    static constexpr int kGlyphW = 3;
    static constexpr int kGlyphH = 5;
    static constexpr int kAdvance = 4;  // glyph plus one column of spacing

    // Whether every character of `text` is a glyph of the font, a space or '\n'.
    static bool covers(const std::string& text);
    // Width in pixels of the widest line of `text` at `scale` (no trailing space column).
    static int measure(const std::string& text, int scale = 1);
    static void draw(Canvas& canvas, int x, int y, const std::string& text, Rgba c, int scale = 1);
    // Centred on the box; lines split at '\n'.
    static void drawCentred(Canvas& canvas, int x, int y, int width, int height,
                            const std::string& text, Rgba c, int scale = 1);
};
