/*
 * Rasterises simple shapes into a row-major RGBA array held in memory. Shape calls work out pixels
 * and pass them to put, or to blend for blits, and those two add the origin, apply the mirror and
 * drop what falls outside the clip box. fill, outline and tint walk the clip box in absolute
 * coordinates instead, so origin and mirror do not affect them. Round shapes and triangles test
 * pixel centres, hence the 0.5 offsets here and in callers.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cmath>

// Up to 1 the channel is multiplied; above 1 it covers that share of the gap to 255, so 100 at f =
// 1.4 gives 100 + 155 * 0.4 = 162. Alpha is kept.
Rgba Rgba::shade(float f) const {
    auto ch = [f](uint8_t v) {
        const float out = f <= 1.0f ? v * f : v + (255 - v) * (f - 1.0f);
        return static_cast<int>(std::clamp(out, 0.0f, 255.0f));
    };
    return Rgba(ch(r), ch(g), ch(b), a);
}

Canvas::Canvas(int width, int height)
    : w(width), h(height), data(static_cast<size_t>(width) * height) {
    // The clip box starts out empty, so without this call each put would be dropped.
    clearClip();
}

// Takes absolute coordinates and trims the box to the raster, so x = -5 with width 20 gives clipX
// 0 and clipW 15. A box wholly outside ends with a size of zero or less, which makes inClip fail
// and the box loops do nothing.
void Canvas::setClip(int x, int y, int width, int height) {
    clipX = std::max(0, x);
    clipY = std::max(0, y);
    clipW = std::min(w, x + width) - clipX;
    clipH = std::min(h, y + height) - clipY;
}

void Canvas::clearClip() {
    setClip(0, 0, w, h);
}

bool Canvas::inClip(int ax, int ay) const {
    return ax >= clipX && ay >= clipY && ax < clipX + clipW && ay < clipY + clipH;
}

// Reflects inside the clip box: with clipX 32 and clipW 32, absolute column 32 becomes 63.
// Changing the clip therefore moves the mirror axis.
int Canvas::mapX(int x) const {
    const int ax = ox + x;
    return mirror ? clipX + (clipX + clipW - 1 - ax) : ax;
}

Rgba Canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return Rgba();
    return data[static_cast<size_t>(y) * w + x];
}

void Canvas::put(int x, int y, Rgba c) {
    const int ax = mapX(x), ay = oy + y;
    if (!inClip(ax, ay)) return;
    data[static_cast<size_t>(ay) * w + ax] = c;
}

// Source-over mixing on colours that are not premultiplied, hence the division by outA. Over a
// transparent pixel the source comes through unchanged.
void Canvas::blend(int x, int y, Rgba c) {
    const int ax = mapX(x), ay = oy + y;
    if (!inClip(ax, ay)) return;
    Rgba& d = data[static_cast<size_t>(ay) * w + ax];
    const float a = c.a / 255.0f, da = d.a / 255.0f;
    const float outA = a + da * (1 - a);
    // Both pixels are fully transparent here, and going on would divide by zero.
    if (outA <= 0) return;
    auto mix = [&](uint8_t s, uint8_t t) {
        return static_cast<int>(std::lround((s * a + t * da * (1 - a)) / outA));
    };
    d = Rgba(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b),
             static_cast<int>(std::lround(outA * 255)));
}

void Canvas::fill(Rgba c) {
    for (int y = clipY; y < clipY + clipH; ++y)
        for (int x = clipX; x < clipX + clipW; ++x) data[static_cast<size_t>(y) * w + x] = c;
}

void Canvas::rect(int x, int y, int width, int height, Rgba c) {
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) put(x + i, y + j, c);
}

void Canvas::frame(int x, int y, int width, int height, Rgba c) {
    rect(x, y, width, 1, c);
    rect(x, y + height - 1, width, 1, c);
    rect(x, y, 1, height, c);
    rect(x + width - 1, y, 1, height, c);
}

void Canvas::line(int x0, int y0, int x1, int y1, Rgba c, int thickness) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // Brush offsets: thickness 2 gives 0 to 1, so it grows towards larger x and y, while 3 gives
    // -1 to 1.
    const int lo = -(thickness - 1) / 2, hi = thickness / 2;
    for (;;) {
        for (int j = lo; j <= hi; ++j)
            for (int i = lo; i <= hi; ++i) put(x0 + i, y0 + j, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::disc(float cx, float cy, float r, Rgba c) {
    ellipse(cx, cy, r, r, c);
}

void Canvas::ring(float cx, float cy, float r, float thickness, Rgba c) {
    const int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
    const int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d <= r && d >= r - thickness) put(x, y, c);
        }
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            if (u * u + v * v <= 1.0f) put(x, y, c);
        }
}

void Canvas::triangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c) {
    const int minX = static_cast<int>(std::floor(std::min({x0, x1, x2})));
    const int maxX = static_cast<int>(std::ceil(std::max({x0, x1, x2})));
    const int minY = static_cast<int>(std::floor(std::min({y0, y1, y2})));
    const int maxY = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
    auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    // Twice the signed area. Dividing by it cancels the winding, so corners may come in either
    // order; corners on one line give zero and draw nothing.
    const float area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0) return;
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float a = edge(x1, y1, x2, y2, px, py) / area;
            const float b = edge(x2, y2, x0, y0, px, py) / area;
            const float g = edge(x0, y0, x1, y1, px, py) / area;
            if (a >= 0 && b >= 0 && g >= 0) put(x, y, c);
        }
}

void Canvas::outline(Rgba c) {
    // Marks are collected first and painted after the scan. Painting at once would make fresh ink
    // count as an opaque neighbour, and the outline would spread.
    std::vector<char> edge(static_cast<size_t>(w) * h, 0);
    for (int y = clipY; y < clipY + clipH; ++y)
        for (int x = clipX; x < clipX + clipW; ++x) {
            if (get(x, y).a != 0) continue;
            const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k)
                if (inClip(nx[k], ny[k]) && get(nx[k], ny[k]).a >= 128) {
                    edge[static_cast<size_t>(y) * w + x] = 1;
                    break;
                }
        }
    for (size_t i = 0; i < edge.size(); ++i)
        if (edge[i]) data[i] = c;
}

void Canvas::blit(const Canvas& src, int x, int y, int scale) {
    for (int j = 0; j < src.height() * scale; ++j)
        for (int i = 0; i < src.width() * scale; ++i) {
            const Rgba c = src.get(i / scale, j / scale);
            if (c.a) blend(x + i, y + j, c);
        }
}

// Mixes the colour linearly towards c: at 0.35 a channel of 100 moves towards 255 as 65 + 89.25,
// or 154. Alpha stays, and transparent pixels are left alone.
void Canvas::tint(Rgba c, float amount) {
    for (int y = clipY; y < clipY + clipH; ++y)
        for (int x = clipX; x < clipX + clipW; ++x) {
            Rgba& d = data[static_cast<size_t>(y) * w + x];
            if (!d.a) continue;
            auto mix = [amount](uint8_t s, uint8_t t) {
                return static_cast<int>(std::lround(s * (1 - amount) + t * amount));
            };
            d = Rgba(mix(d.r, c.r), mix(d.g, c.g), mix(d.b, c.b), d.a);
        }
}

int Canvas::opaqueCount(int x, int y, int width, int height) const {
    int n = 0;
    for (int j = y; j < y + height; ++j)
        for (int i = x; i < x + width; ++i)
            if (get(i, j).a) ++n;
    return n;
}
