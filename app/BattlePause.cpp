/*
 * Takes the running scene's first child as the battle screen and gives false at the first
 * condition that fails: no scene, another kind of screen, a moving battle or no enabled button.
 */
#include "app/BattlePause.h"

#include "engine/Menu.h"
#include "engine/Scene.h"
#include "scenes/BattleBase.h"
#include "scenes/ModePanel.h"

bool BattlePause::pausedByButton(const engine::Scene* running) {
    if (running == nullptr || running->getChildren().empty()) return false;
    const auto* battle = dynamic_cast<const BattleBase*>(running->getChildren().front());
    if (battle == nullptr || !battle->isStopFlg()) return false;
    const auto* pause = dynamic_cast<const engine::Menu*>(battle->getChildByTag(ModePanel::kTagPause));
    return pause != nullptr && pause->isEnabled();
}
