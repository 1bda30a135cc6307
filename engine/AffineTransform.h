#pragma once
// A 2D affine transform (x' = a x + c y + tx, y' = b x + d y + ty) used for
// node-to-parent and node-to-world mappings. Plain value type, no state.

#include "engine/Types.h"

namespace engine {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after `inner`: (this * inner)(p) == this(inner(p)).
    AffineTransform operator*(const AffineTransform& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // A scale of 0 squashes everything onto a line or point: no inverse.
    bool isInvertible() const { return a * d - b * c != 0.0f; }
    // A degenerate transform inverts to the identity; check isInvertible
    // first where that matters (hit tests).
    AffineTransform inverted() const {
        const float det = a * d - b * c;
        if (det == 0.0f) return {};
        const float k = 1.0f / det;
        return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
    }
};

}  // namespace engine
