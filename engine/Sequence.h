#pragma once
// Runs actions one after the other. When one finishes inside a frame, the
// rest of that frame's time goes on to the next, so a chain of steps keeps
// exact timing. Null entries are skipped (so a trailing nullptr is harmless).

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"

namespace engine {

class Sequence : public Action {
public:
    template <class... Actions>
    static Sequence* create(Actions... actions) {
        return createWithList({static_cast<Action*>(actions)...});
    }
    static Sequence* createWithList(std::initializer_list<Action*> actions);
    static Sequence* createWithVector(const std::vector<Action*>& actions);

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return current >= actions.size(); }
    void stop() override;
    float getDuration() const override;

private:
    Sequence() = default;
    ~Sequence() override;
    std::vector<Action*> actions;  // each retained
    size_t current = 0;
    bool currentStarted = false;
};

}  // namespace engine
