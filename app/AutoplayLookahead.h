#pragma once
// The autoplayer's foresight: plays a copy of the battle some steps ahead
// after a release (or none) and scores what came of it, so the autoplayer can
// pick a better release than its character's CPU behaviour would. The copy
// runs with no sound, no log and the game's random sequence put back
// afterwards; the real battle, the save data and every global are left
// exactly as they were.

#include "Data/BattleDataManager.h"
#include "engine/Types.h"

class AutoplayLookahead {
public:
    // A release: the finger goes down at `anchor` (unless it is down
    // already), moves to `finger` and lifts.
    struct Release {
        engine::Vec2 anchor;
        engine::Vec2 finger;
    };

    // Steps of battle looked ahead.
    static constexpr int kSteps = 36;

    // Kills and damage dealt count for, life lost against; a defeat weighs
    // most. `release` null scores doing nothing now.
    static int score(const BattleDataManager& real, bool fingerDown, const Release* release);

private:
    static void copyBattle(const BattleDataManager& from, BattleDataManager& to);
    static int evaluate(const BattleDataManager& before, const BattleDataManager& after);
};
