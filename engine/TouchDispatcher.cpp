#include "engine/TouchDispatcher.h"

#include <vector>

#include "engine/Layer.h"
#include "engine/Menu.h"

namespace engine {

namespace {

// Touch targets in drawing order; invisible subtrees take no touches.
void collect(Node* node, std::vector<Layer*>& menus, std::vector<Layer*>& layers) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    // Children below zero are drawn before their node, the rest after it. The loop stops at the
    // first child not below zero, so it relies on children being sorted by z order.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collect(children[i], menus, layers);
    }
    if (auto* layer = dynamic_cast<Layer*>(node); layer && layer->isTouchEnabled()) {
        (dynamic_cast<Menu*>(node) ? menus : layers).push_back(layer);
    }
    for (; i < children.size(); ++i) collect(children[i], menus, layers);
}

}  // namespace

void TouchDispatcher::touchBegan(Node* root, int id, const Vec2& point) {
    if (fingerDown) return;  // one finger at a time
    fingerDown = true;
    fingerId = id;
    lastPoint = point;
    if (!root) return;
    // The kept lists, unless a candidate lifted the finger and began another
    // touch from inside onTouchBegan: that one takes lists of its own.
    std::vector<Layer*> nestedMenus, nestedLayers, nestedOrder;
    const bool outer = !dispatching;
    std::vector<Layer*>& m = outer ? menus : nestedMenus;
    std::vector<Layer*>& l = outer ? layers : nestedLayers;
    std::vector<Layer*>& o = outer ? order : nestedOrder;
    dispatching = true;
    const unsigned long long serial = ++touches;
    m.clear();
    l.clear();
    collect(root, m, l);
    o.assign(m.rbegin(), m.rend());
    o.insert(o.end(), l.rbegin(), l.rend());
    for (Layer* candidate : o) candidate->retain();
    for (Layer* candidate : o) {
        // An earlier candidate's refusal may have changed the tree.
        if (!candidate->isRunning() || !candidate->isTouchEnabled()) continue;
        const bool claimed = candidate->onTouchBegan(point);
        if (touches != serial) break;  // a touch begun from inside it has the finger now
        if (claimed) {
            claimer = candidate;
            claimer->retain();
            break;
        }
    }
    for (Layer* candidate : o) candidate->release();
    o.clear();
    if (outer) dispatching = false;
}

void TouchDispatcher::touchMoved(int id, const Vec2& point) {
    if (!fingerDown || id != fingerId) return;
    lastPoint = point;
    if (claimer && claimer->isRunning()) claimer->onTouchMoved(point);
}

void TouchDispatcher::touchEnded(int id, const Vec2& point) {
    if (!fingerDown || id != fingerId) return;
    Layer* layer = claimer;
    // The claim is cleared before the handler runs, so a handler that calls cancelAll() does not
    // get a second event. The local pointer keeps the reference until the handler has returned.
    claimer = nullptr;
    fingerDown = false;
    if (!layer) return;
    if (layer->isRunning()) layer->onTouchEnded(point);
    layer->release();
}

void TouchDispatcher::touchCancelled(int id, const Vec2& point) {
    if (!fingerDown || id != fingerId) return;
    Layer* layer = claimer;
    claimer = nullptr;
    fingerDown = false;
    if (!layer) return;
    // A claimer that has left the running scene hears nothing but is still released.
    if (layer->isRunning()) layer->onTouchCancelled(point);
    layer->release();
}

void TouchDispatcher::cancelAll() {
    if (fingerDown) touchCancelled(fingerId, lastPoint);
}

void TouchDispatcher::reset() {
    fingerDown = false;
    if (claimer) {
        Layer* layer = claimer;
        claimer = nullptr;
        layer->release();
    }
}

}  // namespace engine
