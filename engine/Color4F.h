#pragma once
// A colour with float channels from 0 to 1, the way drawing primitives take
// their colours. Conversion to the renderer's bytes rounds to the nearest.

#include <algorithm>
#include <cmath>

#include "engine/Types.h"

namespace engine {

struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    static uint8_t toByte(float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
    Color4B toColor4B() const { return {toByte(r), toByte(g), toByte(b), toByte(a)}; }
    constexpr bool operator==(const Color4F&) const = default;
};

}  // namespace engine
