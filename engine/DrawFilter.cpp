/*
 * Tests quads and triangles against the design canvas and hands the renderer only those that may
 * show. Both shapes go through one check over their corners: some alpha, a nonzero signed area and
 * a bounding box that overlaps the canvas. The canvas is read from the director on each call, so a
 * new design size counts from the next draw.
 */
#include "engine/DrawFilter.h"

#include <algorithm>

#include "engine/Director.h"

namespace engine {

namespace {

// Corners in order around the outline: twice the signed area is zero for a
// point, a line or a shape folded onto itself.
bool showsAt(const Vertex* v, int n, const Rect& canvas) {
    bool anyAlpha = false;
    float minX = v[0].pos.x, maxX = v[0].pos.x, minY = v[0].pos.y, maxY = v[0].pos.y;
    float twiceArea = 0.0f;
    for (int i = 0; i < n; ++i) {
        const Vec2& p = v[i].pos;
        // The modulo closes the outline: in a quad the last corner, i = 3, pairs with corner 0.
        const Vec2& q = v[(i + 1) % n].pos;
        anyAlpha = anyAlpha || v[i].color.a != 0;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        // Shoelace sum, its sign set by the winding, so only zero is tested below. Corners (0,0),
        // (2,0), (2,1) add 0, 2 and 0: twice an area of 1.
        twiceArea += p.x * q.y - q.x * p.y;
    }
    if (!anyAlpha || twiceArea == 0.0f) return false;
    // Touching an edge from outside covers no pixel of the canvas.
    const float left = canvas.origin.x;
    const float bottom = canvas.origin.y;
    const float right = left + canvas.size.width;
    const float top = bottom + canvas.size.height;
    // The box test errs towards drawing: a slanted shape near a canvas corner can pass without
    // touching it.
    return maxX > left && minX < right && maxY > bottom && minY < top;
}

}  // namespace

bool DrawFilter::quadShows(const Vertex corners[4], const Rect& canvas) {
    return showsAt(corners, 4, canvas);
}

bool DrawFilter::triangleShows(const Vertex corners[3], const Rect& canvas) {
    return showsAt(corners, 3, canvas);
}

Rect DrawFilter::canvas() {
    const Size size = Director::getInstance()->getWinSize();
    return {0.0f, 0.0f, size.width, size.height};
}

void DrawFilter::quad(Renderer& renderer, TextureId id, const Vertex corners[4]) {
    if (quadShows(corners, canvas())) renderer.drawQuad(id, corners);
}

void DrawFilter::rect(Renderer& renderer, const Vertex corners[4]) {
    if (quadShows(corners, canvas())) renderer.drawRect(corners);
}

void DrawFilter::triangles(Renderer& renderer, Vertex* vertices, int count) {
    if (vertices == nullptr || count <= 0) return;
    const Rect area = canvas();
    int kept = 0;
    for (int i = 0; i + 3 <= count; i += 3) {
        if (!triangleShows(vertices + i, area)) continue;
        // Packs in place, so the caller's buffer is overwritten. kept trails i by whole triangles,
        // so source and destination never overlap: with the first triangle dropped, vertices 3 to
        // 5 move to 0 to 2.
        if (kept != i) std::copy(vertices + i, vertices + i + 3, vertices + kept);
        kept += 3;
    }
    if (kept > 0) renderer.drawTriangles(vertices, kept);
}

}  // namespace engine
