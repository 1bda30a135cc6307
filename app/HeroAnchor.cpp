#include "app/HeroAnchor.h"

#include "Data/BattleDataManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "scenes/BattleBase.h"

namespace {

// From the sprite's feet to the middle of a character's body.
constexpr float kBodyHeight = 16.0f;

}  // namespace

std::optional<engine::Vec2> HeroAnchor::find() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getChildren().empty()) return std::nullopt;
    auto* battle = dynamic_cast<BattleBase*>(scene->getChildren().front());
    if (battle == nullptr || battle->isStopFlg()) return std::nullopt;
    const CharaData& hero = battle->getDataManager().charaData[BattleDataManager::PLAYER_INDEX];
    // A fallen hero takes no pull: the keys go to the panel's buttons.
    if (hero.life <= 0) return std::nullopt;
    return battle->convertToWorldSpace(
        engine::Vec2(hero.pos.x, hero.pos.y + BattleBase::kGroundScreenY + kBodyHeight));
}
