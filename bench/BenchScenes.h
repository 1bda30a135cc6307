#pragma once
// What the scene benchmarks share: the battle screen to measure (the plain
// battle where it is built in, else the tutorial), the asset folder, a
// finger that keeps pulling and releasing so the battle has work to do, the
// battle's slots kept full (and counted), and a finger scrolling a list up
// and down.

#include <cstdlib>
#include <string>

#include "Data/BattleDataManager.h"
#include "app/SceneRegistry.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Types.h"
#include "scenes/BattleBase.h"
#include "util/MyUtil.h"

namespace bench {

inline std::string assetDir() {
    const char* env = std::getenv("YF_ASSET_DIR");
    return env != nullptr && *env != '\0' ? env : YF_BENCH_ASSET_DIR;
}

inline const char* battleSceneName() {
    for (const SceneEntry& e : SceneRegistry::entries()) {
        if (std::string(e.name) == "battle") return "battle";
    }
    return "tutorial";
}

// One pull every 40 frames: down at the middle of the field, drawn back 50
// points over 12 frames, released.
inline void fingerAt(int frame, engine::Director* director) {
    const int t = frame % 40;
    const engine::Vec2 start(100, 200);
    if (t == 0) director->touchBegan(start);
    if (t > 0 && t <= 12)
        director->touchMoved(engine::Vec2(start.x - t * 1.5f, start.y - t * 4.0f));
    if (t == 13) director->touchEnded(engine::Vec2(start.x - 18, start.y - 48));
}

// The battle screen's data, when a battle runs.
inline BattleDataManager* battleData(engine::Director* director) {
    engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* battle = dynamic_cast<BattleBase*>(child)) return &battle->getDataManager();
    }
    return nullptr;
}

// Tops the battle up to every slot busy: six minor enemies and as many
// projectiles as there are free slots, launched by both sides in turn, or by
// the one side there is (the free battle has no rival; a fallen rival leaves
// the player to launch them all).
inline void fillBattle(engine::Director* director) {
    BattleDataManager* mgr = battleData(director);
    if (mgr == nullptr) return;
    static constexpr CHARA_ID kZako[] = {CHARA_SLIME,    CHARA_BAT,     CHARA_EYE,
                                         CHARA_SKELETON, CHARA_GRIFFON, CHARA_STONE_MAN,
                                         CHARA_BALLER,   CHARA_MERMAID, CHARA_GHOST};
    for (int tries = 0; tries < 12 && mgr->countZakoNum() < 6; ++tries) {
        mgr->createZako(kZako[MyUtil::getRand(0, 9)], static_cast<float>(MyUtil::getRand(20, 180)),
                        static_cast<float>(MyUtil::getRand(0, 60)));
    }
    static int next = 1;
    CharaData& player = mgr->charaData[BattleDataManager::PLAYER_INDEX];
    CharaData& rival = mgr->charaData[BattleDataManager::ENEMY_INDEX];
    auto canLaunch = [](const CharaData& c) { return c.charaId != CHARA_NONE && !c.isDeath(); };
    for (int tries = 0; tries < 64 && mgr->getFreeBullet() != nullptr; ++tries) {
        CharaData* owner = next % 2 == 0 ? &player : &rival;
        if (!canLaunch(*owner)) owner = owner == &player ? &rival : &player;
        if (!canLaunch(*owner)) break;
        mgr->creator.createBullet(static_cast<BULLET_ID>(next), owner,
                                  static_cast<float>(MyUtil::getRand(-180, 180)),
                                  static_cast<float>(MyUtil::getRand(0, 81)));
        next = next % BULLET_ID_LAST + 1;
    }
}

// How many of the battle's 22 slots are in use now (0 without a battle).
inline int busySlots(engine::Director* director) {
    BattleDataManager* mgr = battleData(director);
    if (mgr == nullptr) return 0;
    int busy = 0;
    for (const CharaData& c : mgr->charaData) busy += c.charaId != CHARA_NONE;
    return busy;
}

// A finger dragging a list: down at the middle, 120 points up over 30
// frames, let go, then the same back down.
inline void scrollAt(int frame, engine::Director* director) {
    const int t = frame % 64;
    const float dir = (frame / 64) % 2 == 0 ? 1.0f : -1.0f;
    const engine::Vec2 start(100, 150 - dir * 60);
    if (t == 0) director->touchBegan(start);
    if (t > 0 && t <= 30) director->touchMoved(engine::Vec2(start.x, start.y + dir * 4.0f * t));
    if (t == 31) director->touchEnded(engine::Vec2(start.x, start.y + dir * 120));
}

}  // namespace bench
