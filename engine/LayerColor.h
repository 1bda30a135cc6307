#pragma once
// A layer filled with one colour (the colour is the node colour, the alpha
// its opacity). Covers the design canvas unless given another size.

#include "engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string describe() const override;

protected:
    LayerColor() = default;
};

}  // namespace engine
