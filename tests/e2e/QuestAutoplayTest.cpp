// End to end: the first quest played by the autoplayer to its clear, and what
// the clear opens.

#include <gtest/gtest.h>

#include "Data/Global.h"
#include "e2e/AutoplayRun.h"
#include "scenes/BattleQuest.h"

namespace {

class QuestAutoplayTest : public AutoplayRun {};

}  // namespace

// The first quest from a fresh save, played to its clear; the clear is saved
// and the next quest can then be chosen, which it could not before.
TEST_F(QuestAutoplayTest, questOneIsClearedAndOpensQuestTwo) {
    BattleQuest* quest = startGame<BattleQuest>("quest", 11);
    ASSERT_NE(quest, nullptr);
    ASSERT_EQ(quest->getQuestNo(), 1);
    quest->btnQuestRightCallback(nullptr);
    ASSERT_EQ(quest->getQuestNo(), 1) << "quest 2 is closed before quest 1 is cleared";

    const int frames = playUntil([quest] { return quest->getIsClear(); }, 15 * kFramesPerMinute);
    ASSERT_GE(frames, 0) << "quest 1 not cleared in fifteen minutes";
    RecordProperty("seconds", frames / 60);
    EXPECT_EQ(Global::instance()->saveData.questClearIndex, 1);

    quest->btnQuestRightCallback(nullptr);
    EXPECT_EQ(quest->getQuestNo(), 2);
}
