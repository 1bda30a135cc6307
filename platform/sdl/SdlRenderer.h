#pragma once
// The drawing service on an SDL_Renderer (a window's or a software one on a
// surface). Pictures come from the asset folder through SDL2_image and are
// sampled nearest-neighbour; text is drawn by SDL2_ttf at the output's scale
// so it stays sharp, and reported in design points. Owns its textures and
// fonts, not the SDL_Renderer; knows nothing of nodes or windows.
//
// Two ways to draw, picked by the renderer underneath:
// - copies (SDL's software renderer): an upright sprite at a whole
//   multiple of its picture's size is blitted one to one from a copy of its
//   cell alone, scaled that way (and mirrored) when the cell is first drawn
//   while its picture is new (SDL's scaled and flipped blits cost several
//   times more; a cell first drawn later is SDL's scaled copy, so steady
//   frames upload nothing); a tint held while
//   the screen settles gets a tinted copy too, other tints are SDL's
//   modulation; other sizes are SDL's scaled copy; scaled text comes from
//   a smoothed copy at the size it is drawn; turned or upside-down sprites
//   are textured triangles (no surface made per sprite); solid rectangles
//   are fills, the first full-canvas opaque rectangle becomes the frame's
//   one clear, gradients and shapes are triangles;
// - batches (an accelerated renderer): pictures and text share one atlas
//   texture with a white texel for untextured shapes, so a frame is a few
//   SDL_RenderGeometry calls.
// A steady frame (nothing new loaded or written) uploads no texture.
//
// [x] picture textures, cached by path, nearest sampling   [x] quads: colour, alpha, flip,
// [x] rotation: texture coordinates either way, no surface made per sprite
// [x] one atlas for pictures and text, geometry batches (nearest sampling, text too)
// [x] sprite rectangles copied texel-exact, no half-texel drift in software
// [x] triangles with per-vertex colour  [x] UTF-8 text (Japanese), wrap box, alignment
// [x] show-all viewport, black bars, drawing clipped to the canvas, integer scale
// [x] reloadAll (context lost), text redrawn when the output scale changes
// [x] nested clip rectangles (scroll views)   [x] draw calls, pixels, uploads counted
// [x] the last frame kept for a PNG      [ ] vertical text alignment (tops only)

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Renderer.h"
#include "platform/sdl/TextureAtlas.h"

namespace sdl {

class SdlRenderer : public engine::Renderer {
public:
    // `assetDir` is the folder that holds img/, snd_ogg/ and fonts/. With
    // `integerScale` the canvas is scaled by whole numbers whatever viewport
    // beginFrame is handed. TTF_Init must have been called.
    enum class Path { Automatic, Copies, Batches };
    // Automatic: copies on SDL's software renderer, batches on any other.
    SdlRenderer(SDL_Renderer* renderer, std::string assetDir, bool integerScale = false,
                Path path = Path::Automatic);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    engine::TextureInfo loadTexture(const std::string& path) override;
    engine::TextureInfo renderText(const engine::TextRequest& request) override;
    void releaseTexture(engine::TextureId id) override;
    void reloadAll() override;

    void beginFrame(const engine::Viewport& viewport, engine::Color4B clear) override;
    void drawQuad(engine::TextureId id, const engine::Vertex corners[4]) override;
    void drawRect(const engine::Vertex corners[4]) override;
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

    // What a frame cost: SDL draw calls (clears, fills, copies, geometry),
    // output pixels blended and pixels written without blending.
    struct FrameStats {
        int drawCalls = 0;
        long long pixelsBlended = 0;
        long long pixelsFilled = 0;
        int textureUploads = 0;
    };
    // The last finished frame's figures.
    const FrameStats& lastFrameStats() const { return lastStats; }
    // Textures created or written since the renderer was made (pictures,
    // text, mirror images, atlas pieces).
    long long textureUploads() const { return uploads; }
    bool batching() const { return batched; }
    // Off: the copies path lets SDL scale, tint and mirror every copy
    // itself (slower; frames to compare against).
    void setCellCopies(bool on) { cellCopiesOn = on; }

    size_t textureCount() const { return textures.size(); }
    // Texels held by the copies path's cell copies (pictures and text).
    long long cellCopyTexels() const { return cellTexels; }
    // The real size in texture pixels behind an id (text is drawn at the
    // output's scale, so it is larger than the reported design size).
    engine::TextureInfo pixelSize(engine::TextureId id) const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // its own texture, when not in the atlas
        std::string path;                // picture textures: the asset path
        bool isText = false;
        engine::TextRequest text;  // text textures: what to draw again
        float textScale = 0.0f;    // output scale the text was drawn at
        int width = 0;             // reported size: pixels, or design points for text
        int height = 0;
        engine::Rect textBounds;  // text textures: the block of lines, design points
        int pixelWidth = 0;       // the real size in texels
        int pixelHeight = 0;
        bool inAtlas = false;
        TextureAtlas::Place place;        // where, when in the atlas
        SDL_Surface* pixels = nullptr;    // copies path: the texels, for cell copies
        unsigned long long loadedAt = 0;  // pictures: the frame it was first loaded in
    };

    std::string assetPath(const std::string& path) const;
    bool loadPicture(Entry& entry);
    bool drawText(Entry& entry, float scale, bool keepReportedSize);
    // Gives the entry its pixels: a place in the atlas when batching and
    // there is room, else a texture of its own. Takes the surface.
    bool store(Entry& entry, SDL_Surface* surface, SDL_ScaleMode ownScale);
    void dropPixels(Entry& entry);
    // Copies path: a text texture at the size and tint it is drawn with, as
    // a texture of its own (made the second time it is asked for; null
    // before that and when it can not be made).
    SDL_Texture* cellCopy(engine::TextureId id, const Entry& entry, const SDL_Rect& cell, int outW,
                          int outH, engine::Color4B tint);
    void dropCells(engine::TextureId id = 0);  // 0: every texture's
    void dropStaleCells();
    // Copies path: one cell of a picture `k` times its size, mirrored left
    // to right or not and tinted, as a texture of its own, made the first
    // time it is drawn so while its picture is new (a tint other than white
    // only once it was asked for in kSteadyTintFrames frames running while
    // the screen settles); the picture's own texture for k 1 unmirrored and
    // white; null otherwise and past the bound on cell copies.
    SDL_Texture* pictureCell(engine::TextureId id, const Entry& entry, const SDL_Rect& cell, int k,
                             bool mirrored, engine::Color4B tint);
    bool makeAtlas();
    TTF_Font* font(const std::string& file, int pixelSize);
    void refreshTextFor(float scale);
    void flush();
    void applyClip();
    void clearNow(engine::Color4B colour);
    void startDrawing();
    void setBlend(SDL_BlendMode mode);
    bool fillRect(const engine::Vertex corners[4]);
    bool gradientRect(const engine::Vertex corners[4], const engine::Vec2 output[4],
                      const SDL_Rect& pixels);
    bool copyRect(engine::TextureId id, const Entry& entry, const engine::Vertex corners[4]);
    void addTriangles(SDL_Texture* texture, const engine::Vertex* v, const int* order, int count,
                      const Entry* entry);
    const Entry* entryFor(engine::TextureId id);
    engine::TextureId nextId();

    SDL_Renderer* renderer;
    std::string assets;
    bool integerScale;
    bool batched = false;
    bool cellCopiesOn = true;
    engine::Viewport viewport;
    std::vector<SDL_Rect> clips;  // output pixels; the canvas itself when empty
    bool frameOpen = false;
    bool clearPending = false;
    engine::Color4B clearColour;
    SDL_BlendMode drawBlend = SDL_BLENDMODE_INVALID;
    bool captureFrames = false;
    SDL_Surface* captured = nullptr;

    std::unordered_map<engine::TextureId, Entry> textures;
    std::unordered_map<std::string, engine::TextureId> byPath;
    std::set<std::string> failedPaths;                       // logged once, then answered 0 quietly
    std::set<engine::TextureId> warnedIds;                   // unknown ids drawn, logged once each
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;  // null: could not be opened
    engine::TextureId lastId = 0;

    struct CellKey {
        engine::TextureId id;
        int x, y, w, h, flip, outW, outH;
        Uint32 tint;
        bool operator==(const CellKey&) const = default;
    };
    struct CellHash {
        size_t operator()(const CellKey& k) const {
            size_t h = k.id;
            for (int v : {k.x, k.y, k.w, k.h, k.flip, k.outW, k.outH}) {
                h = h * 1000003u ^ static_cast<size_t>(v);
            }
            return h * 1000003u ^ k.tint;
            return h;
        }
    };
    static constexpr size_t kMaxCells = 4096;
    struct Cell {
        SDL_Texture* texture = nullptr;
        unsigned long long lastFrame = 0;  // the last frame that drew it
        long long texels = 0;
    };
    // Bounds on the cell copies (text and pictures), far above what the
    // game's screens use (a busy battle's cells at twice their size are
    // about a fortieth of it) and within a phone's budget.
    static constexpr long long kMaxCellTexels = 4LL << 20;  // 16 MiB of ARGB
    long long cellTexels = 0;
    std::unordered_map<CellKey, Cell, CellHash> cells;
    unsigned long long frameNumber = 0;
    std::unordered_set<CellKey, CellHash> cellsSeen;  // asked for once, not made yet

    struct Streak {
        unsigned long long lastFrame = 0;
        int frames = 0;  // frames running that asked for it
    };
    static constexpr int kSteadyTintFrames = 8;
    // The frames a screen takes to settle after its last picture load or
    // text, in which steady tints get copies of their own.
    static constexpr unsigned long long kSettleFrames = 120;
    unsigned long long lastLoadFrame = 0;
    static constexpr size_t kMaxTintStreaks = 1024;
    std::unordered_map<CellKey, Streak, CellHash> tintStreaks;
    // Whole multiples beyond this are drawn by SDL's scaled copy.
    static constexpr int kMaxMultiple = 8;

    struct GradientKey {
        engine::Color4B colour[4];  // top-left, top-right, bottom-right, bottom-left
        int w, h;
        bool operator==(const GradientKey&) const = default;
    };
    struct GradientHash {
        size_t operator()(const GradientKey& k) const {
            size_t h = static_cast<size_t>(k.w) * 31 + static_cast<size_t>(k.h);
            for (const engine::Color4B& c : k.colour) {
                h = h * 1000003u ^
                    (static_cast<size_t>(c.r) << 24 | static_cast<size_t>(c.g) << 16 |
                     static_cast<size_t>(c.b) << 8 | c.a);
            }
            return h;
        }
    };
    static constexpr size_t kMaxGradients = 64;
    std::unordered_map<GradientKey, SDL_Texture*, GradientHash> gradients;

    // Batches: one atlas texture, its packing, and its white texel.
    SDL_Texture* atlasTexture = nullptr;
    TextureAtlas atlas;
    TextureAtlas::Place white;

    SDL_Texture* batchTexture = nullptr;
    bool batchOpen = false;
    double batchArea = 0.0;
    std::vector<SDL_Vertex> batchVertices;
    std::vector<int> batchIndices;

    FrameStats stats;
    FrameStats lastStats;
    long long uploads = 0;
    long long uploadsAtLastFrame = 0;
};

}  // namespace sdl
