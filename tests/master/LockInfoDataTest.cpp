/*
 * Exercises how a LockInfoData record decides whether its entry is open. A free entry opens even
 * without a save; any other needs a save, a pro entry also needs the pro flag, and after that one
 * reached condition is enough. The tests fill a record by hand and give judge the pro flag as its
 * second argument, so they don't depend on the global one. Only the last test leaves that argument
 * out, and the fixture puts the global flag back after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Data/Global.h"
#include "Data/LockInfoData.h"
#include "Data/SaveData.h"
#include "master/TableLogCapture.h"

namespace {

// Keeps the global flags a test changes from leaking into the next one.
class LockInfoDataTest : public ::testing::Test {
protected:
    // The Global instance outlives a single test, so the value found here is what TearDown writes
    // back, also when an assertion has failed in between.
    void SetUp() override { savedPro = Global::instance()->proFlg; }
    void TearDown() override { Global::instance()->proFlg = savedPro; }
    bool savedPro = false;
};

}  // namespace

TEST_F(LockInfoDataTest, constructionGivesTheResetValues) {
    const LockInfoData d;
    EXPECT_EQ(d.picNo, 0);
    EXPECT_STREQ(d.getName(), "");
    EXPECT_STREQ(d.getInfo1(), "");
    EXPECT_STREQ(d.getInfo2(), "");
    EXPECT_FALSE(d.freeFlg);
    EXPECT_FALSE(d.proFlg);
    // 999999999 means never for a threshold, and stage 0 with mode 4 means no stage condition, so
    // a record that is only reset has nothing that can open it.
    EXPECT_EQ(d.needEndlessScore, 999999999);
    EXPECT_EQ(d.needTotalKill, 999999999);
    EXPECT_EQ(d.needStage, 0);
    EXPECT_EQ(d.needMode, 4);
    EXPECT_EQ(d.needBossRushScore, 999999999);
    EXPECT_EQ(d.needQuestIndex, 999999999);
}

TEST_F(LockInfoDataTest, initResetsValuesButKeepsTexts) {
    LockInfoData d;
    d.setName("STAGE1");
    d.setInfo("BEST SCORE 5 CLEAR", "OR TOTAL KILL 25");
    d.picNo = 12;
    d.freeFlg = d.proFlg = true;
    // Every number gets a value other than its reset value, so a field that initLockInfoData left
    // alone would show up below.
    d.needEndlessScore = d.needTotalKill = d.needBossRushScore = d.needQuestIndex = 1;
    d.needStage = EncountMaster::STAGE_3;
    d.needMode = MODE_HARD;
    d.initLockInfoData();
    EXPECT_STREQ(d.getName(), "STAGE1");
    EXPECT_STREQ(d.getInfo1(), "BEST SCORE 5 CLEAR");
    EXPECT_STREQ(d.getInfo2(), "OR TOTAL KILL 25");
    EXPECT_EQ(d.picNo, 0);
    EXPECT_FALSE(d.freeFlg);
    EXPECT_FALSE(d.proFlg);
    EXPECT_EQ(d.needEndlessScore, 999999999);
    EXPECT_EQ(d.needTotalKill, 999999999);
    EXPECT_EQ(d.needStage, 0);
    EXPECT_EQ(d.needMode, 4);
    EXPECT_EQ(d.needBossRushScore, 999999999);
    EXPECT_EQ(d.needQuestIndex, 999999999);
}

TEST_F(LockInfoDataTest, nullTextsAreTakenAsEmpty) {
    LockInfoData d;
    d.setName("X");
    d.setInfo("A", "B");
    // Real texts are set first, because the empty texts of a new record would hide a null that was
    // simply ignored.
    d.setName(nullptr);
    d.setInfo(nullptr, nullptr);
    EXPECT_STREQ(d.getName(), "");
    EXPECT_STREQ(d.getInfo1(), "");
    EXPECT_STREQ(d.getInfo2(), "");
}

TEST_F(LockInfoDataTest, freeEntryIsOpenWhateverElseHolds) {
    LockInfoData d;
    d.freeFlg = true;
    // The pro condition is set and not met, and the first call has no save either, so only the
    // free flag can give true.
    d.proFlg = true;
    EXPECT_TRUE(d.judge(nullptr, false));
    SaveData save;
    EXPECT_TRUE(d.judge(&save, false));
}

TEST_F(LockInfoDataTest, noSaveMeansClosed) {
    LockInfoData d;
    // A threshold of 0 is met by any count that isn't negative, so the missing save alone has to
    // keep the entry closed.
    d.needTotalKill = 0;
    EXPECT_FALSE(d.judge(nullptr, true));
}

TEST_F(LockInfoDataTest, resetEntryNeverOpensEvenWithEveryRecordSet) {
    TableLogCapture capture;
    SaveData save;
    // Counters at the 999999999 cap must not reach a threshold that means never.
    save.totalKillNum = 999999999;
    save.questClearIndex = 999999999;
    save.updateRecord(SaveData::RECORD_ENDLESS, 999999999);
    save.updateRecord(SaveData::RECORD_BOSS_RUSH, 999999999);
    for (auto stage : {EncountMaster::STAGE_1, EncountMaster::STAGE_2, EncountMaster::STAGE_3}) {
        for (MODE mode : {MODE_EASY, MODE_NORMAL, MODE_HARD, MODE_VERY_HARD}) {
            save.updateRecord(stage, mode, 100);
        }
    }
    const LockInfoData d;
    EXPECT_FALSE(d.judge(&save, true));
    // The pair (0, 4) of an entry without a stage condition reads quietly.
    EXPECT_TRUE(capture.empty());
}

// Each threshold opens the entry on its own, at the value and not below it.
TEST_F(LockInfoDataTest, everyThresholdOpensAtItsValue) {
    // Pairs a setter for one threshold with a setter for the save value it is compared with. The
    // other thresholds stay at never, so only the one under test can open the entry.
    struct Case {
        const char* what;
        std::function<void(LockInfoData&)> need;
        std::function<void(SaveData&, int)> have;
        int threshold;
    };
    const Case cases[] = {
        {"endless", [](LockInfoData& d) { d.needEndlessScore = 20; },
         [](SaveData& s, int v) { s.updateRecord(SaveData::RECORD_ENDLESS, v); }, 20},
        {"kills", [](LockInfoData& d) { d.needTotalKill = 300; },
         [](SaveData& s, int v) { s.totalKillNum = v; }, 300},
        {"boss rush", [](LockInfoData& d) { d.needBossRushScore = 6; },
         [](SaveData& s, int v) { s.updateRecord(SaveData::RECORD_BOSS_RUSH, v); }, 6},
        {"quest", [](LockInfoData& d) { d.needQuestIndex = 35; },
         [](SaveData& s, int v) { s.questClearIndex = v; }, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LockInfoData d;
        c.need(d);
        // Each value gets a new save, so an earlier record can't influence the next answer. The
        // kills row tries 299, 300 and 301 against a threshold of 300.
        SaveData below;
        c.have(below, c.threshold - 1);
        EXPECT_FALSE(d.judge(&below, true));
        SaveData at;
        c.have(at, c.threshold);
        EXPECT_TRUE(d.judge(&at, true));
        SaveData above;
        c.have(above, c.threshold + 1);
        EXPECT_TRUE(d.judge(&above, true));
    }
}

TEST_F(LockInfoDataTest, stageConditionNeedsThatStageOnThatDifficulty) {
    LockInfoData d;
    d.needStage = EncountMaster::STAGE_2;
    d.needMode = MODE_HARD;
    // Each record misses one half of the wanted pair: the right stage on another difficulty, or
    // the right difficulty on another stage. Stage and mode must match within a single record.
    SaveData other;
    other.updateRecord(EncountMaster::STAGE_2, MODE_NORMAL, 50);
    other.updateRecord(EncountMaster::STAGE_1, MODE_HARD, 50);
    other.updateRecord(EncountMaster::STAGE_3, MODE_HARD, 50);
    EXPECT_FALSE(d.judge(&other, true));
    SaveData cleared;
    cleared.updateRecord(EncountMaster::STAGE_2, MODE_HARD, 999);  // any time counts
    EXPECT_TRUE(d.judge(&cleared, true));
}

TEST_F(LockInfoDataTest, proEntryStaysClosedWithoutTheProFlag) {
    LockInfoData d;
    d.proFlg = true;
    d.needTotalKill = 10;
    SaveData save;
    save.totalKillNum = 999999999;
    EXPECT_FALSE(d.judge(&save, false));
    EXPECT_TRUE(d.judge(&save, true));
}

TEST_F(LockInfoDataTest, judgeReadsTheGlobalProFlag) {
    LockInfoData d;
    d.proFlg = true;
    d.needTotalKill = 10;
    SaveData save;
    // The count equals the threshold, so the flag alone decides. The same record and save are
    // judged twice, which shows that the global flag is read at each call and not kept.
    save.totalKillNum = 10;
    Global::instance()->proFlg = false;
    EXPECT_FALSE(d.judge(&save));
    Global::instance()->proFlg = true;
    EXPECT_TRUE(d.judge(&save));
}
