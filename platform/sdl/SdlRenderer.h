#pragma once
// The drawing service on an SDL_Renderer (a window's or a software one on a
// surface). Pictures come from the asset folder through SDL2_image and are
// sampled nearest-neighbour; text is drawn by SDL2_ttf at the output's scale
// so it stays sharp, and reported in design points. Owns its textures and
// fonts, not the SDL_Renderer; knows nothing of nodes or windows.
//
// [x] picture textures, cached by path, nearest sampling   [x] quads: colour, alpha, flip,
// [x] rotation (corners come computed)  [x] batching of quads on one texture
// [x] sprite rectangles (turned too) copied texel-exact, no half-texel drift in software
// [x] triangles with per-vertex colour  [x] UTF-8 text (Japanese), wrap box, alignment
// [x] show-all viewport, black bars, drawing clipped to the canvas, integer scale
// [x] reloadAll (context lost), text redrawn when the output scale changes
// [x] nested clip rectangles (scroll views)
// [x] the last frame kept for a PNG      [ ] vertical text alignment (tops only)

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Renderer.h"

namespace sdl {

class SdlRenderer : public engine::Renderer {
public:
    // `assetDir` is the folder that holds img/, snd_ogg/ and fonts/. With
    // `integerScale` the canvas is scaled by whole numbers whatever viewport
    // beginFrame is handed. TTF_Init must have been called.
    SdlRenderer(SDL_Renderer* renderer, std::string assetDir, bool integerScale = false);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    engine::TextureInfo loadTexture(const std::string& path) override;
    engine::TextureInfo renderText(const engine::TextRequest& request) override;
    void releaseTexture(engine::TextureId id) override;
    void reloadAll() override;

    void beginFrame(const engine::Viewport& viewport, engine::Color4B clear) override;
    void drawQuad(engine::TextureId id, const engine::Vertex corners[4]) override;
    void drawTriangles(const engine::Vertex* vertices, int count) override;
    void endFrame() override;
    // Limits drawing to a design rectangle until the matching popClip;
    // nested clips intersect, and nothing ever draws past the canvas.
    void pushClip(const engine::Rect& designRect) override;
    void popClip() override;

    int outputWidth() const override;
    int outputHeight() const override;

    // The viewport the last frame was drawn with (before any frame: the
    // show-all fit of the output), for mapping touches.
    engine::Viewport currentViewport() const;

    // Keeps a copy of every frame just before it is shown, so that it can be
    // written as a picture after the output was presented.
    void setCaptureFrames(bool on) { captureFrames = on; }
    // The last captured frame, null before one was captured.
    const SDL_Surface* lastFrame() const { return captured; }
    // Writes the last captured frame as PNG; false (after a log line) when
    // there is none or the file can not be written.
    bool writeLastFrame(const std::string& path) const;

    size_t textureCount() const { return textures.size(); }
    // The real size in texture pixels behind an id (text is drawn at the
    // output's scale, so it is larger than the reported design size).
    engine::TextureInfo pixelSize(engine::TextureId id) const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::string path;  // picture textures: the asset path
        bool isText = false;
        engine::TextRequest text;  // text textures: what to draw again
        float textScale = 0.0f;    // output scale the text was drawn at
        int width = 0;             // reported size: pixels, or design points for text
        int height = 0;
        engine::Rect textBounds;  // text textures: the block of lines, design points
        int pixelWidth = 0;  // the SDL texture's real size
        int pixelHeight = 0;
    };

    std::string assetPath(const std::string& path) const;
    bool loadPicture(Entry& entry);
    bool drawText(Entry& entry, float scale, bool keepReportedSize);
    TTF_Font* font(const std::string& file, int pixelSize);
    void refreshTextFor(float scale);
    void flush();
    void applyClip();
    bool copyRect(const Entry& entry, const engine::Vertex corners[4]);
    engine::TextureId nextId();

    SDL_Renderer* renderer;
    std::string assets;
    bool integerScale;
    engine::Viewport viewport;
    std::vector<SDL_Rect> clips;  // output pixels; the canvas itself when empty
    bool frameOpen = false;
    bool captureFrames = false;
    SDL_Surface* captured = nullptr;

    std::unordered_map<engine::TextureId, Entry> textures;
    std::unordered_map<std::string, engine::TextureId> byPath;
    std::set<std::string> failedPaths;                       // logged once, then answered 0 quietly
    std::set<engine::TextureId> warnedIds;                   // unknown ids drawn, logged once each
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;  // null: could not be opened
    engine::TextureId lastId = 0;

    engine::TextureId batchTexture = 0;
    std::vector<SDL_Vertex> batchVertices;
    std::vector<int> batchIndices;
};

}  // namespace sdl
