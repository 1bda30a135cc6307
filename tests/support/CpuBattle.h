#pragma once
// A seeded battle with every side under CPU control: the battle step drives
// the enemies and projectiles as usual, and the player's slot, which the step
// leaves to the finger, is driven here through the same CPU gate. One kind is
// kept in play in its own slot (the rival slot, a minor-enemy slot, or the
// projectile slots, launched by the fighters). Header-only and free of gtest,
// shared by the CPU tests and the CPU battle benchmark; allocates nothing.

#include <array>
#include <cstdint>

#include "Data/BattleDataManager.h"
#include "Data/CharaData.h"
#include "Data/CpuController.h"
#include "Data/Global.h"
#include "util/MyUtil.h"

class CpuBattle {
public:
    // Where the kind under test lives.
    enum class Place {
        RIVAL,   // slot 21, as the rival or boss
        ZAKO,    // slots 0 to 5, as minor enemies
        BULLET,  // slots 6 to 19, launched by the player and the rival in turn
    };

    struct Setup {
        CHARA_ID kind;
        Place place;
        BULLET_ID launch;  // for BULLET: the launch that makes the kind
        CHARA_ID player;   // the CPU-driven player character
        CHARA_ID rival;    // for ZAKO and BULLET: who stands in slot 21 (CHARA_NONE: nobody)
        MODE mode;
        // For BULLET: the launch directions, [low, high) in degrees. A kind
        // that only ever leaves from one aim band is launched from that band.
        int angleLow = -180;
        int angleHigh = 180;
    };

    // One kind with a behaviour, where it is put in play and, for a
    // projectile, the launch that makes it.
    struct KindCase {
        CHARA_ID kind;
        Place place;
        BULLET_ID launch;
        int angleLow;
        int angleHigh;
    };

    static constexpr int kKindCaseCount = 99;

    // Every kind that has a behaviour: the thirty player characters as the
    // rival; the practice target and every enemy kind, the samurai boss
    // included, as minor enemies (the quests call all of them into those
    // slots); and every self-driven projectile with a launch that makes it.
    static const std::array<KindCase, kKindCaseCount>& kindCases() {
        static const std::array<KindCase, kKindCaseCount> cases = [] {
            std::array<KindCase, kKindCaseCount> all{};
            int n = 0;
            for (int k = CHARA_PLAYABLE_FIRST; k <= CHARA_PLAYABLE_LAST; ++k) {
                all[n++] = {static_cast<CHARA_ID>(k), Place::RIVAL, BULLET_NONE, -180, 180};
            }
            for (int k = CHARA_TARGET; k <= CHARA_ENEMY_LAST; ++k) {
                all[n++] = {static_cast<CHARA_ID>(k), Place::ZAKO, BULLET_NONE, -180, 180};
            }
            const KindCase bullets[] = {
                {CHARA_WATER_BALL, Place::BULLET, BULLET_WATER_BALL, -180, 180},
                {CHARA_ELEC_DARTS, Place::BULLET, BULLET_ELEC_WAVE, -180, 180},
                {CHARA_BOM, Place::BULLET, BULLET_BOM, -180, 180},
                {CHARA_TYPHOON, Place::BULLET, BULLET_TYPHOON, -180, 180},
                {CHARA_ENERGY_BALL_L, Place::BULLET, BULLET_ENERGY_BALL_L, -180, 180},
                {CHARA_ROCKET, Place::BULLET, BULLET_ROCKET, -180, 180},
                {CHARA_NECRO_SHADOW, Place::BULLET, BULLET_NECRO_SHADOW, -180, 180},
                {CHARA_NECRO_GHOST, Place::BULLET, BULLET_NECRO_GHOST, -180, 180},
                {CHARA_NECRO_FRAME, Place::BULLET, BULLET_NECRO_FRAME, -180, 180},
                {CHARA_GOM_BALL, Place::BULLET, BULLET_GOM_BALL, -180, 180},
                {CHARA_SLIME_BALL, Place::BULLET, BULLET_SLIME_BALL, -180, 180},
                {CHARA_SLIME_BALL, Place::BULLET, BULLET_SLIME_BALL_2, -180, 180},
                {CHARA_ENERGY_BALL_L_2, Place::BULLET, BULLET_ENERGY_BALL_L_2, -180, 180},
                {CHARA_ELEC_CROSS, Place::BULLET, BULLET_ELEC_CROSS, -180, 180},
                {CHARA_ELEC_CROSS, Place::BULLET, BULLET_ELEC_CROSS_2, -180, 180},
                // Only the gentleman's up band carries the pigeon, so it always
                // leaves upwards (thrown down, it would sit on the ground for good).
                {CHARA_PIGEON, Place::BULLET, BULLET_PIGEON, 67, 114},
                {CHARA_ROSE, Place::BULLET, BULLET_ROSE, -180, 180},
                {CHARA_FIREWORKS_BALL, Place::BULLET, BULLET_FIREWORKS_BALL, -180, 180},
                {CHARA_FIREWORKS_BALL, Place::BULLET, BULLET_FIREWORKS_BALL_2, -180, 180},
                {CHARA_CRACKER_BALL, Place::BULLET, BULLET_CRACKER_BALL, -180, 180},
                {CHARA_CRACKER_BLAST, Place::BULLET, BULLET_CRACKER_BLAST, -180, 180},
                {CHARA_RABBIT, Place::BULLET, BULLET_RABBIT, -180, 180},
                {CHARA_ALIEN_BEAM, Place::BULLET, BULLET_ALIEN_BEAM, -180, 180},
            };
            for (const KindCase& b : bullets) all[n++] = b;
            return all;
        }();
        return cases;
    }

    // The battle of a kind case. The opponent and the difficulty vary with
    // the kind, so that the cases also mix many pairings.
    static Setup setupFor(const KindCase& c) {
        const int k = static_cast<int>(c.kind) + static_cast<int>(c.launch);
        const CHARA_ID player = static_cast<CHARA_ID>(CHARA_PLAYABLE_FIRST + (k * 7) % 30);
        const CHARA_ID rival = c.place == Place::BULLET
                                   ? static_cast<CHARA_ID>(CHARA_PLAYABLE_FIRST + (k * 11) % 30)
                                   : CHARA_NONE;
        return {c.kind,     c.place,    c.launch, player, rival, static_cast<MODE>(k % 4),
                c.angleLow, c.angleHigh};
    }

    explicit CpuBattle(BattleDataManager& m) : mgr(m) {}

    void start(const Setup& s, long seed) {
        setup = s;
        MyUtil::initRand(seed);
        Global::instance()->saveData.nowCharaId = s.player;
        mgr.mode = s.mode;
        mgr.initData();
        if (s.place == Place::RIVAL) {
            mgr.changeEnemy(s.kind, true);
        } else if (s.rival != CHARA_NONE) {
            mgr.changeEnemy(s.rival, true);
        }
        stepNo = 0;
        playerDownSteps = 0;
        rivalDownSteps = 0;
        launching = true;
        refill();
    }

    // One battle step: top up the field, let the player's CPU decide, step.
    void step() {
        refill();
        CharaData& p = player();
        // During a hit stop nothing runs, the player's decisions included.
        if (mgr.hitStopCnt <= 0) p.updateCpuData(playerTarget(), &mgr.creator);
        mgr.updateBattle();
        ++stepNo;
    }

    // Ends the fighting: every character falls, so nobody launches any more;
    // the projectiles in flight are left to finish on their own.
    void ceaseFire() {
        launching = false;
        for (int i = BattleDataManager::ZAKO_FIRST; i <= BattleDataManager::ZAKO_LAST; ++i) {
            if (mgr.charaData[i].charaId != CHARA_NONE) mgr.charaData[i].setDeathState();
        }
        player().setDeathState();
        rival().setDeathState();
    }

    int liveBullets() const {
        int n = 0;
        for (int i = BattleDataManager::BULLET_FIRST; i <= BattleDataManager::BULLET_LAST; ++i) {
            n += mgr.charaData[i].charaId != CHARA_NONE;
        }
        return n;
    }

    // True when some slot of its place holds the kind under test right now.
    bool kindInPlay() const {
        int first = BattleDataManager::ENEMY_INDEX;
        int last = BattleDataManager::ENEMY_INDEX;
        if (setup.place == Place::ZAKO) {
            first = BattleDataManager::ZAKO_FIRST;
            last = BattleDataManager::ZAKO_LAST;
        } else if (setup.place == Place::BULLET) {
            first = BattleDataManager::BULLET_FIRST;
            last = BattleDataManager::BULLET_LAST;
        }
        for (int i = first; i <= last; ++i) {
            if (mgr.charaData[i].charaId == setup.kind) return true;
        }
        return false;
    }

    // A fingerprint of the whole battle, for reproducibility checks.
    uint64_t hash() const {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](const void* p, size_t n) {
            const unsigned char* b = static_cast<const unsigned char*>(p);
            for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
        };
        for (const CharaData& c : mgr.charaData) {
            const int32_t ints[] = {c.charaId,    c.state,     c.life,       c.mutekiCnt,
                                    c.cpuWaitCnt, c.actionCnt, c.actionRest, c.leftFlg ? 1 : 0};
            const float floats[] = {c.pos.x,   c.pos.y, c.speed.x,     c.speed.y,
                                    c.cpuWork, c.power, c.actionAngle, c.actionPower};
            mix(ints, sizeof ints);
            mix(floats, sizeof floats);
        }
        mix(&mgr.killNum, sizeof mgr.killNum);
        return h;
    }

    CharaData& player() { return mgr.charaData[BattleDataManager::PLAYER_INDEX]; }
    CharaData& rival() { return mgr.charaData[BattleDataManager::ENEMY_INDEX]; }

    int stepNo = 0;

private:
    static constexpr int kZakoInPlay = 3;
    static constexpr int kLaunchEvery = 12;
    static constexpr int kDownSteps = 90;  // a fallen fighter lies this long (the field slides)

    // The player plays against the rival while it stands, else the first
    // minor enemy on the field, else the rival's slot whatever it holds.
    CharaData* playerTarget() {
        if (rival().charaId != CHARA_NONE && !rival().isDeath()) return &rival();
        for (int i = BattleDataManager::ZAKO_FIRST; i <= BattleDataManager::ZAKO_LAST; ++i) {
            CharaData& z = mgr.charaData[i];
            if (z.charaId != CHARA_NONE && !z.isDeath()) return &z;
        }
        return &rival();
    }

    void refill() {
        if (!launching) return;
        reviveWhenDown(player(), playerDownSteps, true);
        if (rival().charaId != CHARA_NONE) reviveWhenDown(rival(), rivalDownSteps, false);
        if (setup.place == Place::ZAKO) {
            while (mgr.countZakoNum() < kZakoInPlay) {
                mgr.createZako(setup.kind, static_cast<float>(MyUtil::getRand(20, 180)),
                               static_cast<float>(MyUtil::getRand(0, 60)));
            }
        }
        if (setup.place == Place::BULLET && stepNo % kLaunchEvery == 0) {
            CharaData& owner = (stepNo / kLaunchEvery) % 2 == 0 ? rival() : player();
            const float angle =
                static_cast<float>(MyUtil::getRand(setup.angleLow, setup.angleHigh));
            const float power = static_cast<float>(MyUtil::getRand(0, 81));
            if (!owner.isDeath()) mgr.creator.createBullet(setup.launch, &owner, angle, power);
        }
    }

    void reviveWhenDown(CharaData& c, int& downSteps, bool isPlayer) {
        if (!c.isDeath()) {
            downSteps = 0;
            return;
        }
        if (++downSteps < kDownSteps) return;
        downSteps = 0;
        const float x = static_cast<float>(MyUtil::getRand(20, 180));
        if (isPlayer) {
            mgr.changePlayer(c.charaId, true);
        } else {
            mgr.changeEnemy(c.charaId, true);
        }
        c.setPostion(x, 0.0f);
    }

    BattleDataManager& mgr;
    Setup setup{};
    int playerDownSteps = 0;
    int rivalDownSteps = 0;
    bool launching = true;
};
