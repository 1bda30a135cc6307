// The single finger of the web page, from pointer events in CSS pixels.
// Pure arithmetic on what the page hands in; the canvas mapping is the
// shared one of every backend.
#include "platform/web/PointerInput.h"

#include "engine/CanvasFit.h"

namespace web {

using engine::CanvasFit;

engine::Vec2 PointerInput::toDesign(const PointerGeometry& g, double cssX, double cssY) {
    // CSS pixels to drawing-buffer pixels: the device pixel ratio, as the
    // page sized the buffer (it may round).
    const double sx = g.cssWidth > 0.0 ? g.outputWidth / g.cssWidth : 1.0;
    const double sy = g.cssHeight > 0.0 ? g.outputHeight / g.cssHeight : 1.0;
    return CanvasFit::toDesign(g.viewport, static_cast<float>(cssX * sx),
                               static_cast<float>(cssY * sy));
}

std::optional<PointerEvent> PointerInput::handle(PointerAction action, int pointerId, bool primary,
                                                 double cssX, double cssY,
                                                 const PointerGeometry& geometry) {
    using Phase = PointerEvent::Phase;
    const engine::Vec2 point = toDesign(geometry, cssX, cssY);
    switch (action) {
        case PointerAction::Down:
            if (down || !primary || !CanvasFit::insideCanvas(point)) return std::nullopt;
            down = true;
            pointer = pointerId;
            last = point;
            return PointerEvent{Phase::Began, point};
        case PointerAction::Move:
            if (!down || pointerId != pointer) return std::nullopt;
            last = CanvasFit::clampToCanvas(point);
            return PointerEvent{Phase::Moved, last};
        case PointerAction::Up:
            if (!down || pointerId != pointer) return std::nullopt;
            last = CanvasFit::clampToCanvas(point);
            down = false;
            return PointerEvent{Phase::Ended, last};
        case PointerAction::Cancel:
            // The browser took the pointer (a system gesture, a lost capture):
            // the touch is cancelled where it last was, never at the position
            // the cancel reports.
            if (!down || pointerId != pointer) return std::nullopt;
            return cancel();
    }
    return std::nullopt;
}

std::optional<PointerEvent> PointerInput::cancel() {
    if (!down) return std::nullopt;
    down = false;
    return PointerEvent{PointerEvent::Phase::Cancelled, last};
}

}  // namespace web
