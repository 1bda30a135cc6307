// The game's dot font as built: every character the game's sources use has a
// glyph, every glyph is half an em wide (so the Japanese lines fit their
// boards), the outlines sit on the dot grid (sharp at whole scales), and the
// voiced kana stay apart from their plain and half-voiced forms.

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/assetgen/NarrowFont.h"

namespace {

namespace fs = std::filesystem;

std::string envOr(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? v : fallback;
}

class GameFontTest : public ::testing::Test {
protected:
    // If an assertion fails here, the test body is skipped but TearDown() still runs, so face may
    // be null there.
    void SetUp() override {
        const std::string file = envOr("YF_ASSET_DIR", YF_DEFAULT_ASSET_DIR) + "/fonts/RE120v.ttf";
        ASSERT_EQ(FT_Init_FreeType(&lib), 0);
        ASSERT_EQ(FT_New_Face(lib, file.c_str(), 0, &face), 0) << file;
    }
    void TearDown() override {
        // The face goes first, because closing the library also destroys the faces it still holds.
        if (face != nullptr) FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
    // The glyph's dots at 16 pixels, one string per row.
    std::vector<std::string> dots(uint32_t code) {
        // Starts as a blank cell of 16 rows by 8 columns, half an em wide, which is also the
        // answer when the glyph cannot be loaded.
        std::vector<std::string> rows(16, std::string(8, '.'));
        FT_Set_Pixel_Sizes(face, 0, 16);
        // One-bit rendering without hinting keeps each dot of the outline as one whole pixel,
        // neither smoothed nor moved.
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING) !=
            0)
            return rows;
        const FT_GlyphSlot g = face->glyph;
        for (unsigned y = 0; y < g->bitmap.rows; ++y)
            for (unsigned x = 0; x < g->bitmap.width; ++x) {
                // bitmap_top counts upwards from the baseline, which lies between rows 11 and 12
                // of the cell. A glyph with bitmap_top 12 starts in row 0, one with 7 in row 5.
                const int row = 12 - g->bitmap_top + static_cast<int>(y);
                const int col = g->bitmap_left + static_cast<int>(x);
                // Each row takes pitch bytes with the leftmost pixel in the highest bit: x = 10
                // reads byte 1 with mask 0x20. Ink outside the cell is dropped, since writing it
                // would run past the strings.
                if ((g->bitmap.buffer[y * g->bitmap.pitch + x / 8] & (0x80 >> (x % 8))) != 0 &&
                    row >= 0 && row < 16 && col >= 0 && col < 8)
                    rows[row][col] = '#';
            }
        return rows;
    }
    // Joins columns 5 to 7 of the top four rows, each ended by a slash, so that the marks can be
    // compared as one short text.
    static std::string corner(const std::vector<std::string>& d) {  // where the marks stand
        std::string out;
        for (int y = 0; y < 4; ++y) out += d[y].substr(5, 3) + "/";
        return out;
    }
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
};

// Every non-ASCII character in the game's sources (texts, and comments too).
std::set<uint32_t> charactersOfTheSources() {
    std::set<uint32_t> found;
    const fs::path root = fs::path(envOr("YF_SOURCE_DIR", YF_DEFAULT_SOURCE_DIR)) / "Classes";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Keeps only the Japanese ranges and the full-width and half-width forms; other non-ASCII
        // characters, such as an accented Latin letter, are not demanded of the font.
        for (uint32_t c : NarrowFont::decodeUtf8(text.str()))
            if ((c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) found.insert(c);
    }
    return found;
}

}  // namespace

TEST_F(GameFontTest, everyCharacterTheGameUsesIsHalfAnEmWide) {
    const std::set<uint32_t> used = charactersOfTheSources();
    // The fixed ranges added below would hide a failed search, so the count is checked before they
    // join in.
    ASSERT_GT(used.size(), 100u) << "the sources' Japanese texts were not found";
    std::set<uint32_t> all = used;
    for (uint32_t c = 0x20; c < 0x7F; ++c) all.insert(c);
    for (uint32_t c = 0x3041; c <= 0x3093; ++c) all.insert(c);  // every hiragana
    for (uint32_t c = 0x30A1; c <= 0x30F6; ++c) all.insert(c);  // every katakana
    // The numbers below are in font units and rest on this em size: 512 is half an em, and 64 is
    // one dot of a 16-dot em.
    ASSERT_EQ(face->units_per_EM, 1024);
    for (uint32_t c : all) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        EXPECT_NE(index, 0u) << "no glyph for U+" << std::hex << c;
        // Index 0 is the font's missing-glyph entry. FT_LOAD_NO_SCALE gives metrics and points in
        // font units, not in pixels.
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) continue;
        EXPECT_EQ(face->glyph->metrics.horiAdvance, 512) << "U+" << std::hex << c;
        EXPECT_LE(face->glyph->metrics.horiBearingX + face->glyph->metrics.width, 512)
            << "ink past the advance: U+" << std::hex << c;
        const FT_Outline& o = face->glyph->outline;
        for (int p = 0; p < o.n_points; ++p) {
            // A point at 192 lies on the third dot line, while one at 200 leaves 8 and fails.
            EXPECT_EQ(o.points[p].x % 64, 0) << "off the dot grid: U+" << std::hex << c;
            EXPECT_EQ(o.points[p].y % 64, 0) << "off the dot grid: U+" << std::hex << c;
        }
    }
    // A line is exactly one em, as the boards' line heights expect.
    EXPECT_EQ(face->ascender - face->descender, 1024);
    // Height is the distance between baselines, so this rules out an extra gap between lines.
    EXPECT_EQ(face->height, 1024);
}

TEST_F(GameFontTest, voicedKanaStayApartFromTheirPlainAndHalfVoicedForms) {
    const struct {
        uint32_t plain, voiced, halfVoiced;  // 0: that form does not exist
    } kana[] = {
        {U'は', U'ば', U'ぱ'}, {U'ひ', U'び', U'ぴ'}, {U'ふ', U'ぶ', U'ぷ'}, {U'へ', U'べ', U'ぺ'},
        {U'ほ', U'ぼ', U'ぽ'}, {U'ハ', U'バ', U'パ'}, {U'ヒ', U'ビ', U'ピ'}, {U'フ', U'ブ', U'プ'},
        {U'ヘ', U'ベ', U'ペ'}, {U'ホ', U'ボ', U'ポ'}, {U'ク', U'グ', 0},     {U'カ', U'ガ', 0},
        {U'ケ', U'ゲ', 0},     {U'く', U'ぐ', 0},     {U'シ', U'ジ', 0},     {U'ツ', U'ヅ', 0},
    };
    for (const auto& k : kana) {
        const std::vector<std::string> plain = dots(k.plain), voiced = dots(k.voiced);
        EXPECT_NE(corner(plain), corner(voiced)) << "U+" << std::hex << k.voiced;
        // The two lower rows must be blank as well, so the body of the kana has to keep clear of
        // the ticks.
        EXPECT_EQ(corner(voiced), "#.#/#.#/.../.../")
            << "the two ticks, U+" << std::hex << k.voiced;
        if (k.halfVoiced == 0) continue;
        const std::vector<std::string> half = dots(k.halfVoiced);
        EXPECT_EQ(corner(half), ".#./#.#/.#./.../") << "the ring, U+" << std::hex << k.halfVoiced;
        EXPECT_NE(corner(half), corner(voiced)) << "U+" << std::hex << k.halfVoiced;
        EXPECT_NE(corner(half), corner(plain));
    }
}
