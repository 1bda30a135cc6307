/*
 * Shows a menu item as one of up to three child sprites stacked at the same place. initWithFiles
 * builds the sprites, and showImages derives their visibility from the enabled and selected flags.
 * Each override therefore updates the base flag first and calls showImages after it.
 */
#include "engine/MenuItemImage.h"

#include "engine/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     MenuCallback callback) {
    // An empty name means no disabled picture.
    return create(normalFile, selectedFile, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, MenuCallback callback) {
    auto* item = new MenuItemImage();
    if (item->initWithFiles(normalFile, selectedFile, disabledFile, std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, MenuCallback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    auto place = [this](const std::string& file) -> Sprite* {
        Sprite* sprite = Sprite::create(file);
        // A picture that fails to load leaves its pointer null and the item is still created;
        // without the normal one, the content size is not set here.
        if (!sprite) return nullptr;
        // Lines the picture's lower left corner up with the item's origin.
        sprite->setAnchorPoint({0, 0});
        addChild(sprite);
        return sprite;
    };
    normalImage = place(normalFile);
    if (!selectedFile.empty()) selectedImage = place(selectedFile);
    if (!disabledFile.empty()) disabledImage = place(disabledFile);
    if (normalImage) setContentSize(normalImage->getContentSize());
    showImages();
    return true;
}

void MenuItemImage::showImages() {
    const bool on = isEnabled();
    // Without a selected picture this stays false and the normal one remains visible while
    // pressed.
    const bool pressed = on && isSelected() && selectedImage;
    // Disabling wins over pressing: an item disabled while selected shows the disabled picture, or
    // the normal one if there is none.
    const bool greyed = !on && disabledImage;
    if (normalImage) normalImage->setVisible(!pressed && !greyed);
    if (selectedImage) selectedImage->setVisible(pressed);
    if (disabledImage) disabledImage->setVisible(greyed);
}

void MenuItemImage::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    showImages();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    showImages();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showImages();
}

std::string MenuItemImage::describe() const {
    return describeAs("MenuItemImage") + (isEnabled() ? "" : " disabled") +
           (isSelected() ? " selected" : "");
}

}  // namespace engine
