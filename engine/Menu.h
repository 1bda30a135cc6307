#pragma once
// A layer of menu items that takes touches before any other layer. A touch
// that starts on an enabled, visible item is swallowed: the item shows
// selected while the finger is on it and fires when the finger lifts on it.
// A disabled menu, or one that is hidden, takes nothing.

#include <initializer_list>
#include <vector>

#include "engine/Layer.h"

namespace engine {

class MenuItem;

class Menu : public Layer {
public:
    template <class... Items>
    static Menu* create(Items... items) {
        return createWithList({static_cast<MenuItem*>(items)...});
    }
    static Menu* createWithList(std::initializer_list<MenuItem*> items);
    bool init() override;

    // Whether the menu reacts to touches (setTouchEnabled does the same).
    void setEnabled(bool enabled) { setTouchEnabled(enabled); }
    bool isEnabled() const { return isTouchEnabled(); }
    MenuItem* getSelectedItem() const { return selectedItem; }

    bool onTouchBegan(const Vec2& point) override;
    void onTouchMoved(const Vec2& point) override;
    void onTouchEnded(const Vec2& point) override;
    void onTouchCancelled(const Vec2& point) override;
    void onExit() override;

    // The enabled, visible item under a world point, topmost first.
    MenuItem* itemForTouch(const Vec2& point) const;
    std::string describe() const override;
    Menu* asMenu() override { return this; }

protected:
    Menu() = default;

private:
    void select(MenuItem* item);
    MenuItem* selectedItem = nullptr;  // a child; valid while the finger is down
};

}  // namespace engine
