/*
 * Holds the target pointer, which is null whenever an action is stopped.
 */
#include "engine/Action.h"

namespace engine {

void Action::startWithTarget(Node* t) {
    target = t;
}

void Action::stop() {
    target = nullptr;
}

}  // namespace engine
