// End to end: a boss rush from a fresh save, played by the autoplayer against
// the characters the save owns.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Data/Global.h"
#include "Master/LockInfoMaster.h"
#include "e2e/AutoplayRun.h"
#include "scenes/BattleBossRush.h"

namespace {

class BossRushAutoplayTest : public AutoplayRun {};

}  // namespace

// From a fresh save only the two free characters are owned, so the rush
// calls exactly those two, one each, and ends cleared with a score of 2, or
// in a defeat with the score it reached as the record.
TEST_F(BossRushAutoplayTest, callsEachFreeCharacterOnceAndEndsClearedOrRecorded) {
    BattleBossRush* rush = startGame<BattleBossRush>("bossrush", 5);
    ASSERT_NE(rush, nullptr);
    std::vector<CHARA_ID> owned;
    for (int c = CHARA_PLAYABLE_FIRST; c <= CHARA_PLAYABLE_LAST; ++c) {
        if (LockInfoMaster::hasChara(static_cast<CHARA_ID>(c), &Global::instance()->saveData)) {
            owned.push_back(static_cast<CHARA_ID>(c));
        }
    }
    ASSERT_EQ(owned.size(), 2u);

    std::vector<CHARA_ID> called;
    CHARA_ID pending = CHARA_NONE;
    const int frames = playUntil(
        [&] {
            const CHARA_ID now = rush->getReservedCharaId();
            if (now != CHARA_NONE && now != pending) called.push_back(now);
            pending = now;
            return rush->isClearFlg() || rush->isLostFlg();
        },
        20 * kFramesPerMinute);
    ASSERT_GE(frames, 0) << "neither cleared nor lost in twenty minutes";
    const int score = rush->getScore();
    RecordProperty("score", score);
    RecordProperty("cleared", rush->isClearFlg() ? 1 : 0);

    std::vector<CHARA_ID> sortedCalls = called;
    std::sort(sortedCalls.begin(), sortedCalls.end());
    if (rush->isClearFlg()) {
        EXPECT_EQ(sortedCalls, owned) << "each owned character once";
        EXPECT_EQ(score, 2);
    } else {
        ASSERT_LE(called.size(), 2u);
        for (CHARA_ID c : called) EXPECT_NE(std::find(owned.begin(), owned.end(), c), owned.end());
        EXPECT_LE(score, static_cast<int>(called.size()));
    }
    EXPECT_EQ(Global::instance()->saveData.getRecord(SaveData::RECORD_BOSS_RUSH), score);
}
