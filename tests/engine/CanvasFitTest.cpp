// The show-all fit of the 200 x 300 canvas and the mapping of output pixels
// to design points.

#include <gtest/gtest.h>

#include "engine/CanvasFit.h"

namespace {

TEST(CanvasFitTest, showAllScalesUniformlyAndCentresWithBarsOnTheLongSide) {
    const struct {
        int w, h;
        bool integer;
        int x, y, vw, vh;
        float scale;
    } cases[] = {
        {200, 300, false, 0, 0, 200, 300, 1.0f},
        {400, 600, false, 0, 0, 400, 600, 2.0f},    // the window at --scale 2
        {800, 600, false, 200, 0, 400, 600, 2.0f},  // wide: bars left and right
        {400, 900, false, 0, 150, 400, 600, 2.0f},  // tall: bars above and below
        {300, 300, false, 50, 0, 200, 300, 1.0f},
        {1920, 1080, false, 600, 0, 720, 1080, 3.6f},  // a full HD screen
        {1920, 1080, true, 660, 90, 600, 900, 3.0f},   // whole numbers only
        {500, 700, true, 50, 50, 400, 600, 2.0f},
        {100, 150, true, 0, 0, 100, 150, 0.5f},  // below 1: fractional, never cut
    };
    for (const auto& c : cases) {
        const engine::Viewport vp = engine::CanvasFit::showAll(c.w, c.h, c.integer);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.integer ? " integer" : ""));
        EXPECT_EQ(vp.x, c.x);
        EXPECT_EQ(vp.y, c.y);
        EXPECT_EQ(vp.width, c.vw);
        EXPECT_EQ(vp.height, c.vh);
        EXPECT_FLOAT_EQ(vp.scale, c.scale);
    }
}

TEST(CanvasFitTest, zeroSizedOutputOfAMinimisedWindowGivesAHarmlessViewport) {
    const engine::Viewport vp = engine::CanvasFit::showAll(0, 0, false);
    EXPECT_GT(vp.scale, 0.0f);
    EXPECT_EQ(vp.width, 200);
}

TEST(CanvasFitTest, outputPixelsMapToDesignPointsWithYUp) {
    const engine::Viewport vp = engine::CanvasFit::showAll(800, 600, false);  // x 200, scale 2
    const struct {
        float px, py, dx, dy;
    } cases[] = {
        {200, 600, 0, 0},      // bottom-left corner of the canvas
        {600, 0, 200, 300},    // top-right corner
        {400, 300, 100, 150},  // centre
        {100, 300, -50, 150},  // in the left bar: outside the canvas
    };
    for (const auto& c : cases) {
        const engine::Vec2 d = engine::CanvasFit::toDesign(vp, c.px, c.py);
        EXPECT_FLOAT_EQ(d.x, c.dx) << c.px << "," << c.py;
        EXPECT_FLOAT_EQ(d.y, c.dy) << c.px << "," << c.py;
        const engine::Vec2 back = engine::CanvasFit::toOutput(vp, d);
        EXPECT_FLOAT_EQ(back.x, c.px);
        EXPECT_FLOAT_EQ(back.y, c.py);
    }
    EXPECT_FALSE(engine::CanvasFit::insideCanvas({-0.5f, 10}));
    EXPECT_TRUE(engine::CanvasFit::insideCanvas({200, 300}));
    EXPECT_EQ(engine::CanvasFit::clampToCanvas({-3, 400}), engine::Vec2(0, 300));
}

}  // namespace
