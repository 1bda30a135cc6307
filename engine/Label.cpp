/*
 * Turns text into a texture through the installed renderer and draws it as one tinted quad.
 * Creation and the setters store the request and call render(), which drops the old texture, asks
 * for a new one and takes the content size from it; draw() only uses the result. A texture id
 * means something only to the renderer that made it, so the two are kept and cleared together.
 */
#include "engine/Label.h"

#include <algorithm>

#include "engine/DrawFilter.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace engine {

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label::~Label() {
    dropTexture();
}

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextAlign hAlign) {
    TextRequest request;
    request.text = text;
    request.fontFile = fontFile;
    request.fontSize = fontSize;
    request.boxWidth = dimensions.width;
    request.boxHeight = dimensions.height;
    request.align = hAlign;
    auto* label = new Label();
    if (label->initWithRequest(request)) {
        label->autorelease();
        return label;
    }
    // Not yet in the autorelease pool, so it is deleted directly. Only a failed Node init leads
    // here; a missing renderer does not.
    delete label;
    return nullptr;
}

bool Label::initWithRequest(const TextRequest& r) {
    if (!init()) return false;
    request = r;
    // The negated comparison also catches NaN, which a test for <= 0 would let through.
    if (!(request.fontSize > 0.0f)) {
        logLine("Label: font size %f is not usable; 12 is taken", request.fontSize);
        request.fontSize = 12.0f;
    }
    // One negative side resets both: (-5, 40) becomes (0, 0).
    if (request.boxWidth < 0.0f || request.boxHeight < 0.0f) {
        logLine("Label: negative box size; the text gets the size it needs");
        request.boxWidth = request.boxHeight = 0.0f;
    }
    render();
    return true;
}

// The owner may be gone by now, so its pointer is compared with the installed renderer before any
// call through it. Clearing both fields makes a repeated call do nothing.
void Label::dropTexture() {
    // Only hand the id back to the renderer that made it and still serves.
    if (textureId != 0 && owner && owner == services().renderer) owner->releaseTexture(textureId);
    textureId = 0;
    owner = nullptr;
}

void Label::render() {
    dropTexture();
    Renderer* renderer = services().renderer;
    // The request is kept, so the next setter that changes it tries again.
    if (!renderer) {
        logLine("Label: no renderer installed; \"%s\" is not drawn", request.text.c_str());
        setContentSize({});
        textBounds = Rect();
        return;
    }
    const TextureInfo info = renderer->renderText(request);
    ++renderCount;
    textureId = info.id;
    owner = renderer;
    textBounds = info.textBounds;
    setContentSize({static_cast<float>(info.width), static_cast<float>(info.height)});
}

void Label::setString(const std::string& text) {
    if (text == request.text) return;
    request.text = text;
    render();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions.width == request.boxWidth && dimensions.height == request.boxHeight) return;
    // Here each side is clamped on its own, unlike at creation: (-5, 40) becomes (0, 40).
    request.boxWidth = std::max(0.0f, dimensions.width);
    request.boxHeight = std::max(0.0f, dimensions.height);
    render();
}

void Label::setHorizontalAlignment(TextAlign align) {
    if (align == request.align) return;
    request.align = align;
    render();
}

void Label::setFontSize(float size) {
    // An unusable size, NaN included, keeps the current one instead of falling back to 12.
    if (!(size > 0.0f) || size == request.fontSize) return;
    request.fontSize = size;
    render();
}

void Label::draw(Renderer& renderer, const AffineTransform& world) {
    if (textureId == 0 || owner != &renderer) return;
    // Node y runs up while v runs down: the bottom corners take v = height and the top ones 0,
    // which keeps the text upright.
    const Size size = getContentSize();
    const Color4B tint{drawColor.r, drawColor.g, drawColor.b, drawOpacity};
    // Text textures are measured in design points, and so are their uvs.
    const Vertex corners[4] = {
        {world.apply({0, 0}), tint, {0, size.height}},
        {world.apply({size.width, 0}), tint, {size.width, size.height}},
        {world.apply({size.width, size.height}), tint, {size.width, 0}},
        {world.apply({0, size.height}), tint, {0, 0}},
    };
    DrawFilter::quad(renderer, textureId, corners);
}

std::string Label::describe() const {
    return describeAs("Label") + " \"" + request.text + "\"";
}

}  // namespace engine
