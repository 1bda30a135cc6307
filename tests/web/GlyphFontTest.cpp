// The web renderer's glyphs from the game's two font files: kana and kanji
// present in both, whole-pixel advances, coverage drawn inside the canvas.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/web/GlyphFont.h"

namespace {

std::string assetDir() {
    const char* dir = std::getenv("YF_ASSET_DIR");
    // Building a std::string from a null pointer is undefined, so an unset variable becomes an
    // empty prefix.
    return dir != nullptr ? dir : "";
}

// Pixels drawn for `c` at `px` on a canvas twice the size.
int inkOf(const web::GlyphFont& f, char32_t c, int px) {
    const int w = px * 2, h = px * 2;
    std::vector<unsigned char> canvas(static_cast<size_t>(w) * h, 0);
    // The pen starts a quarter of the way across and the baseline lies one ascent down, at x = 8
    // on a 32 by 32 canvas for 16 px. This leaves room on each side, so little or no ink is cut
    // off.
    f.draw(c, px, px / 2, f.metrics(px).ascent, canvas.data(), w, h);
    int ink = 0;
    // Counts only pixels more than half covered, so faint smoothed edges do not pass for a drawn
    // glyph.
    for (unsigned char v : canvas) ink += v > 127 ? 1 : 0;
    return ink;
}

TEST(GlyphFontTest, bothFontsDrawLatinKanaAndKanji) {
    headless::HeadlessPlatform platform;
    for (const char* file : {"fonts/RE120v.ttf", "fonts/arial.ttf"}) {
        const web::GlyphFont f(assetDir() + "/" + file);
        ASSERT_TRUE(f.ok()) << file;
        for (char32_t c : {U'A', U'あ', U'ア', U'漢'}) {
            EXPECT_GT(inkOf(f, c, 16), 8) << file << " U+" << std::hex << static_cast<int>(c);
            EXPECT_GT(f.advance(c, 16), 0) << file;
        }
        EXPECT_EQ(inkOf(f, U' ', 16), 0) << file;
        const web::GlyphFont::Metrics m = f.metrics(16);
        EXPECT_GE(m.lineSkip, 16) << file;
        EXPECT_GT(m.ascent, 8) << file;
        // Whole-pixel widths need not double exactly: 10.6 rounds to 11 but 21.2 to 21, one short
        // of 22.
        EXPECT_NEAR(f.advance(U'A', 32), 2 * f.advance(U'A', 16), 1) << file;  // whole pixels
    }
}

TEST(GlyphFontTest, aMissingOrForeignFileIsReportedAndDrawsNothing) {
    // Set up before the fonts, so that their load errors are in its log when the last line looks.
    headless::HeadlessPlatform platform;
    // Two different failures: a path that does not exist, and a file of another format.
    for (const std::string& file :
         {std::string("/nonexistent/font.ttf"), assetDir() + "/img/chara_knight.png"}) {
        const web::GlyphFont f(file);
        EXPECT_FALSE(f.ok()) << file;
        EXPECT_EQ(f.advance(U'A', 16), 0);
        std::vector<unsigned char> canvas(64, 0);
        f.draw(U'A', 8, 0, 6, canvas.data(), 8, 8);  // must not crash
    }
    EXPECT_FALSE(platform.log.entries().empty());
}

TEST(GlyphFontTest, glyphsAtTheCanvasEdgeAreCutNotWrittenOutside) {
    headless::HeadlessPlatform platform;
    const web::GlyphFont f(assetDir() + "/fonts/arial.ttf");
    ASSERT_TRUE(f.ok());
    // The guard bytes belong to the same vector, so a write past the last row shows as a non-zero
    // value instead of being undefined behaviour.
    std::vector<unsigned char> canvas(10 * 10 + 10, 0);  // 10 guard bytes after the canvas
    f.draw(U'W', 24, -5, 20, canvas.data(), 10, 10);
    // The first glyph runs over the left and bottom edges, this one over the top and right.
    f.draw(U'W', 24, 6, 3, canvas.data(), 10, 10);
    for (size_t i = 100; i < canvas.size(); ++i) EXPECT_EQ(canvas[i], 0) << i;
}

}  // namespace
