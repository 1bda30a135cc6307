#pragma once
// Hands the single finger to the scene: menus first, topmost in drawing order
// first; a menu that hits an enabled, visible item swallows the touch.
// Otherwise the touch-enabled layers are asked, topmost first, until one
// claims it; moved and ended go to the claimer only. A second finger while
// one is down is ignored. Keeps the claimer alive until the finger lifts.

#include <vector>

#include "engine/Types.h"

namespace engine {

class Layer;
class Node;

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;
    ~TouchDispatcher() { reset(); }

    // `root` null (no scene, or a transition running): the finger is
    // tracked but nobody gets it.
    void touchBegan(Node* root, int id, const Vec2& point);
    void touchMoved(int id, const Vec2& point);
    void touchEnded(int id, const Vec2& point);
    void touchCancelled(int id, const Vec2& point);

    bool isFingerDown() const { return fingerDown; }
    Layer* getClaimer() const { return claimer; }
    // Takes the finger away: the claimer, if still running, hears
    // onTouchCancelled at the last point; later events of that finger are
    // ignored. Used when the scene changes under a held finger.
    void cancelAll();
    // Forgets the finger and the claimer without calling anyone.
    void reset();

private:
    // Kept between touches so that a touch does not touch the heap once
    // they have grown to the scene's count of touch layers.
    std::vector<Layer*> menus;
    std::vector<Layer*> layers;
    std::vector<Layer*> order;
    bool dispatching = false;
    unsigned long long touches = 0;  // touches begun, to tell a nested one
    bool fingerDown = false;
    int fingerId = 0;
    Vec2 lastPoint;
    Layer* claimer = nullptr;  // retained while the finger is down
};

}  // namespace engine
