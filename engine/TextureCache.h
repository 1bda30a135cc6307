#pragma once
// One Texture2D per picture path, loaded through the installed renderer on
// first use and kept until removeAll() (the director's reset). It must not
// hand out textures of a renderer that has been replaced: reset first.

#include <map>
#include <string>

namespace engine {

class Texture2D;

class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The texture of `path`; null (after a log line) when there is no
    // renderer or the renderer could not read the file.
    Texture2D* addImage(const std::string& path);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeAll();
    size_t size() const { return textures.size(); }

private:
    std::map<std::string, Texture2D*> textures;  // each retained once
};

}  // namespace engine
