// Mouse and touch screen as the game's single finger, from synthetic SDL
// events: one click is one tap, never both a touch and SDL's emulated mouse
// click; positions in design points on wide and high-DPI outputs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CanvasFit.h"
#include "platform/sdl/PointerInput.h"

namespace {

using Phase = sdl::PointerEvent::Phase;

// A window of 400 x 600 units showing the canvas at scale 2.
sdl::PointerGeometry plainWindow() {
    // Window units and output pixels agree here, and 400 x 600 has the canvas's own 2:3 shape, so
    // there are no bars and no DPI factor. A mouse position turns into a design point by halving
    // it and flipping y, as design y grows upwards: the mouse at (100, 100) is (50, 300 - 50) =
    // (50, 250).
    sdl::PointerGeometry g;
    g.windowWidth = g.outputWidth = 400;
    g.windowHeight = g.outputHeight = 600;
    g.viewport = engine::CanvasFit::showAll(400, 600, false);
    return g;
}

// The `which` field is what tells a real mouse from SDL's imitation: the default 0 stands for a
// real one, while the cases pass SDL_TOUCH_MOUSEID for a click that SDL made out of a touch.
// Fields not set here stay zero.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The event's held-button state stays zero even in the middle of a drag, so these events tell a
// drag from bare motion only by the press that came before.
SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives touch positions as fractions of the window, 0 to 1 with y downwards, not in pixels:
// (0.5, 0.75) on an 800 x 600 window is pixel (400, 450). The default touch id 7 only has to
// differ from SDL_MOUSE_TOUCHID, which marks touches SDL makes out of the mouse.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 1, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Writes one letter per event, so a whole gesture compares as a short string such as "BME".
// Positions are left out: a test that cares about them must look at the points itself. A phase
// that is none of the first three shows as C.
std::string describe(const std::vector<sdl::PointerEvent>& events) {
    std::string out;
    for (const auto& e : events) {
        out += e.phase == Phase::Began   ? "B"
               : e.phase == Phase::Moved ? "M"
               : e.phase == Phase::Ended ? "E"
                                         : "C";
    }
    return out;
}

// Events that yield nothing add nothing, so indices into the result count pointer events, not SDL
// events: six SDL events may give a result of three. The state lives in `input`, so a second call
// with the same object carries on where the first stopped.
std::vector<sdl::PointerEvent> feed(sdl::PointerInput& input, const std::vector<SDL_Event>& events,
                                    const sdl::PointerGeometry& g = plainWindow()) {
    std::vector<sdl::PointerEvent> out;
    for (const SDL_Event& e : events) {
        if (auto p = input.handle(e, g)) out.push_back(*p);
    }
    return out;
}

TEST(PointerInputTest, eachGestureGivesOneFingerWhateverSdlEmulates) {
    const struct {
        const char* name;
        std::vector<SDL_Event> events;
        const char* expected;
    } cases[] = {
        {"mouse click",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 200, 300), mouseButton(SDL_MOUSEBUTTONUP, 200, 300)},
         "BE"},
        {"mouse drag",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 200, 300), mouseMove(210, 320), mouseMove(220, 340),
          mouseButton(SDL_MOUSEBUTTONUP, 220, 340)},
         "BMME"},
        {"tap on a touch screen with SDL's emulated click",
         {finger(SDL_FINGERDOWN, 0.5f, 0.5f),
          mouseButton(SDL_MOUSEBUTTONDOWN, 200, 300, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERMOTION, 0.55f, 0.5f), mouseMove(220, 300, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, 0.55f, 0.5f),
          mouseButton(SDL_MOUSEBUTTONUP, 220, 300, SDL_TOUCH_MOUSEID)},
         "BME"},
        {"tap with the emulated click first, as SDL sends it",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 200, 300, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERDOWN, 0.5f, 0.5f),
          mouseButton(SDL_MOUSEBUTTONUP, 200, 300, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, 0.5f, 0.5f)},
         "BE"},
        {"emulated click arriving after the finger lifted",
         {finger(SDL_FINGERDOWN, 0.5f, 0.5f), finger(SDL_FINGERUP, 0.5f, 0.5f),
          mouseButton(SDL_MOUSEBUTTONDOWN, 200, 300, SDL_TOUCH_MOUSEID),
          mouseButton(SDL_MOUSEBUTTONUP, 200, 300, SDL_TOUCH_MOUSEID)},
         "BE"},
        {"emulated touch arriving after the click ended",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 200, 300), mouseButton(SDL_MOUSEBUTTONUP, 200, 300),
          finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID),
          finger(SDL_FINGERUP, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID)},
         "BE"},
        {"mouse click with emulated touches",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 200, 300),
          finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID),
          finger(SDL_FINGERUP, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID),
          mouseButton(SDL_MOUSEBUTTONUP, 200, 300)},
         "BE"},
        {"a second finger is ignored",
         {finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1), finger(SDL_FINGERDOWN, 0.2f, 0.2f, 2),
          finger(SDL_FINGERMOTION, 0.3f, 0.3f, 2), finger(SDL_FINGERUP, 0.3f, 0.3f, 2),
          finger(SDL_FINGERUP, 0.5f, 0.5f, 1)},
         "BE"},
        {"the mouse while a finger is down is ignored",
         {finger(SDL_FINGERDOWN, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10),
          mouseMove(20, 20), mouseButton(SDL_MOUSEBUTTONUP, 20, 20),
          finger(SDL_FINGERUP, 0.5f, 0.5f)},
         "BE"},
        {"right button and bare motion do nothing",
         {mouseMove(100, 100), mouseButton(SDL_MOUSEBUTTONDOWN, 200, 300, 0, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONUP, 200, 300, 0, SDL_BUTTON_RIGHT)},
         ""},
        {"an up without a down does nothing",
         {mouseButton(SDL_MOUSEBUTTONUP, 200, 300), finger(SDL_FINGERUP, 0.5f, 0.5f)},
         ""},
    };
    for (const auto& c : cases) {
        // A new object for each case, so a finger or an ignored press remembered from one gesture
        // cannot decide the outcome of the next.
        sdl::PointerInput input;
        EXPECT_EQ(describe(feed(input, c.events)), c.expected) << c.name;
        // The letters alone would not show a press that was taken in silently and still held, for
        // instance in the cases that expect no events.
        EXPECT_FALSE(input.isDown()) << c.name << " leaves no finger down";
    }
}

TEST(PointerInputTest, positionsAreDesignPointsOnWideAndHighDpiOutputs) {
    sdl::PointerGeometry wide;  // 800 x 600 window, canvas at x 200, scale 2
    wide.windowWidth = wide.outputWidth = 800;
    wide.windowHeight = wide.outputHeight = 600;
    // The fit is limited by the height: 600 / 300 gives scale 2, the canvas is 400 pixels wide,
    // and (800 - 400) / 2 leaves a bar of 200 on either side.
    wide.viewport = engine::CanvasFit::showAll(800, 600, false);

    sdl::PointerGeometry retina;  // 200 x 300 window units, 400 x 600 pixels
    retina.windowWidth = 200;
    retina.windowHeight = 300;
    retina.outputWidth = 400;
    retina.outputHeight = 600;
    // The viewport is in output pixels, but the mouse reports window units, so a mouse position
    // must be doubled before the viewport applies: (50, 100) becomes pixel (100, 200), which is
    // design (50, 300 - 100) = (50, 200). Without that step it would come out as (25, 250).
    // Fingers are fractions, so they scale by the output size directly.
    retina.viewport = engine::CanvasFit::showAll(400, 600, false);

    // Each case is a single press. For the finger on the wide window, 0.5 * 800 = 400 and 0.75 *
    // 600 = 450, giving x (400 - 200) / 2 = 100 and y 300 - 450 / 2 = 75.
    const struct {
        const char* name;
        sdl::PointerGeometry g;
        SDL_Event down;
        engine::Vec2 expected;
    } cases[] = {
        {"wide, mouse at the canvas centre",
         wide,
         mouseButton(SDL_MOUSEBUTTONDOWN, 400, 300),
         {100, 150}},
        {"wide, mouse at the canvas's top-left",
         wide,
         mouseButton(SDL_MOUSEBUTTONDOWN, 200, 0),
         {0, 300}},
        {"wide, finger at a quarter", wide, finger(SDL_FINGERDOWN, 0.5f, 0.75f), {100, 75}},
        {"high-DPI, mouse in window units",
         retina,
         mouseButton(SDL_MOUSEBUTTONDOWN, 50, 100),
         {50, 200}},
        {"high-DPI, finger", retina, finger(SDL_FINGERDOWN, 0.25f, 0.5f), {50, 150}},
    };
    for (const auto& c : cases) {
        sdl::PointerInput input;
        const auto events = feed(input, {c.down}, c.g);
        // Must stop the test on failure, since the next lines index the first event.
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(events[0].point.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(events[0].point.y, c.expected.y) << c.name;
    }
}

TEST(PointerInputTest, touchBeganInTheBarsIsIgnoredButADragOutOfTheCanvasEndsOnItsEdge) {
    sdl::PointerGeometry wide;
    wide.windowWidth = wide.outputWidth = 800;
    wide.windowHeight = wide.outputHeight = 600;
    wide.viewport = engine::CanvasFit::showAll(800, 600, false);

    sdl::PointerInput input;
    // x 100 lies in the left bar, which ends at 200. The move then reaches the canvas, but a
    // gesture refused at its press must not begin halfway through.
    EXPECT_EQ(describe(feed(input,
                            {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 300), mouseMove(400, 300),
                             mouseButton(SDL_MOUSEBUTTONUP, 400, 300)},
                            wide)),
              "");

    // The same object goes on after the refused press, so this also shows that nothing of it
    // lingers. Unclamped, the move would be ((700 - 200) / 2, 300 - 650 / 2) = (250, -25) and the
    // release (275, 310); the 200 x 300 canvas limits them to (200, 0) and (200, 300).
    const auto drag = feed(input,
                           {mouseButton(SDL_MOUSEBUTTONDOWN, 400, 300), mouseMove(700, 650),
                            mouseButton(SDL_MOUSEBUTTONUP, 750, -20)},
                           wide);
    ASSERT_EQ(describe(drag), "BME");
    EXPECT_EQ(drag[1].point, engine::Vec2(200, 0)) << "clamped to the bottom-right corner";
    EXPECT_EQ(drag[2].point, engine::Vec2(200, 300)) << "clamped to the top-right corner";
}

TEST(PointerInputTest, cancelEndsTheTouchWhereItLastWas) {
    sdl::PointerInput input;
    EXPECT_FALSE(input.cancel().has_value()) << "nothing to end";
    // The returned events are dropped on purpose: only the held finger and its last position,
    // mouse (100, 100), matter for the cancel.
    feed(input, {mouseButton(SDL_MOUSEBUTTONDOWN, 200, 300), mouseMove(100, 100)});
    const auto end = input.cancel();
    // Guards the dereferences below, which need a value.
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->phase, Phase::Cancelled);
    EXPECT_EQ(end->point, engine::Vec2(50, 250));
    EXPECT_FALSE(input.isDown());
    // The real release that follows is not a second end.
    EXPECT_EQ(describe(feed(input, {mouseButton(SDL_MOUSEBUTTONUP, 100, 100)})), "");
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The window losing the finger without a lift cancels the touch (nothing is
// launched); the mouse leaving the window does for a mouse drag only.
TEST(PointerInputTest, focusLossAndLeavingTheWindowCancelTheDrag) {
    const sdl::PointerGeometry g = plainWindow();
    // Both drags end at the same place: the finger's 0.25 * 400 and 600 / 6 are pixel (100, 100)
    // too. They differ only in the device, which is what decides whether the mouse leaving the
    // window counts.
    const std::vector<SDL_Event> mouseDrag = {mouseButton(SDL_MOUSEBUTTONDOWN, 200, 300),
                                              mouseMove(100, 100)};
    const std::vector<SDL_Event> fingerDrag = {finger(SDL_FINGERDOWN, 0.5f, 0.5f),
                                               finger(SDL_FINGERMOTION, 0.25f, 1.0f / 6)};
    const struct {
        const char* what;
        // Points at one of the two drags above, which outlive the loop.
        const std::vector<SDL_Event>* drag;
        Uint8 event;
        const char* expected;
    } cases[] = {
        {"mouse, focus lost", &mouseDrag, SDL_WINDOWEVENT_FOCUS_LOST, "BMC"},
        {"mouse, window hidden", &mouseDrag, SDL_WINDOWEVENT_HIDDEN, "BMC"},
        {"mouse, minimised", &mouseDrag, SDL_WINDOWEVENT_MINIMIZED, "BMC"},
        {"mouse, left the window", &mouseDrag, SDL_WINDOWEVENT_LEAVE, "BMC"},
        {"finger, focus lost", &fingerDrag, SDL_WINDOWEVENT_FOCUS_LOST, "BMC"},
        {"finger, the mouse left", &fingerDrag, SDL_WINDOWEVENT_LEAVE, "BM"},
        {"mouse, focus gained", &mouseDrag, SDL_WINDOWEVENT_FOCUS_GAINED, "BM"},
        {"mouse, entered", &mouseDrag, SDL_WINDOWEVENT_ENTER, "BM"},
    };
    for (const auto& c : cases) {
        sdl::PointerInput input;
        // A copy, because the window event is appended and the drags are shared between cases.
        std::vector<SDL_Event> events = *c.drag;
        events.push_back(windowEvent(c.event));
        const auto out = feed(input, events, g);
        EXPECT_EQ(describe(out), c.expected) << c.what;
        // The "BM" cases keep their finger down, so a release there would rightly give an end; the
        // checks below hold only after a cancel.
        if (describe(out) == "BMC") {
            // A window event carries no pointer position, so the cancel has to reuse the one
            // remembered from the last move.
            EXPECT_EQ(out[2].point, out[1].point) << c.what << ": where it last was";
            EXPECT_FALSE(input.isDown()) << c.what;
            // The real release that follows is no end of its own.
            EXPECT_EQ(describe(feed(input,
                                    {mouseButton(SDL_MOUSEBUTTONUP, 100, 100),
                                     finger(SDL_FINGERUP, 0.25f, 1.0f / 6)},
                                    g)),
                      "")
                << c.what;
        }
    }
    sdl::PointerInput idle;  // nothing down: nothing to cancel
    EXPECT_EQ(describe(feed(idle, {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, g)), "");
}

}  // namespace
