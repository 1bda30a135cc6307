// End to end: stage mode played by the autoplayer from the fight button to
// the clear, seeded, on the headless backend with the game's assets.

#include <gtest/gtest.h>

#include "Data/Global.h"
#include "e2e/AutoplayRun.h"
#include "scenes/BattleStage.h"

namespace {

class StageAutoplayTest : public AutoplayRun {};

}  // namespace

// The whole of stage 1 on EASY with the knight: ten mobs and the boss,
// fought by the autoplayer from the fight button to the clear, with the
// clear time in the record of that stage and difficulty.
TEST_F(StageAutoplayTest, knightClearsStageOneOnEasy) {
    BattleStage* stage = startGame<BattleStage>("stage1", 2026);
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(Global::instance()->saveData.nowCharaId, CHARA_KNIGHT);
    stage->changeMode(MODE_EASY);

    const int frames =
        playUntil([stage] { return stage->getStageState() == BattleStage::STAGE_STATE_CLEARED; },
                  10 * kFramesPerMinute);
    ASSERT_GE(frames, 0) << "not cleared in ten minutes; state " << stage->getStageState()
                         << ", mobs left " << stage->getRestZakoNum();
    const int seconds = stage->getPlaySec();
    RecordProperty("clear_seconds", seconds);
    EXPECT_GT(seconds, 0);
    EXPECT_LE(seconds, frames / 60 + 1);
    EXPECT_EQ(Global::instance()->saveData.getRecord(EncountMaster::STAGE_1, MODE_EASY), seconds);
    EXPECT_GT(session->autoplay()->pulls(), 10);
}
