/*
 * Draws a rectangle of a texture as one tinted quad. The file and texture factories end in
 * setTexture(), which retains the texture and, for a first one, shows it whole through
 * setTextureRect(). That call also sets the content size, which draw() uses for the quad's
 * corners. A missing picture is logged and leaves the texture null without failing creation.
 */
#include "engine/Sprite.h"

#include <cstdio>
#include <utility>

#include "engine/Director.h"
#include "engine/DrawFilter.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::~Sprite() {
    if (texture) texture->release();
}

Sprite* Sprite::create() {
    return createWithInit<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    if (sprite->initWithFile(file)) {
        sprite->autorelease();
        return sprite;
    }
    // Deleted directly, since a sprite whose init failed was never handed to autorelease.
    delete sprite;
    return nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Sprite* sprite = create(file);
    // Applied even when the picture is missing, so such a sprite still has a size and draws as a
    // plain tinted rectangle.
    if (sprite) sprite->setTextureRect(rect);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* tex) {
    auto* sprite = new Sprite();
    if (sprite->initWithTexture(tex)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* tex, const Rect& rect) {
    Sprite* sprite = createWithTexture(tex);
    if (sprite) sprite->setTextureRect(rect);
    return sprite;
}

bool Sprite::init() {
    return Node::init();
}

bool Sprite::initWithFile(const std::string& file) {
    if (!init()) return false;
    Texture2D* tex = Director::getInstance()->getTextureCache()->addImage(file);
    if (!tex) logLine("Sprite: picture %s is missing; the sprite stays empty", file.c_str());
    setTexture(tex);
    return true;
}

bool Sprite::initWithTexture(Texture2D* tex) {
    if (!init()) return false;
    if (!tex) logLine("Sprite: created with no texture; the sprite stays empty");
    setTexture(tex);
    return true;
}

bool Sprite::initWithTexture(Texture2D* tex, const Rect& rect) {
    if (!initWithTexture(tex)) return false;
    // Has to follow the texture: a first texture resets the rectangle to the whole picture and
    // would overwrite one set earlier.
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* tex) {
    if (tex == texture) return;
    const bool hadTexture = texture != nullptr;
    // The new texture is retained before the old one is released, so nothing reachable only
    // through the old one is lost in between.
    if (tex) tex->retain();
    if (texture) texture->release();
    texture = tex;
    // A first texture shows whole; a texture swapped in keeps the rectangle
    // the sprite was showing (a sheet of the same layout).
    if (!hadTexture || textureRect.size.width <= 0 || textureRect.size.height <= 0) {
        const Size size = texture ? texture->getContentSize() : Size();
        setTextureRect({0, 0, size.width, size.height});
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    const Size size = getContentSize();
    // An empty sprite stops here, so nothing is sent to the renderer for it.
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    const Color4B tint{drawColor.r, drawColor.g, drawColor.b, drawOpacity};
    float left = textureRect.origin.x;
    float right = left + textureRect.size.width;
    float top = textureRect.origin.y;
    float bottom = top + textureRect.size.height;
    // Mirroring swaps only texture coordinates; the quad stays in place. For a rectangle at (10,
    // 20) sized 30 by 40, left and right go from 10 and 40 to 40 and 10.
    if (flipX) std::swap(left, right);
    if (flipY) std::swap(top, bottom);
    // Corners run from the bottom left through bottom right and top right to top left. Node y
    // grows upwards and texture y downwards, so the corner at y 0 takes the bottom edge of the
    // rectangle.
    const Vertex corners[4] = {
        {world.apply({0, 0}), tint, {left, bottom}},
        {world.apply({size.width, 0}), tint, {right, bottom}},
        {world.apply({size.width, size.height}), tint, {right, top}},
        {world.apply({0, size.height}), tint, {left, top}},
    };
    // Texture id 0 stands for no texture; TextureCache treats the same id as a failed load.
    DrawFilter::quad(renderer, texture ? texture->getId() : 0, corners);
}

std::string Sprite::describe() const {
    // Four %g numbers of at most six significant digits fit in this buffer, and snprintf would cut
    // off rather than overrun.
    char rect[96];
    std::snprintf(rect, sizeof rect, " rect=(%g,%g,%g,%g)", textureRect.origin.x,
                  textureRect.origin.y, textureRect.size.width, textureRect.size.height);
    std::string out =
        describeAs("Sprite") + " \"" + (texture ? texture->getPath() : "") + "\"" + rect;
    if (flipX) out += " flipX";
    return out;
}

}  // namespace engine
