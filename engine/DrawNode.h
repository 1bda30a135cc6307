#pragma once
// Untextured shapes kept as triangles in node space: filled polygons with a
// border, segments with a width, dots. Drawn in one drawTriangles call with
// the node's opacity applied. Polygons are filled as a fan, so they must be
// convex (every shape the game draws is).

#include <vector>

#include "engine/Color4F.h"
#include "engine/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create();

    // borderWidth is the half-thickness of the outline, centred on the edges;
    // 0 draws no border.
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fill, float borderWidth,
                     const Color4F& border) {
        drawPolygon(vertices.data(), static_cast<int>(vertices.size()), fill, borderWidth, border);
    }
    // radius is the half-width of the segment.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A filled circle (a 16-sided polygon).
    void drawDot(const Vec2& center, float radius, const Color4F& color);
    void clear() { triangles.clear(); }

    // The node-space triangle vertices, three per triangle.
    const std::vector<Vertex>& getTriangles() const { return triangles; }
    // Its shapes lie anywhere in its space, not inside its content size.
    bool drawsInsideContent() const override { return false; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    std::string describe() const override;

    // Public so that createWithInit<T>() can make and (on failure) delete one.
    DrawNode() = default;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4B& color);
    std::vector<Vertex> triangles;
    std::vector<Vertex> scratch;  // the last frame's world-space copy
};

}  // namespace engine
