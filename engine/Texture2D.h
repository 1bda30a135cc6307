#pragma once
// A loaded picture as the node tree sees it: the renderer's texture id and
// size, and the asset path it came from. It owns nothing in the renderer;
// the TextureCache keeps one per path for as long as the director lives.

#include <string>

#include "engine/Ref.h"
#include "engine/Renderer.h"

namespace engine {

class Texture2D : public Ref {
public:
    static Texture2D* create(const std::string& path, const TextureInfo& info);

    TextureId getId() const { return info.id; }
    int getPixelsWide() const { return info.width; }
    int getPixelsHigh() const { return info.height; }
    Size getContentSize() const {
        return {static_cast<float>(info.width), static_cast<float>(info.height)};
    }
    const std::string& getPath() const { return path; }

    // Nearest-neighbour sampling for pixel art. Every backend samples our
    // textures that way already; the flag is kept so callers can say so.
    void setAliasTexParameters() { alias = true; }
    bool isAlias() const { return alias; }

private:
    Texture2D(const std::string& path, const TextureInfo& info) : path(path), info(info) {}
    std::string path;
    TextureInfo info;
    bool alias = true;
};

}  // namespace engine
