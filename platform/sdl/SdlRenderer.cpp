#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/CanvasFit.h"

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

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string assetDir, bool integerScale)
    : renderer(renderer), assets(std::move(assetDir)), integerScale(integerScale) {
    viewport = CanvasFit::showAll(outputWidth(), outputHeight(), integerScale);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, entry] : textures) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }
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

// --- pictures ---------------------------------------------------------------

bool SdlRenderer::loadPicture(Entry& entry) {
    const std::string file = assetPath(entry.path);
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (surface == nullptr) {
        engine::logError("Can not read the picture %s (%s): it is drawn as nothing.", file.c_str(),
                         IMG_GetError());
        return false;
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
    entry.width = entry.pixelWidth = surface->w;
    entry.height = entry.pixelHeight = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture == nullptr) {
        engine::logError("Can not make a texture of %s (%s): it is drawn as nothing.", file.c_str(),
                         SDL_GetError());
        return false;
    }
    // Pixel art: never smoothed.
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return true;
}

engine::TextureInfo SdlRenderer::loadTexture(const std::string& path) {
    if (auto it = byPath.find(path); it != byPath.end()) {
        const Entry& e = textures[it->second];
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
        const int wrap =
            req.boxWidth > 0.0f ? static_cast<int>(std::lround(req.boxWidth * scale)) : 0;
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
    entry.texture = SDL_CreateTextureFromSurface(renderer, canvas);
    SDL_FreeSurface(canvas);
    if (entry.texture == nullptr) {
        engine::logError("Can not make a texture of the text \"%s\" (%s).", req.text.c_str(),
                         SDL_GetError());
        return false;
    }
    // Text is drawn at about one texel per pixel; smoothing only helps when
    // a label is scaled.
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    entry.pixelWidth = canvasW;
    entry.pixelHeight = canvasH;
    entry.textScale = scale;
    return true;
}

engine::TextureInfo SdlRenderer::renderText(const engine::TextRequest& request) {
    Entry entry;
    entry.isText = true;
    entry.text = request;
    if (!drawText(entry, viewport.scale, false)) return {};
    const engine::TextureId id = nextId();
    textures[id] = entry;
    engine::TextureInfo info{id, entry.width, entry.height};
    info.textBounds = entry.textBounds;
    return info;
}

void SdlRenderer::refreshTextFor(float scale) {
    for (auto& [id, entry] : textures) {
        if (!entry.isText || std::fabs(entry.textScale - scale) < 0.001f) continue;
        if (batchTexture == id) flush();
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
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
    if (batchTexture == id) flush();
    if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
    textures.erase(it);
}

void SdlRenderer::reloadAll() {
    flush();
    size_t failed = 0;
    for (auto& [id, entry] : textures) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
        const bool ok = entry.isText ? drawText(entry, entry.textScale, true) : loadPicture(entry);
        if (!ok) ++failed;
    }
    engine::logLine("Reloaded %zu textures (%zu failed).", textures.size(), failed);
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

    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);  // the bars
    SDL_RenderClear(renderer);
    const SDL_Rect canvas{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(renderer, &canvas);
    // Nothing the game draws past the canvas edge may show in the bars.
    clips.clear();
    applyClip();
    // Untextured geometry blends by the draw mode.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    frameOpen = true;
}

void SdlRenderer::applyClip() {
    const SDL_Rect canvas{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_RenderSetClipRect(renderer, clips.empty() ? &canvas : &clips.back());
}

void SdlRenderer::pushClip(const engine::Rect& designRect) {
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
    flush();
    if (clips.empty()) {
        engine::logError("popClip without a pushClip: ignored.");
        return;
    }
    clips.pop_back();
    applyClip();
}

void SdlRenderer::drawQuad(engine::TextureId id, const engine::Vertex corners[4]) {
    float invW = 1.0f;
    float invH = 1.0f;
    if (id != 0) {
        auto it = textures.find(id);
        if (it == textures.end() || it->second.texture == nullptr) {
            if (warnedIds.insert(id).second) {
                engine::logError("Texture %u is not loaded: its quads are not drawn.", id);
            }
            return;
        }
        invW = it->second.width > 0 ? 1.0f / it->second.width : 0.0f;
        invH = it->second.height > 0 ? 1.0f / it->second.height : 0.0f;
    }
    if (id != 0 && copyRect(textures[id], corners)) return;
    if (id != batchTexture) {
        flush();
        batchTexture = id;
    }
    const int base = static_cast<int>(batchVertices.size());
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 p = CanvasFit::toOutput(viewport, corners[i].pos);
        batchVertices.push_back({{p.x, p.y},
                                 toSdl(corners[i].color),
                                 {corners[i].uv.x * invW, corners[i].uv.y * invH}});
    }
    // bottom-left, bottom-right, top-right, top-left: two triangles.
    for (int k : {0, 1, 2, 0, 2, 3}) batchIndices.push_back(base + k);
}

bool SdlRenderer::copyRect(const Entry& entry, const engine::Vertex c[4]) {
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

    const float sx = entry.width > 0 ? static_cast<float>(entry.pixelWidth) / entry.width : 0.0f;
    const float sy = entry.height > 0 ? static_cast<float>(entry.pixelHeight) / entry.height : 0.0f;
    const int u0 = static_cast<int>(std::lround(std::min(uLeft, uRight) * sx));
    const int u1 = static_cast<int>(std::lround(std::max(uLeft, uRight) * sx));
    const int v0 = static_cast<int>(std::lround(std::min(vTop, vBottom) * sy));
    const int v1 = static_cast<int>(std::lround(std::max(vTop, vBottom) * sy));
    const SDL_Rect src{u0, v0, u1 - u0, v1 - v0};
    if (src.w <= 0 || src.h <= 0) return true;  // an empty texture rectangle shows nothing

    const float cx = (p[0].x + p[2].x) * 0.5f;
    const float cy = (p[0].y + p[2].y) * 0.5f;
    const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
    const SDL_FPoint centre{w * 0.5f, h * 0.5f};
    flush();
    SDL_SetTextureColorMod(entry.texture, c[0].color.r, c[0].color.g, c[0].color.b);
    SDL_SetTextureAlphaMod(entry.texture, c[0].color.a);
    SDL_RenderCopyExF(renderer, entry.texture, &src, &dst, angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(entry.texture, 255);
    return true;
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
    if (batchTexture != 0) {
        flush();
        batchTexture = 0;
    }
    const int base = static_cast<int>(batchVertices.size());
    for (int i = 0; i < count; ++i) {
        const engine::Vec2 p = CanvasFit::toOutput(viewport, vertices[i].pos);
        batchVertices.push_back({{p.x, p.y}, toSdl(vertices[i].color), {0.0f, 0.0f}});
        batchIndices.push_back(base + i);
    }
}

void SdlRenderer::flush() {
    if (batchVertices.empty()) return;
    SDL_Texture* texture = nullptr;
    if (batchTexture != 0) {
        auto it = textures.find(batchTexture);
        if (it != textures.end()) texture = it->second.texture;
    }
    if (batchTexture == 0 || texture != nullptr) {
        SDL_RenderGeometry(renderer, texture, batchVertices.data(),
                           static_cast<int>(batchVertices.size()), batchIndices.data(),
                           static_cast<int>(batchIndices.size()));
    }
    batchVertices.clear();
    batchIndices.clear();
}

void SdlRenderer::endFrame() {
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
