#pragma once
// The design canvas every screen is laid out on: 200 x 300 points, portrait,
// x to the right and y up, shown whole on any output. The one place for its
// size and centre; the director, the backends and the screens take them from
// here. Holds no state.

#include "engine/Types.h"

namespace engine {

struct DesignCanvas {
    static constexpr int kWidthPoints = 200;
    static constexpr int kHeightPoints = 300;
    static constexpr float kWidth = static_cast<float>(kWidthPoints);
    static constexpr float kHeight = static_cast<float>(kHeightPoints);
    static constexpr Size kSize{kWidth, kHeight};
    static constexpr Vec2 kCenter{kWidth / 2, kHeight / 2};
};

}  // namespace engine
