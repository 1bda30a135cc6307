/*
 * Turns held keys or a stick into a single pull, reported through the sink as Began, Moved and
 * Ended. grab(), or a stick past its grab threshold, fixes origin from the anchor; update() then
 * changes offset once a frame, and reported points are origin plus offset. source says which input
 * owns the pull, and the other cannot move it until lift() sets source back to None.
 */
#include "engine/SlingControl.h"

#include <cmath>

namespace engine {

namespace {

float lengthOf(const Vec2& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Shortens a vector but keeps its direction: (100, 0) with a limit of 80 is scaled by 0.8 to (80,
// 0).
Vec2 capped(const Vec2& v, float maxLength) {
    const float len = lengthOf(v);
    if (len <= maxLength || len <= 0.0f) return v;
    return v * (maxLength / len);
}

}  // namespace

// Adds up the same steps update() takes for held keys, fine steps aside: three frames give 2 + 3 +
// 4 = 9, and from the seventh frame on each adds the full 8.
float SlingControl::travel(int frames) {
    float sum = 0;
    for (int i = 0; i < frames; ++i)
        sum += std::fmin(kMaxStep, kStep + kStepGrowth * static_cast<float>(i));
    return sum;
}

// The sink is called unchecked, so an empty one throws at the first event; an empty anchor source
// only means that no pull can start.
SlingControl::SlingControl(Sink sink_, AnchorSource anchor_)
    : sink(std::move(sink_)), anchor(std::move(anchor_)) {}

bool SlingControl::grab() {
    if (source != Source::None || !anchor) return false;
    const std::optional<Vec2> at = anchor();
    if (!at) return false;
    source = Source::Keys;
    framesHeld = 0;
    origin = *at;
    offset = Vec2();
    sink(Phase::Began, origin);
    return true;
}

void SlingControl::letGo() {
    // Must come before lift(), which clears source. Without the latch a stick still held over
    // would start a new pull at the next update().
    if (source == Source::Stick) stickLatched = true;
    lift();
}

void SlingControl::lift() {
    if (source == Source::None) return;
    // Cleared before the sink runs, so a listener asking isDown() already hears false. offset
    // stays, and pull() reports the last pull until the next one begins.
    source = Source::None;
    recentCount = 0;
    sink(Phase::Ended, origin + offset);
}

// Repeated presses of a direction already held leave the speed alone.
void SlingControl::setHeld(Direction direction, bool on) {
    // A newly pressed direction starts slow again, for small corrections.
    if (on && !held[static_cast<size_t>(direction)]) framesHeld = 0;
    held[static_cast<size_t>(direction)] = on;
}

void SlingControl::releaseAll() {
    held.fill(false);
    fineSteps = false;
    stick = Vec2();
    stickLatched = false;
    lift();
}

void SlingControl::setStick(float x, float y) {
    // Not a number reads as centred; anything past the ends as the end.
    const auto clean = [](float v) {
        // The NaN test has to come first: fmin and fmax drop a NaN operand, so it would otherwise
        // come out as 1, a full deflection.
        return std::isnan(v) ? 0.0f : std::fmax(-1.0f, std::fmin(1.0f, v));
    };
    stick = Vec2(clean(x), clean(y));
}

void SlingControl::moveTo(const Vec2& newOffset) {
    if (newOffset == offset) return;
    offset = newOffset;
    sink(Phase::Moved, origin + offset);
}

void SlingControl::update() {
    const float deflection = std::fmin(1.0f, lengthOf(stick));
    // The gap between the two thresholds stops flicker: a deflection of 0.3 keeps a stick pull
    // down but can not start one, nor does it clear the latch.
    if (stickLatched && deflection < kStickRelease) stickLatched = false;

    if (source == Source::Keys) {
        const auto on = [this](Direction d) { return held[static_cast<size_t>(d)]; };
        // Opposite keys cancel out, and with no net direction the speed-up starts over.
        const float dx = (on(Direction::Right) ? 1.0f : 0.0f) - (on(Direction::Left) ? 1.0f : 0.0f);
        const float dy = (on(Direction::Up) ? 1.0f : 0.0f) - (on(Direction::Down) ? 1.0f : 0.0f);
        if (dx == 0.0f && dy == 0.0f) {
            framesHeld = 0;
            return;
        }
        const float step =
            fineSteps ? kFineStep
                      : std::fmin(kMaxStep, kStep + kStepGrowth * static_cast<float>(framesHeld));
        // Counts during fine steps too, so leaving fine mode after six held frames goes straight
        // on at the full step of 8.
        ++framesHeld;
        moveTo(capped(offset + Vec2(dx * step, dy * step), kMaxPull));
        return;
    }

    if (source == Source::None) {
        if (stickLatched || deflection < kStickGrab || !anchor) return;
        const std::optional<Vec2> at = anchor();
        if (!at) return;
        source = Source::Stick;
        origin = *at;
        offset = Vec2();
        recentCount = 0;
        sink(Phase::Began, origin);
    }

    // The stick's deflection is the drag: full deflection a full pull. Its y
    // grows downwards, the canvas's upwards.
    const Vec2 drag = capped(Vec2(stick.x, -stick.y), 1.0f) * kMaxPull;
    if (deflection < kStickRelease) {
        // Springing back: let go with the strongest pull it just held.
        Vec2 best = offset;
        for (int i = 0; i < recentCount; ++i) {
            if (lengthOf(recent[static_cast<size_t>(i)]) > lengthOf(best)) {
                best = recent[static_cast<size_t>(i)];
            }
        }
        moveTo(best);
        lift();
        return;
    }
    recent[static_cast<size_t>(recentNext)] = drag;
    recentNext = (recentNext + 1) % kStickMemory;
    if (recentCount < kStickMemory) ++recentCount;
    moveTo(drag);
}

}  // namespace engine
