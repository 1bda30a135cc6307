// Frames drawn by the SDL renderer on SDL's software renderer, no display:
// the canvas placed with bars, sprites where they belong and mirrored when
// flipped, colours and alpha, clipping to the canvas, kana text (kept whole
// when drawn again at another scale or in a box it fills), and the
// frame written as a PNG.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/CanvasFit.h"
#include "platform/sdl/SdlRenderer.h"
#include "sdl/SdlTestSupport.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using engine::Vertex;
using sdltest::near;

const Color4B kBlack{0, 0, 0, 255};
const Color4B kClear{40, 90, 160, 255};
const Color4B kRed{255, 0, 0, 255};
const Color4B kBlue{0, 0, 255, 255};
const Color4B kWhite{255, 255, 255, 255};

// The corners of an axis-aligned quad at (x, y) with size w x h in design
// points, showing texture pixels (0,0)-(tw,th); `flip` mirrors it the way a
// flipped sprite does, by swapping the texture's left and right.
void quad(Vertex out[4], float x, float y, float w, float h, float tw, float th, bool flip,
          Color4B color = kWhite) {
    const float u0 = flip ? tw : 0.0f;
    const float u1 = flip ? 0.0f : tw;
    out[0] = {{x, y}, color, {u0, th}};         // bottom-left
    out[1] = {{x + w, y}, color, {u1, th}};     // bottom-right
    out[2] = {{x + w, y + h}, color, {u1, 0}};  // top-right
    out[3] = {{x, y + h}, color, {u0, 0}};      // top-left
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdltest::writeTestPicture(dir.file("img/twotone.png"));
        ASSERT_TRUE(std::filesystem::exists(dir.file("img/twotone.png")));
    }
    // An 800 x 600 output: the canvas is 400 x 600 at scale 2, bars of 200
    // pixels left and right.
    engine::Viewport wide() const { return engine::CanvasFit::showAll(800, 600, false); }

    sdltest::TempDir dir;
    sdltest::LogCapture logs;
};

TEST_F(SdlRendererTest, wideOutputShowsBarsBesideTheCanvasAndKeepsDrawingInside) {
    sdltest::SoftwareOutput out(800, 600, dir.path.string());
    sdl::SdlRenderer& r = *out.renderer;
    r.beginFrame(wide(), kClear);
    // A red quad reaching 20 points past the canvas on the left: the part
    // outside must not paint the bar.
    Vertex v[4];
    quad(v, -20, 100, 60, 40, 0, 0, false, kRed);
    r.drawQuad(0, v);
    r.endFrame();

    const struct {
        int x, y;
        Color4B expected;
        const char* where;
    } probes[] = {
        {5, 300, kBlack, "left bar"},
        {199, 10, kBlack, "left bar at the canvas edge"},
        {200, 10, kClear, "canvas left edge"},
        {599, 590, kClear, "canvas right edge"},
        {600, 590, kBlack, "right bar at the canvas edge"},
        {795, 300, kBlack, "right bar"},
        {150, 380, kBlack, "quad clipped away in the left bar"},
        {210, 380, kRed, "quad inside the canvas"},
    };
    for (const auto& p : probes) {
        EXPECT_TRUE(near(out.pixel(p.x, p.y), p.expected))
            << p.where << " at " << p.x << "," << p.y;
    }
}

TEST_F(SdlRendererTest, spriteLandsAtItsDesignPositionAndMirrorsWhenFlipped) {
    sdltest::SoftwareOutput out(800, 600, dir.path.string());
    sdl::SdlRenderer& r = *out.renderer;
    const engine::TextureInfo tex = r.loadTexture("img/twotone.png");
    ASSERT_NE(tex.id, 0u);
    EXPECT_EQ(tex.width, 8);
    EXPECT_EQ(tex.height, 4);

    r.beginFrame(wide(), kClear);
    Vertex plain[4];
    Vertex flipped[4];
    quad(plain, 50, 200, 16, 8, 8, 4, false);  // drawn at scale 2, as pixel art is
    quad(flipped, 50, 100, 16, 8, 8, 4, true);
    r.drawQuad(tex.id, plain);
    r.drawQuad(tex.id, flipped);
    r.endFrame();
    ASSERT_TRUE(r.writeLastFrame(dir.file("sprites.png")));

    // Design (50, 200)-(66, 208) is output x 300..332, y 184..200.
    const auto px = [&](float dx, float dy) {
        const Vec2 o = engine::CanvasFit::toOutput(wide(), {dx, dy});
        return out.pixel(static_cast<int>(o.x), static_cast<int>(o.y));
    };
    EXPECT_TRUE(near(px(52, 204), kRed)) << "left half of the picture on the left";
    EXPECT_TRUE(near(px(64, 204), kBlue)) << "right half on the right";
    EXPECT_TRUE(near(px(48, 204), kClear)) << "nothing left of the sprite";
    EXPECT_TRUE(near(px(68, 204), kClear)) << "nothing right of the sprite";
    EXPECT_TRUE(near(px(58, 210), kClear)) << "nothing above it";
    EXPECT_TRUE(near(px(52, 104), kBlue)) << "flipped: blue comes first";
    EXPECT_TRUE(near(px(64, 104), kRed)) << "flipped: red comes last";

    // The PNG on disk holds the same frame.
    SDL_Surface* back = IMG_Load(dir.file("sprites.png").c_str());
    ASSERT_NE(back, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(argb->w, 800);
    EXPECT_TRUE(near(sdltest::pixelAt(argb, 5, 5), kBlack));
    EXPECT_TRUE(near(sdltest::pixelAt(argb, 302, 192), kRed));
    EXPECT_TRUE(near(sdltest::pixelAt(argb, 330, 192), kBlue));
    SDL_FreeSurface(argb);
    SDL_FreeSurface(back);
}

TEST_F(SdlRendererTest, rotatedSpriteTurnsItsPictureWithIt) {
    sdltest::SoftwareOutput out(800, 600, dir.path.string());
    sdl::SdlRenderer& r = *out.renderer;
    const engine::TextureInfo tex = r.loadTexture("img/twotone.png");
    r.beginFrame(wide(), kClear);
    // The 16 x 8 sprite of the other tests turned 90 degrees anticlockwise
    // about (100, 150): its left (red) end now points down.
    const Vertex turned[4] = {
        {{104, 142}, kWhite, {0, 4}},  // bottom-left of the picture
        {{104, 158}, kWhite, {8, 4}},  // bottom-right
        {{96, 158}, kWhite, {8, 0}},   // top-right
        {{96, 142}, kWhite, {0, 0}},   // top-left
    };
    r.drawQuad(tex.id, turned);
    r.endFrame();
    const auto px = [&](float dx, float dy) {
        const Vec2 o = engine::CanvasFit::toOutput(wide(), {dx, dy});
        return out.pixel(static_cast<int>(o.x), static_cast<int>(o.y));
    };
    EXPECT_TRUE(near(px(100, 145), kRed)) << "the red end is below";
    EXPECT_TRUE(near(px(100, 155), kBlue)) << "the blue end is above";
    EXPECT_TRUE(near(px(100, 162), kClear)) << "nothing past the turned sprite";
    EXPECT_TRUE(near(px(108, 150), kClear)) << "the sprite is 8 points wide now";
}

TEST_F(SdlRendererTest, vertexColourTintsAndAlphaBlendsOverTheCanvas) {
    sdltest::SoftwareOutput out(200, 300, dir.path.string());
    sdl::SdlRenderer& r = *out.renderer;
    const engine::TextureInfo tex = r.loadTexture("img/twotone.png");
    r.beginFrame(engine::CanvasFit::showAll(200, 300, false), kBlack);
    Vertex halfWhite[4];
    quad(halfWhite, 10, 10, 20, 20, 0, 0, false, {255, 255, 255, 128});
    r.drawQuad(0, halfWhite);
    Vertex greenTint[4];
    quad(greenTint, 100, 10, 16, 8, 8, 4, false, {0, 255, 0, 255});  // red*green = black
    r.drawQuad(tex.id, greenTint);
    r.endFrame();

    const Color4B half = out.pixel(20, 280);
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.g, 128, 3);
    EXPECT_TRUE(near(out.pixel(102, 286), kBlack)) << "red texel times green is black";
    EXPECT_TRUE(near(out.pixel(114, 286), kBlack)) << "blue texel times green is black";
}

TEST_F(SdlRendererTest, trianglesCarryTheirVertexColours) {
    sdltest::SoftwareOutput out(200, 300, dir.path.string());
    sdl::SdlRenderer& r = *out.renderer;
    r.beginFrame(engine::CanvasFit::showAll(200, 300, false), kBlack);
    const Vertex tri[3] = {
        {{0, 0}, kRed, {}}, {{200, 0}, {0, 255, 0, 255}, {}}, {{0, 300}, kBlue, {}}};
    r.drawTriangles(tri, 3);
    r.endFrame();
    const Color4B nearRed = out.pixel(3, 296);
    const Color4B nearGreen = out.pixel(190, 298);
    const Color4B nearBlue = out.pixel(1, 8);
    EXPECT_GT(nearRed.r, 200);
    EXPECT_GT(nearGreen.g, 200);
    EXPECT_GT(nearBlue.b, 200);
    EXPECT_TRUE(near(out.pixel(190, 10), kBlack)) << "outside the triangle";
}

TEST_F(SdlRendererTest, integerScaleIgnoresAFractionalViewport) {
    // 500 x 700: show-all would scale by 2.33; whole numbers give 2.
    sdltest::SoftwareOutput out(500, 700, dir.path.string(), true);
    sdl::SdlRenderer& r = *out.renderer;
    r.beginFrame(engine::CanvasFit::showAll(500, 700, false), kClear);
    r.endFrame();
    const engine::Viewport vp = r.currentViewport();
    EXPECT_EQ(vp.scale, 2.0f);
    EXPECT_EQ(vp.width, 400);
    EXPECT_EQ(vp.x, 50);
    EXPECT_TRUE(near(out.pixel(49, 350), kBlack));
    EXPECT_TRUE(near(out.pixel(50, 350), kClear));
    EXPECT_TRUE(near(out.pixel(449, 50), kClear));
    EXPECT_TRUE(near(out.pixel(250, 49), kBlack)) << "bar above the canvas";
    EXPECT_TRUE(near(out.pixel(250, 650), kBlack)) << "bar below the canvas";
}

TEST_F(SdlRendererTest, kanaLabelIsDrawnSharpAndMeasuredInDesignPoints) {
    const std::string fontFile = sdltest::japaneseFont();
    if (fontFile.empty()) GTEST_SKIP() << "no Japanese font installed (scripts/install-deps.sh)";
    {
        TTF_Init();
        TTF_Font* probe = TTF_OpenFont(fontFile.c_str(), 16);
        ASSERT_NE(probe, nullptr);
        EXPECT_TRUE(TTF_GlyphIsProvided32(probe, U'ひ')) << fontFile << " has no kana";
        TTF_CloseFont(probe);
        TTF_Quit();
    }
    engine::TextRequest req;
    req.text = "ひらがな カタカナ";
    req.fontFile = fontFile;
    req.fontSize = 16;

    sdltest::SoftwareOutput small(200, 300, dir.path.string());
    sdltest::SoftwareOutput big(800, 600, dir.path.string());
    big.renderer->beginFrame(wide(), kBlack);  // the label is made at scale 2
    const engine::TextureInfo a = small.renderer->renderText(req);
    const engine::TextureInfo b = big.renderer->renderText(req);
    ASSERT_NE(a.id, 0u);
    ASSERT_NE(b.id, 0u);
    EXPECT_GT(a.width, 40);
    EXPECT_GT(a.height, 10);
    EXPECT_NEAR(b.width, a.width, 2) << "sizes are design points at every scale";
    EXPECT_NEAR(b.height, a.height, 2);

    Vertex v[4];
    quad(v, 20, 150, static_cast<float>(b.width), static_cast<float>(b.height),
         static_cast<float>(b.width), static_cast<float>(b.height), false);
    big.renderer->drawQuad(b.id, v);
    big.renderer->endFrame();
    ASSERT_TRUE(big.renderer->writeLastFrame(dir.file("kana.png")));

    // Ink inside the label's rectangle, none outside it.
    const Vec2 topLeft = engine::CanvasFit::toOutput(wide(), {20, 150.0f + b.height});
    int inked = 0;
    int gray = 0;
    for (int y = 0; y < b.height * 2; ++y) {
        for (int x = 0; x < b.width * 2; ++x) {
            const Color4B c =
                big.pixel(static_cast<int>(topLeft.x) + x, static_cast<int>(topLeft.y) + y);
            inked += c.r > 200;
            gray += c.r > 30 && c.r <= 200;
        }
    }
    EXPECT_GT(inked, 200) << "the kana are drawn";
    // Rendered at the output's scale, strokes are mostly solid: a label
    // blown up from a small texture would be mostly blur.
    EXPECT_GT(inked, gray);
    EXPECT_TRUE(
        near(big.pixel(static_cast<int>(topLeft.x) - 4, static_cast<int>(topLeft.y) + 8), kBlack));
}

TEST_F(SdlRendererTest, textIsDrawnAgainAtTheNewScaleWhenTheOutputGrows) {
    const std::string fontFile = sdltest::japaneseFont();
    if (fontFile.empty()) GTEST_SKIP() << "no Japanese font installed (scripts/install-deps.sh)";
    sdltest::SoftwareOutput out(800, 600, dir.path.string());
    sdl::SdlRenderer& r = *out.renderer;
    engine::Viewport small;  // the window before it was made larger: 1:1
    r.beginFrame(small, kBlack);
    r.endFrame();
    engine::TextRequest req;
    req.text = "ひらがな";
    req.fontFile = fontFile;
    req.fontSize = 12;
    const engine::TextureInfo t = r.renderText(req);
    ASSERT_NE(t.id, 0u);
    EXPECT_EQ(r.pixelSize(t.id).width, t.width) << "drawn 1:1 at scale 1";

    r.beginFrame(wide(), kBlack);  // scale 2
    r.endFrame();
    EXPECT_EQ(r.pixelSize(t.id).width, 2 * t.width) << "drawn again with twice the pixels";
    EXPECT_EQ(r.pixelSize(t.id).height, 2 * t.height);
    const engine::TextRequest again = req;
    EXPECT_NEAR(r.renderText(again).width, t.width, 1) << "the design size stays";
}

TEST_F(SdlRendererTest, textInABoxIsAlignedWithinIt) {
    const std::string fontFile = sdltest::japaneseFont();
    if (fontFile.empty()) GTEST_SKIP() << "no Japanese font installed (scripts/install-deps.sh)";
    sdltest::SoftwareOutput out(200, 300, dir.path.string());
    sdl::SdlRenderer& r = *out.renderer;
    const struct {
        engine::TextAlign align;
        int firstInkMin, firstInkMax;  // design x of the leftmost ink in a 150-wide box
    } cases[] = {
        {engine::TextAlign::Left, 0, 5},
        {engine::TextAlign::Center, 50, 70},
        {engine::TextAlign::Right, 110, 140},
    };
    for (const auto& c : cases) {
        engine::TextRequest req;
        req.text = "ABC";
        req.fontFile = fontFile;
        req.fontSize = 12;
        req.boxWidth = 150;
        req.boxHeight = 20;
        req.align = c.align;
        const engine::TextureInfo t = r.renderText(req);
        ASSERT_NE(t.id, 0u);
        EXPECT_EQ(t.width, 150);
        EXPECT_EQ(t.height, 20);
        r.beginFrame(engine::CanvasFit::showAll(200, 300, false), kBlack);
        Vertex v[4];
        quad(v, 0, 100, 150, 20, 150, 20, false);
        r.drawQuad(t.id, v);
        r.endFrame();
        int first = -1;
        for (int x = 0; x < 150 && first < 0; ++x) {
            for (int y = 180; y < 200; ++y) {
                if (out.pixel(x, y).r > 128) {
                    first = x;
                    break;
                }
            }
        }
        EXPECT_GE(first, c.firstInkMin) << static_cast<int>(c.align);
        EXPECT_LE(first, c.firstInkMax) << static_cast<int>(c.align);
        r.releaseTexture(t.id);
    }
}

// Where the ink of a picture lies: its bounding columns and rows and the
// number of inked pixels.
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;
    int count = 0;
    void add(int x, int y) {
        if (count++ == 0) {
            left = right = x;
            top = bottom = y;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

// Ink of white text on the black frame, in output pixels.
Ink frameInk(const sdltest::SoftwareOutput& out, int x0, int y0, int w, int h) {
    Ink ink;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (out.pixel(x, y).g > 128) ink.add(x - x0, y - y0);
        }
    }
    return ink;
}

// Ink of SDL_ttf's own rendering, relative to its top-left corner.
Ink surfaceInk(const SDL_Surface* s) {
    Ink ink;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (sdltest::pixelAt(s, x, y).a > 128) ink.add(x, y);
        }
    }
    return ink;
}

// The game's two fonts where the asset folder has them, else the system's
// Japanese fonts. VL PGothic's voiced marks reach the very edge of their
// advance, so any pixel taken off the right of a text shows there.
std::vector<std::string> gameFonts() {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::vector<fs::path> candidates;
    if (const char* assets = std::getenv("YF_ASSET_DIR")) {
        candidates.push_back(fs::path(assets) / "fonts/arial.ttf");
    }
    candidates.push_back("/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf");
    for (const fs::path& p : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) {
            found.push_back(p.string());
            break;
        }
    }
    const std::string pixelFont = sdltest::japaneseFont();
    if (!pixelFont.empty()) found.push_back(pixelFont);
    return found;
}

// Draws the texture of `t` one texel to one output pixel with its top-left
// corner at output (x0, y0) of viewport `vp`.
void drawTexelExact(sdl::SdlRenderer& r, const engine::Viewport& vp, const engine::TextureInfo& t,
                    int x0, int y0) {
    const engine::TextureInfo px = r.pixelSize(t.id);
    const float left = x0 / vp.scale;
    const float top = engine::CanvasFit::kDesignHeight - y0 / vp.scale;
    const float w = px.width / vp.scale;
    const float h = px.height / vp.scale;
    const auto tw = static_cast<float>(t.width);
    const auto th = static_cast<float>(t.height);
    const Vertex v[4] = {{{left, top - h}, kWhite, {0, th}},
                         {{left + w, top - h}, kWhite, {tw, th}},
                         {{left + w, top}, kWhite, {tw, 0}},
                         {{left, top}, kWhite, {0, 0}}};
    r.drawQuad(t.id, v);
}

TEST_F(SdlRendererTest, textDrawnAgainAtAnotherScaleKeepsItsLastGlyphWhole) {
    // Made at scale 1.53 (16 points: 24-pixel glyphs), drawn again at
    // 2.78125: 45-pixel glyphs make more pixels than the reported points
    // come to at that scale. Those pixels are the end of the voiced last kana.
    const std::vector<std::string> fonts = gameFonts();
    if (fonts.empty()) GTEST_SKIP() << "no Japanese font installed (scripts/install-deps.sh)";
    const engine::Viewport made{0, 0, 306, 459, 1.53f};
    const engine::Viewport grown{0, 0, 556, 834, 2.78125f};
    const char* text = "バードウォッチング";
    for (const std::string& fontFile : fonts) {
        TTF_Init();
        TTF_Font* f = TTF_OpenFont(fontFile.c_str(), 45);
        ASSERT_NE(f, nullptr) << fontFile;
        TTF_SetFontHinting(f, TTF_HINTING_NONE);  // as the renderer sets its fonts
        SDL_Surface* ref = TTF_RenderUTF8_Blended(f, text, SDL_Color{255, 255, 255, 255});
        ASSERT_NE(ref, nullptr);
        const Ink want = surfaceInk(ref);
        for (engine::TextAlign align :
             {engine::TextAlign::Left, engine::TextAlign::Center, engine::TextAlign::Right}) {
            SCOPED_TRACE(fontFile + " align " + std::to_string(static_cast<int>(align)));
            sdltest::SoftwareOutput out(556, 834, dir.path.string());
            sdl::SdlRenderer& r = *out.renderer;
            r.beginFrame(made, kBlack);
            r.endFrame();
            engine::TextRequest req;
            req.text = text;
            req.fontFile = fontFile;
            req.fontSize = 16;
            req.align = align;
            const engine::TextureInfo t = r.renderText(req);
            ASSERT_NE(t.id, 0u);

            r.beginFrame(grown, kBlack);
            const engine::TextureInfo px = r.pixelSize(t.id);
            EXPECT_GE(px.width, ref->w) << "the texture holds the whole line";
            EXPECT_GE(px.height, ref->h);
            drawTexelExact(r, grown, t, 20, 100);
            r.endFrame();
            const Ink got = frameInk(out, 20, 100, px.width, px.height);
            // The text fills its texture from the left whatever its
            // alignment, so its ink lies where SDL_ttf puts it.
            EXPECT_NEAR(got.right, want.right, 1) << "the last glyph's right edge";
            EXPECT_NEAR(got.left, want.left, 1) << "the first glyph's left edge";
            // Unhinted dot edges fall between pixels, so the filtered copy
            // inks a few percent fewer; a lost glyph end would take a quarter.
            EXPECT_NEAR(got.count, want.count, want.count / 10);
        }
        SDL_FreeSurface(ref);
        TTF_CloseFont(f);
        TTF_Quit();
    }
}

TEST_F(SdlRendererTest, boxFilledByItsLinesKeepsTheLastLineAtAFractionalScale) {
    // The game's pixel font is as tall as its size, so 16 lines of 16 points
    // fill a 256-point box exactly. At 2.78125 each line is 45 pixels, not
    // 44.5: eight more than the box comes to, the bottom of the last line.
    // A text far taller than its box is still cut at the box.
    const char* assets = std::getenv("YF_ASSET_DIR");
    const std::string fontFile = assets != nullptr ? std::string(assets) + "/fonts/RE120v.ttf" : "";
    std::error_code ec;
    if (fontFile.empty() || !std::filesystem::is_regular_file(fontFile, ec)) {
        GTEST_SKIP() << "the game's pixel font is not built (the assets target)";
    }
    std::string text;
    for (int i = 0; i < 16; ++i) text += i == 0 ? "ア" : "\nグ";
    const engine::Viewport vp{0, 0, 556, 834, 2.78125f};

    sdltest::SoftwareOutput out(556, 834, dir.path.string());
    sdl::SdlRenderer& r = *out.renderer;
    r.beginFrame(vp, kBlack);
    TTF_Font* f = TTF_OpenFont(fontFile.c_str(), 45);
    ASSERT_NE(f, nullptr);
    TTF_SetFontHinting(f, TTF_HINTING_NONE);  // as the renderer sets its fonts
    ASSERT_EQ(TTF_FontLineSkip(f), 45) << "a line as tall as the size";
    SDL_Surface* ref =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 111);
    ASSERT_NE(ref, nullptr);
    const Ink want = surfaceInk(ref);

    const struct {
        float boxHeight;
        bool whole;
    } cases[] = {{256, true}, {128, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxHeight);
        engine::TextRequest req;
        req.text = text;
        req.fontFile = fontFile;
        req.fontSize = 16;
        req.boxWidth = 40;
        req.boxHeight = c.boxHeight;
        const engine::TextureInfo t = r.renderText(req);
        ASSERT_NE(t.id, 0u);
        EXPECT_EQ(t.height, static_cast<int>(c.boxHeight)) << "reported as the box";
        const engine::TextureInfo px = r.pixelSize(t.id);
        if (c.whole) {
            EXPECT_GE(px.height, ref->h) << "all 16 lines";
        } else {
            EXPECT_EQ(px.height, static_cast<int>(std::lround(c.boxHeight * vp.scale)))
                << "cut at the box";
        }
        r.releaseTexture(t.id);
    }

    engine::TextRequest whole;
    whole.text = text;
    whole.fontFile = fontFile;
    whole.fontSize = 16;
    whole.boxWidth = 40;
    whole.boxHeight = 256;
    const engine::TextureInfo t = r.renderText(whole);
    const engine::TextureInfo px = r.pixelSize(t.id);
    drawTexelExact(r, vp, t, 10, 0);
    r.endFrame();
    const Ink got = frameInk(out, 10, 0, px.width, px.height);
    EXPECT_NEAR(got.bottom, want.bottom, 1) << "the foot of the last line";
    EXPECT_NEAR(got.count, want.count, want.count / 50);
    SDL_FreeSurface(ref);
    TTF_CloseFont(f);
}

TEST_F(SdlRendererTest, badPicturesAndFontsAnswerNothingAndSaySoOnce) {
    sdltest::SoftwareOutput out(200, 300, dir.path.string());
    sdl::SdlRenderer& r = *out.renderer;
    std::filesystem::create_directories(dir.path / "img");
    {
        std::FILE* f = std::fopen(dir.file("img/broken.png").c_str(), "wb");
        std::fputs("not a png at all", f);
        std::fclose(f);
    }
    for (const char* path : {"img/missing.png", "img/broken.png"}) {
        EXPECT_EQ(r.loadTexture(path).id, 0u) << path;
        EXPECT_EQ(r.loadTexture(path).id, 0u) << path;
        EXPECT_EQ(logs.countContaining(path), 1u) << path << " is logged once";
    }
    engine::TextRequest req;
    req.text = "hello";
    req.fontFile = "fonts/none.ttf";
    EXPECT_EQ(r.renderText(req).id, 0u);
    EXPECT_EQ(r.renderText(req).id, 0u);
    EXPECT_EQ(logs.countContaining("fonts/none.ttf"), 1u);

    // Drawing an id that was never handed out draws nothing and says so once.
    r.beginFrame(engine::CanvasFit::showAll(200, 300, false), kClear);
    Vertex v[4];
    quad(v, 0, 0, 200, 300, 8, 4, false);
    r.drawQuad(4242, v);
    r.drawQuad(4242, v);
    r.endFrame();
    EXPECT_TRUE(near(out.pixel(100, 150), kClear));
    EXPECT_EQ(logs.countContaining("Texture 4242"), 1u);
}

TEST_F(SdlRendererTest, texturesSurviveReloadAllWithTheirIds) {
    sdltest::SoftwareOutput out(200, 300, dir.path.string());
    sdl::SdlRenderer& r = *out.renderer;
    const engine::TextureInfo tex = r.loadTexture("img/twotone.png");
    r.reloadAll();
    EXPECT_EQ(r.loadTexture("img/twotone.png").id, tex.id) << "the cache keeps the id";
    r.beginFrame(engine::CanvasFit::showAll(200, 300, false), kClear);
    Vertex v[4];
    quad(v, 0, 0, 16, 8, 8, 4, false);
    r.drawQuad(tex.id, v);
    r.endFrame();
    EXPECT_TRUE(near(out.pixel(2, 296), kRed));
    EXPECT_TRUE(near(out.pixel(14, 296), kBlue));
}

TEST_F(SdlRendererTest, releasedTextTextureIsGoneButPicturesStayShared) {
    const std::string fontFile = sdltest::japaneseFont();
    if (fontFile.empty()) GTEST_SKIP() << "no Japanese font installed (scripts/install-deps.sh)";
    sdltest::SoftwareOutput out(200, 300, dir.path.string());
    sdl::SdlRenderer& r = *out.renderer;
    const engine::TextureInfo pic = r.loadTexture("img/twotone.png");
    engine::TextRequest req;
    req.text = "x";
    req.fontFile = fontFile;
    const engine::TextureInfo text = r.renderText(req);
    EXPECT_EQ(r.textureCount(), 2u);
    r.releaseTexture(text.id);
    r.releaseTexture(pic.id);  // a shared picture is not freed under other sprites
    EXPECT_EQ(r.textureCount(), 1u);
    EXPECT_EQ(r.loadTexture("img/twotone.png").id, pic.id);
}

TEST_F(SdlRendererTest, emptyTextIsAValidTextureThatDrawsNothing) {
    const std::string fontFile = sdltest::japaneseFont();
    if (fontFile.empty()) GTEST_SKIP() << "no Japanese font installed (scripts/install-deps.sh)";
    sdltest::SoftwareOutput out(200, 300, dir.path.string());
    engine::TextRequest req;
    req.fontFile = fontFile;
    const engine::TextureInfo t = out.renderer->renderText(req);
    EXPECT_NE(t.id, 0u);
    EXPECT_EQ(t.width, 0);
    EXPECT_GT(t.height, 0) << "an empty label still has its line height";
}

}  // namespace

namespace {

TEST_F(SdlRendererTest, clipRectanglesNestAndPopBackToTheCanvas) {
    sdltest::SoftwareOutput out(200, 300, dir.path.string());
    sdl::SdlRenderer& r = *out.renderer;
    r.beginFrame(engine::CanvasFit::showAll(200, 300, false), kBlack);
    Vertex full[4];
    quad(full, 0, 0, 200, 300, 0, 0, false, kRed);
    r.pushClip({20, 100, 100, 100});  // design x 20..120, y 100..200
    r.pushClip({60, 150, 200, 200});  // intersected: x 60..120, y 150..200
    r.drawQuad(0, full);
    r.popClip();
    Vertex blue[4];
    quad(blue, 0, 0, 200, 300, 0, 0, false, kBlue);
    r.pushClip({0, 0, 10, 10});
    r.pushClip({50, 50, 10, 10});  // does not meet its parent: draws nothing
    r.drawQuad(0, blue);
    r.popClip();
    r.popClip();
    r.popClip();  // back to the canvas
    r.popClip();  // one too many: ignored with a log line
    Vertex corner[4];
    quad(corner, 190, 0, 10, 10, 0, 0, false, kBlue);
    r.drawQuad(0, corner);
    r.endFrame();

    const auto px = [&](float dx, float dy) {
        const Vec2 o = engine::CanvasFit::toOutput(r.currentViewport(), {dx, dy});
        return out.pixel(static_cast<int>(o.x), static_cast<int>(o.y));
    };
    EXPECT_TRUE(near(px(90, 175), kRed)) << "inside both clips";
    EXPECT_TRUE(near(px(40, 175), kBlack)) << "inside the outer clip only";
    EXPECT_TRUE(near(px(90, 120), kBlack)) << "below the inner clip";
    EXPECT_TRUE(near(px(150, 175), kBlack)) << "past the outer clip";
    EXPECT_TRUE(near(px(5, 5), kBlack)) << "clips that do not meet draw nothing";
    EXPECT_TRUE(near(px(195, 5), kBlue)) << "after the last pop the whole canvas draws";
    EXPECT_EQ(logs.countContaining("popClip without a pushClip"), 1u);
}

}  // namespace
