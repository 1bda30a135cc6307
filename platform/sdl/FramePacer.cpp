#include "platform/sdl/FramePacer.h"

#include <algorithm>

namespace sdl {

FramePacer::FramePacer(double interval, double maxFrameTime)
    : step(interval > 0.0 ? interval : 1.0 / 60.0), maxDt(std::max(maxFrameTime, step)) {}

void FramePacer::reset(double now) {
    deadline = now;
    lastStart = now - step;
    started = true;
    slow = false;
}

double FramePacer::waitTime(double now) const {
    if (!started) return 0.0;
    return std::max(0.0, deadline - now);
}

double FramePacer::beginFrame(double now) {
    if (!started) reset(now);
    const double late = now - deadline;
    double dt = step;
    slow = late > step;
    if (slow) {
        // A whole frame was missed: pass the real time on (the frame loop
        // copes with long frames) and lay a new grid from here, rather than
        // rushing through the missed frames.
        dt = std::min(now - lastStart, maxDt);
        deadline = now + step;
    } else {
        // On time or a little late: keep the grid, so the next wait is that
        // much shorter and the average rate stays exact.
        deadline += step;
    }
    lastStart = now;
    return dt;
}

}  // namespace sdl
