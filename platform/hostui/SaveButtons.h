#pragma once
// The host's two save buttons at the foot of the option screen: export the
// save to a file, import one. Shown while a probe says the option screen is
// up (the host does not know the game's screens); a finger on a button is
// the buttons', any other finger goes to the screen under them. What a
// press does is the host's: the callbacks.

#include <functional>

#include "engine/HostOverlay.h"

namespace engine {
class Menu;
}

namespace hostui {

class PanelButton;

class SaveButtons : public engine::HostOverlay {
public:
    using Probe = std::function<bool()>;
    using Action = std::function<void()>;

    // Tags of the two buttons in the menu under root().
    static constexpr int kTagExport = 1;
    static constexpr int kTagImport = 2;

    SaveButtons(Probe onOptionScreen, bool japanese, Action exportSave, Action importSave);
    ~SaveButtons() override;
    SaveButtons(const SaveButtons&) = delete;
    SaveButtons& operator=(const SaveButtons&) = delete;

    const PanelButton* button(int tag) const;

    bool isShown() const override { return shown; }
    engine::Node* root() override { return top; }
    void update(float dt) override;
    bool touchBegan(const engine::Vec2& point) override;
    void touchMoved(const engine::Vec2& point) override;
    void touchEnded(const engine::Vec2& point) override;

private:
    Probe probe;
    engine::Node* top = nullptr;  // retained
    engine::Menu* menu = nullptr;
    bool shown = false;
    bool pressing = false;
};

}  // namespace hostui
