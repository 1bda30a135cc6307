// The headless backend measures text as the window sets it: at the scales a
// window takes, every label size that SDL2_ttf gives in the game's dot font
// matches the headless one to the point, and so does where the lines stand.
// The outline font is within a point: HarfBuzz kerns some of its pairs in
// the window, which plain FreeType advances do not. Without this the
// headless label-fit checks would prove nothing.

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
                    const int slack = std::string(font) == "fonts/arial.ttf" ? 1 : 0;
                    EXPECT_NEAR(mine.width, sdl.width, slack);
                    EXPECT_EQ(mine.height, sdl.height);
                    const float px = 1.0f / scale + static_cast<float>(slack);  // in points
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
