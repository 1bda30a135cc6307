/*
 * Groups sprites that share one retained texture. The factories accept a null texture, and
 * addChild() then compares each newcomer's texture pointer with the batch's own. The class adds no
 * drawing step; it only restricts which children may join.
 */
#include "engine/SpriteBatchNode.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteBatchNode::~SpriteBatchNode() {
    if (texture) texture->release();
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, int capacity) {
    Texture2D* tex = Director::getInstance()->getTextureCache()->addImage(file);
    if (!tex)
        logLine("SpriteBatchNode: picture %s is missing; the batch stays empty", file.c_str());
    return createWithTexture(tex, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* tex, int capacity) {
    auto* batch = new SpriteBatchNode();
    if (batch->initWithTexture(tex, capacity)) {
        batch->autorelease();
        return batch;
    }
    delete batch;
    return nullptr;
}

// The capacity is ignored here, so it neither reserves room nor limits the number of children.
bool SpriteBatchNode::initWithTexture(Texture2D* tex, int) {
    if (!init()) return false;
    texture = tex;
    if (texture) texture->retain();
    return true;
}

// Refusal is only logged and the caller gets no result; a refused child is left without this node
// as its parent.
void SpriteBatchNode::addChild(Node* child, int localZ, int childTag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        logLine("SpriteBatchNode: only sprites can join a batch (tag %d); refused", childTag);
        return;
    }
    // Compares pointers, not paths. A batch whose picture is missing therefore takes only sprites
    // without a texture. The check is made only on joining, so a later setTexture() on a child is
    // not noticed.
    if (sprite->getTexture() != texture) {
        logLine("SpriteBatchNode: sprite (tag %d) does not use the batch's texture; refused",
                childTag);
        return;
    }
    Node::addChild(child, localZ, childTag);
}

std::string SpriteBatchNode::describe() const {
    return describeAs("SpriteBatchNode") + " \"" + (texture ? texture->getPath() : "") + "\"";
}

}  // namespace engine
