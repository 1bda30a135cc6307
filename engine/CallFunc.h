#pragma once
// Calls a function once, taking no time: in a Sequence the next step gets the
// whole rest of the frame. The function may stop or start actions, remove
// nodes or replace the scene.

#include <functional>

#include "engine/Action.h"

namespace engine {

class CallFunc : public Action {
public:
    static CallFunc* create(std::function<void()> function);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done; }
    float getDuration() const override { return 0.0f; }

private:
    explicit CallFunc(std::function<void()> f) : function(std::move(f)) {}
    std::function<void()> function;
    bool done = false;
};

}  // namespace engine
