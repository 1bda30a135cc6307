#pragma once
// A plain button of the host's panels: a coloured box with one line of text,
// darker while pressed. It is an engine menu item, so a finger, a click and
// the keyboard/gamepad focus (engine MenuFocus) all reach it as they reach
// the game's buttons. It draws and fires its callback; it knows no panel.

#include <string>

#include "engine/MenuItem.h"
#include "engine/Types.h"

namespace engine {
class Label;
class LayerColor;
}  // namespace engine

namespace hostui {

class PanelButton : public engine::MenuItem {
public:
    struct Look {
        engine::Color4B face{196, 64, 56, 255};
        engine::Color3B ink{255, 255, 255};
    };

    // A button of `size` design points with `text` centred in `font` at
    // `fontSize`; its position is its lower left corner.
    static PanelButton* create(const std::string& text, const std::string& font, float fontSize,
                               const engine::Size& size, Look look, engine::MenuCallback callback);

    // A new face and ink (a tab coming into view), the press kept.
    void setLook(Look look);
    void selected() override;
    void unselected() override;
    std::string describe() const override;
    const std::string& text() const { return words; }

private:
    bool initWith(const std::string& text, const std::string& font, float fontSize,
                  const engine::Size& size, Look look, engine::MenuCallback callback);
    void paint(bool pressed);

    engine::LayerColor* box = nullptr;  // children of this item
    engine::Label* label = nullptr;
    Look look;
    std::string words;
};

}  // namespace hostui
