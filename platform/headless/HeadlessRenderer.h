#pragma once
// Headless renderer: draws nothing and records everything, so tests (and the
// runner's --dump-tree) can read what the last frame would have shown.
//
// [x] textures: real PNG size when the file is under the asset folder, else
//     a 64 x 64 placeholder (logged once per path), never a crash
// [x] text textures measured with the real font files as the window sets them
//     (TextLayout), with where their lines stand; without the font file an
//     estimate: 0.6 x size per ASCII character, 1.0 x size per other one
// [x] draw list of the last frame: quads (texture, corners, colour, uv),
//     triangles, the clip rectangle in force; the commands of earlier frames
//     are reused (their strings and vertex lists keep their memory), so a
//     steady frame records without touching the heap
// [ ] pixels (by design; the SDL backend renders real ones)

#include <string>
#include <vector>

#include "engine/DesignCanvas.h"
#include "engine/Renderer.h"
#include "platform/headless/TextLayout.h"

namespace headless {

class HeadlessRenderer : public engine::Renderer {
public:
    static constexpr int kPlaceholderSize = 64;

    struct Texture {
        std::string path;  // asset path, or the text for a text texture
        int width = 0;
        int height = 0;
        bool text = false;
        bool placeholder = false;  // the picture file was missing or unreadable
        bool released = false;
    };

    struct DrawCommand {
        enum class Kind { Quad, Triangles };
        Kind kind = Kind::Quad;
        engine::TextureId texture = 0;
        std::string source;  // picture path or text; empty when untextured
        std::vector<engine::Vertex> vertices;
        bool clipped = false;
        engine::Rect clip;  // design points, when clipped
    };

    explicit HeadlessRenderer(std::string assetDir = "",
                              int outputWidth = engine::DesignCanvas::kWidthPoints,
                              int outputHeight = engine::DesignCanvas::kHeightPoints);

    engine::TextureInfo loadTexture(const std::string& path) override;
    engine::TextureInfo renderText(const engine::TextRequest& request) override;
    void releaseTexture(engine::TextureId id) override;
    void reloadAll() override { ++reloads; }
    void beginFrame(const engine::Viewport& viewport, engine::Color4B clear) override;
    void drawQuad(engine::TextureId id, const engine::Vertex corners[4]) override;
    void drawTriangles(const engine::Vertex* vertices, int count) override;
    void endFrame() override;
    void pushClip(const engine::Rect& designRect) override;
    void popClip() override;
    int outputWidth() const override { return width; }
    int outputHeight() const override { return height; }

    void setOutputSize(int w, int h) {
        width = w;
        height = h;
    }
    // The size renderText estimates when it has no font file, without making a texture.
    static engine::Size measureText(const engine::TextRequest& request);
    // The output pixels per design point that text is laid out at: the last
    // frame's, and before any frame the canvas shown whole in the output.
    float textScale() const;

    const std::vector<DrawCommand>& lastFrame() const { return finished; }
    // The quads of the last frame drawn with the picture or text `source`.
    std::vector<const DrawCommand*> quadsOf(const std::string& source) const;
    std::string describeLastFrame() const;
    const engine::Viewport& lastViewport() const { return viewport; }
    engine::Color4B lastClearColor() const { return clearColor; }
    int frameCount() const { return frames; }
    int reloadCount() const { return reloads; }
    const Texture* texture(engine::TextureId id) const;
    int liveTextTextures() const;
    int textRenders() const { return textRenderCount; }
    const std::vector<engine::TextRequest>& textRequests() const { return requests; }

private:
    engine::TextureId add(Texture t);
    // The next command of the frame being recorded, reset, reusing one of an
    // earlier frame when there is one.
    DrawCommand& nextCommand();
    std::string assetDir;
    TextLayout layout;
    bool viewportSet = false;
    int width;
    int height;
    std::vector<Texture> textures;                                    // id = index + 1
    std::vector<std::pair<std::string, engine::TextureId>> pictures;  // path cache
    std::vector<DrawCommand> current;  // [0, used) is this frame's, the rest to reuse
    size_t used = 0;
    std::vector<DrawCommand> finished;  // the last frame's, exactly
    std::vector<DrawCommand> spare;     // commands kept for reuse beyond both
    std::vector<engine::Rect> clips;
    std::vector<engine::TextRequest> requests;
    engine::Viewport viewport;
    engine::Color4B clearColor;
    bool inFrame = false;
    int frames = 0;
    int reloads = 0;
    int textRenderCount = 0;
};

}  // namespace headless
