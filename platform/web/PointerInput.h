#pragma once
// Turns the browser's pointer events (mouse, touch and pen alike) into the
// game's single finger, in design points, with the same rules as the desktop
// window: a press in the bars is ignored, a second pointer is ignored while
// one is down, moves and the end are clamped to the canvas. Knows no node or
// director and no browser API: the caller hands in plain numbers.

#include <optional>

#include "engine/Renderer.h"
#include "engine/Types.h"

namespace web {

struct PointerEvent {
    enum class Phase { Began, Moved, Ended, Cancelled };
    Phase phase = Phase::Began;
    engine::Vec2 point;  // design points, y up
};

// How an event's position maps to the canvas: the element's size in CSS
// pixels (event positions), its drawing buffer in device pixels and where
// the canvas lies in that buffer.
struct PointerGeometry {
    double cssWidth = 200.0;
    double cssHeight = 300.0;
    int outputWidth = 200;
    int outputHeight = 300;
    engine::Viewport viewport;
};

enum class PointerAction { Down, Move, Up, Cancel };

class PointerInput {
public:
    // One browser pointer event: its pointerId, whether it is the primary
    // button (mouse) or contact (touch, pen), and its offset in CSS pixels
    // from the element's top-left corner.
    std::optional<PointerEvent> handle(PointerAction action, int pointerId, bool primary,
                                       double cssX, double cssY, const PointerGeometry& geometry);

    // Takes the current touch away where it last was, as cancelled: the page
    // was hidden, lost focus or turned with a finger down, and the player
    // never let go, so nothing is launched. Nothing when no finger is down.
    std::optional<PointerEvent> cancel();

    bool isDown() const { return down; }

    // A CSS-pixel offset as a design point (y up); the bars map outside the canvas.
    static engine::Vec2 toDesign(const PointerGeometry& geometry, double cssX, double cssY);

private:
    bool down = false;
    int pointer = 0;
    engine::Vec2 last;
};

}  // namespace web
