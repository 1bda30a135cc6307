#pragma once
// The game's dot font for Japanese and Latin text: every glyph half an em wide,
// made from a 16-dot outline font (DotGothic16) by drawing its full-width kana
// and kanji at half their width on the dot grid, with our own clear voicing marks
// so that ぱ and ば, グ and ク stay apart. Reads the source font through FreeType;
// writes the result with TrueTypeWriter. Knows nothing of the game's texts.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/DotGlyph.h"

class NarrowFont {
public:
    static constexpr int kDotsPerEm = 16;
    static constexpr int kAscentDots =
        12;                             // the same 3 : 1 split of the em as the font it replaces
    static constexpr int kAdvance = 8;  // dots: half an em, for every glyph

    // Reads every character of the source font; false (after a message on
    // stderr) when it can not be opened or holds no kana.
    bool load(const std::string& sourceFile);
    const std::vector<DotGlyph>& glyphs() const { return all; }
    const DotGlyph* find(uint32_t code) const;
    // The TrueType file; false after a message when it can not be written.
    bool write(const std::string& path) const;
    // Lines of UTF-8 text set in the font, each dot `scale` pixels, for the contact sheet.
    Canvas sample(const std::vector<std::string>& lines, int scale) const;

    static std::vector<uint32_t> decodeUtf8(const std::string& text);

private:
    std::vector<DotGlyph> all;  // sorted by code
};
