#pragma once
// One TrueType font file rasterised with stb_truetype: whole-pixel advances
// and a line height at a pixel size (the em, as the desktop's fonts count
// it), and glyphs drawn as coverage into an 8-bit canvas. Knows no GL and
// no layout; the renderer places the lines.

#include <map>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace web {

class GlyphFont {
public:
    // Reads the whole file; ok() is false (after a log line) when it can't.
    explicit GlyphFont(const std::string& path);
    ~GlyphFont();
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    bool ok() const { return info != nullptr; }

    struct Metrics {
        int ascent = 0;    // pixels above the baseline
        int lineSkip = 0;  // pixels from one baseline to the next
    };
    Metrics metrics(int pixelSize) const;
    int advance(char32_t c, int pixelSize) const;
    // Draws `c` with its origin at (x, baseline) into a w x h coverage canvas,
    // keeping the larger coverage where glyphs overlap.
    void draw(char32_t c, int pixelSize, int x, int baseline, unsigned char* canvas, int w,
              int h) const;

private:
    int glyphOf(char32_t c) const;

    std::vector<unsigned char> bytes;
    stbtt_fontinfo* info = nullptr;
    mutable std::map<char32_t, int> glyphs;
};

}  // namespace web
