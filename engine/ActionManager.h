#pragma once
// Steps every running action once per frame, in the order the targets got
// their first action and then in the order of runAction. Holds one reference
// on each running action and on each target that has one. Actions whose
// target is not in the running scene wait. Actions started during a step
// begin with the next frame.

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfTargets() const { return entries.size(); }
    void removeAllActions();

    void update(float dt);

private:
    struct Entry {
        Node* target;                  // retained
        std::vector<Action*> actions;  // each retained
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void removeAt(Node* target, size_t index);
    std::vector<Entry> entries;
    // The snapshot update() works on, kept between frames so that a frame
    // does not touch the heap; an update inside an update takes its own.
    std::vector<std::pair<Node*, Action*>> snapshot;
    bool updating = false;
};

}  // namespace engine
