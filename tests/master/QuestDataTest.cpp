/*
 * Covers QuestData, which holds a quest's number, player character and name together with a queue
 * of enemies. initQuestData starts a quest, addEnemy appends to the queue, and getFrontEnemy and
 * popFrontEnemy work through it in order. isBoss looks only at the enemy now in front.
 */
#include <gtest/gtest.h>

#include "Data/QuestData.h"

TEST(QuestDataTest, constructionGivesTheResetValues) {
    const QuestData q;
    EXPECT_EQ(q.questNo, 0);
    EXPECT_EQ(q.playerCharaId, CHARA_KNIGHT);
    EXPECT_STREQ(q.getName(), "");
    EXPECT_EQ(q.parallelZakoNum, 3);
    EXPECT_TRUE(q.enemyList.empty());
}

TEST(QuestDataTest, initResetsCountAndQueueButSetsTheThreeValues) {
    QuestData q;
    // The count and the queue are changed first, so the checks below show that initQuestData
    // really resets them.
    q.parallelZakoNum = 5;
    q.addEnemy(CHARA_BAT);
    q.initQuestData(12, CHARA_NONE, "GARBAGE DISPOSAL");
    EXPECT_EQ(q.questNo, 12);
    EXPECT_EQ(q.playerCharaId, CHARA_NONE);
    EXPECT_STREQ(q.getName(), "GARBAGE DISPOSAL");
    EXPECT_EQ(q.parallelZakoNum, 3);
    EXPECT_TRUE(q.enemyList.empty());

    q.initQuestData(1, CHARA_KNIGHT, nullptr);  // a missing name is taken as empty
    EXPECT_STREQ(q.getName(), "");
}

TEST(QuestDataTest, queueIsFirstInFirstOut) {
    QuestData q;
    q.addEnemy(CHARA_BIRDMAN);
    q.addEnemy(CHARA_BALLOON);
    q.addEnemy(CHARA_UFO);
    EXPECT_EQ(q.getFrontEnemy(), CHARA_BIRDMAN);
    q.popFrontEnemy();
    EXPECT_EQ(q.getFrontEnemy(), CHARA_BALLOON);
    q.popFrontEnemy();
    EXPECT_EQ(q.getFrontEnemy(), CHARA_UFO);
    q.popFrontEnemy();
    EXPECT_TRUE(q.enemyList.empty());
}

TEST(QuestDataTest, emptyQueueAnswersSlimeAndPopIsHarmless) {
    QuestData q;
    q.popFrontEnemy();
    q.popFrontEnemy();
    EXPECT_TRUE(q.enemyList.empty());
    // An empty queue answers like one with a slime in front, so a caller that has to know the
    // difference must look at enemyList.
    EXPECT_EQ(q.getFrontEnemy(), CHARA_SLIME);
    EXPECT_FALSE(q.isBoss());
}

TEST(QuestDataTest, bossIsAPlayerCharacterAtTheFront) {
    struct Case {
        CHARA_ID front;
        bool boss;
    };
    const Case cases[] = {
        {CHARA_NONE, false},   {CHARA_KNIGHT, true},      {CHARA_ALIEN, true},
        {CHARA_TARGET, false}, {CHARA_SLIME, false},      {CHARA_SKELETON_2, false},
        {CHARA_OGRE2, true},   {CHARA_STONE_BALL, false},
    };
    for (const Case& c : cases) {
        QuestData q;
        q.addEnemy(c.front);
        // A player character waits second in every row, so an isBoss that searched the whole queue
        // would fail the rows that expect false.
        q.addEnemy(CHARA_KNIGHT);  // only the front entry decides
        EXPECT_EQ(q.isBoss(), c.boss) << c.front;
    }
}

TEST(QuestDataTest, copiesOwnTheirQueue) {
    QuestData a;
    a.initQuestData(3, CHARA_HUNTER, "HUNTING");
    a.addEnemy(CHARA_MUSH);
    QuestData b = a;
    // Popping from the copy must leave the original queue untouched, so a quest can be played from
    // a copy and started again.
    b.popFrontEnemy();
    b.name = "OTHER";
    EXPECT_EQ(a.getFrontEnemy(), CHARA_MUSH);
    EXPECT_STREQ(a.getName(), "HUNTING");
}
