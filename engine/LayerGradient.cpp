/*
 * Fills a rectangle by giving each corner its own colour, found by projecting the corner onto the
 * direction vector. The two colours and the vector are stored as given and only combined in draw,
 * so a setter takes effect at the next draw.
 */
#include "engine/LayerGradient.h"

#include <cmath>

#include "engine/DrawFilter.h"

namespace engine {

namespace {

uint8_t mix(uint8_t from, uint8_t to, float s) {
    // Rounds to nearest: mix(0, 255, 0.5) is 127.5 and gives 128. Keep s within 0 to 1, or the
    // result can leave the byte range.
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * s));
}

}  // namespace

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, {0, -1});
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& v) {
    auto* layer = new LayerGradient();
    if (layer->initWithColors(start, end, v)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerGradient::initWithColors(const Color4B& start, const Color4B& end, const Vec2& v) {
    if (!Layer::init()) return false;
    startColor = start;
    endColor = end;
    along = v;
    return true;
}

void LayerGradient::draw(Renderer& renderer, const AffineTransform& world) {
    const Size size = getContentSize();
    // Scale the vector so that the corner furthest along it reaches the end
    // colour exactly and the opposite corner the start colour.
    const float norm = std::fabs(along.x) + std::fabs(along.y);
    // Dividing by the sum, not the length, keeps s in range: (1, 1) becomes (0.5, 0.5), so corner
    // (1, 1) gets s = 0, the opposite one 1 and the others 0.5. A zero vector falls back to the
    // default direction.
    const Vec2 u = norm > 0.0f ? Vec2(along.x / norm, along.y / norm) : Vec2(0, -1);
    auto shade = [&](float cx, float cy) {
        const float s = 0.5f * (1.0f - (cx * u.x + cy * u.y));  // 1 at the start side
        const Color4B c{mix(endColor.r, startColor.r, s), mix(endColor.g, startColor.g, s),
                        mix(endColor.b, startColor.b, s), mix(endColor.a, startColor.a, s)};
        // Colour channels truncate while alpha rounds: 200 times 200 gives 156 for a colour and
        // 157 for the alpha.
        return Color4B{static_cast<uint8_t>(c.r * drawColor.r / 255),
                       static_cast<uint8_t>(c.g * drawColor.g / 255),
                       static_cast<uint8_t>(c.b * drawColor.b / 255),
                       static_cast<uint8_t>((c.a * drawOpacity + 127) / 255)};
    };
    const Vertex corners[4] = {
        {world.apply({0, 0}), shade(-1, -1), {}},
        {world.apply({size.width, 0}), shade(1, -1), {}},
        {world.apply({size.width, size.height}), shade(1, 1), {}},
        {world.apply({0, size.height}), shade(-1, 1), {}},
    };
    DrawFilter::rect(renderer, corners);
}

std::string LayerGradient::describe() const {
    return describeAs("LayerGradient");
}

}  // namespace engine
