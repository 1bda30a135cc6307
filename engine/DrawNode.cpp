/*
 * Collects coloured triangles in node space and draws them through the filter. Polygons, segments
 * and dots all end in addTriangle, so the list holds whole triangles, and shapes add up until
 * clear(). draw() transforms and tints a copy, because the stored vertices must stay in node space
 * for the next frame.
 */
#include "engine/DrawNode.h"

#include <cmath>

#include "engine/DrawFilter.h"
#include "engine/Log.h"

namespace engine {

DrawNode* DrawNode::create() {
    return createWithInit<DrawNode>();
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    triangles.push_back({a, color, {}});
    triangles.push_back({b, color, {}});
    triangles.push_back({c, color, {}});
}

void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d,
                       const Color4B& color) {
    // Split along the a-c diagonal, so the corners must be given in order around the outline.
    addTriangle(a, b, c, color);
    addTriangle(a, c, d, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!vertices || count < 3) {
        logLine("DrawNode: a polygon needs at least 3 points (got %d); nothing drawn", count);
        return;
    }
    const Color4B inside = fill.toColor4B();
    if (inside.a > 0) {
        // The fan shares vertex 0: five points give (0,1,2), (0,2,3) and (0,3,4).
        for (int i = 1; i + 1 < count; ++i)
            addTriangle(vertices[0], vertices[i], vertices[i + 1], inside);
    }
    // Added after the fill, so the border comes later in the list and lies over it. The modulo
    // joins the last point back to the first.
    if (borderWidth > 0.0f) {
        for (int i = 0; i < count; ++i) {
            drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth, border);
        }
    }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A zero length would divide by zero in the normal below.
    if (length <= 0.0f || radius <= 0.0f) return;
    // From (0,0) to (10,0) with radius 2, n is (0,2) and the quad spans y from -2 to 2, twice the
    // radius.
    const Vec2 n(-dy / length * radius, dx / length * radius);  // normal, half-width long
    addQuad(from + n, from - n, to - n, to + n, color.toColor4B());
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    if (radius <= 0.0f) return;
    constexpr int kSides = 16;
    Vec2 points[kSides];
    for (int i = 0; i < kSides; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * i / kSides;
        points[i] = {center.x + radius * static_cast<float>(std::cos(a)),
                     center.y + radius * static_cast<float>(std::sin(a))};
    }
    // The zero border width skips the outline, so the last argument has no effect.
    drawPolygon(points, kSides, color, 0.0f, color);
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& world) {
    if (triangles.empty()) return;
    // The buffer is kept from frame to frame, so drawing allocates nothing.
    scratch.assign(triangles.begin(), triangles.end());
    for (Vertex& v : scratch) {
        v.pos = world.apply(v.pos);
        // Colour channels round down while alpha rounds to nearest: 3 * 128 / 255 gives 1 for a
        // colour and 2 for alpha. A factor of 255 leaves either unchanged.
        v.color.r = static_cast<uint8_t>(v.color.r * drawColor.r / 255);
        v.color.g = static_cast<uint8_t>(v.color.g * drawColor.g / 255);
        v.color.b = static_cast<uint8_t>(v.color.b * drawColor.b / 255);
        v.color.a = static_cast<uint8_t>((v.color.a * drawOpacity + 127) / 255);
    }
    // The filter may move vertices within the buffer, another reason to pass the copy and not the
    // stored triangles.
    DrawFilter::triangles(renderer, scratch.data(), static_cast<int>(scratch.size()));
}

std::string DrawNode::describe() const {
    return describeAs("DrawNode") + " triangles=" + std::to_string(triangles.size() / 3);
}

}  // namespace engine
