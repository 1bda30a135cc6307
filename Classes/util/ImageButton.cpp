// Builds the button in the order its owners rely on: the old child under the
// tag goes before the new menu is added, and the opacity is set last.

#include "util/ImageButton.h"

#include <utility>

#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {

void useNearestSampling(engine::Sprite* sprite) {
    if (sprite != nullptr && sprite->getTexture() != nullptr) {
        sprite->getTexture()->setAliasTexParameters();
    }
}

}  // namespace

engine::Menu* ImageButton::add(engine::Node* parent, const std::string& normalPic,
                               const std::string& selectedPic, float x, float y,
                               engine::MenuCallback callback, int tag) {
    engine::MenuItemImage* item =
        engine::MenuItemImage::create(normalPic, selectedPic, std::move(callback));
    if (item == nullptr) return nullptr;
    useNearestSampling(item->getNormalImage());
    useNearestSampling(item->getSelectedImage());
    item->setScale(2.0f);
    engine::Menu* menu = engine::Menu::create(item);
    if (menu == nullptr) return nullptr;
    menu->setPosition(0, 0);
    if (parent->getChildByTag(tag) != nullptr) parent->removeChildByTag(tag);
    parent->addChild(menu, tag, tag);
    menu->setPosition(x, y);
    menu->setOpacity(kOpacity);
    return menu;
}
