/*
 * Keeps a list of nodes in the order they were scheduled and walks it once per update. During a
 * pass entries are only marked dead or appended, so indices stay valid; compact() removes the dead
 * ones afterwards.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* node) {
    if (!node || isScheduled(node)) return;
    entries.push_back({node, false});
}

void Scheduler::unscheduleUpdate(Node* node) {
    for (Entry& e : entries) {
        // The mark comes first because erasing during a pass would shift later entries under the
        // loop's index.
        if (e.node == node && !e.dead) e.dead = true;
    }
    if (!updating) compact();
}

bool Scheduler::isScheduled(const Node* node) const {
    return std::any_of(entries.begin(), entries.end(),
                       [node](const Entry& e) { return e.node == node && !e.dead; });
}

size_t Scheduler::size() const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.dead; }));
}

void Scheduler::unscheduleAll() {
    for (Entry& e : entries) e.dead = true;
    if (!updating) compact();
}

void Scheduler::compact() {
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.dead; }),
        entries.end());
}

void Scheduler::update(float dt) {
    updating = true;
    const size_t count = entries.size();  // those scheduled during the pass wait
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].dead) continue;
        // Copied out, since update() may schedule a node and make the vector reallocate.
        Node* node = entries[i].node;
        if (!node->isRunning()) continue;
        // This reference keeps the node in memory until update() has returned.
        node->retain();  // the update may remove the node from its parent
        node->update(dt);
        node->release();
    }
    updating = false;
    compact();
}

}  // namespace engine
