// The accumulator behind the web frame loop: fixed game steps from frame
// callbacks at any rate. Never reads a clock itself.
#include "platform/web/FixedStepper.h"

#include <cmath>

namespace web {

namespace {
// A callback that lands a hair early on a 60 Hz display must still count as
// one step, not zero then two: times within this of a whole step round to it.
constexpr double kSlack = 0.002;
}  // namespace

FixedStepper::FixedStepper(double step, int maxSteps_)
    : interval(step > 0.0 ? step : 1.0 / 60.0), maxSteps(maxSteps_ > 0 ? maxSteps_ : 1) {}

void FixedStepper::reset(double now) {
    last = now;
    accumulated = 0.0;
    started = true;
    dropped = 0;
}

int FixedStepper::advance(double now) {
    if (!started) {
        reset(now);
        return 1;  // the first callback draws the first frame at once
    }
    double elapsed = now - last;
    last = now;
    if (!(elapsed > 0.0)) return 0;  // the same timestamp again, or time went back (NaN too)
    accumulated += elapsed;
    int steps = static_cast<int>(std::floor((accumulated + kSlack) / interval));
    if (steps > maxSteps) {
        dropped += steps - maxSteps;
        steps = maxSteps;
        accumulated = 0.0;  // what is beyond the clamp is not owed any more
        return steps;
    }
    // A step taken within the slack leaves a little less than nothing owed:
    // the next callback pays it back, so the long-run rate stays exact.
    accumulated -= steps * interval;
    return steps;
}

}  // namespace web
