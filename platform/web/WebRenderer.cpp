// WebGL drawing for the web page. Every vertex comes in design points and
// leaves in drawing-buffer pixels through the shared canvas fit; one shader
// multiplies vertex colour with a texture (a white texel for plain shapes).
#include "platform/web/WebRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#include <stb_image.h>

#include "engine/CanvasFit.h"
#include "engine/Log.h"
#include "platform/web/GlyphFont.h"
#include "platform/web/TextLayout.h"

namespace web {

using engine::CanvasFit;

namespace {

// Maps drawing-buffer pixels with y down to clip space, where both axes run from -1 to 1 and y
// points up, hence the flipped second term. With a 200 by 300 output, the pixel (50, 75) becomes
// (-0.5, 0.5). uOutput is a divisor here, so neither of its parts may be zero.
const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec4 aColor;
attribute vec2 aUV;
uniform vec2 uOutput;
varying vec4 vColor;
varying vec2 vUV;
void main() {
    vColor = aColor;
    vUV = aUV;
    gl_Position = vec4(aPos.x / uOutput.x * 2.0 - 1.0, 1.0 - aPos.y / uOutput.y * 2.0, 0.0, 1.0);
}
)";

// Fragment shaders in GLES 2 have no default float precision, so one must be declared, and high
// precision is optional there. The product tints a texture by its vertex colour; with the white
// texel it leaves the vertex colour as it is.
const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec4 vColor;
varying vec2 vUV;
void main() {
    gl_FragColor = vColor * texture2D(uTexture, vUV);
}
)";

// Returns 0 when the source does not compile, a value glCreateShader does not give to a real
// shader, so start() can test for it. The failed shader object is deleted here after its log has
// been read.
GLuint compile(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        engine::logError("WebGL: a shader does not compile (%s); nothing is drawn.", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Gives the left edge of a line inside the texture, in pixels. Centring rounds down: a box of 101
// and a line of 50 start at 25. drawText makes the box at least as wide as its widest line, so the
// result does not go negative there.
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

// Fits a viewport to the default output size straight away, because renderText takes its scale
// from the viewport and may be called before the first beginFrame.
WebRenderer::WebRenderer(std::string assetDir) : assets(std::move(assetDir)) {
    viewport = CanvasFit::showAll(outW, outH, false);
}

// The GL context must still be current here, as the objects are deleted through it. Zero handles
// belong to textures that failed to load, and null fonts to files that could not be opened.
WebRenderer::~WebRenderer() {
    for (auto& [id, e] : textures) {
        if (e.texture != 0) glDeleteTextures(1, &e.texture);
    }
    if (white != 0) glDeleteTextures(1, &white);
    if (buffer != 0) glDeleteBuffers(1, &buffer);
    if (program != 0) glDeleteProgram(program);
    for (auto& [file, f] : fonts) delete f;
}

// Builds the GL objects that all drawing shares. reloadAll runs it again on a restored context, so
// whatever is made here must not depend on earlier GL state.
bool WebRenderer::start() {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vs == 0 || fs == 0) return false;
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect at the next link, so these calls have to come before
    // glLinkProgram. flush and beginFrame use the same three numbers without asking the program
    // for them.
    glBindAttribLocation(program, aPos, "aPos");
    glBindAttribLocation(program, aColor, "aColor");
    glBindAttribLocation(program, aUV, "aUV");
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        engine::logError("WebGL: the shader program does not link; nothing is drawn.");
        return false;
    }
    uOutput = glGetUniformLocation(program, "uOutput");
    uTexture = glGetUniformLocation(program, "uTexture");
    glGenBuffers(1, &buffer);
    // One opaque white texel lets plain shapes go through the same shader as pictures: multiplying
    // by 1 keeps their colour.
    const unsigned char texel[4] = {255, 255, 255, 255};
    white = upload(texel, 1, 1, false);
    return true;
}

// The lower limit of 1 keeps the vertex shader from dividing by zero while the page has no size.
// GL sees the new size at the next beginFrame, and the viewport is not refitted here.
void WebRenderer::setOutputSize(int width, int height) {
    outW = std::max(1, width);
    outH = std::max(1, height);
}

// Relative paths go under the asset folder, so "img/a.png" with "/assets" gives
// "/assets/img/a.png". A path that starts with a slash is used as it stands.
std::string WebRenderer::assetPath(const std::string& path) const {
    if (assets.empty() || (!path.empty() && path[0] == '/')) return path;
    return assets + "/" + path;
}

// Skips 0, which stands for plain shapes without a texture, and ids still in use, which matters
// once the counter has wrapped round.
engine::TextureId WebRenderer::nextId() {
    do {
        ++lastId;
    } while (lastId == 0 || textures.count(lastId) != 0);
    return lastId;
}

// Makes a new texture and leaves it bound; the caller owns the name returned. Clamped edges and
// filters without mipmaps are what WebGL 1 demands of textures whose sides are not powers of two.
unsigned int WebRenderer::upload(const unsigned char* rgba, int w, int h, bool smooth) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Pixel art is never smoothed; text is drawn at about a texel per pixel.
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Forgetting the bound name makes the next flush bind its own texture again; otherwise a batch
    // could be drawn with the one just uploaded.
    batchGl = 0;  // the bound texture changed under the batch
    return t;
}

// --- pictures ---------------------------------------------------------------

bool WebRenderer::loadPicture(Entry& entry) {
    const std::string file = assetPath(entry.path);
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, to match the RGBA upload.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        engine::logError("Can not read the picture %s (%s): it is drawn as nothing.", file.c_str(),
                         stbi_failure_reason());
        return false;
    }
    entry.texture = upload(pixels, w, h, false);
    entry.width = w;
    entry.height = h;
    stbi_image_free(pixels);
    return true;
}

// A path is decoded once and then shares one id, which stays valid because releaseTexture leaves
// pictures alone. Failures are remembered too, so a missing file is neither read nor logged again
// and gives an empty result each time.
engine::TextureInfo WebRenderer::loadTexture(const std::string& path) {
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

GlyphFont* WebRenderer::font(const std::string& file) {
    if (auto it = fonts.find(file); it != fonts.end()) return it->second;
    auto* f = new GlyphFont(assetPath(file));
    if (!f->ok()) {
        delete f;
        f = nullptr;  // remembered, so the failure is logged once
    }
    fonts[file] = f;
    return f;
}

// Rasterises at the output's scale but reports design points. A font size of 20 at scale 1.5 is
// drawn at 30 pixels; if the widest line is 91 pixels, the reported width is 61 (91 / 1.5, rounded
// up) and the texture is 92 wide. The new name overwrites entry.texture without deleting the old
// one, so callers must have dropped that first.
bool WebRenderer::drawText(Entry& entry, float scale, bool keepReportedSize) {
    const engine::TextRequest& req = entry.text;
    if (scale <= 0.0f) scale = 1.0f;
    const int px = std::max(1, static_cast<int>(std::lround(req.fontSize * scale)));
    GlyphFont* f = font(req.fontFile);
    if (f == nullptr) return false;
    const GlyphFont::Metrics m = f->metrics(px);
    const std::u32string text = TextLayout::decodeUtf8(req.text);
    const int wrap = req.wrapPixels(px);
    const auto advance = [f, px](char32_t c) { return f->advance(c, px); };
    const std::vector<TextLayout::Line> lines = TextLayout::wrap(text, advance, wrap);
    int textW = 0;
    for (const auto& l : lines) textW = std::max(textW, l.width);
    const int textH = m.lineSkip * static_cast<int>(lines.size());

    // A redraw keeps the old size because callers have already laid out by it, and use() divides
    // texture coordinates by it.
    if (!keepReportedSize) {
        entry.width = req.boxWidth > 0.0f ? static_cast<int>(std::lround(req.boxWidth))
                                          : static_cast<int>(std::ceil(textW / scale));
        entry.height = req.boxHeight > 0.0f ? static_cast<int>(std::lround(req.boxHeight))
                                            : static_cast<int>(std::ceil(textH / scale));
    }
    // As on the desktop: the texture covers the reported size at this scale
    // and grows to hold the whole text when rounding made it a little larger
    // (a box too small by more than that cuts the text).
    int canvasW = std::max(1, static_cast<int>(std::lround(entry.width * scale)));
    int canvasH = std::max(1, static_cast<int>(std::lround(entry.height * scale)));
    canvasW = std::max(canvasW, textW);
    // The tolerance is one pixel per line. With a box of 40 pixels, two lines of 21 need 42 and
    // the texture grows; three lines need 63, which is more than 3 over, so it stays at 40.
    if (req.boxHeight <= 0.0f || textH - canvasH <= static_cast<int>(lines.size())) {
        canvasH = std::max(canvasH, textH);
    }
    std::vector<unsigned char> coverage(static_cast<size_t>(canvasW) * canvasH, 0);
    for (size_t li = 0; li < lines.size(); ++li) {
        const TextLayout::Line& l = lines[li];
        int x = alignedX(req.align, canvasW, l.width);
        // Glyphs are placed by baseline: with a line skip of 24 and an ascent of 18, the second
        // line sits at 42.
        const int baseline = static_cast<int>(li) * m.lineSkip + m.ascent;
        for (size_t i = l.begin; i < l.end; ++i) {
            f->draw(text[i], px, x, baseline, coverage.data(), canvasW, canvasH);
            x += f->advance(text[i], px);
        }
    }
    // The colour is white throughout and the glyph coverage goes into alpha, so the vertex colour
    // decides the text's colour at draw time.
    std::vector<unsigned char> rgba(coverage.size() * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    entry.texture = upload(rgba.data(), canvasW, canvasH, true);
    entry.textScale = scale;
    return true;
}

// Makes a new texture on each call, even for the same text, and it lives until releaseTexture. If
// the next frame has another scale, beginFrame redraws it under the same id.
engine::TextureInfo WebRenderer::renderText(const engine::TextRequest& request) {
    Entry entry;
    entry.isText = true;
    entry.text = request;
    if (!drawText(entry, viewport.scale, false)) return {};
    const engine::TextureId id = nextId();
    textures[id] = entry;
    return {id, entry.width, entry.height};
}

void WebRenderer::refreshTextFor(float scale) {
    for (auto& [id, entry] : textures) {
        // The small tolerance keeps rounding noise in the scale from redrawing the text each
        // frame.
        if (!entry.isText || std::fabs(entry.textScale - scale) < 0.001f) continue;
        // Quads already queued look up their texture when flushed, so they must be drawn before it
        // is deleted.
        if (batchTexture == id) flush();
        if (entry.texture != 0) glDeleteTextures(1, &entry.texture);
        entry.texture = 0;
        entry.textScale = scale;  // a failure is not retried every frame
        drawText(entry, scale, true);
    }
}

// Unknown ids are ignored, so releasing a text twice does nothing the second time. A queued batch
// is drawn first, as it still needs the texture.
void WebRenderer::releaseTexture(engine::TextureId id) {
    auto it = textures.find(id);
    if (it == textures.end() || !it->second.isText) return;  // pictures are shared by path
    if (batchTexture == id) flush();
    if (it->second.texture != 0) glDeleteTextures(1, &it->second.texture);
    textures.erase(it);
}

// Rebuilds the GL objects under the same ids and reported sizes, so ids held by callers stay
// valid. Pictures are decoded from their files again and texts are redrawn at their last scale.
void WebRenderer::reloadAll() {
    flush();
    // The old names are dropped without deletion: in the new context the same numbers may soon
    // belong to other objects.
    program = buffer = white = 0;  // the lost context took them
    start();
    size_t failed = 0;
    for (auto& [id, entry] : textures) {
        entry.texture = 0;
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

void WebRenderer::beginFrame(const engine::Viewport& requested, engine::Color4B clear) {
    if (frameOpen) flush();
    if (requested.scale <= 0.0f || requested.width <= 0 || requested.height <= 0) {
        viewport = CanvasFit::showAll(outW, outH, false);
    } else {
        viewport = requested;
    }
    // Comes before the state set-up below because redrawing text binds textures.
    refreshTextFor(viewport.scale);
    drawCalls = 0;

    glViewport(0, 0, outW, outH);
    // glClear obeys the scissor but not the viewport. The whole buffer is therefore cleared to
    // black with the scissor off, then the canvas area alone with it on.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // the bars
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    clips.clear();
    applyClip();
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    glUseProgram(program);
    glUniform2f(uOutput, static_cast<float>(outW), static_cast<float>(outH));
    glUniform1i(uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque buffer stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, whereas the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(aPos);
    glEnableVertexAttribArray(aColor);
    glEnableVertexAttribArray(aUV);
    batchGl = 0;
    frameOpen = true;
}

void WebRenderer::applyClip() {
    const Clip c = clips.empty() ? Clip{viewport.x, viewport.y, viewport.width, viewport.height}
                                 : clips.back();
    // With an output 300 high, a clip at y 20 and 100 high starts at 300 - 120 = 180 from the
    // bottom. Negative sizes are raised to 0 because glScissor rejects them.
    glScissor(c.x, outH - (c.y + c.h), std::max(0, c.w), std::max(0, c.h));  // GL counts y up
}

// Flushes first, since queued shapes belong under the old scissor. The design rectangle has y up,
// so its top edge is origin.y plus the height. The result is cut to the enclosing clip: 150 to 250
// inside 0 to 200 leaves 150 to 200, and rectangles that do not meet leave an empty clip.
void WebRenderer::pushClip(const engine::Rect& r) {
    flush();
    const engine::Vec2 topLeft =
        CanvasFit::toOutput(viewport, {r.origin.x, r.origin.y + r.size.height});
    const engine::Vec2 bottomRight =
        CanvasFit::toOutput(viewport, {r.origin.x + r.size.width, r.origin.y});
    const Clip outer = clips.empty() ? Clip{viewport.x, viewport.y, viewport.width, viewport.height}
                                     : clips.back();
    const int x0 = std::max(outer.x, static_cast<int>(std::lround(topLeft.x)));
    const int y0 = std::max(outer.y, static_cast<int>(std::lround(topLeft.y)));
    const int x1 = std::min(outer.x + outer.w, static_cast<int>(std::lround(bottomRight.x)));
    const int y1 = std::min(outer.y + outer.h, static_cast<int>(std::lround(bottomRight.y)));
    clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

// The flush draws what was queued under the clip before the scissor widens again. The canvas
// itself is not on the stack, so an empty stack means there is nothing to pop.
void WebRenderer::popClip() {
    flush();
    if (clips.empty()) {
        engine::logError("popClip without a pushClip: ignored.");
        return;
    }
    clips.pop_back();
    applyClip();
}

// Finds the factors that turn texture coordinates, given in the entry's reported units, into 0 to
// 1: at a width of 64, a coordinate of 16 becomes 0.25. Id 0 needs no entry. A missing texture
// clears ok and is logged once per id, not once per quad.
void WebRenderer::use(engine::TextureId id, float* invW, float* invH, bool* ok) {
    *invW = *invH = 1.0f;
    *ok = true;
    if (id == 0) return;
    auto it = textures.find(id);
    if (it == textures.end() || it->second.texture == 0) {
        if (warnedIds.insert(id).second) {
            engine::logError("Texture %u is not loaded: its quads are not drawn.", id);
        }
        *ok = false;
        return;
    }
    *invW = it->second.width > 0 ? 1.0f / it->second.width : 0.0f;
    *invH = it->second.height > 0 ? 1.0f / it->second.height : 0.0f;
}

void WebRenderer::drawQuad(engine::TextureId id, const engine::Vertex corners[4]) {
    float invW = 1.0f, invH = 1.0f;
    bool ok = true;
    use(id, &invW, &invH, &ok);
    if (!ok) return;
    // The flush must come before the change, because it reads batchTexture to know what the queued
    // vertices use.
    if (id != batchTexture) {
        flush();
        batchTexture = id;
    }
    GlVertex v[4];
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 p = CanvasFit::toOutput(viewport, corners[i].pos);
        const engine::Color4B c = corners[i].color;
        v[i] = {p.x,
                p.y,
                c.r,
                c.g,
                c.b,
                c.a,
                id != 0 ? corners[i].uv.x * invW : 0.5f,
                id != 0 ? corners[i].uv.y * invH : 0.5f};
    }
    // Two triangles share the diagonal from corner 0 to corner 2, so the corners must go round the
    // quad in order.
    for (int k : {0, 1, 2, 0, 2, 3}) batch.push_back(v[k]);
}

// Shares the batch with quads of id 0, so plain shapes of both kinds can go out in one draw call.
// Texture coordinates of 0.5 hit the middle of the white texel.
void WebRenderer::drawTriangles(const engine::Vertex* vertices, int count) {
    if (vertices == nullptr || count <= 0) return;
    if (count % 3 != 0) {
        engine::logError(
            "drawTriangles got %d vertices, not a multiple of 3: the last %d are "
            "dropped.",
            count, count % 3);
        // With 7 vertices the remainder is 1, so 6 are drawn. A partial triangle left in the batch
        // would shift the grouping of all vertices after it.
        count -= count % 3;
    }
    if (batchTexture != 0) {
        flush();
        batchTexture = 0;
    }
    for (int i = 0; i < count; ++i) {
        const engine::Vec2 p = CanvasFit::toOutput(viewport, vertices[i].pos);
        const engine::Color4B c = vertices[i].color;
        batch.push_back({p.x, p.y, c.r, c.g, c.b, c.a, 0.5f, 0.5f});
    }
}

// Sends the queued vertices as one draw call and empties the batch on each path. Anything that
// changes the texture, the scissor or a queued texture's life has to call this first.
void WebRenderer::flush() {
    if (batch.empty() || program == 0) {
        batch.clear();
        return;
    }
    GLuint tex = white;
    if (batchTexture != 0) {
        auto it = textures.find(batchTexture);
        if (it == textures.end() || it->second.texture == 0) {
            batch.clear();
            return;
        }
        tex = it->second.texture;
    }
    if (tex != batchGl) {
        glBindTexture(GL_TEXTURE_2D, tex);
        batchGl = tex;
    }
    // Replaces the buffer's contents with this batch, so the offsets below start at zero each
    // time.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(GlVertex)),
                 batch.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(GlVertex));
    glVertexAttribPointer(aPos, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GlVertex, x)));
    // Normalising turns colour bytes of 0 to 255 into the 0 to 1 the shader multiplies with.
    glVertexAttribPointer(aColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GlVertex, r)));
    glVertexAttribPointer(aUV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GlVertex, u)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
    ++drawCalls;
    batch.clear();
}

// Draws what is still queued while the scissor is on. The draw call count stays readable until the
// next beginFrame resets it.
void WebRenderer::endFrame() {
    flush();
    glDisable(GL_SCISSOR_TEST);
    frameOpen = false;
}

}  // namespace web
