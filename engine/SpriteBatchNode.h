#pragma once
// One texture shared by many sprites (a picture sheet). Only sprites of the
// same texture can be children; anything else is refused with a log line.
// The capacity is a hint, not a limit.

#include <string>

#include "engine/Node.h"

namespace engine {

class Texture2D;

class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& file, int capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, int capacity = 29);

    Texture2D* getTexture() const { return texture; }
    using Node::addChild;
    void addChild(Node* child, int localZ, int tag) override;
    std::string describe() const override;

protected:
    SpriteBatchNode() = default;
    ~SpriteBatchNode() override;

private:
    bool initWithTexture(Texture2D* texture, int capacity);
    Texture2D* texture = nullptr;  // retained
};

}  // namespace engine
