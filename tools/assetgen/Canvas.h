#pragma once
// An RGBA raster with the few drawing primitives our pixel art needs: pixels,
// rectangles, lines, discs, ellipses, an outline pass and cell-relative blits.
// It only draws into memory; writing files is PngWriter's job.

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Rgba() = default;
    constexpr Rgba(int red, int green, int blue, int alpha = 255)
        : r(static_cast<uint8_t>(red)),
          g(static_cast<uint8_t>(green)),
          b(static_cast<uint8_t>(blue)),
          a(static_cast<uint8_t>(alpha)) {}
    bool operator==(const Rgba&) const = default;
    // The same hue scaled towards black (f < 1) or white (f > 1).
    Rgba shade(float f) const;
    Rgba withAlpha(int alpha) const { return Rgba(r, g, b, alpha); }
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int width() const { return w; }
    int height() const { return h; }
    const std::vector<Rgba>& pixels() const { return data; }

    // Every drawing call below is relative to the origin, clipped to the clip box.
    void setOrigin(int x, int y) {
        ox = x;
        oy = y;
    }
    void setClip(int x, int y, int width, int height);
    void clearClip();
    // Mirror x inside the clip box (draw a figure facing the other way).
    void setMirror(bool on) { mirror = on; }

    Rgba get(int x, int y) const;  // absolute coordinates, transparent outside
    void put(int x, int y, Rgba c);
    void blend(int x, int y, Rgba c);
    void fill(Rgba c);
    void rect(int x, int y, int width, int height, Rgba c);
    void frame(int x, int y, int width, int height, Rgba c);
    void line(int x0, int y0, int x1, int y1, Rgba c, int thickness = 1);
    void disc(float cx, float cy, float r, Rgba c);
    void ring(float cx, float cy, float r, float thickness, Rgba c);
    void ellipse(float cx, float cy, float rx, float ry, Rgba c);
    void triangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c);

    // Darkens every transparent pixel of the clip box that touches an opaque
    // one, which gives code-drawn shapes the outline of hand-made sprites.
    void outline(Rgba c);
    // Copies `src` with its top-left corner at (x, y); scale repeats pixels.
    void blit(const Canvas& src, int x, int y, int scale = 1);
    // Multiplies the clip box by a colour (a tint for hurt frames).
    void tint(Rgba c, float amount);
    // Number of pixels with alpha above zero inside an absolute rectangle.
    int opaqueCount(int x, int y, int width, int height) const;

private:
    bool inClip(int ax, int ay) const;
    int mapX(int x) const;

    int w = 0, h = 0;
    std::vector<Rgba> data;
    int ox = 0, oy = 0;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    bool mirror = false;
};
