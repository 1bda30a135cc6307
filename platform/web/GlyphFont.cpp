// TrueType glyphs through stb_truetype (Debian's libstb-dev, header only:
// its implementation is compiled here, once). Reads its file at start and
// never again.
#include "platform/web/GlyphFont.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/Log.h"

namespace web {

GlyphFont::GlyphFont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        engine::logError("Can not read the font %s: its texts are not drawn.", path.c_str());
        return;
    }
    auto* f = new stbtt_fontinfo();
    // Index 0 takes the first font of a collection, or the only one of a plain file; data that is
    // no known font gives a negative offset.
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    // stbtt_InitFont keeps a pointer into bytes rather than a copy, so bytes must not change or be
    // resized while info is in use.
    if (offset < 0 || stbtt_InitFont(f, bytes.data(), offset) == 0) {
        delete f;
        engine::logError("The font %s is not a TrueType font: its texts are not drawn.",
                         path.c_str());
        return;
    }
    info = f;
}

GlyphFont::~GlyphFont() {
    delete info;
}

int GlyphFont::glyphOf(char32_t c) const {
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return it->second;
    const int g = stbtt_FindGlyphIndex(info, static_cast<int>(c));
    // A character the font lacks gives glyph 0, the font's missing-glyph shape, and that answer is
    // cached too.
    glyphs[c] = g;
    return g;
}

GlyphFont::Metrics GlyphFont::metrics(int pixelSize) const {
    Metrics m;
    if (info == nullptr) return m;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixelSize));
    m.ascent = static_cast<int>(std::ceil(ascent * scale));
    // Descent is negative below the baseline, hence the sign change. Both parts round up so that
    // tall and deep glyphs fit: at scale 1/128, ascent 1900, descent -500 and gap 100 give 15, 4
    // and 1, a lineSkip of 20.
    const int below = static_cast<int>(std::ceil(-descent * scale));
    m.lineSkip = std::max(1, m.ascent + below + static_cast<int>(std::lround(gap * scale)));
    return m;
}

int GlyphFont::advance(char32_t c, int pixelSize) const {
    if (info == nullptr) return 0;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info, glyphOf(c), &adv, &lsb);
    const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixelSize));
    return static_cast<int>(std::lround(adv * scale));  // whole pixels, as hinted fonts advance
}

void GlyphFont::draw(char32_t c, int pixelSize, int x, int baseline, unsigned char* canvas, int w,
                     int h) const {
    if (info == nullptr) return;
    const int g = glyphOf(c);
    const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the origin with y downwards, so y0 is negative for a glyph that rises
    // above the baseline.
    stbtt_GetGlyphBitmapBox(info, g, scale, scale, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0;
    const int gh = y1 - y0;
    if (gw <= 0 || gh <= 0) return;  // a space
    std::vector<unsigned char> glyph(static_cast<size_t>(gw) * gh);
    stbtt_MakeGlyphBitmap(info, glyph.data(), gw, gh, gw, scale, scale, g);
    for (int gy = 0; gy < gh; ++gy) {
        // With baseline 20 and y0 -12, the glyph's first row lands on canvas row 8. Rows and
        // columns outside the canvas are skipped one by one, so a glyph across the edge is drawn
        // in part.
        const int cy = baseline + y0 + gy;
        if (cy < 0 || cy >= h) continue;
        for (int gx = 0; gx < gw; ++gx) {
            const int cx = x + x0 + gx;
            if (cx < 0 || cx >= w) continue;
            unsigned char& out = canvas[static_cast<size_t>(cy) * w + cx];
            out = std::max(out, glyph[static_cast<size_t>(gy) * gw + gx]);
        }
    }
}

}  // namespace web
