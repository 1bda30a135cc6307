// The host panels' button: a box and a centred label, shaded while pressed.
// Creates engine nodes only; what a press does is the callback's.
#include "platform/hostui/PanelButton.h"

#include "engine/Label.h"
#include "engine/LayerColor.h"

namespace hostui {

namespace {

// Pressed: the face two thirds as bright.
engine::Color3B shaded(const engine::Color4B& c, bool pressed) {
    auto part = [pressed](uint8_t v) { return static_cast<uint8_t>(pressed ? v * 2 / 3 : v); };
    return {part(c.r), part(c.g), part(c.b)};
}

}  // namespace

PanelButton* PanelButton::create(const std::string& text, const std::string& font, float fontSize,
                                 const engine::Size& size, Look look,
                                 engine::MenuCallback callback) {
    auto* button = new PanelButton();
    if (button->initWith(text, font, fontSize, size, look, std::move(callback))) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool PanelButton::initWith(const std::string& text, const std::string& font, float fontSize,
                           const engine::Size& size, Look l, engine::MenuCallback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    look = l;
    words = text;
    setAnchorPoint({0.0f, 0.0f});  // placed by its lower left corner, as the panel's boxes are
    setContentSize(size);
    box = engine::LayerColor::create(look.face, size.width, size.height);
    if (box != nullptr) addChild(box, 0);
    label = engine::Label::create(text, font, fontSize, engine::Size(size.width, 0),
                                  engine::TextAlign::Center);
    if (label != nullptr) {
        label->setAnchorPoint({0.0f, 0.5f});
        label->setPosition(0, size.height / 2);
        label->setColor(look.ink);
        addChild(label, 1);
    }
    paint(false);
    return true;
}

void PanelButton::paint(bool pressed) {
    if (box != nullptr) box->setColor(shaded(look.face, pressed));
}

void PanelButton::setLook(Look l) {
    look = l;
    if (label != nullptr) label->setColor(look.ink);
    paint(isSelected());
}

void PanelButton::selected() {
    MenuItem::selected();
    paint(true);
}

void PanelButton::unselected() {
    MenuItem::unselected();
    paint(false);
}

std::string PanelButton::describe() const {
    return describeAs("PanelButton") + " \"" + words + "\"";
}

}  // namespace hostui
