/*
 * Checks the quest table through QuestMaster::setQuestData, which fills a QuestData passed by
 * pointer. The tests combine rules checked over quests 1 to 60 with exact values for a few quests,
 * and compare the stage replay quests with EncountMaster. Quest 0 is the placeholder that also
 * stands in for unknown numbers. Where logging matters, a TableLogCapture records what the table
 * reports and puts the former services back when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "Master/EncountMaster.h"
#include "Master/QuestMaster.h"
#include "master/TableLogCapture.h"
#include "master/TableUtf8.h"

namespace {

// Starts from a new QuestData, so nothing from an earlier quest can leak into the result. The
// language is passed explicitly and does not depend on the global flag.
QuestData questOf(int no, bool english = true) {
    QuestData q;
    QuestMaster::setQuestData(no, &q, english);
    return q;
}

// Copies the enemy list into a vector, keeping its order, so that whole queues can be compared
// with one EXPECT_EQ.
std::vector<CHARA_ID> queueOf(const QuestData& q) {
    return std::vector<CHARA_ID>(q.enemyList.begin(), q.enemyList.end());
}

// Relies on the playable characters forming one unbroken run of enum values from CHARA_KNIGHT to
// CHARA_ALIEN. A playable kind added outside that run would count as a minor enemy here.
bool isPlayer(CHARA_ID id) {
    return id >= CHARA_KNIGHT && id <= CHARA_ALIEN;
}

// Shared by the quest 0 test and the unknown number test, so both must give the same record in
// either language.
void expectInitQuest(const QuestData& q) {
    EXPECT_EQ(q.questNo, 0);
    EXPECT_EQ(q.playerCharaId, CHARA_KNIGHT);
    EXPECT_STREQ(q.getName(), "INIT");
    EXPECT_EQ(q.parallelZakoNum, 3);
    EXPECT_TRUE(q.enemyList.empty());
}

}  // namespace

TEST(QuestMasterTest, lastQuestIsSixty) {
    EXPECT_EQ(QuestMaster::getLastQuestIndex(), 60);
}

TEST(QuestMasterTest, questZeroIsThePlaceholder) {
    TableLogCapture capture;
    expectInitQuest(questOf(0, true));
    expectInitQuest(questOf(0, false));
    EXPECT_TRUE(capture.empty());
}

// Invariants over every row rather than a second copy of the table.
TEST(QuestMasterTest, everyQuestIsWellFormed) {
    TableLogCapture capture;
    std::set<std::string> english, japanese;
    for (int no = 1; no <= QuestMaster::getLastQuestIndex(); ++no) {
        // Names the quest number in a failure message, since the checks below are the same for 60
        // quests.
        SCOPED_TRACE(no);
        const QuestData en = questOf(no, true);
        const QuestData ja = questOf(no, false);
        EXPECT_EQ(en.questNo, no);
        // CHARA_NONE is accepted beside the playable range because some quests set no character,
        // as quest 4 does.
        EXPECT_TRUE(en.playerCharaId == CHARA_NONE || isPlayer(en.playerCharaId));
        EXPECT_GE(en.parallelZakoNum, 1);
        EXPECT_LE(en.parallelZakoNum, 5);
        // An ASSERT ends the whole test, so an empty queue here also skips the quests after it.
        ASSERT_FALSE(en.enemyList.empty());
        for (CHARA_ID id : en.enemyList) {
            EXPECT_GE(id, CHARA_KNIGHT);
            EXPECT_LE(id, CHARA_SKELETON_2);
            EXPECT_NE(id, CHARA_TARGET);
        }
        // Only the name depends on the language.
        EXPECT_EQ(ja.questNo, en.questNo);
        EXPECT_EQ(ja.playerCharaId, en.playerCharaId);
        EXPECT_EQ(ja.parallelZakoNum, en.parallelZakoNum);
        EXPECT_EQ(queueOf(ja), queueOf(en));

        EXPECT_FALSE(en.name.empty());
        EXPECT_TRUE(tableutf8::isPrintableAscii(en.name)) << en.name;
        std::vector<char32_t> cps;
        ASSERT_TRUE(tableutf8::decode(ja.name, &cps)) << "malformed UTF-8";
        // U+3000 is the ideographic space, and kana, kanji and full-width letters lie above it. A
        // full-width V is U+FF36 and passes, while a plain V is U+0056 and fails.
        for (char32_t cp : cps) EXPECT_GE(cp, 0x3000u) << "half-width character in " << ja.name;
        english.insert(en.name);
        japanese.insert(ja.name);
    }
    // A set drops duplicates, so a size of 60 means that no two quests share a name in that
    // language.
    EXPECT_EQ(english.size(), 60u);
    EXPECT_EQ(japanese.size(), 60u);
    EXPECT_TRUE(capture.empty());
}

TEST(QuestMasterTest, firstQuestIsOneBossForTheKnight) {
    const QuestData q = questOf(1);
    EXPECT_STREQ(q.getName(), "SWORD AND MAGIC");
    EXPECT_EQ(q.playerCharaId, CHARA_KNIGHT);
    EXPECT_EQ(q.parallelZakoNum, 1);
    EXPECT_EQ(queueOf(q), std::vector<CHARA_ID>{CHARA_WIZARD});
    EXPECT_TRUE(q.isBoss());
    // The Japanese title keeps its ideographic spaces and full-width letters.
    EXPECT_STREQ(questOf(1, false).getName(), "けん\u3000ＶＳ\u3000まほう");
}

TEST(QuestMasterTest, kingInTheSkyStartsWithItsBoss) {
    QuestData q = questOf(4);
    EXPECT_EQ(q.playerCharaId, CHARA_NONE);
    EXPECT_TRUE(q.isBoss());
    EXPECT_EQ(q.getFrontEnemy(), CHARA_BIRDMAN);
    // With the birdman gone, the balloons move to the front. isBoss then answers false, so it
    // follows the current front of the queue and not the quest as a whole.
    q.popFrontEnemy();
    EXPECT_EQ(queueOf(q), std::vector<CHARA_ID>(5, CHARA_BALLOON));
    EXPECT_FALSE(q.isBoss());
}

TEST(QuestMasterTest, theSwordsmanIsFifteenBushiFourAtOnce) {
    const QuestData q = questOf(16);
    EXPECT_EQ(q.playerCharaId, CHARA_SWORDSMAN);
    EXPECT_EQ(q.parallelZakoNum, 4);
    EXPECT_EQ(queueOf(q), std::vector<CHARA_ID>(15, CHARA_BUSHI));
}

TEST(QuestMasterTest, theAlienComesAfterNineMinorEnemies) {
    const std::vector<CHARA_ID> queue = queueOf(questOf(60));
    ASSERT_EQ(queue.size(), 10u);
    // Writing i + 1 < size leaves out the last entry, so i runs from 0 to 8 for the ten enemies.
    // It also avoids size() - 1, which would wrap around for an empty queue.
    for (size_t i = 0; i + 1 < queue.size(); ++i) EXPECT_FALSE(isPlayer(queue[i])) << i;
    EXPECT_EQ(queue.back(), CHARA_ALIEN);
}

// Three quests replay a stage's run of minor enemies and end with the boss's
// stronger form; the run must be the stage's own, in its calling order.
TEST(QuestMasterTest, stageReplayQuestsFollowTheirStageRun) {
    struct Case {
        int no;
        EncountMaster::STAGE stage;
        CHARA_ID finalBoss;
    };
    const Case cases[] = {
        {28, EncountMaster::STAGE_1, CHARA_OGRE2},
        {32, EncountMaster::STAGE_2, CHARA_SCIENTIST2},
        {35, EncountMaster::STAGE_3, CHARA_LUCIFER2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        std::vector<CHARA_ID> expected;
        // The expected run is read from EncountMaster, so a change to a stage must be matched by
        // its quest. Quest 28 holds 11 enemies, which makes ten from stage 1 plus the ogre.
        for (int i = 0; i < EncountMaster::getZakoNum(c.stage); ++i) {
            expected.push_back(EncountMaster::getEncountZako(c.stage, i));
        }
        expected.push_back(c.finalBoss);
        const QuestData q = questOf(c.no);
        EXPECT_EQ(queueOf(q), expected);
        EXPECT_EQ(q.parallelZakoNum, 2);
        EXPECT_EQ(q.playerCharaId, CHARA_NONE);
    }
}

TEST(QuestMasterTest, queueLengthsAndCounts) {
    struct Case {
        int no;
        size_t enemies;
        int atOnce;
        CHARA_ID player;
    };
    const Case cases[] = {
        {2, 8, 4, CHARA_DRAGOON}, {3, 14, 4, CHARA_HUNTER}, {10, 4, 2, CHARA_NECROMANCER},
        {19, 24, 3, CHARA_MONK},  {24, 16, 5, CHARA_NONE},  {28, 11, 2, CHARA_NONE},
        {41, 29, 5, CHARA_NONE},  {43, 4, 2, CHARA_NONE},   {59, 3, 3, CHARA_NONE},
    };
    for (const Case& c : cases) {
        const QuestData q = questOf(c.no);
        EXPECT_EQ(q.enemyList.size(), c.enemies) << c.no;
        EXPECT_EQ(q.parallelZakoNum, c.atOnce) << c.no;
        EXPECT_EQ(q.playerCharaId, c.player) << c.no;
    }
}

TEST(QuestMasterTest, refillingReplacesThePreviousQuest) {
    QuestData q;
    // Quest 41 leaves 29 enemies and 5 at once behind. If the second call appended instead of
    // replacing, the queue would hold 30 entries and not the single gunman.
    QuestMaster::setQuestData(41, &q, true);
    QuestMaster::setQuestData(18, &q, true);
    EXPECT_EQ(q.questNo, 18);
    EXPECT_EQ(q.parallelZakoNum, 3);
    EXPECT_EQ(queueOf(q), std::vector<CHARA_ID>{CHARA_GUNMAN});
}

TEST(QuestMasterTest, unknownNumberLogsAndFillsQuestZero) {
    for (int no : {61, -1, 1000}) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(no);
            TableLogCapture capture;
            QuestData q;
            QuestMaster::setQuestData(24, &q, english);  // leftovers must go
            // expectUndefined demands exactly two log entries, so anything logged while filling
            // quest 24 has to go first.
            capture.log.clear();
            QuestMaster::setQuestData(no, &q, english);
            expectInitQuest(q);
            capture.expectUndefined("QEUST NO (" + std::to_string(no) + ") is undefined.",
                                    "setQuestData", "QuestMaster.cpp");
        }
    }
}

TEST(QuestMasterTest, missingRecordIsReportedNotFilled) {
    TableLogCapture capture;
    QuestMaster::setQuestData(1, nullptr, true);
    // Two entries are expected for the null record, and the second must have error priority. The
    // ASSERT guards the index below.
    ASSERT_EQ(capture.log.entries().size(), 2u);
    EXPECT_TRUE(capture.log.entries()[1].error);
}

TEST(QuestMasterTest, nameFollowsTheGlobalLanguageAtTheTimeOfTheCall) {
    // Global is shared by the tests in this process, so the flag is put back at the end. The
    // checks in between are EXPECTs, which carry on after a failure and let the last line run.
    const bool saved = Global::instance()->englishFlg;
    QuestData q;
    Global::instance()->englishFlg = false;
    QuestMaster::setQuestData(50, &q);
    EXPECT_STREQ(q.getName(), "カエルにのりたい");
    Global::instance()->englishFlg = true;
    EXPECT_STREQ(q.getName(), "カエルにのりたい");  // the name is kept as filled
    QuestMaster::setQuestData(50, &q);
    EXPECT_STREQ(q.getName(), "TAKE A FROG");
    EXPECT_EQ(q.playerCharaId, CHARA_NINJA);
    Global::instance()->englishFlg = saved;
}
