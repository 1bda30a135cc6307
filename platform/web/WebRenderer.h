#pragma once
// The drawing service on WebGL (through emscripten's GLES2 calls): pictures
// decoded from the packed asset files with stb_image and sampled
// nearest-neighbour, quads and triangles batched into one buffer, the
// show-all viewport with black bars and a scissor for the canvas and clips,
// text rasterised with stb_truetype from the same two font files at the
// output's scale (so it stays crisp at the device pixel ratio). Owns its GL
// objects; knows nothing of nodes, pages or events.
//
// [x] picture textures cached by path, nearest sampling   [x] quads: colour, alpha, flip, rotation
// [x] triangles with per-vertex colour (draw nodes, gradients)  [x] batching per texture
// [x] UTF-8 text (kana, kanji), wrap box, alignment, redrawn when the scale changes
// [x] show-all viewport, bars, clipped to the canvas   [x] nested clip rectangles
// [x] reloadAll (a restored context)   [ ] vertical text alignment (tops only, as the desktop)

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"

namespace web {

class GlyphFont;

class WebRenderer : public engine::Renderer {
public:
    // `assetDir` holds img/ and fonts/. A WebGL context must be current.
    explicit WebRenderer(std::string assetDir);
    ~WebRenderer() override;
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    // Compiles the shaders and makes the buffers; false after a log line.
    bool start();

    engine::TextureInfo loadTexture(const std::string& path) override;
    engine::TextureInfo renderText(const engine::TextRequest& request) override;
    void releaseTexture(engine::TextureId id) override;
    void reloadAll() override;

    void beginFrame(const engine::Viewport& viewport, engine::Color4B clear) override;
    void drawQuad(engine::TextureId id, const engine::Vertex corners[4]) override;
    void drawTriangles(const engine::Vertex* vertices, int count) override;
    void endFrame() override;
    void pushClip(const engine::Rect& designRect) override;
    void popClip() override;

    // The drawing buffer's size in device pixels, as the page sized it.
    void setOutputSize(int width, int height);
    int outputWidth() const override { return outW; }
    int outputHeight() const override { return outH; }
    engine::Viewport currentViewport() const { return viewport; }

    size_t textureCount() const { return textures.size(); }
    int drawCallsLastFrame() const { return drawCalls; }

private:
    struct Entry {
        unsigned int texture = 0;
        std::string path;
        bool isText = false;
        engine::TextRequest text;
        float textScale = 0.0f;
        int width = 0;  // reported: pixels, or design points for text
        int height = 0;
    };
    struct GlVertex {
        float x, y;
        unsigned char r, g, b, a;
        float u, v;
    };
    struct Clip {
        int x, y, w, h;  // output pixels, y down
    };

    std::string assetPath(const std::string& path) const;
    bool loadPicture(Entry& entry);
    bool drawText(Entry& entry, float scale, bool keepReportedSize);
    GlyphFont* font(const std::string& file);
    void refreshTextFor(float scale);
    unsigned int upload(const unsigned char* rgba, int w, int h, bool smooth);
    void flush();
    void applyClip();
    void use(engine::TextureId id, float* invW, float* invH, bool* ok);
    engine::TextureId nextId();

    std::string assets;
    int outW = 200;
    int outH = 300;
    engine::Viewport viewport;
    std::vector<Clip> clips;
    bool frameOpen = false;
    int drawCalls = 0;

    unsigned int program = 0;
    unsigned int buffer = 0;
    unsigned int white = 0;
    int uOutput = -1;
    int uTexture = -1;
    int aPos = 0, aColor = 1, aUV = 2;

    std::unordered_map<engine::TextureId, Entry> textures;
    std::unordered_map<std::string, engine::TextureId> byPath;
    std::set<std::string> failedPaths;
    std::set<engine::TextureId> warnedIds;
    std::map<std::string, GlyphFont*> fonts;  // null: could not be opened (logged once)
    engine::TextureId lastId = 0;

    engine::TextureId batchTexture = 0;
    unsigned int batchGl = 0;
    std::vector<GlVertex> batch;
};

}  // namespace web
