/*
 * Presses the first usable item of the menu that carries a given tag, looking in the layers
 * directly under the running scene. Hidden or disabled menus and items are passed over. While a
 * scene change is running or pending it does nothing and answers false.
 */
#include "platform/sdl/BackButton.h"

#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"

namespace sdl {

bool BackButton::press(engine::Director* director, int tag) {
    if (director == nullptr) return false;
    engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr || director->getNextScene() != nullptr ||
        dynamic_cast<engine::TransitionScene*>(scene) != nullptr) {
        return false;
    }
    for (engine::Node* layer : scene->getChildren()) {
        auto* menu = dynamic_cast<engine::Menu*>(layer->getChildByTag(tag));
        if (menu == nullptr || !menu->isVisible() || !menu->isEnabled()) continue;
        for (engine::Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            if (item != nullptr && item->isVisible() && item->isEnabled()) {
                // Returns straight afterwards, as the item's callback may change the children
                // being walked here.
                item->activate();
                return true;
            }
        }
    }
    return false;
}

}  // namespace sdl
