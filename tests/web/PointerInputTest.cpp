// The page's finger: pointer events in CSS pixels to design points through
// the device pixel ratio and the show-all fit, and the desktop's rules for
// bars, second pointers, clamping and cancelling.

#include <gtest/gtest.h>

#include "engine/CanvasFit.h"
#include "platform/web/PointerInput.h"

namespace {

using web::PointerAction;
using web::PointerEvent;

// A 390 x 844 CSS-pixel phone at three device pixels each.
web::PointerGeometry phone() {
    web::PointerGeometry g;
    g.cssWidth = 390;
    g.cssHeight = 844;
    g.outputWidth = 1170;
    g.outputHeight = 2532;
    g.viewport = engine::CanvasFit::showAll(1170, 2532, false);
    return g;
}

TEST(WebPointerInputTest, cssPixelsMapToDesignPointsThroughTheFit) {
    const web::PointerGeometry g = phone();
    // The canvas is 1170 x 1755 device pixels, 388 down from the top.
    const struct {
        double cssX, cssY;
        float x, y;
    } cases[] = {
        {0.0, 388.0 / 3, 0.0f, 300.0f},                // top-left corner of the canvas
        {390.0, (388.0 + 1755.0) / 3, 200.0f, 0.0f},   // bottom-right corner
        {195.0, (388.0 + 877.5) / 3, 100.0f, 150.0f},  // centre
    };
    for (const auto& c : cases) {
        const engine::Vec2 p = web::PointerInput::toDesign(g, c.cssX, c.cssY);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.cssX << "," << c.cssY;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.cssX << "," << c.cssY;
    }
}

TEST(WebPointerInputTest, aDragBeginsOnTheCanvasAndEndsClampedWhereverItGoes) {
    web::PointerInput in;
    const web::PointerGeometry g = phone();
    auto began = in.handle(PointerAction::Down, 7, true, 195, 400, g);
    ASSERT_TRUE(began);
    EXPECT_EQ(began->phase, PointerEvent::Phase::Began);
    EXPECT_TRUE(in.isDown());
    auto moved = in.handle(PointerAction::Move, 7, true, -50, 10, g);  // off the canvas, in a bar
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->phase, PointerEvent::Phase::Moved);
    EXPECT_EQ(moved->point, engine::Vec2(0, 300));
    auto ended = in.handle(PointerAction::Up, 7, true, 500, 900, g);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->phase, PointerEvent::Phase::Ended);
    EXPECT_EQ(ended->point, engine::Vec2(200, 0));
    EXPECT_FALSE(in.isDown());
}

TEST(WebPointerInputTest, whatIsNotTheOneFingerIsIgnored) {
    const web::PointerGeometry g = phone();
    {
        web::PointerInput in;  // a press in the top bar
        EXPECT_FALSE(in.handle(PointerAction::Down, 1, true, 195, 50, g));
        EXPECT_FALSE(in.handle(PointerAction::Up, 1, true, 195, 400, g));
    }
    {
        web::PointerInput in;  // not the primary button or contact
        EXPECT_FALSE(in.handle(PointerAction::Down, 1, false, 195, 400, g));
    }
    {
        web::PointerInput in;  // a second finger while one is down, and its moves
        ASSERT_TRUE(in.handle(PointerAction::Down, 1, true, 195, 400, g));
        EXPECT_FALSE(in.handle(PointerAction::Down, 2, true, 100, 400, g));
        EXPECT_FALSE(in.handle(PointerAction::Move, 2, true, 100, 500, g));
        EXPECT_FALSE(in.handle(PointerAction::Up, 2, true, 100, 500, g));
        EXPECT_TRUE(in.isDown());
        EXPECT_TRUE(in.handle(PointerAction::Up, 1, true, 195, 400, g));
    }
    {
        web::PointerInput in;  // moves and ends with no finger down
        EXPECT_FALSE(in.handle(PointerAction::Move, 1, true, 195, 400, g));
        EXPECT_FALSE(in.handle(PointerAction::Cancel, 1, true, 195, 400, g));
        EXPECT_FALSE(in.cancel());
    }
}

// Every way the browser takes the finger away is a cancel where it last was,
// never an end (an end launches the pull the player never released).
TEST(WebPointerInputTest, aPointerTakenAwayIsCancelledWhereItLastWas) {
    const web::PointerGeometry g = phone();
    enum class Way { PointerCancel, LostCapture, Hidden };
    const struct {
        Way way;
        const char* what;
    } cases[] = {
        {Way::PointerCancel, "pointercancel (a system gesture)"},
        {Way::LostCapture, "lostpointercapture"},
        {Way::Hidden, "hidden, blurred or turned (cancel())"},
    };
    for (const auto& c : cases) {
        web::PointerInput in;
        ASSERT_TRUE(in.handle(PointerAction::Down, 3, true, 195, 400, g)) << c.what;
        const auto moved = in.handle(PointerAction::Move, 3, true, 150, 420, g);
        ASSERT_TRUE(moved) << c.what;
        // Another pointer's cancel is not this finger's.
        EXPECT_FALSE(in.handle(PointerAction::Cancel, 9, true, 0, 0, g)) << c.what;
        const auto gone =
            c.way == Way::Hidden ? in.cancel() : in.handle(PointerAction::Cancel, 3, true, 0, 0, g);
        ASSERT_TRUE(gone) << c.what;
        EXPECT_EQ(gone->phase, PointerEvent::Phase::Cancelled) << c.what;
        EXPECT_EQ(gone->point, moved->point) << c.what;
        EXPECT_FALSE(in.isDown()) << c.what;
        // The lift (or lost capture) that may follow is nothing more.
        EXPECT_FALSE(in.handle(PointerAction::Up, 3, true, 150, 420, g)) << c.what;
        EXPECT_FALSE(in.handle(PointerAction::Cancel, 3, true, 150, 420, g)) << c.what;
    }
    // A lift then its lost capture: one end, and the capture's loss is nothing.
    web::PointerInput in;
    ASSERT_TRUE(in.handle(PointerAction::Down, 5, true, 195, 400, g));
    const auto up = in.handle(PointerAction::Up, 5, true, 195, 400, g);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->phase, PointerEvent::Phase::Ended);
    EXPECT_FALSE(in.handle(PointerAction::Cancel, 5, true, 195, 400, g));
}

}  // namespace
