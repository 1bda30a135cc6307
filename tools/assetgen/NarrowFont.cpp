/*
 * Builds a half-width dot font from an outline font and can write it out or draw text with it.
 * load() rasterises each character through FreeType into a DotGlyph, redraws the voicing marks and
 * sorts the glyphs by code. find() searches that sorted list, sample() looks up decoded UTF-8 text
 * through find(), and write() hands the whole list to TrueTypeWriter. load() must therefore
 * succeed before the others have glyphs to work with; a failed load leaves the list empty.
 */
#include "tools/assetgen/NarrowFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

#include "tools/assetgen/TrueTypeWriter.h"

namespace {

// Rows of the source's 16-dot cell above its baseline.
constexpr int kSourceAscent = 14;

// Kana with a voicing mark (゛) and with a half-voicing mark (゜), hiragana then katakana.
bool voiced(uint32_t c) {
    // Only hiragana are listed, because the matching katakana lies 0x60 higher: 0x304C (が) + 0x60
    // = 0x30AC (ガ). The range in the return covers four voiced katakana that have no partner in
    // the list.
    static const uint32_t kHiragana[] = {0x304C, 0x304E, 0x3050, 0x3052, 0x3054, 0x3056, 0x3058,
                                         0x305A, 0x305C, 0x305E, 0x3060, 0x3062, 0x3065, 0x3067,
                                         0x3069, 0x3070, 0x3073, 0x3076, 0x3079, 0x307C, 0x3094};
    for (uint32_t h : kHiragana)
        if (c == h || c == h + 0x60) return true;
    return c >= 0x30F7 && c <= 0x30FA;
}

bool halfVoiced(uint32_t c) {
    // The same 0x60 step to katakana applies: 0x3071 (ぱ) + 0x60 = 0x30D1 (パ).
    static const uint32_t kHiragana[] = {0x3071, 0x3074, 0x3077, 0x307A, 0x307D};
    for (uint32_t h : kHiragana)
        if (c == h || c == h + 0x60) return true;
    return false;
}

// Squeezed to half width, the source's marks shrink to two columns and the two
// kinds look alike; they are redrawn in the top right corner, three dots wide.
void redrawMark(DotGlyph& g, bool half) {
    // Clears four rows although a mark is at most three high, so an empty row separates the mark
    // from the strokes below it.
    for (int y = 0; y < 4; ++y)
        for (int x = 5; x < 8; ++x) g.set(x, y, false);
    static const char* const kRing[] = {".#.", "#.#", ".#."};
    static const char* const kTicks[] = {"#.#", "#.#", "..."};
    const char* const* mark = half ? kRing : kTicks;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (mark[y][x] == '#') g.set(5 + x, y, true);
}

}  // namespace

// The first byte decides how many continuation bytes follow, and each of those adds six bits: E3
// 81 82 gives 3, then 0xC1, then 0x3042 (あ). The inner loop also checks the text's end, so a
// sequence cut off there yields a code from the bytes present.
std::vector<uint32_t> NarrowFont::decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        uint32_t code = c < 0x80   ? c
                        : c < 0xE0 ? (c & 0x1Fu)
                        : c < 0xF0 ? (c & 0x0Fu)
                                   : (c & 0x07u);
        ++i;
        for (; extra > 0 && i < text.size(); --extra, ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
        out.push_back(code);
    }
    return out;
}

bool NarrowFont::load(const std::string& sourceFile) {
    all.clear();
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "assetgen: FreeType did not start; no game font\n");
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(lib, sourceFile.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, kDotsPerEm) != 0) {
        std::fprintf(stderr,
                     "assetgen: cannot read the source font %s (Debian package "
                     "fonts-dotgothic16); no game font\n",
                     sourceFile.c_str());
        // face is still null if opening failed, but is set if only the size was refused.
        if (face != nullptr) FT_Done_Face(face);
        FT_Done_FreeType(lib);
        return false;
    }
    FT_UInt index = 0;
    // FreeType reports the end of the character map with glyph index 0.
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0;
         code = FT_Get_Next_Char(face, code, &index)) {
        // Leaves out control characters and everything above 0xFFFD, so each stored code fits in
        // 16 bits.
        if (code < 0x20 || code > 0xFFFD || (code >= 0x7F && code < 0xA0)) continue;
        // The advance decides the squeeze: full-width glyphs are drawn at half
        // their width by the rasteriser itself, which keeps one-dot strokes
        // where merging pairs of columns would smear them together.
        FT_Set_Transform(face, nullptr, nullptr);
        // This load only measures. The face keeps its transform from one glyph to the next, so
        // without the reset just before, the squeeze of the previous glyph would shrink this
        // advance too.
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
        // Advances come in 1/64 pixel: 1024 >> 6 = 16 dots.
        const long advance = face->glyph->advance.x >> 6;
        if (advance > kAdvance) {
            // The matrix is 16.16 fixed point. An advance of 16 gives 0x10000 * 8 / 16 = 0x8000,
            // half the width, while the height stays at 1.0.
            FT_Matrix squeeze{static_cast<FT_Fixed>(0x10000L * kAdvance / advance), 0, 0, 0x10000};
            FT_Set_Transform(face, &squeeze, nullptr);
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) !=
            0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        DotGlyph g;
        g.code = static_cast<uint32_t>(code);
        g.advance = kAdvance;
        for (unsigned y = 0; y < slot->bitmap.rows; ++y) {
            for (unsigned x = 0; x < slot->bitmap.width; ++x) {
                // A mono bitmap packs eight dots per byte, leftmost in the highest bit, and pitch
                // is the distance in bytes between rows. Dot x = 10 is in byte 1 under mask 0x20.
                const unsigned char byte = slot->bitmap.buffer[y * slot->bitmap.pitch + x / 8];
                if ((byte & (0x80 >> (x % 8))) == 0) continue;
                const int dx = slot->bitmap_left + static_cast<int>(x);
                // bitmap_top counts upwards from the baseline and rows count downwards from the
                // cell's top: a bitmap_top of 12 puts its first row at 14 - 12 = 2.
                const int dy = kSourceAscent - slot->bitmap_top + static_cast<int>(y);
                if (dx < kAdvance)
                    g.set(dx, dy, true);  // a dot past the advance would touch the next glyph
            }
        }
        // Must follow the copying of the dots, or the source's own mark would be drawn over the
        // new one.
        if (voiced(g.code)) redrawMark(g, false);
        if (halfVoiced(g.code)) redrawMark(g, true);
        all.push_back(g);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    // find() is a binary search and is used just below, so the order has to be in place first.
    std::sort(all.begin(), all.end(),
              [](const DotGlyph& a, const DotGlyph& b) { return a.code < b.code; });
    if (find(0x3042) == nullptr || find(0x30A2) == nullptr || find('A') == nullptr) {
        std::fprintf(stderr, "assetgen: the source font %s has no kana or no Latin; no game font\n",
                     sourceFile.c_str());
        all.clear();
        return false;
    }
    return true;
}

// Returns nullptr for a code the font lacks. The pointer leads into the glyph list, so it is no
// longer valid after another load().
const DotGlyph* NarrowFont::find(uint32_t code) const {
    auto it = std::lower_bound(all.begin(), all.end(), code,
                               [](const DotGlyph& g, uint32_t c) { return g.code < c; });
    return it != all.end() && it->code == code ? &*it : nullptr;
}

bool NarrowFont::write(const std::string& path) const {
    TrueTypeWriter::Metrics metrics;
    metrics.dotsPerEm = kDotsPerEm;
    metrics.ascentDots = kAscentDots;
    TrueTypeWriter::Names names;
    names.family = "Yarrowfell Dot";
    names.version = "Version 1.000";
    names.copyright =
        "Copyright 2020 The DotGothic16 Project Authors; half-width dot version made by "
        "the Yarrowfell asset generator";
    names.licence = "SIL Open Font License, Version 1.1";
    return TrueTypeWriter::write(path, all, metrics, names);
}

Canvas NarrowFont::sample(const std::vector<std::string>& lines, int scale) const {
    // Widths are counted in characters, not bytes. Starting at 1 keeps the canvas at least one
    // glyph wide when there is no text.
    size_t longest = 1;
    for (const std::string& l : lines) longest = std::max(longest, decodeUtf8(l).size());
    const int lineH = kDotsPerEm + 2;
    // One scaled dot of margin on each side: a single line of 10 characters at scale 2 needs 10 *
    // 8 * 2 + 4 = 164 by 18 * 2 + 4 = 40 pixels.
    Canvas c(static_cast<int>(longest) * kAdvance * scale + 2 * scale,
             static_cast<int>(lines.size()) * lineH * scale + 2 * scale);
    c.fill(Rgba(255, 255, 255));
    for (size_t row = 0; row < lines.size(); ++row) {
        int x = scale;
        for (uint32_t code : decodeUtf8(lines[row])) {
            if (const DotGlyph* g = find(code)) {
                for (int y = 0; y < kDotsPerEm; ++y)
                    for (int dx = 0; dx < kAdvance; ++dx)
                        if (g->dot(dx, y))
                            c.rect(x + dx * scale,
                                   scale + (static_cast<int>(row) * lineH + y) * scale, scale,
                                   scale, Rgba(30, 30, 40));
            }
            // Advances for a missing glyph as well, which leaves a blank cell and keeps the
            // columns aligned.
            x += kAdvance * scale;
        }
    }
    return c;
}
