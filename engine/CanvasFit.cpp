/*
 * Computes the canvas rectangle and scale for an output, then uses that same viewport to convert
 * points both ways, flipping y because output pixels count down and design points count up.
 */
#include "engine/CanvasFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport CanvasFit::showAll(int outputWidth, int outputHeight, bool integerScale) {
    Viewport vp;
    if (outputWidth <= 0 || outputHeight <= 0) {
        // A minimised window reports 0 x 0: keep a harmless 1:1 canvas.
        return vp;
    }
    float scale = std::min(outputWidth / kDesignWidth, outputHeight / kDesignHeight);
    // An output of 500 x 700 gives a scale of 2.33, floored to 2: a canvas of 400 x 600 at offset
    // 50, 50. Below 1 the floor would be 0, so the fraction stays.
    if (integerScale && scale >= 1.0f) scale = std::floor(scale);
    vp.scale = scale;
    vp.width = static_cast<int>(std::lround(kDesignWidth * scale));
    vp.height = static_cast<int>(std::lround(kDesignHeight * scale));
    // Rounding must not make the canvas larger than the output, or the offsets below could turn
    // negative.
    vp.width = std::min(vp.width, outputWidth);
    vp.height = std::min(vp.height, outputHeight);
    vp.x = (outputWidth - vp.width) / 2;
    vp.y = (outputHeight - vp.height) / 2;
    return vp;
}

Vec2 CanvasFit::toDesign(const Viewport& viewport, float px, float py) {
    const float s = viewport.scale > 0.0f ? viewport.scale : 1.0f;
    return {(px - static_cast<float>(viewport.x)) / s,
            kDesignHeight - (py - static_cast<float>(viewport.y)) / s};
}

Vec2 CanvasFit::toOutput(const Viewport& viewport, Vec2 design) {
    return {static_cast<float>(viewport.x) + design.x * viewport.scale,
            static_cast<float>(viewport.y) + (kDesignHeight - design.y) * viewport.scale};
}

bool CanvasFit::insideCanvas(Vec2 design) {
    return design.x >= 0.0f && design.x <= kDesignWidth && design.y >= 0.0f &&
           design.y <= kDesignHeight;
}

Vec2 CanvasFit::clampToCanvas(Vec2 design) {
    return {std::clamp(design.x, 0.0f, kDesignWidth), std::clamp(design.y, 0.0f, kDesignHeight)};
}

}  // namespace engine
