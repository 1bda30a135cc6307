/*
 * Keeps one table from screen name to the function that builds the screen; lookup and the printed
 * list both walk it, so a new row is accepted and listed at once, in table order. A screen is
 * built only when its name is asked for.
 */
#include "app/SceneRegistry.h"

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

const std::vector<SceneEntry>& SceneRegistry::entries() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<SceneEntry> all = {
        {"title", &Title::scene},
        {"tutorial", &BattleTutorial::scene},
        {"battle", &BattleFree::scene},
        {"endless", &BattleEndless::scene},
        {"stage1", [] { return BattleStage::scene(EncountMaster::STAGE_1); }},
        {"stage2", [] { return BattleStage::scene(EncountMaster::STAGE_2); }},
        {"stage3", [] { return BattleStage::scene(EncountMaster::STAGE_3); }},
        {"bossrush", &BattleBossRush::scene},
        {"quest", &BattleQuest::scene},
        {"option", &Option::scene},
        {"locklist", &LockList::scene},
        {"exit", &ExitConfirm::scene},
    };
    return all;
}

engine::Scene* SceneRegistry::make(const std::string& name) {
    for (const SceneEntry& e : entries()) {
        // Compares characters, not pointers, and case counts: "Title" finds nothing.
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
