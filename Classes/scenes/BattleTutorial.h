#pragma once
// BattleTutorial: the tutorial. For now a plain screen on the scene base; its
// pictures, buttons and flow come with the menus and modes.

#include "scenes/GameBase.h"

class BattleTutorial : public GameBase {
public:
    static BattleTutorial* create();
    static engine::Scene* scene();

    bool init() override;

    BattleTutorial() = default;
};
