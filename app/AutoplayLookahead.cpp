/*
 * Finds what a release is worth by playing it out: score copies the battle into one static
 * simulation, feeds it the touches, steps it and lets evaluate compare the outcome with the
 * original. A Sandbox stands around the copying and stepping, because battle steps work on
 * process-wide services, save data and random state. The shared simulation and those globals mean
 * that calls to score must come one at a time.
 */
#include "app/AutoplayLookahead.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Data/Global.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace {

class QuietLog : public engine::Log {
public:
    void line(const std::string&) override {}
    void error(const std::string&) override {}
};

// Everything outside the battle that a battle step may touch, put back when
// it goes: the sound and log services, the save data (kills count into it),
// the effects volume cache, the shared twin pose and the random generator.
class Sandbox {
public:
    Sandbox() : services(engine::services()), save(Global::instance()->saveData) {
        engine::Services quiet = services;
        quiet.audio = nullptr;
        quiet.log = &log;
        engine::installServices(quiet);
        volumeCache = Global::instance()->soundVolumeCache;
        twin = CharaData::isTwinPose();
        // seed48 installs the probe and returns a pointer to its own buffer with the former state,
        // so the three words are copied before the next call overwrites them. Putting them back at
        // once lets the simulation draw the numbers the game would draw next.
        unsigned short probe[3] = {0, 0, 0};
        const unsigned short* state = seed48(probe);
        for (int i = 0; i < 3; ++i) random[i] = state[i];
        seed48(random);
    }
    // This body runs before the members are destroyed, so the real services are back before the
    // quiet log goes.
    ~Sandbox() {
        seed48(random);
        if (CharaData::isTwinPose() != twin) CharaData::switchTwinPose();
        Global::instance()->soundVolumeCache = volumeCache;
        Global::instance()->saveData = save;
        engine::installServices(services);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

private:
    QuietLog log;
    engine::Services services;
    SaveData save;
    int volumeCache = 0;
    bool twin = false;
    unsigned short random[3] = {0, 0, 0};
};

// With its kill counted, beating an enemy of 2 life scores 1000 + 2 * 100 = 1200; losing the
// player's last life point costs 300 + 5000 = 5300.
constexpr int kKillWeight = 1000;
constexpr int kDamageWeight = 100;
constexpr int kHurtWeight = 300;
constexpr int kDefeatWeight = 5000;

}  // namespace

void AutoplayLookahead::copyBattle(const BattleDataManager& from, BattleDataManager& to) {
    to.creator.manager = &to;
    to.touchPos = from.touchPos;
    for (int i = 0; i < BattleDataManager::CHARA_DATA_NUM; ++i) to.charaData[i] = from.charaData[i];
    // The target is carried over by its index, so slot 3 stays slot 3 in the copy; the plain
    // pointer would reach into the real battle.
    to.lastTarget =
        from.lastTarget != nullptr ? to.charaData + (from.lastTarget - from.charaData) : nullptr;
    to.mode = from.mode;
    to.killNum = from.killNum;
    to.hitStopCnt = from.hitStopCnt;
    to.twinPoseCnt = from.twinPoseCnt;
    to.lastTargetCnt = from.lastTargetCnt;
}

int AutoplayLookahead::evaluate(const BattleDataManager& before, const BattleDataManager& after) {
    int score = kKillWeight * (after.killNum - before.killNum);
    auto damage = [&](int slot) {
        const CharaData& b = before.charaData[slot];
        const CharaData& a = after.charaData[slot];
        if (b.charaId == CHARA_NONE || b.life <= 0) return 0;
        if (a.charaId != b.charaId) return b.life;  // gone: beaten (the kill counts too)
        // Life below zero counts as zero: going from 2 to -3 is 2 damage, and a gain in life is
        // none.
        return b.life > a.life ? b.life - std::max(a.life, 0) : 0;
    };
    for (int i = BattleDataManager::ZAKO_FIRST; i <= BattleDataManager::ZAKO_LAST; ++i) {
        score += kDamageWeight * damage(i);
    }
    score += kDamageWeight * damage(BattleDataManager::ENEMY_INDEX);
    const CharaData& pb = before.charaData[BattleDataManager::PLAYER_INDEX];
    const CharaData& pa = after.charaData[BattleDataManager::PLAYER_INDEX];
    if (pb.life > pa.life) score -= kHurtWeight * (pb.life - std::max(pa.life, 0));
    if (pa.life <= 0 && pb.life > 0) score -= kDefeatWeight;
    return score;
}

int AutoplayLookahead::score(const BattleDataManager& real, bool fingerDown,
                             const Release* release) {
    // One copy for the whole program: a battle is a few kilobytes, and the
    // autoplayer asks many times a second.
    static BattleDataManager sim;
    Sandbox sandbox;
    copyBattle(real, sim);
    if (release != nullptr) {
        const auto input = BattleDataManager::INPUT_PLAYER;
        // A finger that is already down had its began in the real battle, so only the move and the
        // end follow.
        if (!fingerDown) sim.myTouchBegan(input, release->anchor.x, release->anchor.y);
        sim.myTouchMove(input, release->finger.x, release->finger.y);
        sim.myTouchEnd(input, release->finger.x, release->finger.y);
    }
    for (int i = 0; i < kSteps; ++i) sim.updateBattle();
    return evaluate(real, sim);
}
