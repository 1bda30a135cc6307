#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/CanvasFit.h"
#include "engine/Log.h"

namespace sdl {

using engine::CanvasFit;

namespace {

SDL_Color toSdl(engine::Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

int ttfAlign(engine::TextAlign align) {
    switch (align) {
        case engine::TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case engine::TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case engine::TextAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

constexpr int kAtlasSide = 2048;  // every picture of the game fits in a quarter of it

// Twice the signed area of a triangle of output points.
float twiceArea(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

int alignedX(engine::TextAlign align, int box, int content) {
    switch (align) {
        case engine::TextAlign::Center:
            return (box - content) / 2;
        case engine::TextAlign::Right:
            return box - content;
        case engine::TextAlign::Left:
            break;
    }
    return 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string assetDir, bool integerScale, Path path)
    : renderer(renderer), assets(std::move(assetDir)), integerScale(integerScale) {
    viewport = CanvasFit::showAll(outputWidth(), outputHeight(), integerScale);
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    batched = path == Path::Batches || (path == Path::Automatic && !software);
    if (batched && !makeAtlas()) {
        engine::logError("Can not make the %d x %d atlas texture (%s): drawing sprite by sprite.",
                         kAtlasSide, kAtlasSide, SDL_GetError());
        batched = false;
    }
}

SdlRenderer::~SdlRenderer() {
    dropCells();
    for (auto& [key, t] : gradients) {
        if (t != nullptr) SDL_DestroyTexture(t);
    }
    for (auto& [id, entry] : textures) dropPixels(entry);
    if (atlasTexture != nullptr) SDL_DestroyTexture(atlasTexture);
    for (auto& [key, f] : fonts) {
        if (f != nullptr) TTF_CloseFont(f);
    }
    if (captured != nullptr) SDL_FreeSurface(captured);
}

std::string SdlRenderer::assetPath(const std::string& path) const {
    if (assets.empty() || (!path.empty() && path[0] == '/')) return path;
    return assets + "/" + path;
}

engine::TextureId SdlRenderer::nextId() {
    do {
        ++lastId;
    } while (lastId == 0 || textures.count(lastId) != 0);
    return lastId;
}

// --- texels -----------------------------------------------------------------

bool SdlRenderer::makeAtlas() {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    int side = kAtlasSide;
    if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
    if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
    atlasTexture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    if (atlasTexture == nullptr) return false;
    SDL_SetTextureScaleMode(atlasTexture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(atlasTexture, SDL_BLENDMODE_BLEND);
    atlas = TextureAtlas(side);
    // Untextured shapes sample the middle of a white block, so they batch
    // with the pictures whatever the sampling.
    std::vector<Uint32> block(16, 0xffffffffu);
    const auto at = atlas.place(4, 4);
    if (!at) return false;
    white = *at;
    const SDL_Rect r{white.x, white.y, 4, 4};
    if (SDL_UpdateTexture(atlasTexture, &r, block.data(), 4 * 4) != 0) return false;
    ++uploads;
    return true;
}

bool SdlRenderer::store(Entry& entry, SDL_Surface* surface, SDL_ScaleMode ownScale) {
    if (batched && atlasTexture != nullptr) {
        SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? surface
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        const auto at = argb != nullptr ? atlas.place(argb->w, argb->h) : std::nullopt;
        if (at) {
            // Clear the border too, so turned or scaled quads sample nothing
            // of a neighbour at their edges.
            const int bw = at->width + 2;
            const int bh = at->height + 2;
            std::vector<Uint32> padded(static_cast<size_t>(bw) * bh, 0u);
            for (int y = 0; y < argb->h; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
                std::copy(row, row + argb->w, padded.begin() + (y + 1) * bw + 1);
            }
            const SDL_Rect r{at->x - 1, at->y - 1, bw, bh};
            const bool ok = SDL_UpdateTexture(atlasTexture, &r, padded.data(), bw * 4) == 0;
            if (argb != surface) SDL_FreeSurface(argb);
            if (ok) {
                ++uploads;
                entry.inAtlas = true;
                entry.place = *at;
                SDL_FreeSurface(surface);
                return true;
            }
            atlas.release(*at);
        } else if (argb != nullptr && argb != surface) {
            SDL_FreeSurface(argb);
        }
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The copies path cuts scaled, mirrored and tinted cells out of it.
    if (!batched && entry.texture != nullptr) {
        entry.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    SDL_FreeSurface(surface);
    if (entry.texture == nullptr) return false;
    ++uploads;
    SDL_SetTextureScaleMode(entry.texture, ownScale);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderer::dropPixels(Entry& entry) {
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
    if (entry.pixels != nullptr) SDL_FreeSurface(entry.pixels);
    entry.pixels = nullptr;
    if (entry.inAtlas) atlas.release(entry.place);
    entry.inAtlas = false;
}

SDL_Texture* SdlRenderer::cellCopy(engine::TextureId id, const Entry& entry, const SDL_Rect& cell,
                                   int outW, int outH, engine::Color4B tint) {
    if (!cellCopiesOn || !entry.isText || entry.pixels == nullptr || outW <= 0 || outH <= 0 ||
        outW > 2048 || outH > 2048) {
        return nullptr;
    }
    const CellKey key{
        id,     cell.x, cell.y,
        cell.w, cell.h, 0,
        outW,   outH,   static_cast<Uint32>(tint.r << 24 | tint.g << 16 | tint.b << 8 | tint.a)};
    if (auto it = cells.find(key); it != cells.end()) {
        it->second.lastFrame = frameNumber;
        return it->second.texture;
    }
    // Made the second time it is asked for, so that a fade or a growing
    // label (new colour or size every frame) makes none.
    if (cellsSeen.size() >= kMaxCells) cellsSeen.clear();
    if (cellsSeen.insert(key).second) return nullptr;
    if (cells.size() >= kMaxCells ||
        cellTexels + static_cast<long long>(outW) * outH > kMaxCellTexels) {
        dropStaleCells();
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr) return nullptr;
    // Scaled as SDL's smoothed copy scales it (the same stretch over the
    // same texels), then tinted as its modulation tints.
    SDL_Rect from = cell;
    if ((outW != cell.w || outH != cell.h) &&
        SDL_SoftStretchLinear(entry.pixels, &from, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    if (outW == cell.w && outH == cell.h) {
        SDL_SetSurfaceBlendMode(entry.pixels, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(entry.pixels, &from, out, nullptr);
    }
    if (!(tint == engine::Color4B{255, 255, 255, 255})) {
        for (int y = 0; y < outH; ++y) {
            auto* row =
                reinterpret_cast<Uint32*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
            for (int x = 0; x < outW; ++x) {
                const Uint32 v = row[x];
                const Uint32 a = ((v >> 24) & 0xffu) * tint.a / 255u;
                const Uint32 r = ((v >> 16) & 0xffu) * tint.r / 255u;
                const Uint32 g = ((v >> 8) & 0xffu) * tint.g / 255u;
                const Uint32 b = (v & 0xffu) * tint.b / 255u;
                row[x] = a << 24 | r << 16 | g << 8 | b;
            }
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, out);
    SDL_FreeSurface(out);
    if (texture != nullptr) {
        ++uploads;
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    cells[key] = {texture, frameNumber, static_cast<long long>(outW) * outH};  // a failure too
    cellTexels += cells[key].texels;
    return texture;
}

SDL_Texture* SdlRenderer::pictureCell(engine::TextureId id, const Entry& entry,
                                      const SDL_Rect& cell, int k, bool mirrored,
                                      engine::Color4B tint) {
    if (!cellCopiesOn || entry.isText || entry.texture == nullptr) return nullptr;
    const Uint32 tintKey = static_cast<Uint32>(tint.r << 24 | tint.g << 16 | tint.b << 8 | tint.a);
    const bool white = tintKey == 0xffffffffu;
    if (k == 1 && !mirrored && white) return entry.texture;
    if (entry.pixels == nullptr || k < 1 || k > kMaxMultiple) return nullptr;
    const int outW = cell.w * k;
    const int outH = cell.h * k;
    const CellKey key{id, cell.x, cell.y, cell.w, cell.h, mirrored ? 1 : 0, outW, outH, tintKey};
    if (auto it = cells.find(key); it != cells.end()) {
        it->second.lastFrame = frameNumber;
        return it->second.texture;
    }
    // Made the first time the cell is drawn so, but only while its picture
    // is new (a screen's first frames, a sheet loaded as a new enemy comes):
    // a cell first drawn later (an animation pose, a turn) is scaled by SDL
    // from the picture, so that no steady frame uploads.
    if (frameNumber > entry.loadedAt + kSettleFrames) return nullptr;
    if (!white) {
        // A tint of its own only for a tint held frame after frame (a layer
        // kept see-through; a fade's tints each last a frame and make none),
        // and only while a screen settles after it loaded its pictures or
        // wrote its texts.
        if (frameNumber > lastLoadFrame + kSettleFrames) return nullptr;
        if (tintStreaks.size() > kMaxTintStreaks) tintStreaks.clear();
        Streak& streak = tintStreaks[key];
        if (streak.lastFrame + 1 == frameNumber) {
            ++streak.frames;
        } else if (streak.lastFrame != frameNumber || streak.frames == 0) {
            streak.frames = 1;
        }
        streak.lastFrame = frameNumber;
        if (streak.frames < kSteadyTintFrames) return nullptr;
    }
    const long long texels = static_cast<long long>(outW) * outH;
    if (cells.size() >= kMaxCells || cellTexels + texels > kMaxCellTexels) dropStaleCells();
    if (cells.size() >= kMaxCells || cellTexels + texels > kMaxCellTexels) return nullptr;
    const SDL_Surface* pic = entry.pixels;
    if (cell.x < 0 || cell.y < 0 || cell.x + cell.w > pic->w || cell.y + cell.h > pic->h) {
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr) return nullptr;
    for (int y = 0; y < outH; ++y) {
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(pic->pixels) +
                                                          (cell.y + y / k) * pic->pitch) +
                          cell.x;
        auto* dst = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < outW; ++x) {
            const int sx = x / k;
            Uint32 v = src[mirrored ? cell.w - 1 - sx : sx];
            if (!white) {
                // As SDL's colour modulation tints a texel.
                const Uint32 a = ((v >> 24) & 0xffu) * tint.a / 255u;
                const Uint32 r = ((v >> 16) & 0xffu) * tint.r / 255u;
                const Uint32 g = ((v >> 8) & 0xffu) * tint.g / 255u;
                const Uint32 b = (v & 0xffu) * tint.b / 255u;
                v = a << 24 | r << 16 | g << 8 | b;
            }
            dst[x] = v;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, out);
    SDL_FreeSurface(out);
    if (texture == nullptr) {
        cells[key] = {nullptr, frameNumber, 0};  // not tried again every frame
        return nullptr;
    }
    ++uploads;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    cells[key] = {texture, frameNumber, texels};
    cellTexels += texels;
    return texture;
}

void SdlRenderer::dropCells(engine::TextureId id) {
    if (id == 0) {
        cellsSeen.clear();
        tintStreaks.clear();
    }
    for (auto it = cells.begin(); it != cells.end();) {
        if (id == 0 || it->first.id == id) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            cellTexels -= it->second.texels;
            it = cells.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::dropStaleCells() {
    // Full: the cells no frame drew for a second go (a long battle's past
    // fades, say); the ones still shown stay, so nothing shown is made again.
    cellsSeen.clear();
    for (auto it = cells.begin(); it != cells.end();) {
        if (frameNumber - it->second.lastFrame > 60) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            cellTexels -= it->second.texels;
            it = cells.erase(it);
        } else {
            ++it;
        }
    }
    if (cells.size() >= kMaxCells || cellTexels > kMaxCellTexels / 2) {
        dropCells();  // most of them in use: start again
    }
}

// --- pictures ---------------------------------------------------------------

bool SdlRenderer::loadPicture(Entry& entry) {
    const std::string file = assetPath(entry.path);
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (surface == nullptr) {
        engine::logError("Can not read the picture %s (%s): it is drawn as nothing.", file.c_str(),
                         IMG_GetError());
        return false;
    }
    entry.width = entry.pixelWidth = surface->w;
    entry.height = entry.pixelHeight = surface->h;
    // Pixel art: never smoothed.
    if (!store(entry, surface, SDL_ScaleModeNearest)) {
        engine::logError("Can not make a texture of %s (%s): it is drawn as nothing.", file.c_str(),
                         SDL_GetError());
        return false;
    }
    return true;
}

engine::TextureInfo SdlRenderer::loadTexture(const std::string& path) {
    if (auto it = byPath.find(path); it != byPath.end()) {
        Entry& e = textures[it->second];
        e.loadedAt = frameNumber;  // a new sprite of it: its cells may be new too
        return {it->second, e.width, e.height};
    }
    if (failedPaths.count(path) != 0) return {};
    Entry entry;
    entry.path = path;
    if (!loadPicture(entry)) {
        failedPaths.insert(path);
        return {};
    }
    const engine::TextureId id = nextId();
    textures[id] = entry;
    byPath[path] = id;
    lastLoadFrame = frameNumber;
    textures[id].loadedAt = frameNumber;
    return {id, entry.width, entry.height};
}

// --- text -------------------------------------------------------------------

TTF_Font* SdlRenderer::font(const std::string& file, int pixelSize) {
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const std::string path = assetPath(file);
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    // The dot font's outlines sit on its pixel grid already; hinting would
    // only move them (and the headless backend measures without it too).
    if (f != nullptr) TTF_SetFontHinting(f, TTF_HINTING_NONE);
    if (f == nullptr) {
        engine::logError("Can not open the font %s (%s): its texts are not drawn.", path.c_str(),
                         TTF_GetError());
    }
    fonts[key] = f;  // a failure is remembered so it is logged once
    return f;
}

bool SdlRenderer::drawText(Entry& entry, float scale, bool keepReportedSize) {
    const engine::TextRequest& req = entry.text;
    if (scale <= 0.0f) scale = 1.0f;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(req.fontSize * scale)));
    TTF_Font* f = font(req.fontFile, pixelSize);
    if (f == nullptr) return false;

    SDL_Surface* text = nullptr;
    if (!req.text.empty()) {
        TTF_SetFontWrappedAlign(f, ttfAlign(req.align));
        const int wrap = req.wrapPixels(pixelSize);
        // Wrap length 0 breaks at newlines only.
        text = TTF_RenderUTF8_Blended_Wrapped(f, req.text.c_str(), SDL_Color{255, 255, 255, 255},
                                              static_cast<Uint32>(wrap));
        if (text == nullptr) {
            engine::logError("Can not draw the text \"%s\" (%s): it is drawn as nothing.",
                             req.text.c_str(), TTF_GetError());
            return false;
        }
    }
    const int textW = text != nullptr ? text->w : 0;
    const int textH = text != nullptr ? text->h : TTF_FontLineSkip(f);

    if (!keepReportedSize) {
        entry.width = req.boxWidth > 0.0f ? static_cast<int>(std::lround(req.boxWidth))
                                          : static_cast<int>(std::ceil(textW / scale));
        entry.height = req.boxHeight > 0.0f ? static_cast<int>(std::lround(req.boxHeight))
                                            : static_cast<int>(std::ceil(textH / scale));
    }
    // The texture covers the reported size at this scale, so a label drawn at
    // its size maps one texture pixel to one output pixel. But fonts come in
    // whole pixel sizes and whole-pixel advances: drawn again at another
    // scale, or in a box it fills exactly, the text can come out a few pixels
    // larger than that. Cut to the reported size it would lose the right edge
    // of its last glyph (a voiced mark reaching the advance, say) or the
    // bottom of its last line, so the canvas grows to hold all of it and is
    // shown a little squeezed into the label's unchanged rectangle.
    int canvasW = std::max(1, static_cast<int>(std::lround(entry.width * scale)));
    int canvasH = std::max(1, static_cast<int>(std::lround(entry.height * scale)));
    canvasW = std::max(canvasW, textW);  // a box wraps at its width: only rounding is left over
    const int lineSkip = std::max(1, TTF_FontLineSkip(f));
    const int lines = std::max(1, (textH + lineSkip - 1) / lineSkip);
    // Rounding makes at most about a pixel per line; more than that is a text
    // too tall for its box, which the box cuts.
    if (req.boxHeight <= 0.0f || textH - canvasH <= lines) canvasH = std::max(canvasH, textH);
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, canvasW, canvasH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas == nullptr) {
        if (text != nullptr) SDL_FreeSurface(text);
        engine::logError("Can not make a %d x %d text surface (%s).", canvasW, canvasH,
                         SDL_GetError());
        return false;
    }
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    if (!keepReportedSize) {
        // The block of lines, from the texture's bottom left in design points.
        const float x = static_cast<float>(alignedX(req.align, canvasW, textW)) / scale;
        const float h = static_cast<float>(textH) / scale;
        entry.textBounds = {x, static_cast<float>(entry.height) - h,
                            static_cast<float>(textW) / scale, h};
    }
    if (text != nullptr) {
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);  // copy the glyphs' alpha as it is
        SDL_Rect at{alignedX(req.align, canvasW, textW), 0, textW, textH};
        SDL_BlitSurface(text, nullptr, canvas, &at);
        SDL_FreeSurface(text);
    }
    entry.pixelWidth = canvasW;
    entry.pixelHeight = canvasH;
    // Text is drawn at about one texel per pixel; smoothing only helps when
    // a label is scaled (the atlas samples nearest, like the pictures).
    if (!store(entry, canvas, SDL_ScaleModeLinear)) {
        engine::logError("Can not make a texture of the text \"%s\" (%s).", req.text.c_str(),
                         SDL_GetError());
        return false;
    }
    entry.textScale = scale;
    return true;
}

engine::TextureInfo SdlRenderer::renderText(const engine::TextRequest& request) {
    Entry entry;
    entry.isText = true;
    entry.text = request;
    if (!drawText(entry, viewport.scale, false)) return {};
    lastLoadFrame = frameNumber;
    const engine::TextureId id = nextId();
    textures[id] = entry;
    engine::TextureInfo info{id, entry.width, entry.height};
    info.textBounds = entry.textBounds;
    return info;
}

void SdlRenderer::refreshTextFor(float scale) {
    for (auto& [id, entry] : textures) {
        if (!entry.isText || std::fabs(entry.textScale - scale) < 0.001f) continue;
        flush();
        dropCells(id);  // cut from the texels drawn at the old scale
        dropPixels(entry);
        entry.textScale = scale;  // a failure is not retried every frame
        drawText(entry, scale, true);
    }
}

void SdlRenderer::releaseTexture(engine::TextureId id) {
    auto it = textures.find(id);
    if (it == textures.end()) return;
    // Pictures are shared through the path cache; only text textures belong
    // to one caller and go away.
    if (!it->second.isText) return;
    flush();  // its quads may still wait in the batch
    dropCells(id);
    dropPixels(it->second);
    textures.erase(it);
}

void SdlRenderer::reloadAll() {
    flush();
    dropCells();
    for (auto& [key, t] : gradients) {
        if (t != nullptr) SDL_DestroyTexture(t);
    }
    gradients.clear();
    for (auto& [id, entry] : textures) dropPixels(entry);
    if (atlasTexture != nullptr) {
        SDL_DestroyTexture(atlasTexture);
        atlasTexture = nullptr;
        atlas.clear();
        if (!makeAtlas()) {
            engine::logError("Can not make the atlas texture again (%s): drawing sprite by sprite.",
                             SDL_GetError());
            if (atlasTexture != nullptr) SDL_DestroyTexture(atlasTexture);
            atlasTexture = nullptr;
            batched = false;
        }
    }
    size_t failed = 0;
    for (auto& [id, entry] : textures) {
        const bool ok = entry.isText ? drawText(entry, entry.textScale, true) : loadPicture(entry);
        if (!ok) ++failed;
    }
    if (failed > 0) {
        engine::logWarning("Reloaded %zu textures (%zu failed: they draw as nothing).",
                           textures.size(), failed);
    } else {
        engine::logLine("Reloaded %zu textures.", textures.size());
    }
}

// --- frames -----------------------------------------------------------------

void SdlRenderer::beginFrame(const engine::Viewport& requested, engine::Color4B clear) {
    if (frameOpen) flush();
    if (integerScale || requested.scale <= 0.0f || requested.width <= 0 || requested.height <= 0) {
        viewport = CanvasFit::showAll(outputWidth(), outputHeight(), integerScale);
    } else {
        viewport = requested;
    }
    refreshTextFor(viewport.scale);
    stats = {};
    clips.clear();
    // The clear waits for the first drawing: when that is an opaque
    // rectangle over the whole canvas, it becomes the clear, so every pixel
    // is written once.
    clearPending = true;
    clearColour = {clear.r, clear.g, clear.b, 255};
    drawBlend = SDL_BLENDMODE_INVALID;
    frameOpen = true;
}

void SdlRenderer::setBlend(SDL_BlendMode mode) {
    if (drawBlend == mode) return;
    SDL_SetRenderDrawBlendMode(renderer, mode);
    drawBlend = mode;
}

void SdlRenderer::clearNow(engine::Color4B colour) {
    clearPending = false;
    const int w = outputWidth();
    const int h = outputHeight();
    const SDL_Rect canvas{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_RenderSetClipRect(renderer, nullptr);
    setBlend(SDL_BLENDMODE_NONE);
    if (canvas.x <= 0 && canvas.y <= 0 && canvas.x + canvas.w >= w && canvas.y + canvas.h >= h) {
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, 255);
        SDL_RenderClear(renderer);
        ++stats.drawCalls;
    } else {
        // The bars black, the canvas in its colour: each pixel once.
        const SDL_Rect bars[4] = {
            {0, 0, w, std::max(0, canvas.y)},
            {0, canvas.y + canvas.h, w, std::max(0, h - canvas.y - canvas.h)},
            {0, canvas.y, std::max(0, canvas.x), canvas.h},
            {canvas.x + canvas.w, canvas.y, std::max(0, w - canvas.x - canvas.w), canvas.h},
        };
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        for (const SDL_Rect& bar : bars) {
            if (bar.w <= 0 || bar.h <= 0) continue;
            SDL_RenderFillRect(renderer, &bar);
            ++stats.drawCalls;
        }
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, 255);
        SDL_RenderFillRect(renderer, &canvas);
        ++stats.drawCalls;
    }
    stats.pixelsFilled += static_cast<long long>(w) * h;
    // Nothing the game draws past the canvas edge may show in the bars.
    applyClip();
}

void SdlRenderer::startDrawing() {
    if (clearPending) clearNow(clearColour);
}

void SdlRenderer::applyClip() {
    const SDL_Rect canvas{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_RenderSetClipRect(renderer, clips.empty() ? &canvas : &clips.back());
}

void SdlRenderer::pushClip(const engine::Rect& designRect) {
    startDrawing();
    flush();
    // Design y runs up, output y down: the rectangle's top is origin.y + height.
    const engine::Vec2 topLeft = CanvasFit::toOutput(
        viewport, {designRect.origin.x, designRect.origin.y + designRect.size.height});
    const engine::Vec2 bottomRight = CanvasFit::toOutput(
        viewport, {designRect.origin.x + designRect.size.width, designRect.origin.y});
    const int x0 = static_cast<int>(std::lround(topLeft.x));
    const int y0 = static_cast<int>(std::lround(topLeft.y));
    SDL_Rect want{x0, y0, std::max(0, static_cast<int>(std::lround(bottomRight.x)) - x0),
                  std::max(0, static_cast<int>(std::lround(bottomRight.y)) - y0)};
    const SDL_Rect outer = clips.empty()
                               ? SDL_Rect{viewport.x, viewport.y, viewport.width, viewport.height}
                               : clips.back();
    SDL_Rect clipped{};
    if (SDL_IntersectRect(&want, &outer, &clipped) != SDL_TRUE) {
        clipped = {outer.x, outer.y, 0, 0};  // they do not meet: an empty clip draws nothing
    }
    clips.push_back(clipped);
    applyClip();
}

void SdlRenderer::popClip() {
    startDrawing();
    flush();
    if (clips.empty()) {
        engine::logError("popClip without a pushClip: ignored.");
        return;
    }
    clips.pop_back();
    applyClip();
}

const SdlRenderer::Entry* SdlRenderer::entryFor(engine::TextureId id) {
    auto it = textures.find(id);
    if (it == textures.end() || (it->second.texture == nullptr && !it->second.inAtlas)) {
        if (warnedIds.insert(id).second) {
            engine::logError("Texture %u is not loaded: its quads are not drawn.", id);
        }
        return nullptr;
    }
    return &it->second;
}

void SdlRenderer::drawQuad(engine::TextureId id, const engine::Vertex corners[4]) {
    static constexpr int kQuad[6] = {0, 1, 2,
                                     0, 2, 3};  // bottom-left, bottom-right, top-right, top-left
    if (id == 0) {
        startDrawing();
        if (!batched && fillRect(corners)) return;
        addTriangles(batched ? atlasTexture : nullptr, corners, kQuad, 6, nullptr);
        return;
    }
    const Entry* entry = entryFor(id);
    if (entry == nullptr) return;
    startDrawing();
    if (!batched && copyRect(id, *entry, corners)) return;
    addTriangles(entry->inAtlas ? atlasTexture : entry->texture, corners, kQuad, 6, entry);
}

void SdlRenderer::drawRect(const engine::Vertex c[4]) {
    if (clearPending && clips.empty()) {
        // An opaque rectangle of one colour over the whole canvas is the clear.
        bool one = c[0].color.a == 255;
        for (int i = 1; i < 4 && one; ++i) one = c[i].color == c[0].color;
        if (one) {
            float minX = c[0].pos.x, maxX = minX, minY = c[0].pos.y, maxY = minY;
            for (int i = 1; i < 4; ++i) {
                minX = std::min(minX, c[i].pos.x);
                maxX = std::max(maxX, c[i].pos.x);
                minY = std::min(minY, c[i].pos.y);
                maxY = std::max(maxY, c[i].pos.y);
            }
            const bool upright = (c[0].pos.x == c[3].pos.x && c[1].pos.x == c[2].pos.x &&
                                  c[0].pos.y == c[1].pos.y && c[2].pos.y == c[3].pos.y) ||
                                 (c[0].pos.y == c[3].pos.y && c[1].pos.y == c[2].pos.y &&
                                  c[0].pos.x == c[1].pos.x && c[2].pos.x == c[3].pos.x);
            if (upright && minX <= 0.0f && minY <= 0.0f && maxX >= CanvasFit::kDesignWidth &&
                maxY >= CanvasFit::kDesignHeight) {
                clearNow(c[0].color);
                return;
            }
        }
    }
    drawQuad(0, c);
}

bool SdlRenderer::fillRect(const engine::Vertex c[4]) {
    bool one = true;
    for (int i = 1; i < 4; ++i) one = one && c[i].color == c[0].color;
    engine::Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = CanvasFit::toOutput(viewport, c[i].pos);
    const bool upright =
        (p[0].x == p[3].x && p[1].x == p[2].x && p[0].y == p[1].y && p[2].y == p[3].y) ||
        (p[0].y == p[3].y && p[1].y == p[2].y && p[0].x == p[1].x && p[2].x == p[3].x);
    if (!upright) return false;
    // The pixels whose centres the two triangles would cover.
    const float x0 = std::min(p[0].x, p[2].x);
    const float x1 = std::max(p[0].x, p[2].x);
    const float y0 = std::min(p[0].y, p[2].y);
    const float y1 = std::max(p[0].y, p[2].y);
    const int left = static_cast<int>(std::ceil(x0 - 0.5f));
    const int right = static_cast<int>(std::ceil(x1 - 0.5f));
    const int top = static_cast<int>(std::ceil(y0 - 0.5f));
    const int bottom = static_cast<int>(std::ceil(y1 - 0.5f));
    if (right <= left || bottom <= top) return true;  // covers no pixel centre
    const SDL_Rect r{left, top, right - left, bottom - top};
    if (!one) return gradientRect(c, p, r);
    flush();
    const engine::Color4B k = c[0].color;
    setBlend(k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, k.r, k.g, k.b, k.a);
    SDL_RenderFillRect(renderer, &r);
    ++stats.drawCalls;
    (k.a == 255 ? stats.pixelsFilled : stats.pixelsBlended) += static_cast<long long>(r.w) * r.h;
    return true;
}

bool SdlRenderer::gradientRect(const engine::Vertex c[4], const engine::Vec2 p[4],
                               const SDL_Rect& r) {
    // The corners' colours as they lie on the output: top-left, top-right,
    // bottom-right, bottom-left.
    GradientKey key{};
    key.w = r.w;
    key.h = r.h;
    for (int i = 0; i < 4; ++i) {
        const bool right = p[i].x > (p[0].x + p[2].x) * 0.5f;
        const bool bottom = p[i].y > (p[0].y + p[2].y) * 0.5f;
        const int at = bottom ? (right ? 2 : 3) : (right ? 1 : 0);
        key.colour[at] = c[i].color;
    }
    SDL_Texture*& texture = gradients[key];
    if (texture == nullptr) {
        if (gradients.size() > kMaxGradients) {
            for (auto& [k, t] : gradients) {
                if (t != nullptr) SDL_DestroyTexture(t);
            }
            gradients.clear();
            return gradientRect(c, p, r);
        }
        // Made once for its colours and size: the colour at each pixel
        // centre as the two triangles would shade it (the game's gradients
        // run along one axis, where that is the same straight blend).
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) return false;
        for (int y = 0; y < r.h; ++y) {
            const float fy = (y + 0.5f) / static_cast<float>(r.h);
            auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(surface->pixels) +
                                                  y * surface->pitch);
            for (int x = 0; x < r.w; ++x) {
                const float fx = (x + 0.5f) / static_cast<float>(r.w);
                const auto mix = [&](int channel) {
                    const auto get = [&](int corner) {
                        const engine::Color4B& k = key.colour[corner];
                        const uint8_t v[4] = {k.r, k.g, k.b, k.a};
                        return static_cast<float>(v[channel]);
                    };
                    const float top = get(0) + (get(1) - get(0)) * fx;
                    const float bottom = get(3) + (get(2) - get(3)) * fx;
                    return static_cast<Uint32>(std::lround(top + (bottom - top) * fy)) & 0xffu;
                };
                row[x] = (mix(3) << 24) | (mix(0) << 16) | (mix(1) << 8) | mix(2);
            }
        }
        texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        if (texture == nullptr) {
            gradients.erase(key);
            return false;
        }
        ++uploads;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    flush();
    SDL_RenderCopy(renderer, texture, nullptr, &r);
    ++stats.drawCalls;
    stats.pixelsBlended += static_cast<long long>(r.w) * r.h;
    return true;
}

bool SdlRenderer::copyRect(engine::TextureId id, const Entry& entry, const engine::Vertex c[4]) {
    // Sprites, upright or turned, are rectangles with one tint. Those go
    // through a texture copy: nearest sampling then lands exactly on texel
    // edges, which textured triangles (in software above all) do not promise.
    for (int i = 1; i < 4; ++i) {
        if (!(c[i].color == c[0].color)) return false;
    }
    // The picture lies as a sprite lays it: u along the bottom edge, v along
    // the left one.
    const auto same = [](float x, float y) { return std::fabs(x - y) < 1e-3f; };
    if (!same(c[0].uv.y, c[1].uv.y) || !same(c[3].uv.y, c[2].uv.y) || !same(c[0].uv.x, c[3].uv.x) ||
        !same(c[1].uv.x, c[2].uv.x)) {
        return false;
    }
    engine::Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = CanvasFit::toOutput(viewport, c[i].pos);
    const engine::Vec2 across = p[1] - p[0];  // along the picture's bottom edge
    const engine::Vec2 down = p[0] - p[3];    // from its top edge to its bottom edge
    const float w = std::hypot(across.x, across.y);
    const float h = std::hypot(down.x, down.y);
    if (w < 1e-3f || h < 1e-3f) return true;  // squashed flat: nothing shows
    // A rectangle: a right angle, and the fourth corner where the others say.
    const float tolerance = 1e-3f * std::max(w, h) + 1e-3f;
    if (std::fabs(across.x * down.x + across.y * down.y) > tolerance * std::max(w, h)) return false;
    if (std::fabs(p[1].x - down.x - p[2].x) > tolerance ||
        std::fabs(p[1].y - down.y - p[2].y) > tolerance) {
        return false;
    }

    // Unturned, `across` points right and `down` down the output (y down);
    // the turn is the angle of `across`, clockwise as SDL counts it. A
    // `down` on the other side of `across` is a mirror image.
    double angle = std::atan2(across.y, across.x) * 180.0 / M_PI;
    const double quarter = std::round(angle / 90.0) * 90.0;
    if (std::fabs(angle - quarter) < 1e-3) angle = quarter;  // keep exact copies exact
    if (angle < 0.0) angle += 360.0;
    const bool mirrored = across.x * down.y - across.y * down.x < 0.0f;

    const float uLeft = c[0].uv.x;
    const float uRight = c[1].uv.x;
    const float vTop = c[3].uv.y;
    const float vBottom = c[0].uv.y;
    int flip = SDL_FLIP_NONE;
    if (uLeft > uRight) flip |= SDL_FLIP_HORIZONTAL;
    if ((vTop > vBottom) != mirrored) flip |= SDL_FLIP_VERTICAL;
    // Turned half round is mirrored both ways.
    if (angle == 180.0) {
        flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
        angle = 0.0;
    }

    const float sx = entry.width > 0 ? static_cast<float>(entry.pixelWidth) / entry.width : 0.0f;
    const float sy = entry.height > 0 ? static_cast<float>(entry.pixelHeight) / entry.height : 0.0f;
    int u0 = static_cast<int>(std::lround(std::min(uLeft, uRight) * sx));
    int u1 = static_cast<int>(std::lround(std::max(uLeft, uRight) * sx));
    int v0 = static_cast<int>(std::lround(std::min(vTop, vBottom) * sy));
    int v1 = static_cast<int>(std::lround(std::max(vTop, vBottom) * sy));
    if (u1 <= u0 || v1 <= v0) return true;  // an empty texture rectangle shows nothing
    u0 = std::clamp(u0, 0, entry.pixelWidth);
    u1 = std::clamp(u1, 0, entry.pixelWidth);
    v0 = std::clamp(v0, 0, entry.pixelHeight);
    v1 = std::clamp(v1, 0, entry.pixelHeight);
    if (u1 <= u0 || v1 <= v0) return true;  // wholly outside the picture

    const SDL_Rect cell{u0, v0, u1 - u0, v1 - v0};
    SDL_FRect dst{(p[0].x + p[2].x) * 0.5f - w * 0.5f, (p[0].y + p[2].y) * 0.5f - h * 0.5f, w, h};
    engine::Color4B tint = c[0].color;
    if (!cellCopiesOn) {
        // SDL's own scaled, tinted, mirrored and turned copies: the frames
        // the faster ways are compared with.
        flush();
        SDL_SetTextureColorMod(entry.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(entry.texture, tint.a);
        if (angle == 0.0 && flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(renderer, entry.texture, &cell, &dst);
        } else {
            const SDL_FPoint centre{w * 0.5f, h * 0.5f};
            SDL_RenderCopyExF(renderer, entry.texture, &cell, &dst, angle, &centre,
                              static_cast<SDL_RendererFlip>(flip));
        }
        SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(entry.texture, 255);
        ++stats.drawCalls;
        stats.pixelsBlended += std::lround(w * h);
        return true;
    }
    // Turned or upside down: textured triangles from the picture (SDL's
    // turned copy would make and free two surfaces a sprite every frame).
    if (angle != 0.0 || (flip & SDL_FLIP_VERTICAL) != 0) return false;

    // Upright: at a whole multiple of its size a cell is blitted one to one
    // from a copy of that cell scaled and mirrored that way (made while its
    // picture is new); text from a copy at the size it is drawn; anything
    // else is scaled by SDL from the picture (or a mirrored copy of the
    // cell) as it is drawn. Tints are SDL's
    // colour modulation, so neither a fade nor a new size makes a texture.
    const bool leftRight = (flip & SDL_FLIP_HORIZONTAL) != 0;
    SDL_Texture* texture = nullptr;
    SDL_Rect src = cell;
    const int k = static_cast<int>(std::lround(w / static_cast<float>(cell.w)));
    // (A scale that lands a hundredth of a pixel short is float noise in
    // the sprite's transform, not a smaller sprite.)
    const bool whole = k >= 1 && std::fabs(w - static_cast<float>(cell.w * k)) < 0.01f &&
                       std::fabs(h - static_cast<float>(cell.h * k)) < 0.01f;
    if (entry.isText) {
        if (leftRight) return false;
        // SDL cuts a drawn rectangle to whole pixels the same way.
        const int outW = static_cast<int>(w);
        const int outH = static_cast<int>(h);
        if (SDL_Texture* copy = cellCopy(id, entry, cell, outW, outH, tint)) {
            texture = copy;
            src = {0, 0, outW, outH};
            tint = {255, 255, 255, 255};
            dst.w = static_cast<float>(outW);
            dst.h = static_cast<float>(outH);
        } else {
            texture = entry.texture;
        }
    } else {
        const int m = whole ? k : 1;
        texture = pictureCell(id, entry, cell, m, leftRight, tint);
        if (texture != nullptr) {
            tint = {255, 255, 255, 255};  // in its texels
        } else {
            texture = pictureCell(id, entry, cell, m, leftRight, {255, 255, 255, 255});
        }
        if (texture != nullptr && texture != entry.texture) {
            src = {0, 0, cell.w * m, cell.h * m};  // the cell alone, scaled and mirrored
        }
        if (texture != nullptr) {
            if (whole) {
                dst.w = static_cast<float>(cell.w * m);
                dst.h = static_cast<float>(cell.h * m);
            }
        } else if (!leftRight) {
            texture = entry.texture;
        }
    }
    if (texture == nullptr) return false;  // as triangles
    flush();
    const bool tinted = !(tint == engine::Color4B{255, 255, 255, 255});
    if (tinted) {
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
    }
    SDL_RenderCopyF(renderer, texture, &src, &dst);
    if (tinted) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    ++stats.drawCalls;
    stats.pixelsBlended += std::lround(w * h);
    return true;
}

void SdlRenderer::addTriangles(SDL_Texture* texture, const engine::Vertex* v, const int* order,
                               int count, const Entry* entry) {
    if (batchOpen && texture != batchTexture) flush();
    batchTexture = texture;
    batchOpen = true;
    // Texture coordinates: texels of the entry (text: design points times
    // its scale) into the texture that holds it, the atlas or its own.
    float su = 0.0f, sv = 0.0f, ou = 0.0f, ov = 0.0f;
    float fu = 0.0f, fv = 0.0f;  // untextured: the white block's middle
    if (entry != nullptr) {
        const float sx =
            entry->width > 0 ? static_cast<float>(entry->pixelWidth) / entry->width : 0.0f;
        const float sy =
            entry->height > 0 ? static_cast<float>(entry->pixelHeight) / entry->height : 0.0f;
        const float tw = entry->inAtlas ? static_cast<float>(atlas.size())
                                        : static_cast<float>(entry->pixelWidth);
        const float th = entry->inAtlas ? static_cast<float>(atlas.size())
                                        : static_cast<float>(entry->pixelHeight);
        if (tw > 0.0f && th > 0.0f) {
            su = sx / tw;
            sv = sy / th;
            if (entry->inAtlas) {
                ou = static_cast<float>(entry->place.x) / tw;
                ov = static_cast<float>(entry->place.y) / th;
            }
        }
    } else if (texture != nullptr) {
        fu = (white.x + 2.0f) / static_cast<float>(atlas.size());
        fv = (white.y + 2.0f) / static_cast<float>(atlas.size());
    }
    // Every triangle gets vertices of its own: SDL's software renderer takes
    // two triangles sharing an edge as a rectangle copy, which turned
    // pictures are not.
    for (int t = 0; t + 3 <= count; t += 3) {
        SDL_FPoint q[3];
        for (int k = 0; k < 3; ++k) {
            const engine::Vertex& in = v[order != nullptr ? order[t + k] : t + k];
            const engine::Vec2 p = CanvasFit::toOutput(viewport, in.pos);
            q[k] = {p.x, p.y};
            SDL_FPoint uv{fu, fv};
            if (entry != nullptr) uv = {ou + in.uv.x * su, ov + in.uv.y * sv};
            batchIndices.push_back(static_cast<int>(batchVertices.size()));
            batchVertices.push_back({q[k], toSdl(in.color), uv});
        }
        batchArea += std::fabs(twiceArea(q[0], q[1], q[2])) * 0.5;
    }
}

void SdlRenderer::drawTriangles(const engine::Vertex* vertices, int count) {
    if (vertices == nullptr || count <= 0) return;
    if (count % 3 != 0) {
        engine::logError(
            "drawTriangles got %d vertices, not a multiple of 3: the last %d are "
            "dropped.",
            count, count % 3);
        count -= count % 3;
    }
    startDrawing();
    addTriangles(batched ? atlasTexture : nullptr, vertices, nullptr, count, nullptr);
}

void SdlRenderer::flush() {
    if (!batchOpen) return;
    batchOpen = false;
    if (batchVertices.empty()) return;
    // Untextured geometry blends by the draw mode.
    if (batchTexture == nullptr) setBlend(SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, batchTexture, batchVertices.data(),
                       static_cast<int>(batchVertices.size()), batchIndices.data(),
                       static_cast<int>(batchIndices.size()));
    ++stats.drawCalls;
    stats.pixelsBlended += std::llround(batchArea);
    batchVertices.clear();
    batchIndices.clear();
    batchArea = 0.0;
}

void SdlRenderer::endFrame() {
    startDrawing();
    flush();
    SDL_RenderSetClipRect(renderer, nullptr);
    if (captureFrames) {
        const int w = outputWidth();
        const int h = outputHeight();
        if (captured != nullptr && (captured->w != w || captured->h != h)) {
            SDL_FreeSurface(captured);
            captured = nullptr;
        }
        if (captured == nullptr && w > 0 && h > 0) {
            captured = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        }
        if (captured != nullptr && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                        captured->pixels, captured->pitch) != 0) {
            engine::logError("Can not read the frame back (%s).", SDL_GetError());
        }
    }
    SDL_RenderPresent(renderer);
    // Uploads between frames (a label given new text) count for this one.
    stats.textureUploads = static_cast<int>(uploads - uploadsAtLastFrame);
    uploadsAtLastFrame = uploads;
    lastStats = stats;
    ++frameNumber;
    frameOpen = false;
}

bool SdlRenderer::writeLastFrame(const std::string& path) const {
    if (captured == nullptr) {
        engine::logError("No frame was captured: %s is not written.", path.c_str());
        return false;
    }
    if (IMG_SavePNG(captured, path.c_str()) != 0) {
        engine::logError("Can not write the frame to %s (%s).", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

int SdlRenderer::outputWidth() const {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return 0;
    return w;
}

int SdlRenderer::outputHeight() const {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return 0;
    return h;
}

engine::Viewport SdlRenderer::currentViewport() const {
    return viewport;
}

engine::TextureInfo SdlRenderer::pixelSize(engine::TextureId id) const {
    auto it = textures.find(id);
    if (it == textures.end()) return {};
    return {id, it->second.pixelWidth, it->second.pixelHeight};
}

}  // namespace sdl
