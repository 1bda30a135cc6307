#pragma once
// Turns SDL's mouse and touch-screen events into the game's single finger,
// in design points. SDL reports a tap on a touch screen twice (the touch and
// an emulated mouse click), and can emulate touches from the mouse too; only
// the real source counts, so one click is one tap. Knows no node or director:
// it answers events and the caller dispatches them.

#include <SDL.h>

#include <optional>

#include "engine/DesignCanvas.h"
#include "engine/Renderer.h"
#include "engine/Types.h"

namespace sdl {

struct PointerEvent {
    enum class Phase { Began, Moved, Ended, Cancelled };
    Phase phase = Phase::Began;
    engine::Vec2 point;  // design points, y up
};

// What it takes to map an event's position to the canvas: the window's size
// in SDL window units (mouse positions), the renderer's output in pixels
// (larger on high-DPI screens) and where the canvas lies in that output.
struct PointerGeometry {
    int windowWidth = engine::DesignCanvas::kWidthPoints;
    int windowHeight = engine::DesignCanvas::kHeightPoints;
    int outputWidth = engine::DesignCanvas::kWidthPoints;
    int outputHeight = engine::DesignCanvas::kHeightPoints;
    engine::Viewport viewport;
};

class PointerInput {
public:
    // At most one finger event for one SDL event. A touch that begins in the
    // bars beside the canvas is ignored; once a finger is down, its moves and
    // its end are clamped to the canvas so a drag that leaves it still ends.
    // A second finger (or the mouse while a finger is down) is ignored. The
    // window losing focus takes the touch away as cancelled, and so does the
    // mouse leaving the window mid-drag: the player never let go there.
    std::optional<PointerEvent> handle(const SDL_Event& event, const PointerGeometry& geometry);

    // Takes the current touch away where it last was, as cancelled (the
    // window lost focus with a finger down); nothing when no finger is down.
    std::optional<PointerEvent> cancel();

    bool isDown() const { return source != Source::None; }

private:
    enum class Source { None, Mouse, Finger };

    std::optional<PointerEvent> press(Source from, SDL_FingerID finger, engine::Vec2 point);
    std::optional<PointerEvent> follow(PointerEvent::Phase phase, engine::Vec2 point);

    Source source = Source::None;
    SDL_FingerID fingerId = 0;
    engine::Vec2 last;
};

}  // namespace sdl
