#pragma once
// Title: the title screen. For now a plain screen on the scene base; its
// pictures, buttons and flow come with the menus and modes.

#include "scenes/GameBase.h"

class Title : public GameBase {
public:
    static Title* create();
    static engine::Scene* scene();

    bool init() override;

    Title() = default;
};
