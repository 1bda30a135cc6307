// The save buttons: two panel buttons side by side in the free strip below
// the option screen's colour bars.
#include "platform/hostui/SaveButtons.h"

#include "engine/Menu.h"
#include "engine/Node.h"
#include "platform/hostui/PanelButton.h"

namespace hostui {

namespace {

constexpr const char* kFont = "fonts/RE120v.ttf";
constexpr float kFontSize = 16.0f;
// Two of these fill the 200-point width with gaps of 4: the first spans 4 to 98, the second 102 to
// 196.
const engine::Size kButton{94, 22};
constexpr float kY = 6;
constexpr float kExportX = 4;
constexpr float kImportX = 102;

}  // namespace

SaveButtons::SaveButtons(Probe onOptionScreen, bool ja, Action exportSave, Action importSave)
    : probe(std::move(onOptionScreen)) {
    top = engine::Node::create();
    // Held until the destructor releases it; the menu is reached through a plain pointer and lives
    // as a child of this node.
    top->retain();
    menu = engine::Menu::create();
    menu->setPosition(0, 0);
    PanelButton::Look look;
    look.face = {70, 110, 170, 255};
    auto add = [this, look](const char* text, float x, int tag, Action action) {
        PanelButton* b =
            PanelButton::create(text, kFont, kFontSize, kButton, look, [action](engine::Ref*) {
                if (action) action();
            });
        if (b == nullptr) return;
        b->setPosition(x, kY);
        menu->addChild(b, 0, tag);
    };
    add(ja ? "書き出し" : "EXPORT SAVE", kExportX, kTagExport, std::move(exportSave));
    add(ja ? "読み込み" : "IMPORT SAVE", kImportX, kTagImport, std::move(importSave));
    top->addChild(menu);
    top->setVisible(false);
}

SaveButtons::~SaveButtons() {
    top->removeAllChildren();
    top->release();
}

// Null when no button carries the tag, as when its creation failed.
const PanelButton* SaveButtons::button(int tag) const {
    return dynamic_cast<const PanelButton*>(menu->getChildByTag(tag));
}

// The probe's answer is kept until the next update, and touches go by that kept answer; without a
// probe the buttons stay hidden.
void SaveButtons::update(float) {
    shown = probe && probe();
    top->setVisible(shown);
    if (!shown && pressing) {
        menu->onTouchCancelled({0, 0});  // the screen went away under the finger
        pressing = false;
    }
}

bool SaveButtons::touchBegan(const engine::Vec2& point) {
    if (!shown) return false;
    // A press still open here never got its lift, so it is cancelled before the new one starts.
    if (pressing) menu->onTouchCancelled(point);
    pressing = menu->onTouchBegan(point);
    return pressing;
}

void SaveButtons::touchMoved(const engine::Vec2& point) {
    if (pressing) menu->onTouchMoved(point);
}

void SaveButtons::touchEnded(const engine::Vec2& point) {
    if (!pressing) return;
    // Cleared before the menu hears of the lift, because the button's action can run inside that
    // call.
    pressing = false;
    menu->onTouchEnded(point);
}

}  // namespace hostui
