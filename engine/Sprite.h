#pragma once
// A textured quad: a picture file (through the texture cache) or a shared
// texture, showing a rectangle of it (texture pixels, origin at the top-left
// of the picture), optionally mirrored, tinted by colour and opacity. Without
// a texture it draws a plain rectangle of its texture-rectangle size.

#include <string>

#include "engine/Node.h"

namespace engine {

class Texture2D;

class Sprite : public Node {
public:
    // A sprite with no texture: set its size with setTextureRect.
    static Sprite* create();
    // A picture that can not be loaded gives an empty sprite (logged), not
    // null, so that a missing asset never takes the game down.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    // The shown part of the texture; it also becomes the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect; }
    Texture2D* getTexture() const { return texture; }
    // The first texture shows whole; a later one keeps the texture rectangle.
    void setTexture(Texture2D* texture);

    void setFlipX(bool flip) { flipX = flip; }
    bool isFlipX() const { return flipX; }
    void setFlipY(bool flip) { flipY = flip; }
    bool isFlipY() const { return flipY; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    std::string describe() const override;

    // Public so that createWithInit<T>() can make and (on failure) delete one.
    Sprite();
    ~Sprite() override;

private:
    Texture2D* texture = nullptr;  // retained
    Rect textureRect;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
