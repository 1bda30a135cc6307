/*
 * Wraps a path and its texture info in an autoreleased object; keepers must retain it.
 */
#include "engine/Texture2D.h"

namespace engine {

Texture2D* Texture2D::create(const std::string& path, const TextureInfo& info) {
    auto* texture = new Texture2D(path, info);
    texture->autorelease();
    return texture;
}

}  // namespace engine
