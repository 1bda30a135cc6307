#pragma once
// Lays text out the way the desktop window sets it (SDL2_ttf shaping with
// HarfBuzz on FreeType, no hinting): the same font files, pixel size, shaped
// advances and kerning, line breaks and line skip, so a headless label is as
// large as the window's to the pixel and tests can see where its lines stand.
// Measures only; draws nothing, keeps no texts.

#include <map>
#include <string>
#include <vector>

#include "engine/Renderer.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace headless {

class TextLayout {
public:
    struct Result {
        engine::Size size;        // what a renderer reports: the box, or the lines' size
        engine::Rect textBounds;  // the laid-out lines, design points, y up from the bottom left
        std::vector<std::string> lines;
    };

    // `assetDir` is the folder holding fonts/ (empty: paths are taken as given).
    explicit TextLayout(std::string assetDir);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // False when the request's font can not be opened (logged once per file);
    // the caller then estimates.
    bool layout(const engine::TextRequest& request, float outputScale, Result& out);

private:
    FT_FaceRec_* face(const std::string& fontFile);
    // HarfBuzz's view of a face, made once; null when it can not be made.
    hb_font_t* shaperFor(FT_FaceRec_* face);
    std::string assets;
    FT_LibraryRec_* library = nullptr;
    std::map<std::string, FT_FaceRec_*> faces;  // null: could not be opened
    std::map<FT_FaceRec_*, hb_font_t*> shapers;
};

}  // namespace headless
