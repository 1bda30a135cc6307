#pragma once
// Where the 200 x 300 design canvas goes in an output of any size: shown
// whole, scaled uniformly, centred, bars on the long side ("show all"),
// optionally by whole-number scales only. Also maps output pixels back to
// design points for touches. Pure arithmetic shared by every backend.

#include "engine/DesignCanvas.h"
#include "engine/Renderer.h"
#include "engine/Types.h"

namespace engine {

class CanvasFit {
public:
    static constexpr float kDesignWidth = DesignCanvas::kWidth;
    static constexpr float kDesignHeight = DesignCanvas::kHeight;

    CanvasFit() = delete;

    // The viewport for an output of the given pixels. With `integerScale` the
    // scale is the largest whole number that fits (fractional when even 1
    // does not fit, so the canvas is never cut).
    static Viewport showAll(int outputWidth, int outputHeight, bool integerScale);

    // An output pixel (y down) as a design point (y up). Points in the bars
    // land outside 0..200 x 0..300.
    static Vec2 toDesign(const Viewport& viewport, float px, float py);

    // A design point as an output pixel (y down).
    static Vec2 toOutput(const Viewport& viewport, Vec2 design);

    static bool insideCanvas(Vec2 design);
    static Vec2 clampToCanvas(Vec2 design);
};

}  // namespace engine
