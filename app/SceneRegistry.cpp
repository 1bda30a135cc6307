/*
 * Keeps one table that pairs each screen name with a function making its scene and, for some, a
 * test of whether the player has opened it. Lookup and the list of names both walk that table, so
 * a new row serves both. The tests read the global save data when called, not when the table is
 * built.
 */
#include "app/SceneRegistry.h"

#include "Data/Global.h"
#include "Master/LockInfoMaster.h"
#include "scenes/BattleBossRush.h"
#include "scenes/BattleEndless.h"
#include "scenes/BattleFree.h"
#include "scenes/BattleQuest.h"
#include "scenes/BattleStage.h"
#include "scenes/BattleTutorial.h"
#include "scenes/ExitConfirm.h"
#include "scenes/LockList.h"
#include "scenes/Option.h"
#include "scenes/Title.h"

namespace {

bool stageOpen(LOCK_ID lock) {
    return LockInfoMaster::isUnLock(lock, &Global::instance()->saveData);
}

// Quest and boss rush: the title shows them only to a player past every stage.
bool proOpen() {
    return Global::instance()->proFlg;
}

}  // namespace

const std::vector<SceneEntry>& SceneRegistry::entries() {
    // Built on the first call and shared afterwards. The stage rows use lambdas without captures
    // because a plain function pointer can't carry the stage argument.
    static const std::vector<SceneEntry> all = {
        {"title", &Title::scene},
        {"tutorial", &BattleTutorial::scene},
        {"battle", &BattleFree::scene},
        {"endless", &BattleEndless::scene},
        {"stage1", [] { return BattleStage::scene(EncountMaster::STAGE_1); },
         [] { return stageOpen(LOCK_STAGE1); }},
        {"stage2", [] { return BattleStage::scene(EncountMaster::STAGE_2); },
         [] { return stageOpen(LOCK_STAGE2); }},
        {"stage3", [] { return BattleStage::scene(EncountMaster::STAGE_3); },
         [] { return stageOpen(LOCK_STAGE3); }},
        {"bossrush", &BattleBossRush::scene, &proOpen},
        {"quest", &BattleQuest::scene, &proOpen},
        {"option", &Option::scene},
        {"locklist", &LockList::scene},
        {"exit", &ExitConfirm::scene},
    };
    return all;
}

engine::Scene* SceneRegistry::make(const std::string& name) {
    for (const SceneEntry& e : entries()) {
        // Compares the text exactly, case included. It doesn't ask isOpen, so a caller that cares
        // must check that itself.
        if (name == e.name) return e.make();
    }
    return nullptr;
}

std::string SceneRegistry::names() {
    std::string text;
    for (const SceneEntry& e : entries()) {
        if (!text.empty()) text += ", ";
        text += e.name;
    }
    return text;
}
