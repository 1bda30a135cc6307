/*
 * Turns SDL's mouse, finger and window events into one stream of pointer events in design
 * coordinates. The first press inside the canvas claims the pointer by setting `source`; until it
 * is released or cancelled, other presses are ignored and only the claiming mouse or finger is
 * followed. Every stream therefore opens with Began and closes with one Ended or Cancelled, and
 * motion without a press yields nothing.
 */
#include "platform/sdl/PointerInput.h"

#include "engine/CanvasFit.h"

namespace sdl {

using engine::CanvasFit;

namespace {

engine::Vec2 mouseToDesign(int x, int y, const PointerGeometry& g) {
    // Mouse positions are in window units; the output may have more pixels.
    const float sx = g.windowWidth > 0 ? static_cast<float>(g.outputWidth) / g.windowWidth : 1.0f;
    // A window 400 high with an output of 800 gives a factor of 2, so y 100 becomes 200 output
    // pixels. A size of zero falls back to 1, which avoids a division by zero.
    const float sy =
        g.windowHeight > 0 ? static_cast<float>(g.outputHeight) / g.windowHeight : 1.0f;
    return CanvasFit::toDesign(g.viewport, static_cast<float>(x) * sx, static_cast<float>(y) * sy);
}

engine::Vec2 fingerToDesign(float x, float y, const PointerGeometry& g) {
    // Finger positions are fractions of the window.
    return CanvasFit::toDesign(g.viewport, x * static_cast<float>(g.outputWidth),
                               y * static_cast<float>(g.outputHeight));
}

}  // namespace

std::optional<PointerEvent> PointerInput::handle(const SDL_Event& event,
                                                 const PointerGeometry& geometry) {
    using Phase = PointerEvent::Phase;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as mouse events under this id; without the test one tap
            // would arrive by both routes.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            return press(Source::Mouse, 0, mouseToDesign(event.button.x, event.button.y, geometry));
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || source != Source::Mouse)
                return std::nullopt;
            return follow(Phase::Moved, mouseToDesign(event.motion.x, event.motion.y, geometry));
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                source != Source::Mouse)
                return std::nullopt;
            return follow(Phase::Ended, mouseToDesign(event.button.x, event.button.y, geometry));
        case SDL_FINGERDOWN:
            // The reverse case: touch events that SDL makes from the mouse are dropped, as the
            // mouse branch handles them.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            return press(Source::Finger, event.tfinger.fingerId,
                         fingerToDesign(event.tfinger.x, event.tfinger.y, geometry));
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // A second finger has another id, so neither its moves nor its release disturb the
            // drag in progress.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || source != Source::Finger ||
                event.tfinger.fingerId != fingerId)
                return std::nullopt;
            return follow(event.type == SDL_FINGERUP ? Phase::Ended : Phase::Moved,
                          fingerToDesign(event.tfinger.x, event.tfinger.y, geometry));
        case SDL_WINDOWEVENT:
            // After these events the release may never arrive, which would leave the pointer
            // claimed and block later presses. Leaving the window cancels only a mouse drag.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN ||
                event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                (event.window.event == SDL_WINDOWEVENT_LEAVE && source == Source::Mouse))
                return cancel();
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Reports the last known point, as there is no new one. A second call returns nothing, since the
// source is already cleared.
std::optional<PointerEvent> PointerInput::cancel() {
    if (source == Source::None) return std::nullopt;
    source = Source::None;
    return PointerEvent{PointerEvent::Phase::Cancelled, last};
}

std::optional<PointerEvent> PointerInput::press(Source from, SDL_FingerID finger,
                                                engine::Vec2 point) {
    // Presses must start inside the canvas, while follow() accepts points outside it and clamps
    // them, so a drag may run over the edge.
    if (source != Source::None || !CanvasFit::insideCanvas(point)) return std::nullopt;
    source = from;
    fingerId = finger;
    last = point;
    return PointerEvent{PointerEvent::Phase::Began, point};
}

std::optional<PointerEvent> PointerInput::follow(PointerEvent::Phase phase, engine::Vec2 point) {
    last = CanvasFit::clampToCanvas(point);
    // Releasing the claim here is what lets the next press begin.
    if (phase == PointerEvent::Phase::Ended) source = Source::None;
    return PointerEvent{phase, last};
}

}  // namespace sdl
