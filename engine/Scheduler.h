#pragma once
// Calls update(dt) of every node that asked for it, once per frame, in the
// order they asked. Nodes may (un)schedule themselves or others, or be
// removed, during the pass: a node scheduled during a pass starts with the
// next frame, one unscheduled is skipped. Does not keep nodes alive between
// frames; a node unschedules itself when deleted.

#include <cstddef>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    bool isScheduled(const Node* node) const;
    size_t size() const;
    void unscheduleAll();

    // Nodes outside the running scene are skipped.
    void update(float dt);

private:
    struct Entry {
        Node* node;
        bool dead;
    };
    void compact();
    std::vector<Entry> entries;
    bool updating = false;
};

}  // namespace engine
