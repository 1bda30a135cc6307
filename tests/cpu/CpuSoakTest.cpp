// Long seeded battles under CPU control, one per kind that has a behaviour,
// with that kind in its own slot against a CPU-driven player: nothing may
// crash, no position or speed may stop being a finite number, living
// characters stay inside the field, and once the fighting stops every
// projectile slot is freed again. Plus: a seed replays a battle exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "CpuBattle.h"
#include "Data/BattleDataManager.h"
#include "Data/CpuController.h"
#include "battle/BattleTestEnv.h"

namespace {

using Place = CpuBattle::Place;

constexpr int kSoakSteps = 3000;
constexpr int kDrainSteps = 3000;  // ample for the slowest projectile to end

struct SoakCase {
    CHARA_ID kind;
    Place place;
    BULLET_ID launch;
    int angleLow = -180;  // launch directions, for the projectiles
    int angleHigh = 180;
};

void PrintTo(const SoakCase& c, std::ostream* os) {
    *os << "kind " << c.kind << " launch " << c.launch;
}

std::vector<SoakCase> soakCases() {
    std::vector<SoakCase> cases;
    // The thirty player characters as the rival.
    for (int k = CHARA_PLAYABLE_FIRST; k <= CHARA_PLAYABLE_LAST; ++k) {
        cases.push_back({static_cast<CHARA_ID>(k), Place::RIVAL, BULLET_NONE});
    }
    // The practice target and every enemy kind, the samurai boss included,
    // as minor enemies (the quests call all of them into those slots).
    for (int k = CHARA_TARGET; k <= CHARA_ENEMY_LAST; ++k) {
        cases.push_back({static_cast<CHARA_ID>(k), Place::ZAKO, BULLET_NONE});
    }
    // Every projectile with a behaviour of its own, with a launch that makes it.
    const SoakCase bullets[] = {
        {CHARA_WATER_BALL, Place::BULLET, BULLET_WATER_BALL},
        {CHARA_ELEC_DARTS, Place::BULLET, BULLET_ELEC_WAVE},
        {CHARA_BOM, Place::BULLET, BULLET_BOM},
        {CHARA_TYPHOON, Place::BULLET, BULLET_TYPHOON},
        {CHARA_ENERGY_BALL_L, Place::BULLET, BULLET_ENERGY_BALL_L},
        {CHARA_ROCKET, Place::BULLET, BULLET_ROCKET},
        {CHARA_NECRO_SHADOW, Place::BULLET, BULLET_NECRO_SHADOW},
        {CHARA_NECRO_GHOST, Place::BULLET, BULLET_NECRO_GHOST},
        {CHARA_NECRO_FRAME, Place::BULLET, BULLET_NECRO_FRAME},
        {CHARA_GOM_BALL, Place::BULLET, BULLET_GOM_BALL},
        {CHARA_SLIME_BALL, Place::BULLET, BULLET_SLIME_BALL},
        {CHARA_SLIME_BALL, Place::BULLET, BULLET_SLIME_BALL_2},
        {CHARA_ENERGY_BALL_L_2, Place::BULLET, BULLET_ENERGY_BALL_L_2},
        {CHARA_ELEC_CROSS, Place::BULLET, BULLET_ELEC_CROSS},
        {CHARA_ELEC_CROSS, Place::BULLET, BULLET_ELEC_CROSS_2},
        // Only the gentleman's up band carries the pigeon, so it always
        // leaves upwards (thrown down, it would sit on the ground for good).
        {CHARA_PIGEON, Place::BULLET, BULLET_PIGEON, 67, 114},
        {CHARA_ROSE, Place::BULLET, BULLET_ROSE},
        {CHARA_FIREWORKS_BALL, Place::BULLET, BULLET_FIREWORKS_BALL},
        {CHARA_FIREWORKS_BALL, Place::BULLET, BULLET_FIREWORKS_BALL_2},
        {CHARA_CRACKER_BALL, Place::BULLET, BULLET_CRACKER_BALL},
        {CHARA_CRACKER_BLAST, Place::BULLET, BULLET_CRACKER_BLAST},
        {CHARA_RABBIT, Place::BULLET, BULLET_RABBIT},
        {CHARA_ALIEN_BEAM, Place::BULLET, BULLET_ALIEN_BEAM},
    };
    for (const SoakCase& c : bullets) cases.push_back(c);
    return cases;
}

CpuBattle::Setup setupFor(const SoakCase& c) {
    // Vary the opponent and the difficulty with the kind, so that the soak
    // also mixes many pairings.
    const int k = static_cast<int>(c.kind) + static_cast<int>(c.launch);
    const CHARA_ID player = static_cast<CHARA_ID>(CHARA_PLAYABLE_FIRST + (k * 7) % 30);
    const CHARA_ID rival = c.place == Place::BULLET
                               ? static_cast<CHARA_ID>(CHARA_PLAYABLE_FIRST + (k * 11) % 30)
                               : CHARA_NONE;
    return {c.kind,     c.place,    c.launch, player, rival, static_cast<MODE>(k % 4),
            c.angleLow, c.angleHigh};
}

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

std::string caseName(const ::testing::TestParamInfo<SoakCase>& info) {
    std::string name = "kind" + std::to_string(static_cast<int>(info.param.kind));
    if (info.param.launch != BULLET_NONE) {
        name += "_bullet" + std::to_string(static_cast<int>(info.param.launch));
    }
    return name;
}

class CpuSoakTest : public BattleTestEnv, public ::testing::WithParamInterface<SoakCase> {};

TEST_P(CpuSoakTest, longBattleKeepsTheFieldSoundAndFreesEveryProjectile) {
    const SoakCase c = GetParam();
    BattleDataManager mgr;
    CpuBattle battle(mgr);
    battle.start(setupFor(c), 1000 + static_cast<long>(c.kind) * 64 + c.launch);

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

INSTANTIATE_TEST_SUITE_P(EveryKindWithABehaviour, CpuSoakTest, ::testing::ValuesIn(soakCases()),
                         caseName);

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
