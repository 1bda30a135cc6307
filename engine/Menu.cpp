/*
 * Follows a touch over the menu's items. onTouchBegan picks an item, onTouchMoved re-picks as the
 * finger slides, and onTouchEnded activates it; cancelling or leaving the stage only deselects.
 * Changes of selectedItem go through select, which pairs each retain with a release.
 */
#include "engine/Menu.h"

#include "engine/MenuItem.h"
#include "engine/ScrollView.h"

namespace engine {

Menu* Menu::createWithList(std::initializer_list<MenuItem*> items) {
    auto* menu = new Menu();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    for (MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

// Takes a world point. The walk up the parents comes first, because a hidden ancestor or a scroll
// window rules out the whole menu at once.
MenuItem* Menu::itemForTouch(const Vec2& point) const {
    for (const Node* p = this; p; p = p->getParent()) {
        if (!p->isVisible()) return nullptr;
        // Items scrolled out of a scroll view's window can not be pressed.
        if (auto* scroll = dynamic_cast<const ScrollView*>(p);
            scroll && !scroll->isInsideView(point)) {
            return nullptr;
        }
    }
    const auto& children = getChildren();
    // Backwards, since later children are drawn on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const AffineTransform toWorld = item->getNodeToWorldTransform();
        if (!toWorld.isInvertible()) continue;  // squashed to nothing by a scale of 0
        const Vec2 local = toWorld.inverted().apply(point);
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).contains(local)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == selectedItem) return;
    if (selectedItem) {
        MenuItem* old = selectedItem;
        // Cleared before the call, so code run by unselected already sees no selection.
        selectedItem = nullptr;
        old->unselected();
        old->release();
    }
    if (item) {
        item->retain();
        selectedItem = item;
        item->selected();
    }
}

bool Menu::onTouchBegan(const Vec2& point) {
    // A second touch is refused while an item is held.
    if (!isEnabled() || selectedItem) return false;
    MenuItem* item = itemForTouch(point);
    if (!item) return false;
    select(item);
    return true;
}

void Menu::onTouchMoved(const Vec2& point) {
    select(isEnabled() ? itemForTouch(point) : nullptr);
}

void Menu::onTouchEnded(const Vec2& point) {
    // Fire only for an item still under the finger and still pressable.
    MenuItem* item = isEnabled() ? itemForTouch(point) : nullptr;
    if (item != selectedItem) item = nullptr;
    // select drops the menu's own reference, so this one keeps the item alive until activate
    // returns.
    if (item) item->retain();
    select(nullptr);
    if (item) {
        // The callback may remove the menu from its parent, so the menu holds itself too.
        retain();
        item->activate();
        release();
        item->release();
    }
}

void Menu::onTouchCancelled(const Vec2&) {
    select(nullptr);
}

void Menu::onExit() {
    // Drops the selection and its reference if the menu leaves in mid-touch.
    select(nullptr);
    Layer::onExit();
}

std::string Menu::describe() const {
    return describeAs("Menu") + (isEnabled() ? "" : " disabled");
}

}  // namespace engine
