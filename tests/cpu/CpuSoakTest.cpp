// Long seeded battles under CPU control, one per kind that has a behaviour,
// with that kind in its own slot against a CPU-driven player: nothing may
// crash, no position or speed may stop being a finite number, living
// characters stay inside the field, and once the fighting stops every
// projectile slot is freed again. Plus: a seed replays a battle exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Data/BattleDataManager.h"
#include "Data/CpuController.h"
#include "battle/BattleTestEnv.h"
#include "support/CpuBattle.h"

namespace {

using Place = CpuBattle::Place;

constexpr int kSoakSteps = 3000;
constexpr int kDrainSteps = 3000;  // ample for the slowest projectile to end

using KindCase = CpuBattle::KindCase;

bool finite(const engine::Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A character (a kind held inside the field) that is still alive.
bool livingCharacter(const CharaData& c) {
    return c.charaId != CHARA_NONE && c.actionRest < 0 && !c.isDeath();
}

// The first broken rule in the battle's slots, or an empty text.
std::string brokenRule(BattleDataManager& mgr) {
    for (int i = 0; i < BattleDataManager::CHARA_DATA_NUM; ++i) {
        const CharaData& c = mgr.charaData[i];
        if (c.charaId == CHARA_NONE) continue;
        const std::string where =
            "slot " + std::to_string(i) + " kind " + std::to_string(static_cast<int>(c.charaId));
        if (!finite(c.pos)) return where + ": position is not a finite number";
        if (!finite(c.speed)) return where + ": speed is not a finite number";
        if (!std::isfinite(c.cpuWork)) return where + ": cpuWork is not a finite number";
        if (livingCharacter(c) && (c.pos.x < 10.0f || c.pos.x > 190.0f)) {
            return where + ": left the field at x " + std::to_string(c.pos.x);
        }
    }
    return "";
}

std::string caseName(const ::testing::TestParamInfo<KindCase>& info) {
    std::string name = "kind" + std::to_string(static_cast<int>(info.param.kind));
    if (info.param.launch != BULLET_NONE) {
        name += "_bullet" + std::to_string(static_cast<int>(info.param.launch));
    }
    return name;
}

class CpuSoakTest : public BattleTestEnv, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CpuSoakTest, longBattleKeepsTheFieldSoundAndFreesEveryProjectile) {
    const KindCase c = GetParam();
    BattleDataManager mgr;
    CpuBattle battle(mgr);
    battle.start(CpuBattle::setupFor(c), 1000 + static_cast<long>(c.kind) * 64 + c.launch);

    int stepsInPlay = 0;
    int mostBullets = 0;
    for (int i = 0; i < kSoakSteps; ++i) {
        battle.step();
        const std::string broken = brokenRule(mgr);
        ASSERT_EQ(broken, "") << "at step " << i;
        stepsInPlay += battle.kindInPlay();
        if (battle.liveBullets() > mostBullets) mostBullets = battle.liveBullets();
    }
    // The soak proves nothing about a kind that never got on the field.
    EXPECT_GT(stepsInPlay, 0) << "the kind never appeared in its slot";

    battle.ceaseFire();
    int drained = -1;
    for (int i = 0; i < kDrainSteps && drained < 0; ++i) {
        battle.step();
        const std::string broken = brokenRule(mgr);
        ASSERT_EQ(broken, "") << "at drain step " << i;
        if (battle.liveBullets() == 0) drained = i;
    }
    EXPECT_GE(drained, 0) << battle.liveBullets() << " projectile slots still taken after "
                          << kDrainSteps << " steps without launches (at most " << mostBullets
                          << " were in flight)";
}

INSTANTIATE_TEST_SUITE_P(EveryKindWithABehaviour, CpuSoakTest,
                         ::testing::ValuesIn(CpuBattle::kindCases()), caseName);

class CpuReplayTest : public BattleTestEnv {};

uint64_t playedHash(const CpuBattle::Setup& setup, long seed, int steps) {
    BattleDataManager mgr;
    CpuBattle battle(mgr);
    battle.start(setup, seed);
    for (int i = 0; i < steps; ++i) battle.step();
    return battle.hash();
}

TEST_F(CpuReplayTest, aSeedReplaysTheWholeBattle) {
    // Every side under CPU control, projectiles of both sides in the air:
    // a decision that drew from anything but MyUtil, or read a field it
    // never set, would make two runs part.
    const CpuBattle::Setup setups[] = {
        {CHARA_GENTLEMAN, Place::RIVAL, BULLET_NONE, CHARA_PYROTECHNIST, CHARA_NONE, MODE_HARD},
        {CHARA_GRIFFON_4, Place::ZAKO, BULLET_NONE, CHARA_NECROMANCER, CHARA_NONE, MODE_NORMAL},
        {CHARA_FIREWORKS_BALL, Place::BULLET, BULLET_FIREWORKS_BALL_2, CHARA_MOLE, CHARA_ALIEN,
         MODE_VERY_HARD},
    };
    for (const CpuBattle::Setup& s : setups) {
        const uint64_t first = playedHash(s, 77, 1500);
        EXPECT_EQ(first, playedHash(s, 77, 1500)) << "kind " << s.kind;
        // And the seed matters: otherwise the hash would hold nothing.
        EXPECT_NE(first, playedHash(s, 78, 1500)) << "kind " << s.kind;
    }
}

}  // namespace
