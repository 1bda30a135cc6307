/*
 * Groups running actions by target in entries, where an entry lasts only as long as its list has
 * an action. update() steps a snapshot of those lists and hands finished actions to removeAction,
 * which shares removeAt with removal by tag. An action's own target pointer tells whether it still
 * runs. Removal edits the lists before it calls stop and release, as those calls can re-enter the
 * manager.
 */
#include "engine/ActionManager.h"

#include <algorithm>
#include <utility>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(const Node* target) {
    for (Entry& e : entries) {
        if (e.target == target) return &e;
    }
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    for (const Entry& e : entries) {
        if (e.target == target) return &e;
    }
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    if (action->getTarget()) {
        logLine("ActionManager: the action already runs on a node; ignored");
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        target->retain();
        entries.push_back({target, {}});
        entry = &entries.back();
    }
    action->retain();
    entry->actions.push_back(action);
    // Started last: entry may dangle once startWithTarget adds an action for another node and
    // entries grows.
    action->startWithTarget(target);
}

void ActionManager::removeAt(Node* target, size_t index) {
    Entry* entry = find(target);
    if (!entry || index >= entry->actions.size()) return;
    Action* action = entry->actions[index];
    entry->actions.erase(entry->actions.begin() + static_cast<std::ptrdiff_t>(index));
    Node* owner = nullptr;
    if (entry->actions.empty()) {
        // Erasing the entry invalidates the pointer, so the target is saved first. entry minus
        // data() is the index, 2 for the third entry.
        owner = entry->target;
        entries.erase(entries.begin() + (entry - entries.data()));
    }
    // Release last: either may run destructors that come back here.
    action->stop();
    action->release();
    if (owner) owner->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) return;
    Node* target = action->getTarget();
    if (Entry* entry = find(target)) {
        auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
        if (it != entry->actions.end())
            removeAt(target, static_cast<size_t>(it - entry->actions.begin()));
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    std::vector<Action*> actions;
    // Swapped out so that changes to entries during stop or release cannot disturb the loop below.
    actions.swap(entry->actions);
    entries.erase(entries.begin() + (entry - entries.data()));
    for (Action* action : actions) {
        action->stop();
        action->release();
    }
    target->release();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i]->getTag() == tag) {
            // Return at once, since removeAt shifts the list and may erase the entry; a second
            // action with this tag stays.
            removeAt(target, i);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Entry* entry = find(target)) {
        for (Action* action : entry->actions) {
            if (action->getTag() == tag) return action;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    return entry ? entry->actions.size() : 0;
}

void ActionManager::removeAllActions() {
    while (!entries.empty()) removeAllActionsFromTarget(entries.front().target);
}

void ActionManager::update(float dt) {
    // Work on a retained snapshot: actions may stop, start or delete actions
    // and nodes while they run.
    std::vector<std::pair<Node*, Action*>> nested;
    // An update called from within a step finds the flag set and fills its own list, because
    // clearing the snapshot would break the outer loop walking it.
    const bool outer = !updating;
    std::vector<std::pair<Node*, Action*>>& work = outer ? snapshot : nested;
    updating = true;
    work.clear();
    for (const Entry& e : entries) {
        for (Action* action : e.actions) work.emplace_back(e.target, action);
    }
    for (auto& [target, action] : work) {
        target->retain();
        action->retain();
    }
    for (auto& [target, action] : work) {
        // If A's step removes B, B is still in the snapshot but its target is null, so it is
        // skipped here.
        if (action->getTarget() != target || !target->isRunning()) continue;
        action->step(dt);
        if (action->isDone() && action->getTarget() == target) removeAction(action);
    }
    for (auto& [target, action] : work) {
        action->release();
        target->release();
    }
    work.clear();
    // Cleared only after the releases: a destructor that calls update must not refill the snapshot
    // while it is walked.
    if (outer) updating = false;
}

}  // namespace engine
