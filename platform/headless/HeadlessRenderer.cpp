/*
 * Stands in for a GPU renderer by keeping tables and lists instead of pixels. Loading a picture or
 * rendering a text appends an entry to one texture table, and the id handed out is the entry's
 * position plus one, so entries are marked released but not erased. Between beginFrame and
 * endFrame the draw calls fill a list of commands, each carrying the clip rectangle in force.
 * endFrame swaps that list into the one that quadsOf and describeLastFrame read, so until then
 * they still see the previous frame.
 */
#include "platform/headless/HeadlessRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/DesignCanvas.h"
#include "engine/Log.h"

namespace headless {

namespace {

using engine::Rect;

// Width and height from a PNG's header; false when it is not a PNG.
bool readPngSize(const std::string& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // 24 bytes reach just far enough: the signature at 0, the first chunk's length at 8 and type
    // at 12, width at 16, height at 20. Pixel data is not looked at, so a file cut short after
    // these bytes still yields its size.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() != static_cast<std::streamsize>(sizeof head)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, head)) return false;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
    // PNG numbers are big-endian: 00 00 01 2C gives 300. The widening comes before the shift
    // because a byte of 0x80 or more shifted by 24 would not fit a signed int.
    auto be32 = [&](int at) {
        return (static_cast<uint32_t>(head[at]) << 24) |
               (static_cast<uint32_t>(head[at + 1]) << 16) |
               (static_cast<uint32_t>(head[at + 2]) << 8) | static_cast<uint32_t>(head[at + 3]);
    };
    const uint32_t pw = be32(16);
    const uint32_t ph = be32(20);
    // The upper bound also keeps the casts to int in range. w and h are written only once every
    // check has passed.
    if (pw == 0 || ph == 0 || pw > 16384 || ph > 16384) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

// Character widths in tenths of the font size, one entry per code point.
std::vector<int> charTenths(const std::string& line) {
    std::vector<int> widths;
    for (size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        size_t len = 1;
        // The lead byte alone decides how many bytes to skip, so "é" (two bytes) adds one entry of
        // 10 and "e" one of 6. A sequence cut off at the end of the line pushes i past the size,
        // which ends the loop.
        if (c >= 0xf0)
            len = 4;
        else if (c >= 0xe0)
            len = 3;
        else if (c >= 0xc0)
            len = 2;
        widths.push_back(c < 0x80 ? 6 : 10);
        i += len;
    }
    return widths;
}

// Rectangles that do not meet give an empty one, not a negative size: spans 0..10 and 20..30 give
// x0 = 20, x1 = 10 and width 0.
Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.origin.x, b.origin.x);
    const float y0 = std::max(a.origin.y, b.origin.y);
    const float x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// layout is built from the member assetDir, because dir has been moved from by then; this needs
// assetDir declared before layout in the class.
HeadlessRenderer::HeadlessRenderer(std::string dir, int w, int h)
    : assetDir(std::move(dir)), layout(assetDir), width(w), height(h) {}

float HeadlessRenderer::textScale() const {
    if (viewportSet && viewport.scale > 0.0f) return viewport.scale;
    // The smaller ratio wins, so that the whole canvas fits: an output 2 times the canvas's width
    // and 3 times its height gives 2. An output of zero size falls through to 1, which keeps the
    // scale positive.
    const float fit = std::min(static_cast<float>(width) / engine::DesignCanvas::kWidth,
                               static_cast<float>(height) / engine::DesignCanvas::kHeight);
    return fit > 0.0f ? fit : 1.0f;
}

engine::TextureId HeadlessRenderer::add(Texture t) {
    textures.push_back(std::move(t));
    // The size after the push is the index plus one, which leaves 0 free to mean "no texture".
    return static_cast<engine::TextureId>(textures.size());
}

// Released entries are returned too, so callers that care check the flag. The pointer goes stale
// when add grows the table.
const HeadlessRenderer::Texture* HeadlessRenderer::texture(engine::TextureId id) const {
    if (id == 0 || id > textures.size()) return nullptr;
    return &textures[id - 1];
}

engine::TextureInfo HeadlessRenderer::loadTexture(const std::string& path) {
    // A placeholder is cached like a real picture, so a missing file is tried and logged once, and
    // one that appears later is not picked up.
    for (const auto& [known, id] : pictures) {
        if (known == path) return {id, textures[id - 1].width, textures[id - 1].height};
    }
    if (path.empty()) {
        engine::logLine("HeadlessRenderer: loadTexture of an empty path; no texture");
        return {};
    }
    Texture t;
    t.path = path;
    const std::string file = assetDir.empty() ? path : assetDir + "/" + path;
    if (!readPngSize(file, t.width, t.height)) {
        engine::logLine(
            "HeadlessRenderer: picture %s is missing or not a PNG under \"%s\"; "
            "using a %d x %d placeholder",
            path.c_str(), assetDir.c_str(), kPlaceholderSize, kPlaceholderSize);
        t.width = t.height = kPlaceholderSize;
        t.placeholder = true;
    }
    const engine::TextureId id = add(t);
    pictures.emplace_back(path, id);
    return {id, t.width, t.height};
}

engine::Size HeadlessRenderer::measureText(const engine::TextRequest& request) {
    const double size = request.fontSize > 0.0f ? request.fontSize : 12.0;
    const double box = request.boxWidth;
    // Starting with one line makes an empty text one line high; a trailing newline adds another.
    std::vector<std::string> lines(1);
    for (char c : request.text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    // Widths are counted in tenths of the font size, so that sums are exact.
    int widest = 0;
    int lineCount = 0;
    for (const std::string& line : lines) {
        int run = 0;
        ++lineCount;
        // With size 20 and a box 50 wide, each character of "abcde" takes 12: four make 48, the
        // fifth would make 60 and wraps, giving two lines and a height of 40.
        for (int tenths : charTenths(line)) {
            // Wrap inside a box, keeping at least one character per line.
            if (box > 0.0 && run > 0 && (run + tenths) * size / 10.0 > box) {
                widest = std::max(widest, run);
                run = 0;
                ++lineCount;
            }
            run += tenths;
        }
        widest = std::max(widest, run);
    }
    // A given box size wins over the measured one, even when the text is larger than the box.
    const double w = box > 0.0 ? box : widest * size / 10.0;
    const double h = request.boxHeight > 0.0f ? request.boxHeight : lineCount * size;
    // A hair of tolerance so that 172.8000001 and 173 agree on 173.
    return {static_cast<float>(std::ceil(w - 1e-6)), static_cast<float>(std::ceil(h - 1e-6))};
}

engine::TextureInfo HeadlessRenderer::renderText(const engine::TextRequest& request) {
    ++textRenderCount;
    // Each call makes a new texture, even for a text seen before, so every result needs its own
    // releaseTexture.
    requests.push_back(request);
    TextLayout::Result laid;
    engine::Size size;
    engine::Rect bounds;
    if (layout.layout(request, textScale(), laid)) {
        size = laid.size;
        bounds = laid.textBounds;
    } else {
        size = measureText(request);
        // The estimate knows nothing of where the lines stand, so the bounds cover the whole
        // texture.
        bounds = {0.0f, 0.0f, size.width, size.height};
    }
    Texture t;
    t.path = request.text;
    t.width = static_cast<int>(size.width);
    t.height = static_cast<int>(size.height);
    t.text = true;
    const engine::TextureId id = add(t);
    engine::TextureInfo info{id, t.width, t.height};
    info.textBounds = bounds;
    return info;
}

void HeadlessRenderer::releaseTexture(engine::TextureId id) {
    // The range tests come first because they guard the index id - 1.
    if (id == 0 || id > textures.size() || textures[id - 1].released) {
        engine::logWarning("HeadlessRenderer: releaseTexture(%u) of no live texture; ignored", id);
        return;
    }
    Texture& t = textures[id - 1];
    if (!t.text) {
        // Pictures are cached by path for the renderer's life.
        engine::logWarning("HeadlessRenderer: releaseTexture(%u) of picture %s; kept in the cache",
                           id, t.path.c_str());
        return;
    }
    // Only the flag changes: erasing the entry would shift the ids of all later textures.
    t.released = true;
}

int HeadlessRenderer::liveTextTextures() const {
    return static_cast<int>(std::count_if(textures.begin(), textures.end(),
                                          [](const Texture& t) { return t.text && !t.released; }));
}

void HeadlessRenderer::beginFrame(const engine::Viewport& vp, engine::Color4B clear) {
    if (inFrame) engine::logLine("HeadlessRenderer: beginFrame inside a frame; starting over");
    inFrame = true;
    viewport = vp;
    viewportSet = true;
    clearColor = clear;
    // Resetting the count instead of clearing the list keeps the old commands and their buffers
    // for nextCommand to refill.
    used = 0;
    clips.clear();
}

// Takes a leftover slot of current first, then a spare, and only then makes a new command. The
// reference holds until the next call, which may grow the list. Every field is reset here because
// a reused command still carries its old frame's data; clear() keeps the memory of the string and
// the vertices.
HeadlessRenderer::DrawCommand& HeadlessRenderer::nextCommand() {
    if (used == current.size()) {
        if (spare.empty()) {
            current.emplace_back();
        } else {
            current.push_back(std::move(spare.back()));
            spare.pop_back();
        }
    }
    DrawCommand& cmd = current[used++];
    cmd.kind = DrawCommand::Kind::Quad;
    cmd.texture = 0;
    cmd.source.clear();
    cmd.vertices.clear();
    cmd.clipped = false;
    cmd.clip = {};
    return cmd;
}

void HeadlessRenderer::drawQuad(engine::TextureId id, const engine::Vertex corners[4]) {
    DrawCommand& cmd = nextCommand();
    cmd.kind = DrawCommand::Kind::Quad;
    cmd.texture = id;
    if (id != 0) {
        const Texture* t = texture(id);
        if (!t || t->released) {
            engine::logLine("HeadlessRenderer: drawQuad with dead texture %u; drawn untextured",
                            id);
            // The quad is still recorded, with an empty source, so the frame keeps its number of
            // commands.
            cmd.texture = 0;
        } else {
            cmd.source = t->path;
        }
    }
    cmd.vertices.assign(corners, corners + 4);
    if (!clips.empty()) {
        cmd.clipped = true;
        cmd.clip = clips.back();
    }
}

void HeadlessRenderer::drawTriangles(const engine::Vertex* vertices, int count) {
    // Refusing an empty list also guarantees that each recorded command has a first vertex, which
    // describeLastFrame reads.
    if (!vertices || count <= 0 || count % 3 != 0) {
        engine::logWarning("HeadlessRenderer: drawTriangles with %d vertices; ignored", count);
        return;
    }
    DrawCommand& cmd = nextCommand();
    cmd.kind = DrawCommand::Kind::Triangles;
    cmd.vertices.assign(vertices, vertices + count);
    if (!clips.empty()) {
        cmd.clipped = true;
        cmd.clip = clips.back();
    }
}

void HeadlessRenderer::pushClip(const engine::Rect& rect) {
    // Each entry is already cut down to the ones below it, so the top alone is the clip in force
    // and popping restores the outer one. Inside 0..100, pushing 80..120 stores 80..100.
    clips.push_back(clips.empty() ? rect : intersect(clips.back(), rect));
}

void HeadlessRenderer::popClip() {
    if (clips.empty()) {
        engine::logWarning("HeadlessRenderer: popClip without pushClip; ignored");
        return;
    }
    clips.pop_back();
}

void HeadlessRenderer::endFrame() {
    inFrame = false;
    if (!clips.empty()) engine::logLine("HeadlessRenderer: frame ended with open clips");
    // Clips left open must not reach into the next frame.
    clips.clear();
    // The last frame's list is exactly this frame's commands; the ones left
    // over are kept aside, buffers and all, for later frames.
    for (size_t i = used; i < current.size(); ++i) spare.push_back(std::move(current[i]));
    // If current holds 10 commands and 7 were used, 3 have just moved to spare and their emptied
    // shells are dropped here. After the swap, current holds the previous frame's commands, ready
    // for reuse.
    current.resize(used);
    finished.swap(current);
    used = 0;
    ++frames;
}

// The match is exact, and an empty source finds the untextured quads. Use the pointers before the
// next endFrame, which hands these commands back for recording.
std::vector<const HeadlessRenderer::DrawCommand*> HeadlessRenderer::quadsOf(
    const std::string& source) const {
    std::vector<const DrawCommand*> found;
    for (const DrawCommand& cmd : finished) {
        if (cmd.kind == DrawCommand::Kind::Quad && cmd.source == source) found.push_back(&cmd);
    }
    return found;
}

std::string HeadlessRenderer::describeLastFrame() const {
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "frame %d viewport %d,%d %dx%d scale %.3f\n", frames,
                  viewport.x, viewport.y, viewport.width, viewport.height, viewport.scale);
    out += line;
    for (const DrawCommand& cmd : finished) {
        const engine::Vertex& v = cmd.vertices.front();
        if (cmd.kind == DrawCommand::Kind::Quad) {
            // Corner 2 is printed as the one opposite corner 0, so drawQuad's corners are expected
            // in order around the quad. The colour shown is the first vertex's alone.
            const engine::Vertex& w = cmd.vertices[2];
            std::snprintf(line, sizeof line,
                          "quad \"%s\" (%.1f,%.1f)-(%.1f,%.1f) rgba %d,%d,%d,%d%s\n",
                          cmd.source.c_str(), v.pos.x, v.pos.y, w.pos.x, w.pos.y, v.color.r,
                          v.color.g, v.color.b, v.color.a, cmd.clipped ? " clipped" : "");
        } else {
            std::snprintf(line, sizeof line, "triangles %zu rgba %d,%d,%d,%d%s\n",
                          cmd.vertices.size() / 3, v.color.r, v.color.g, v.color.b, v.color.a,
                          cmd.clipped ? " clipped" : "");
        }
        out += line;
    }
    return out;
}

}  // namespace headless
