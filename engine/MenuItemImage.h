#pragma once
// A menu item drawn with pictures: the normal one, the selected one while
// pressed, and an optional one for the disabled state (else the normal one).
// Its size is that of the normal picture.

#include <string>

#include "engine/MenuItem.h"

namespace engine {

class Sprite;

class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 MenuCallback callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, MenuCallback callback);

    Sprite* getNormalImage() const { return normalImage; }
    Sprite* getSelectedImage() const { return selectedImage; }
    Sprite* getDisabledImage() const { return disabledImage; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    std::string describe() const override;

protected:
    MenuItemImage() = default;

private:
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, MenuCallback callback);
    void showImages();
    Sprite* normalImage = nullptr;  // children of this item
    Sprite* selectedImage = nullptr;
    Sprite* disabledImage = nullptr;
};

}  // namespace engine
