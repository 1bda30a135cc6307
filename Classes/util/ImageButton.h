#pragma once
// The game's image button: an image menu item (both pictures drawn without
// smoothing, scaled by 2) in a menu of its own, added to a parent under one
// tag that is also its drawing order. GameBase::addButton and
// InputMeter::addButton both make theirs here. Knows the engine only.

#include <string>

#include "engine/MenuItem.h"

namespace engine {
class Menu;
class Node;
}  // namespace engine

class ImageButton {
public:
    ImageButton() = delete;

    static constexpr int kOpacity = 200;  // how a button shows while enabled

    // The menu placed at the origin, added to `parent` with drawing order and
    // tag `tag` (a child already holding the tag is removed first), then moved
    // to (x, y) and given opacity kOpacity. Null when a picture can't be made.
    static engine::Menu* add(engine::Node* parent, const std::string& normalPic,
                             const std::string& selectedPic, float x, float y,
                             engine::MenuCallback callback, int tag);
};
