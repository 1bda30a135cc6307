#pragma once
// Writes dot glyphs as a TrueType font: every run of dots becomes a square-cornered
// outline, so any renderer draws the dots sharp at whole multiples of the grid.
// It only writes glyphs it is handed; it reads no font and draws no picture.

#include <string>
#include <vector>

#include "tools/assetgen/DotGlyph.h"

class TrueTypeWriter {
public:
    struct Names {
        std::string family;
        std::string version;    // such as "Version 1.000"
        std::string copyright;  // notice carried in the font's name table
        std::string licence;
    };
    struct Metrics {
        int dotsPerEm = 16;
        int ascentDots = 12;  // rows above the baseline; the rest of the em is below it
    };

    // The font's bytes; glyphs must be sorted by code, unique, within U+0020..U+FFFF.
    // Glyph 0 (.notdef) is added as a blank glyph of one half em.
    static std::vector<unsigned char> build(const std::vector<DotGlyph>& glyphs,
                                            const Metrics& metrics, const Names& names);
    // build() into a file; false (after a message on stderr) when it can not be written.
    static bool write(const std::string& path, const std::vector<DotGlyph>& glyphs,
                      const Metrics& metrics, const Names& names);
};
