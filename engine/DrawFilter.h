#pragma once
// The gate every node's geometry passes on its way to the renderer: what can
// not show (fully transparent, no area, wholly outside the design canvas) is
// dropped here, so no backend spends time on it. Must not change what a
// frame shows: anything that could light a pixel goes through.

#include "engine/Renderer.h"
#include "engine/Types.h"

namespace engine {

class DrawFilter {
public:
    // Whether a quad (corners as drawQuad takes them) can light a pixel of a
    // canvas spanning `canvas` in design points.
    static bool quadShows(const Vertex corners[4], const Rect& canvas);
    static bool triangleShows(const Vertex corners[3], const Rect& canvas);

    // Hand the renderer what can show, against the director's design canvas.
    static void quad(Renderer& renderer, TextureId id, const Vertex corners[4]);
    static void rect(Renderer& renderer, const Vertex corners[4]);
    // Drops the triangles that can not show by moving the others forward,
    // then draws those left (if any) in one call.
    static void triangles(Renderer& renderer, Vertex* vertices, int count);

    static Rect canvas();
};

}  // namespace engine
