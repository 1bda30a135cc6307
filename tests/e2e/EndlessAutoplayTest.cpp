// End to end: an endless run played by the autoplayer until its defeat, with
// the record and the leaderboard post that follow it.

#include <gtest/gtest.h>

#include "Data/Global.h"
#include "Master/ScoreCenterMaster.h"
#include "e2e/AutoplayRun.h"
#include "scenes/BattleEndless.h"

namespace {

class EndlessAutoplayTest : public AutoplayRun {};

}  // namespace

// Endless play has no end but a defeat: the run ends in one, the score is the
// best endless record, and it reaches the leaderboard exactly when it is 5 or
// more.
TEST_F(EndlessAutoplayTest, aRunEndsInADefeatThatRecordsAndPostsTheScore) {
    BattleEndless* endless = startGame<BattleEndless>("endless", 77);
    ASSERT_NE(endless, nullptr);
    const int frames = playUntil([endless] { return endless->isLostFlg(); }, 30 * kFramesPerMinute);
    ASSERT_GE(frames, 0) << "no defeat in thirty minutes; score " << endless->getScore();
    const int score = endless->getScore();
    RecordProperty("score", score);
    RecordProperty("seconds", frames / 60);

    const SaveData& save = Global::instance()->saveData;
    EXPECT_EQ(save.getRecord(SaveData::RECORD_ENDLESS), score);
    EXPECT_GE(save.totalKillNum, score);
    int posts = 0;
    for (const auto& call : env.host.calls()) {
        if (call.method != "postScoreCenter") continue;
        ++posts;
        ASSERT_EQ(call.args.size(), 2u);
        EXPECT_EQ(call.args[0], ScoreCenterMaster::getEndlessBoardId(Global::instance()->proFlg));
        EXPECT_EQ(call.args[1], std::to_string(score));
    }
    EXPECT_EQ(posts, score >= 5 ? 1 : 0) << "score " << score;
    EXPECT_GE(score, 5) << "the autoplayer should beat five mobs before it falls";
}
