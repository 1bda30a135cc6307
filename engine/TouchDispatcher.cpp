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
    // A touch begun inside onTouchBegan stops at fingerDown above, so the
    // lists are never in use twice.
    menus.clear();
    layers.clear();
    collect(root, menus, layers);
    order.assign(menus.rbegin(), menus.rend());
    order.insert(order.end(), layers.rbegin(), layers.rend());
    for (Layer* candidate : order) candidate->retain();
    for (Layer* candidate : order) {
        // An earlier candidate's refusal may have changed the tree.
        if (!candidate->isRunning() || !candidate->isTouchEnabled()) continue;
        if (candidate->onTouchBegan(point)) {
            claimer = candidate;
            claimer->retain();
            break;
        }
    }
    for (Layer* candidate : order) candidate->release();
    order.clear();
}

void TouchDispatcher::touchMoved(int id, const Vec2& point) {
    if (!fingerDown || id != fingerId) return;
    lastPoint = point;
    if (claimer && claimer->isRunning()) claimer->onTouchMoved(point);
}

void TouchDispatcher::touchEnded(int id, const Vec2& point) {
    if (!fingerDown || id != fingerId) return;
    Layer* layer = claimer;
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
