/*
 * Makes a root node as large as the director's window; its anchor is the middle but does not shift
 * its position.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create() {
    return createWithInit<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

std::string Scene::describe() const {
    return describeAs("Scene");
}

}  // namespace engine
