#pragma once
// Helpers for the menu screens' tests: press a button by its tag the way a
// finger does (down and up on its item, through its own menu, so that pictures
// of any size can't make a neighbour take the touch), and read the scene
// change a screen asked the director for.

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TransitionPageTurn.h"

namespace menutest {

inline engine::Menu* menuOf(engine::Node* parent, int tag) {
    return parent != nullptr ? dynamic_cast<engine::Menu*>(parent->getChildByTag(tag)) : nullptr;
}

inline engine::MenuItemImage* itemOf(engine::Node* parent, int tag) {
    engine::Menu* menu = menuOf(parent, tag);
    if (menu == nullptr || menu->getChildren().empty()) return nullptr;
    return dynamic_cast<engine::MenuItemImage*>(menu->getChildren().front());
}

// The picture file the button shows when not pressed.
inline std::string normalPicture(engine::Node* parent, int tag) {
    engine::MenuItemImage* item = itemOf(parent, tag);
    if (item == nullptr || item->getNormalImage() == nullptr ||
        item->getNormalImage()->getTexture() == nullptr) {
        return "";
    }
    return item->getNormalImage()->getTexture()->getPath();
}

// A finger down and up on the centre of the button's item. Answers whether
// the menu took the finger (false for a disabled or missing button).
inline bool press(engine::Node* parent, int tag) {
    engine::Menu* menu = menuOf(parent, tag);
    engine::MenuItemImage* item = itemOf(parent, tag);
    if (menu == nullptr || item == nullptr) return false;
    const engine::Vec2 centre = item->convertToWorldSpace(item->getAnchorPointInPoints());
    if (!menu->onTouchBegan(centre)) return false;
    menu->onTouchEnded(centre);
    return true;
}

// The page turn waiting to replace the running scene, or null.
inline engine::TransitionPageTurn* pendingPageTurn() {
    return dynamic_cast<engine::TransitionPageTurn*>(
        engine::Director::getInstance()->getNextScene());
}

// The screen layer of a scene, as T, or null.
template <class T>
T* layerOf(engine::Scene* scene) {
    if (scene == nullptr || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
}

// The screen a pending page turn leads to, as T, or null.
template <class T>
T* pageTurnTarget() {
    engine::TransitionPageTurn* turn = pendingPageTurn();
    return turn != nullptr ? layerOf<T>(turn->getInScene()) : nullptr;
}

}  // namespace menutest
