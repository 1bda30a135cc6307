#pragma once
// Text names of keys, gamepad buttons and axes, as input scripts write them
// ("space", "dpup", "leftx"). Only names: what a control does is
// PlayerControls' business.

#include <optional>
#include <string>

#include "engine/Controls.h"

namespace engine {

class ControlNames {
public:
    ControlNames() = delete;

    static const char* name(Key key);
    static const char* name(PadButton button);
    static const char* name(PadAxis axis);
    static std::optional<Key> key(const std::string& name);
    static std::optional<PadButton> button(const std::string& name);
    static std::optional<PadAxis> axis(const std::string& name);
    // "left, right, ..." for error messages.
    static std::string keyList();
    static std::string buttonList();
    static std::string axisList();
};

}  // namespace engine
