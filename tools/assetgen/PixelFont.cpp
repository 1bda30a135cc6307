/*
 * Turns text into small filled squares on a Canvas, using a bitmap table that is searched from the
 * front. The measuring and centring calls split the text into lines first, while the plain drawing
 * call treats its text as one line. Centring stacks the lines and hands them to the drawing call
 * one by one. Nothing is kept between calls.
 */
#include "tools/assetgen/PixelFont.h"

#include <algorithm>
#include <vector>

namespace {

// Each glyph is five rows of three bits, the top row first, bit 2 the left column.
struct Glyph {
    char ch;
    unsigned char rows[5];
};

constexpr Glyph kGlyphs[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}},  {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}},  {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}},  {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}},  {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}},  {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}},  {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}},  {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}},  {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}}, {'8', {7, 5, 7, 5, 7}},  {'9', {7, 5, 7, 1, 6}},
    {'?', {6, 1, 2, 0, 2}}, {'!', {2, 2, 2, 0, 2}}, {'.', {0, 0, 0, 0, 2}},  {':', {0, 2, 0, 2, 0}},
    {'-', {0, 0, 7, 0, 0}}, {'+', {0, 2, 7, 2, 0}}, {'/', {1, 1, 2, 4, 4}},  {'<', {1, 2, 4, 2, 1}},
    {'>', {4, 2, 1, 2, 4}}, {'#', {5, 7, 5, 7, 5}}, {'\'', {2, 2, 0, 0, 0}}, {'_', {0, 0, 0, 0, 7}},
};

const Glyph* find(char ch) {
    // Lower-case letters share the capitals' glyphs, so covers() accepts them too.
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    for (const Glyph& g : kGlyphs)
        if (g.ch == ch) return &g;
    return nullptr;
}

std::vector<std::string> splitLines(const std::string& text) {
    // Starting with one empty line means that empty text still gives one line, and a trailing '\n'
    // adds an empty line that drawCentred counts in the height.
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    return lines;
}

}  // namespace

bool PixelFont::covers(const std::string& text) {
    for (char ch : text)
        if (ch != ' ' && ch != '\n' && !find(ch)) return false;
    return true;
}

int PixelFont::measure(const std::string& text, int scale) {
    int widest = 0;
    // The last spacing column is taken off before scaling: two characters at scale 2 give (2 * 4 -
    // 1) * 2 = 14 pixels.
    for (const std::string& line : splitLines(text))
        if (!line.empty())
            widest = std::max(widest, (static_cast<int>(line.size()) * kAdvance - 1) * scale);
    return widest;
}

void PixelFont::draw(Canvas& canvas, int x, int y, const std::string& text, Rgba c, int scale) {
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = find(text[i]);
        // A skipped character still takes up its cell, since gx comes from the index. This
        // includes '\n', which does not start a new line here.
        if (!g) continue;
        const int gx = x + static_cast<int>(i) * kAdvance * scale;
        for (int row = 0; row < kGlyphH; ++row)
            for (int col = 0; col < kGlyphW; ++col)
                if (g->rows[row] & (4 >> col))
                    canvas.rect(gx + col * scale, y + row * scale, scale, scale, c);
    }
}

void PixelFont::drawCentred(Canvas& canvas, int x, int y, int width, int height,
                            const std::string& text, Rgba c, int scale) {
    const std::vector<std::string> lines = splitLines(text);
    const int lineH = (kGlyphH + 1) * scale;
    // The gap below the last line is not counted: two lines at scale 1 take 2 * 6 - 1 = 11 pixels.
    const int total = static_cast<int>(lines.size()) * lineH - scale;
    int ty = y + (height - total) / 2;
    for (const std::string& line : lines) {
        // The + 1 puts an odd spare pixel on the left: a 7-pixel line in a width of 10 starts at
        // 2, not 1.
        draw(canvas, x + (width - measure(line, scale) + 1) / 2, ty, line, c, scale);
        ty += lineH;
    }
}
