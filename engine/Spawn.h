#pragma once
// Runs actions side by side; done when the longest is done. Each member gets
// the full frame time; the leftover is what the longest did not need.

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"

namespace engine {

class Spawn : public Action {
public:
    template <class... Actions>
    static Spawn* create(Actions... actions) {
        return createWithList({static_cast<Action*>(actions)...});
    }
    static Spawn* createWithList(std::initializer_list<Action*> actions);

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override;
    void stop() override;
    float getDuration() const override;

private:
    Spawn() = default;
    ~Spawn() override;
    std::vector<Action*> actions;  // each retained
};

}  // namespace engine
