#pragma once
// A layer shaded from a start colour to an end colour. The vector points
// from the start towards the end: (0, -1), the default, puts the start
// colour along the top edge and the end colour along the bottom edge. The
// node opacity multiplies both colours' own opacities.

#include "engine/Layer.h"

namespace engine {

class LayerGradient : public Layer {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    void setStartColor(const Color3B& c) { startColor = {c.r, c.g, c.b, startColor.a}; }
    void setEndColor(const Color3B& c) { endColor = {c.r, c.g, c.b, endColor.a}; }
    void setStartOpacity(uint8_t o) { startColor.a = o; }
    void setEndOpacity(uint8_t o) { endColor.a = o; }
    const Color4B& getStartColor() const { return startColor; }
    const Color4B& getEndColor() const { return endColor; }
    void setVector(const Vec2& v) { along = v; }
    const Vec2& getVector() const { return along; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string describe() const override;

protected:
    LayerGradient() = default;

private:
    bool initWithColors(const Color4B& start, const Color4B& end, const Vec2& vector);
    Color4B startColor;
    Color4B endColor;
    Vec2 along{0, -1};
};

}  // namespace engine
