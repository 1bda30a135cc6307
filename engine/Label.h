#pragma once
// A line or box of text in a TrueType font, drawn from a texture that the
// renderer makes (renderText). The texture is made again only when the text
// or its layout changes, and released with the label. The colour tints the
// white text.

#include <string>

#include "engine/Node.h"

namespace engine {

class Label : public Node {
public:
    // dimensions (0, 0): one line as wide as needed; a width wraps within it.
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size& dimensions = Size(), TextAlign hAlign = TextAlign::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return request.text; }
    void setDimensions(const Size& dimensions);
    void setHorizontalAlignment(TextAlign align);
    void setFontSize(float size);
    float getFontSize() const { return request.fontSize; }
    const std::string& getFontFile() const { return request.fontFile; }
    // The texture now shown (0 while there is none) and how many were made.
    TextureId getTextureId() const { return textureId; }
    // Where the renderer set the lines, in the label's own points (y up from
    // its bottom left); it can reach past the content size when a box is too small.
    const Rect& getTextBounds() const { return textBounds; }
    int getRenderCount() const { return renderCount; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string describe() const override;

protected:
    Label();
    ~Label() override;

private:
    bool initWithRequest(const TextRequest& request);
    void render();
    void dropTexture();
    TextRequest request;
    TextureId textureId = 0;
    Rect textBounds;
    Renderer* owner = nullptr;  // the renderer that made textureId
    int renderCount = 0;
};

}  // namespace engine
