#pragma once
// A pressable thing inside a Menu: enabled flag, selected state while the
// finger is on it, and the callback fired when the finger lifts on it. The
// Menu decides when; an item never looks at touches itself.

#include <functional>

#include "engine/Node.h"

namespace engine {

using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    void setCallback(MenuCallback callback) { this->callback = std::move(callback); }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }
    bool isSelected() const { return selectedFlg; }

    virtual void selected();
    virtual void unselected();
    // Fires the callback (with this item as sender) when enabled.
    virtual void activate();

protected:
    MenuItem();
    bool initWithCallback(MenuCallback callback);

private:
    MenuCallback callback;
    bool enabled = true;
    bool selectedFlg = false;
};

}  // namespace engine
