// The headless backend measures text as the window sets it: at the scales a
// window takes, every label size that SDL2_ttf gives matches the headless one
// to the point, in the game's dot font and in the outline font (whose pairs
// HarfBuzz kerns in both), and so does where the lines stand. Without this
// the headless label-fit checks would prove nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless/HeadlessRenderer.h"
#include "platform/sdl/SdlRenderer.h"
#include "sdl/SdlTestSupport.h"

namespace {

std::string assetDir() {
    const char* dir = std::getenv("YF_ASSET_DIR");
    return dir != nullptr ? dir : "";
}

struct Case {
    const char* text;
    float boxWidth;
    float boxHeight;
    engine::TextAlign align;
    bool blockIsLines;  // one line, or no box: the window's block is the lines' extent
};

const Case kCases[] = {
    {"BEST TIME", 0, 0, engine::TextAlign::Left, true},
    {"またはトータルキル２７００でかいほう", 0, 0, engine::TextAlign::Left, true},
    {"グクぱば【？？？】", 0, 0, engine::TextAlign::Right, true},
    {"ab\nabcd", 0, 0, engine::TextAlign::Center, true},
    {"ab\n", 0, 0, engine::TextAlign::Left, false},  // the window's picture keeps the newline
    {"", 0, 0, engine::TextAlign::Left, true},
    {"AAAA BBBB CCCC", 50, 0, engine::TextAlign::Center, false},
    {" AAAAAAA", 48, 0, engine::TextAlign::Left, false},
    {"ひだりうえのボタンからゲームスタート", 60, 0, engine::TextAlign::Left, false},
    {"SLING TYPE\n\n\nBGM\n\n\nSOUND\nR          :", 368, 240, engine::TextAlign::Center, false},
    {"ＶＳ", 100, 20, engine::TextAlign::Center, false},
    // Pairs an outline font kerns: a plain sum of advances is wider.
    {"AVATAR To WAVE, Yo! LT", 0, 0, engine::TextAlign::Left, true},
    {"TOTAL KILL: 2700 / PLAY TIME 01:07", 0, 0, engine::TextAlign::Center, true},
    {"Try \"fly\" away, AWAY. Vow", 0, 0, engine::TextAlign::Right, true},
    {"WAVE AVA TAVT LYTV AWAY", 70, 0, engine::TextAlign::Left, false},
    {"「ＶＳ」ボスラッシュ・エンドレス Lv.7", 0, 0, engine::TextAlign::Left, true},
};

}  // namespace

TEST(TextMeasureAgreement, headlessLabelsAreAsLargeAsTheWindowsAtEveryScale) {
    const std::string assets = assetDir();
    std::error_code ec;
    if (assets.empty() || !std::filesystem::is_regular_file(assets + "/fonts/RE120v.ttf", ec))
        GTEST_SKIP() << "the game's fonts are not built (the assets target)";
    TTF_Init();
    for (const char* font : {"fonts/RE120v.ttf", "fonts/arial.ttf"}) {
        for (const float scale : {1.0f, 2.0f, 1.53f, 2.78125f}) {
            const int w = static_cast<int>(std::lround(200 * scale));
            const int h = static_cast<int>(std::lround(300 * scale));
            sdltest::SoftwareOutput window(w, h, assets);
            headless::HeadlessRenderer headless(assets, w, h);
            ASSERT_FLOAT_EQ(headless.textScale(), window.renderer->currentViewport().scale);
            for (const Case& c : kCases) {
                for (const float size : {16.0f, 32.0f}) {
                    SCOPED_TRACE(std::string(font) + " at scale " + std::to_string(scale) +
                                 ", size " + std::to_string(size) + ": \"" + c.text + "\"");
                    engine::TextRequest req;
                    req.text = c.text;
                    req.fontFile = font;
                    req.fontSize = size;
                    req.boxWidth = c.boxWidth;
                    req.boxHeight = c.boxHeight;
                    req.align = c.align;
                    const engine::TextureInfo sdl = window.renderer->renderText(req);
                    const engine::TextureInfo mine = headless.renderText(req);
                    ASSERT_NE(sdl.id, 0u);
                    EXPECT_EQ(mine.width, sdl.width);
                    EXPECT_EQ(mine.height, sdl.height);
                    const float px = 1.0f / scale;  // in points
                    EXPECT_NEAR(mine.textBounds.origin.y, sdl.textBounds.origin.y, px);
                    EXPECT_NEAR(mine.textBounds.size.height, sdl.textBounds.size.height, px);
                    if (c.blockIsLines) {
                        EXPECT_NEAR(mine.textBounds.origin.x, sdl.textBounds.origin.x, px);
                        EXPECT_NEAR(mine.textBounds.size.width, sdl.textBounds.size.width, px);
                    } else {
                        // The window reports its whole wrapped block; the lines
                        // stand inside it.
                        EXPECT_GE(mine.textBounds.origin.x, sdl.textBounds.origin.x - px);
                        EXPECT_LE(mine.textBounds.origin.x + mine.textBounds.size.width,
                                  sdl.textBounds.origin.x + sdl.textBounds.size.width + px);
                    }
                    window.renderer->releaseTexture(sdl.id);
                }
            }
        }
    }
    TTF_Quit();
}

// A text exactly as wide as its box stays one line at every scale, also where
// the font's pixel size rounds up (16 points at 2.78 or 5.85 pixels a point):
// the box is measured at the scale the font was set at. The ranking panel's
// dates are such texts.
TEST(TextMeasureAgreement, aTextAsWideAsItsBoxStaysOneLineAtEveryScale) {
    const std::string assets = assetDir();
    std::error_code ec;
    if (assets.empty() || !std::filesystem::is_regular_file(assets + "/fonts/RE120v.ttf", ec))
        GTEST_SKIP() << "the game's fonts are not built (the assets target)";
    TTF_Init();
    for (const float scale : {1.0f, 1.53f, 2.78125f, 5.85f}) {
        const int w = static_cast<int>(std::lround(200 * scale));
        const int h = static_cast<int>(std::lround(300 * scale));
        sdltest::SoftwareOutput window(w, h, assets);
        headless::HeadlessRenderer headless(assets, w, h);
        for (const char* text : {"2026-12-25", "----------", "1234567890"}) {
            SCOPED_TRACE(std::string(text) + " at scale " + std::to_string(scale));
            engine::TextRequest req;
            req.text = text;
            req.fontFile = "fonts/RE120v.ttf";
            req.fontSize = 16;  // ten glyphs of half an em: 80 points
            engine::TextRequest boxed = req;
            boxed.boxWidth = 80;
            for (engine::Renderer* r : {static_cast<engine::Renderer*>(window.renderer.get()),
                                        static_cast<engine::Renderer*>(&headless)}) {
                const engine::TextureInfo line = r->renderText(req);
                const engine::TextureInfo inBox = r->renderText(boxed);
                EXPECT_NEAR(inBox.textBounds.size.height, line.textBounds.size.height, 0.01f)
                    << (r == &headless ? "headless" : "window") << " broke the line";
                r->releaseTexture(line.id);
                r->releaseTexture(inBox.id);
            }
        }
    }
    TTF_Quit();
}
