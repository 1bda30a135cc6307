#include "scenes/BattleTutorial.h"

BattleTutorial* BattleTutorial::create() { return createScreen<BattleTutorial>(); }

engine::Scene* BattleTutorial::scene() { return sceneWith<BattleTutorial>(); }

bool BattleTutorial::init() { return GameBase::init(); }
