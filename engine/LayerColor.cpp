/*
 * Draws one flat rectangle the size of the node. The create overloads funnel into the last, and
 * initWithColor hands colour, alpha and size to the node's own setters; draw then takes its tint
 * from drawColor and drawOpacity rather than from the values given at creation.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/DrawFilter.h"

namespace engine {

LayerColor* LayerColor::create() {
    // Alpha 0 makes this layer fully transparent until its opacity is raised.
    return create({0, 0, 0, 0});
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        // The caller gets no reference of its own: retain the layer or add it to a parent to keep
        // it.
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::initWithColor(const Color4B& c, float width, float height) {
    if (!Layer::init()) return false;
    setColor({c.r, c.g, c.b});
    setOpacity(c.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
    const Size size = getContentSize();
    const Color4B tint{drawColor.r, drawColor.g, drawColor.b, drawOpacity};
    // Corners go round the edge from the origin, already in world points.
    const Vertex corners[4] = {
        {world.apply({0, 0}), tint, {}},
        {world.apply({size.width, 0}), tint, {}},
        {world.apply({size.width, size.height}), tint, {}},
        {world.apply({0, size.height}), tint, {}},
    };
    DrawFilter::rect(renderer, corners);
}

std::string LayerColor::describe() const {
    const Color3B c = getColor();
    return describeAs("LayerColor") + " rgb=" + std::to_string(c.r) + "," + std::to_string(c.g) +
           "," + std::to_string(c.b);
}

}  // namespace engine
