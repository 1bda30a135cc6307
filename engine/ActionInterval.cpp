/*
 * Turns frame times into fractions of a fixed duration for update() and reports the time left over
 * at the end.
 */
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

ActionInterval::ActionInterval(float seconds) {
    // Negated so that NaN, which fails every comparison, is refused along with negative values.
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        logLine("ActionInterval: duration %f is not usable; 0 is taken", seconds);
        seconds = 0.0f;
    }
    duration = seconds;
}

void ActionInterval::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    elapsed = 0.0;
    done = false;
}

float ActionInterval::step(float dt) {
    if (done || !target) return std::max(dt, 0.0f);
    const double time = dt > 0.0f ? dt : 0.0;
    const double remaining = duration - elapsed;
    // A duration of 0 ends here, before the division below. With 0.25 given and 0.1 remaining,
    // 0.15 is returned.
    if (time >= remaining - kTimeEpsilon) {
        elapsed = duration;
        done = true;
        update(1.0f);
        return static_cast<float>(std::max(0.0, time - remaining));
    }
    elapsed += time;
    update(static_cast<float>(elapsed / duration));
    return 0.0f;
}

}  // namespace engine
