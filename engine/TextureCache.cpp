/*
 * Loads each picture once and shares the result by path. Returned pointers are borrowed: a caller
 * that needs one beyond removeAll() must retain it.
 */
#include "engine/TextureCache.h"

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Texture2D.h"

namespace engine {

TextureCache::~TextureCache() {
    removeAll();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* known = getTextureForKey(path)) return known;
    Renderer* renderer = services().renderer;
    if (!renderer) {
        logLine("TextureCache: no renderer installed, picture %s not loaded", path.c_str());
        return nullptr;
    }
    const TextureInfo info = renderer->loadTexture(path);
    // Failures are not stored, so the next request for the same path tries the renderer again.
    if (info.id == 0) {
        logLine("TextureCache: picture %s could not be loaded", path.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::create(path, info);
    // create() returns an autoreleased object; this reference is what keeps it alive in the map.
    texture->retain();
    textures[path] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures.find(path);
    return it == textures.end() ? nullptr : it->second;
}

void TextureCache::removeAll() {
    std::map<std::string, Texture2D*> old;
    // Emptying the map before releasing means that no entry can be looked up while its texture is
    // going away.
    old.swap(textures);
    for (auto& entry : old) entry.second->release();
}

}  // namespace engine
