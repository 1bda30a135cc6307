/*
 * Finds the first usable item of a tagged menu and activates it, walking layers and menu items in
 * child order.
 */
#include "engine/BackButton.h"

#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"

namespace engine {

bool BackButton::press(Director* director, int tag) {
    if (director == nullptr) return false;
    Scene* scene = director->getRunningScene();
    if (scene == nullptr || director->getNextScene() != nullptr ||
        dynamic_cast<TransitionScene*>(scene) != nullptr) {
        return false;
    }
    for (Node* layer : scene->getChildren()) {
        // A missing child and one that is no menu both give null here.
        auto* menu = dynamic_cast<Menu*>(layer->getChildByTag(tag));
        if (menu == nullptr || !menu->isVisible() || !menu->isEnabled()) continue;
        for (Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<MenuItem*>(child);
            if (item != nullptr && item->isVisible() && item->isEnabled()) {
                // Returning at once matters, as the item's callback may change the children being
                // walked.
                item->activate();
                return true;
            }
        }
    }
    return false;
}

}  // namespace engine
