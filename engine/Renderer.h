#pragma once
// The drawing service. The node tree computes every vertex in design points
// (200 x 300 canvas, y up); the backend maps design points to its output with
// the viewport the director hands to beginFrame. A renderer owns textures and
// knows nothing about nodes. Must not be called outside the main thread.

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/DesignCanvas.h"
#include "engine/Types.h"

namespace engine {

using TextureId = uint32_t;  // 0 means "no texture"

enum class TextAlign { Left, Center, Right };

struct TextureInfo {
    constexpr TextureInfo() = default;
    constexpr TextureInfo(TextureId id, int width, int height, Rect textBounds = Rect())
        : id(id), width(width), height(height), textBounds(textBounds) {}
    TextureId id = 0;
    int width = 0;  // texture pixels (for a text texture: design points)
    int height = 0;
    // A text texture's laid-out lines: design points from the texture's bottom
    // left, y up (inside a box, where the lines stand; past it, the overflow).
    Rect textBounds;
};

// One vertex of a drawn quad or triangle: design-point position, colour
// (multiplied with the texture), texture coordinates in texture pixels.
struct Vertex {
    Vec2 pos;
    Color4B color;
    Vec2 uv;
};

// Where the design canvas lands in the output, in output pixels (y down).
struct Viewport {
    int x = 0;
    int y = 0;
    int width = DesignCanvas::kWidthPoints;
    int height = DesignCanvas::kHeightPoints;
    float scale = 1.0f;  // output pixels per design point
};

struct TextRequest {
    std::string text;        // UTF-8
    std::string fontFile;    // asset path, such as "fonts/RE120v.ttf"
    float fontSize = 12.0f;  // design points
    float boxWidth = 0.0f;   // 0: one line as wide as it needs; else wrap in this width
    float boxHeight = 0.0f;  // 0: as high as it needs
    TextAlign align = TextAlign::Left;

    // The wrap width in output pixels for the font set at `pixelSize`: the box
    // at the scale the font was rounded to, so a text that fits its box in
    // points still fits when the pixel size was rounded up. 0: no box.
    int wrapPixels(int pixelSize) const {
        if (boxWidth <= 0.0f) return 0;
        const float perPoint = fontSize > 0.0f ? static_cast<float>(pixelSize) / fontSize : 1.0f;
        return static_cast<int>(std::lround(boxWidth * perPoint));
    }
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Loads a picture file (asset path such as "img/chara01.png"). Loading the
    // same path again answers the cached texture. Answers id 0 when the file
    // can not be read (after a log line).
    virtual TextureInfo loadTexture(const std::string& path) = 0;

    // Renders white text to a new texture; width and height answer the text's
    // size in design points. The caller releases it with releaseTexture.
    virtual TextureInfo renderText(const TextRequest& request) = 0;
    virtual void releaseTexture(TextureId id) = 0;

    // Drops every cached texture and graphics state and reloads them (the
    // graphics context was lost and recreated). Ids stay valid.
    virtual void reloadAll() = 0;

    virtual void beginFrame(const Viewport& viewport, Color4B clear) = 0;
    // A textured quad: corners in the order bottom-left, bottom-right,
    // top-right, top-left. `id` 0 draws the quad untextured.
    virtual void drawQuad(TextureId id, const Vertex corners[4]) = 0;
    // An untextured rectangle, corners as for drawQuad, each with its colour
    // (one colour all round fills it, two make a gradient). A backend with a
    // faster way to fill rectangles than triangles overrides it; the default
    // draws the quad, so every backend draws it the same.
    virtual void drawRect(const Vertex corners[4]) { drawQuad(0, corners); }
    // Untextured triangles with per-vertex colour; count is a multiple of 3.
    virtual void drawTriangles(const Vertex* vertices, int count) = 0;
    virtual void endFrame() = 0;

    // Limits drawing to a rectangle of design points until the matching
    // popClip (a scroll view clips its content). Nested clips intersect.
    // Added with a do-nothing default so that a backend without clipping
    // still builds; such a backend draws scrolled content unclipped.
    virtual void pushClip(const Rect& designRect) { (void)designRect; }
    virtual void popClip() {}

    // The output's size in pixels (the renderer's, not the window's, so that
    // high-DPI screens are sharp).
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
};

}  // namespace engine
