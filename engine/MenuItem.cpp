#include "engine/MenuItem.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

bool MenuItem::initWithCallback(MenuCallback cb) {
    if (!init()) return false;
    callback = std::move(cb);
    return true;
}

void MenuItem::setEnabled(bool on) {
    enabled = on;
}

void MenuItem::selected() {
    selectedFlg = true;
}

void MenuItem::unselected() {
    selectedFlg = false;
}

void MenuItem::activate() {
    if (!enabled || !callback) return;
    // The callback may remove this item or replace the scene.
    retain();
    MenuCallback keep = callback;
    keep(this);
    release();
}

}  // namespace engine
