#include "engine/RepeatForever.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {
constexpr int kMaxRoundsPerFrame = 10000;
}

RepeatForever* RepeatForever::create(Action* inner) {
    if (!inner) {
        logLine("RepeatForever: no action to repeat");
        return nullptr;
    }
    inner->retain();
    auto* repeat = new RepeatForever(inner);
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    inner->release();
}

void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    inner->startWithTarget(t);
}

float RepeatForever::step(float dt) {
    float left = std::max(dt, 0.0f);
    Node* const owner = target;
    // A round that takes no time would loop for ever within one frame.
    const bool instant = !(inner->getDuration() > 0.0f);
    for (int round = 0; owner && round < kMaxRoundsPerFrame; ++round) {
        left = inner->step(left);
        if (target != owner) return 0.0f;
        if (!inner->isDone()) return 0.0f;
        inner->startWithTarget(owner);
        if (instant || left <= 0.0f) return 0.0f;
    }
    return 0.0f;  // an absurdly long frame: the remaining rounds are dropped
}

void RepeatForever::stop() {
    inner->stop();
    Action::stop();
}

}  // namespace engine
