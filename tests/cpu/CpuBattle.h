#pragma once
// A seeded battle with every side under CPU control: the battle step drives
// the enemies and projectiles as usual, and the player's slot, which the step
// leaves to the finger, is driven here through the same CPU gate. One kind is
// kept in play in its own slot (the rival slot, a minor-enemy slot, or the
// projectile slots, launched by the fighters). Header-only and free of gtest,
// shared by the CPU tests and the CPU battle benchmark; allocates nothing.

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
