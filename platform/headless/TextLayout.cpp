#include "platform/headless/TextLayout.h"

#if YF_NO_FREETYPE
// A build without FreeType (the wasm replay runner): every text gets the
// renderer's estimated size; nothing the simulation does depends on it.
namespace headless {
TextLayout::TextLayout(std::string assetDir) : assets(std::move(assetDir)) {}
TextLayout::~TextLayout() = default;
bool TextLayout::layout(const engine::TextRequest&, float, Result&) {
    return false;
}
}  // namespace headless
#else

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Log.h"

namespace headless {

namespace {

struct Char {
    uint32_t code;
    size_t begin, end;  // bytes of the UTF-8 text
};

std::vector<Char> decode(const std::string& text) {
    std::vector<Char> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        uint32_t code = c < 0x80   ? c
                        : c < 0xE0 ? (c & 0x1Fu)
                        : c < 0xF0 ? (c & 0x0Fu)
                                   : (c & 0x07u);
        const size_t begin = i++;
        for (; extra > 0 && i < text.size(); --extra, ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
        out.push_back({code, begin, i});
    }
    return out;
}

long ceil26(long v) {
    return (v + 63) >> 6;
}  // 26.6 fixed point to whole pixels, upwards

bool isNewline(uint32_t c) {
    return c == '\n' || c == '\r';
}
bool isDelimiter(uint32_t c) {
    return c == ' ' || c == '\t' || isNewline(c);
}

}  // namespace

TextLayout::TextLayout(std::string assetDir) : assets(std::move(assetDir)) {}

TextLayout::~TextLayout() {
    for (auto& [f, shaper] : shapers) hb_font_destroy(shaper);
    for (auto& [file, f] : faces)
        if (f != nullptr) FT_Done_Face(f);
    if (library != nullptr) FT_Done_FreeType(library);
}

FT_FaceRec_* TextLayout::face(const std::string& fontFile) {
    if (auto it = faces.find(fontFile); it != faces.end()) return it->second;
    FT_Face f = nullptr;
    if (library == nullptr && FT_Init_FreeType(&library) != 0) library = nullptr;
    const std::string path = assets.empty() || (!fontFile.empty() && fontFile[0] == '/')
                                 ? fontFile
                                 : assets + "/" + fontFile;
    if (library == nullptr || FT_New_Face(library, path.c_str(), 0, &f) != 0) {
        f = nullptr;
        engine::logWarning("TextLayout: can not open the font %s; its texts get estimated sizes",
                           path.c_str());
    }
    faces[fontFile] = f;
    return f;
}

hb_font_t* TextLayout::shaperFor(FT_FaceRec_* f) {
    if (auto it = shapers.find(f); it != shapers.end()) return it->second;
    hb_font_t* shaper = hb_ft_font_create(f, nullptr);
    if (shaper == hb_font_get_empty()) {
        engine::logWarning(
            "TextLayout: HarfBuzz can not shape with %s; its texts get estimated sizes",
            f->family_name != nullptr ? f->family_name : "a font");
        shaper = nullptr;
    }
    shapers[f] = shaper;
    return shaper;
}

namespace {

// One run of glyphs measured as SDL2_ttf (with HarfBuzz) measures a line:
// the run shaped by HarfBuzz (kerning pairs and all), pen positions in 26.6
// from its advances and offsets, each glyph's pixel box placed at the pen's
// whole pixel, the width reaching the last box or the pen's end, whichever
// is further.
struct Run {
    long width = 0;
    long minY = 0, maxY = 0;  // pixel rows, from the line's top
};

struct Glyph {
    int left = 0, top = 0, width = 0, rows = 0;
};

}  // namespace

bool TextLayout::layout(const engine::TextRequest& request, float outputScale, Result& out) {
    FT_Face f = face(request.fontFile);
    if (f == nullptr) return false;
    const float scale = outputScale > 0.0f ? outputScale : 1.0f;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(request.fontSize * scale)));
    if (FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0) != 0) return false;
    const FT_Fixed yScale = f->size->metrics.y_scale;
    const long ascent = ceil26(FT_MulFix(f->ascender, yScale));
    const long fontHeight = ceil26(FT_MulFix(f->ascender - f->descender, yScale));
    const long lineSkip = ceil26(FT_MulFix(f->height, yScale));
    constexpr FT_Int32 kLoad = FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING;
    // HarfBuzz reads the face at its current size: told after every change.
    hb_font_t* shaper = shaperFor(f);
    if (shaper == nullptr) return false;
    hb_ft_font_set_load_flags(shaper, kLoad);
    hb_ft_font_changed(shaper);

    const std::vector<Char> chars = decode(request.text);
    // Each glyph's pixel box, loaded once per layout.
    std::map<FT_UInt, Glyph> boxes;
    auto box = [&](FT_UInt index) -> const Glyph& {
        auto it = boxes.find(index);
        if (it != boxes.end()) return it->second;
        Glyph g;
        if (FT_Load_Glyph(f, index, kLoad) == 0) {
            const FT_GlyphSlot slot = f->glyph;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = static_cast<int>(slot->bitmap.width);
            g.rows = static_cast<int>(slot->bitmap.rows);
            if (g.left == 0 && g.top == 0 && g.width == 0 && g.rows == 0) {
                const FT_Glyph_Metrics& m = slot->metrics;
                const int minX = static_cast<int>(m.horiBearingX >> 6);
                const int maxX = static_cast<int>(ceil26(m.horiBearingX + m.width));
                const int maxY = static_cast<int>(m.horiBearingY >> 6);
                const int minY = maxY - static_cast<int>(ceil26(m.height));
                g = {minX, maxY, maxX - minX, maxY - minY};
            }
        }
        return boxes.emplace(index, g).first->second;
    };
    const std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> shaped(hb_buffer_create(),
                                                                      hb_buffer_destroy);
    hb_buffer_t* buffer = shaped.get();
    // The run [from, to) of characters, shaped on its own as the window
    // shapes each piece it measures; with `fitWidth`, `fits` counts the
    // glyphs that fit in it.
    auto measure = [&](size_t from, size_t to, long fitWidth, size_t* fits) {
        Run r;
        r.maxY = fontHeight;
        if (fits != nullptr) *fits = 0;
        if (from >= to) return r;
        hb_buffer_clear_contents(buffer);
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
        const size_t b = chars[from].begin;
        hb_buffer_add_utf8(buffer, request.text.data() + b, static_cast<int>(chars[to - 1].end - b),
                           0, -1);
        // Kerning on, as the window's font keeps it by default.
        const hb_feature_t kern = {HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START,
                                   HB_FEATURE_GLOBAL_END};
        hb_shape(shaper, buffer, &kern, 1);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* place = hb_buffer_get_glyph_positions(buffer, &count);
        long pen = 0, penY = 0, minX = 0, maxX = 0;
        for (unsigned i = 0; i < count; ++i) {
            const Glyph& g = box(info[i].codepoint);
            const long x = ((pen + place[i].x_offset) >> 6) + g.left;
            const long y = ((penY + ascent * 64 - place[i].y_offset) >> 6) - g.top;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x + g.width);
            r.minY = std::min(r.minY, y);
            r.maxY = std::max(r.maxY, y + g.rows);
            pen += place[i].x_advance;
            penY += place[i].y_advance;
            if (fits != nullptr) {
                const long w = std::max(maxX, pen >> 6) - minX;
                if (w <= fitWidth) ++*fits;
                if (w >= fitWidth) break;
            }
        }
        r.width = std::max(maxX, pen >> 6) - minX;
        return r;
    };

    // Lines as SDL2_ttf breaks them: at newlines, and in a box after the most
    // glyphs that fit, moved back to just after the last space among them
    // (a word longer than the box is cut where it overflows).
    const long wrap = request.wrapPixels(pixelSize);
    struct Line {
        size_t from, to;  // characters, a newline that ends the line left out
    };
    std::vector<Line> lines;
    size_t at = 0;
    while (at < chars.size()) {
        size_t maxCount = 0;
        if (wrap > 0) {
            measure(at, chars.size(), wrap, &maxCount);
            maxCount = std::max<size_t>(1, maxCount);
        }
        size_t i = at, count = 0, cut = 0;
        bool newline = false;
        while (i < chars.size()) {
            const uint32_t c = chars[i].code;
            ++i;
            ++count;
            if (wrap > 0 ? isDelimiter(c) : isNewline(c)) {
                cut = i;
                if (isNewline(c)) {
                    newline = true;
                    break;
                }
            }
            if (count == maxCount) break;
        }
        if (cut != 0 && i < chars.size()) i = cut;
        lines.push_back({at, newline && i == cut ? i - 1 : i});
        at = i;
    }

    long textW = 0, textH = 0;
    if (!chars.empty()) {
        const Run whole = measure(0, chars.size(), 0, nullptr);
        textW = whole.width;
        if (wrap == 0 && lines.size() > 1) {
            textW = 1;
            for (const Line& l : lines)
                textW = std::max(textW, measure(l.from, l.to, 0, nullptr).width);
        } else if (wrap > 0) {
            textW = lines.size() <= 1 && request.align == engine::TextAlign::Left
                        ? std::min(wrap, whole.width)
                        : wrap;
        }
        const long rowHeight = std::max(whole.maxY - whole.minY, lineSkip);
        textH = rowHeight + lineSkip * static_cast<long>(lines.size() - 1);
    } else {
        textH = lineSkip;  // the renderer keeps one blank line's height
    }

    out.size.width = request.boxWidth > 0.0f ? static_cast<float>(std::lround(request.boxWidth))
                                             : std::ceil(static_cast<float>(textW) / scale);
    out.size.height = request.boxHeight > 0.0f ? static_cast<float>(std::lround(request.boxHeight))
                                               : std::ceil(static_cast<float>(textH) / scale);
    // The text's picture stands in the label's texture aligned as a whole, and
    // each line is aligned within the picture.
    const long canvasW = std::max(std::lround(out.size.width * scale), textW);
    long shift = 0;
    if (request.align == engine::TextAlign::Center) shift = (canvasW - textW) / 2;
    if (request.align == engine::TextAlign::Right) shift = canvasW - textW;
    long left = -1, right = 0;
    out.lines.clear();
    for (const Line& l : lines) {
        const long w = measure(l.from, l.to, 0, nullptr).width;
        long x = 0;
        if (request.align == engine::TextAlign::Center) x = std::max(0L, textW / 2 - w / 2);
        if (request.align == engine::TextAlign::Right) x = std::max(0L, textW - w);
        if (w > 0) {
            left = left < 0 ? shift + x : std::min(left, shift + x);
            right = std::max(right, shift + x + w);
        }
        const size_t b = chars[l.from].begin;
        const size_t e = l.to > l.from ? chars[l.to - 1].end : b;
        out.lines.push_back(request.text.substr(b, e - b));
    }
    if (left < 0) left = right = shift;
    const float h = static_cast<float>(textH) / scale;
    out.textBounds = {static_cast<float>(left) / scale, out.size.height - h,
                      static_cast<float>(right - left) / scale, h};
    return true;
}

}  // namespace headless

#endif  // YF_NO_FREETYPE
