// Stage mode driven the way a player does: the panel buttons pressed where
// they stand, the battle stepped frame by frame through its per-second
// timeline, with a seeded generator.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Master/EncountMaster.h"
#include "ModeSceneTest.h"
#include "scenes/BattleStage.h"
#include "util/StoreLinks.h"
#include "widgets/EnemyHole.h"
#include "widgets/LifeMeter.h"
#include "widgets/ScoreBoard.h"

namespace {

// The tests compare these four paths with global()->delayBgm, the music still waiting to start, so
// they hold as soon as the stage has asked for a tune and need not wait for it to play.
constexpr const char* kBattleBgm = "snd_ogg/BGM084-100511-moyashitsukusuze-mp3.ogg";
constexpr const char* kBossBgm = "snd_ogg/BGM050-071114-ryuuseinokirameki-mp3.ogg";
constexpr const char* kLostBgm = "snd_ogg/BGM049-071005-kamennnokyuuden-mp3.ogg";
constexpr const char* kTitleBgm = "snd_ogg/BGM097-100811-shiaikaishida-mp3.ogg";

// Stage 1's mobs in the order they must come, and its boss.
const CHARA_ID kStage1Mobs[] = {CHARA_SKELETON,  CHARA_BALLOON, CHARA_TORNADO,   CHARA_STONE_MAN,
                                CHARA_GRIFFON_3, CHARA_OSTRICH, CHARA_JELLYFISH, CHARA_SABO,
                                CHARA_HOT_STUFF, CHARA_TREX};

// Carries a run through its steps, which build on each other: startStage, pressFight,
// playToBossFight, beatBoss. Records and kill totals that the stage should see on opening have to
// be in save() before startStage.
class BattleStageTest : public ModeSceneTest {
protected:
    // The generator is seeded before the scene is built, so draws made during opening repeat as
    // well. Each call seeds it afresh, so every pass of a test that opens several stages starts
    // from the same sequence.
    BattleStage* startStage(EncountMaster::STAGE stage = EncountMaster::STAGE_1) {
        MyUtil::initRand(20261223);
        BattleStage* s = start<BattleStage>(BattleStage::scene(stage));
        EXPECT_NE(s, nullptr);
        settle();
        return s;
    }

    // Makes the player safe right after the start, so that a run lasts until the test itself calls
    // setDeathState. The retry button does not pass through here; a test that retries has to call
    // keepPlayerSafe again.
    void pressFight(BattleStage* s) {
        pressAt(s, BattleStage::kTagFightButton, 156, 166);
        keepPlayerSafe(s);
    }

    // Fights through the ten mobs, beating each as soon as it stands on the
    // field, until the boss has come out of its hole.
    void playToBossFight(BattleStage* s) {
        // One pass is one second of battle. The bound of 200 turns a stage that stalls into a
        // failed state check below instead of an endless loop.
        for (int i = 0; i < 200 && s->getStageState() != BattleStage::STAGE_STATE_BOSS_FIGHT; ++i) {
            ASSERT_TRUE(nextSecond(s));
            clearMobs(s);
        }
        ASSERT_EQ(s->getStageState(), BattleStage::STAGE_STATE_BOSS_FIGHT);
    }

    // Needs the boss in the enemy slot, so call it in STAGE_STATE_BOSS_FIGHT. It just marks the
    // boss dead; the stage notices in its next per-second update, which is why callers step a
    // second before they look for the clear.
    static void beatBoss(BattleStage* s) { enemyOf(s).setDeathState(); }
};

}  // namespace

// The highest cleared difficulty decides, whether or not the lower ones were cleared: NORMAL alone
// already opens HARD. A HARD clear stays on HARD, and VERY HARD comes up just when it has a record
// of its own.
TEST_F(BattleStageTest, opensOnTheDifficultyAboveTheBestOneCleared) {
    const struct {
        const char* what;
        int easy, normal, hard, veryHard;
        MODE expected;
    } cases[] = {
        {"no record", 0, 0, 0, 0, MODE_EASY},
        {"EASY cleared", 90, 0, 0, 0, MODE_NORMAL},
        {"NORMAL cleared", 0, 90, 0, 0, MODE_HARD},
        {"HARD cleared", 90, 90, 90, 0, MODE_HARD},
        {"VERY HARD cleared", 0, 0, 0, 90, MODE_VERY_HARD},
    };
    for (const auto& c : cases) {
        // Records from the previous case would raise the opening difficulty of this one.
        env.resetGlobal();
        // The zeros are passed on too, and must count as no record: with EASY at 90 and the rest
        // at 0 the stage has to open on NORMAL.
        save().updateRecord(EncountMaster::STAGE_2, MODE_EASY, c.easy);
        save().updateRecord(EncountMaster::STAGE_2, MODE_NORMAL, c.normal);
        save().updateRecord(EncountMaster::STAGE_2, MODE_HARD, c.hard);
        save().updateRecord(EncountMaster::STAGE_2, MODE_VERY_HARD, c.veryHard);
        // Records of another stage must not count.
        save().updateRecord(EncountMaster::STAGE_1, MODE_VERY_HARD, 50);
        BattleStage* s = startStage(EncountMaster::STAGE_2);
        EXPECT_EQ(s->getMode(), c.expected) << c.what;
        EXPECT_EQ(s->getModeName()->getPicNo(), c.expected) << c.what;
        // The field size is the mode's number plus one, so EASY, which is 0, allows one mob at a
        // time and HARD, which is 2, allows three.
        EXPECT_EQ(s->getParallelZakoNum(), c.expected + 1) << c.what;
    }
}

TEST_F(BattleStageTest, aProgrammeThatIsNoStageIsRefusedForStageOne) {
    // Two named programmes and a bare number cast to the enum, so the check cannot rest on the
    // named values alone.
    for (EncountMaster::STAGE bad : {EncountMaster::STAGE_ENDLESS, EncountMaster::STAGE_DEBUG,
                                     static_cast<EncountMaster::STAGE>(9)}) {
        env.log.clear();
        BattleStage* s = startStage(bad);
        EXPECT_EQ(s->getStage(), EncountMaster::STAGE_1);
        EXPECT_EQ(s->getZakoNum(), 10);
        // The log names the value that was passed in, while getStage() already answers the stage
        // played instead.
        EXPECT_TRUE(env.log.contains("BattleStage: stage (" + std::to_string(bad) +
                                     ") is not one of the three stages; STAGE_1 is played."))
            << bad;
    }
}

// VERY HARD can be left with the button but not reached by it. Starting there, four presses give
// EASY, NORMAL, HARD and EASY again; the fourth proves that the cycle skips VERY HARD.
TEST_F(BattleStageTest, modeButtonCyclesEasyNormalHardAndLeavesVeryHard) {
    save().updateRecord(EncountMaster::STAGE_1, MODE_VERY_HARD, 200);
    BattleStage* s = startStage();
    ASSERT_EQ(s->getMode(), MODE_VERY_HARD);
    const MODE expected[] = {MODE_EASY, MODE_NORMAL, MODE_HARD, MODE_EASY};
    for (MODE m : expected) {
        // Cleared before each press, so the count of 1 below means one sound per press and not a
        // running total.
        env.audio.clear();
        pressAt(s, BattleStage::kTagModeButton, 66, 282);
        EXPECT_EQ(s->getMode(), m);
        EXPECT_EQ(s->getModeName()->getPicNo(), m);
        EXPECT_EQ(effectCount("snd_ogg/cursor_katai2.ogg"), 1);
    }
    // The name fades in to a faint 32.
    platform.run(40, kFrame);
    EXPECT_EQ(s->getModeName()->getOpacity(), 32);
}

TEST_F(BattleStageTest, setupShowsTheBestTimesAndWaitsForTheFightButton) {
    save().updateRecord(EncountMaster::STAGE_1, MODE_EASY, 75);
    save().updateRecord(EncountMaster::STAGE_1, MODE_HARD, 600);
    BattleStage* s = startStage();
    // 75 seconds read 01：15 and 600 read 10：00; a difficulty without a record shows dashes. VERY
    // HARD has no line here. The spaces and colons are full-width, so the text has to match in
    // those characters too.
    EXPECT_EQ(s->getScoreBoard()->getText(),
              "BEST TIME\nEASY　　　01：15\nNORMAL　--：--\nHARD　　　10：00\n");
    EXPECT_EQ(s->getScoreBoard()->getPosition(), engine::Vec2(100, 62));
    EXPECT_EQ(s->getTimer()->getPosition(), engine::Vec2(162, 284));
    EXPECT_EQ(s->getLifeMeter()->getPosition(), engine::Vec2(100, 106));
    EXPECT_EQ(clockText(s->getTimer()), "00:00");
    // The stage counts as stopped until the fight button is pressed, and that is what holds the
    // mobs back in the wait below.
    EXPECT_TRUE(s->isStopFlg());
    for (int tag : {BattleStage::kTagModeButton, BattleStage::kTagCharaButton,
                    BattleStage::kTagFightButton}) {
        EXPECT_TRUE(enabled(s, tag)) << tag;
    }
    for (int tag :
         {BattleStage::kTagPauseButton, BattleStage::kTagDeathChangeButton,
          BattleStage::kTagRetryButton, BattleStage::kTagTweetButton, BattleStage::kTagAdvButton}) {
        EXPECT_FALSE(enabled(s, tag)) << tag;
    }
    // A few seconds of waiting call nobody: the battle has not started.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(nextSecond(s));
    // An untouched count alone could hide a call in progress, so the reserved character is checked
    // as well.
    EXPECT_EQ(s->getRestZakoNum(), 10);
    EXPECT_EQ(s->getReservedCharaId(), CHARA_NONE);
}

TEST_F(BattleStageTest, callsTheTenMobsOneASecondWithinTheDifficultysFieldSize) {
    // Each run ends when the mobs are over, before any clear, so no record is stored and every
    // pass opens on EASY again.
    for (MODE mode : {MODE_EASY, MODE_NORMAL, MODE_HARD}) {
        BattleStage* s = startStage();
        // From EASY it takes as many presses as the mode's number: none for EASY, one for NORMAL,
        // two for HARD.
        for (int i = 0; i < mode; ++i) pressAt(s, BattleStage::kTagModeButton, 66, 282);
        ASSERT_EQ(s->getMode(), mode);
        env.audio.clear();
        pressFight(s);
        EXPECT_FALSE(s->isStopFlg());
        EXPECT_EQ(global()->delayBgm, kBattleBgm);
        EXPECT_FLOAT_EQ(global()->delayBgmTime, 0.8f);
        EXPECT_EQ(effectCount("snd_ogg/trap_fall.ogg"), 1);

        std::vector<CHARA_ID> called;
        int mostOnField = 0;
        int rest = s->getRestZakoNum();
        // Ends once the stage leaves STAGE_STATE_MOBS, or after 120 seconds if it does not; in
        // that case the list of called mobs shows what was missing.
        for (int sec = 0; sec < 120 && s->getStageState() == BattleStage::STAGE_STATE_MOBS; ++sec) {
            ASSERT_TRUE(nextSecond(s));
            if (sec == 0) {
                // The clock still reads 00:00 after the first second of battle.
                EXPECT_EQ(clockText(s->getTimer()), "00:00");
            }
            const int now = s->getRestZakoNum();
            // The fall in the rest count is the number of mobs called in this second: from 10 to 9
            // is one call, and no change is none.
            ASSERT_LE(rest - now, 1) << "more than one mob in a second";
            if (now < rest) {
                // The reserved character has to be read in the same second as the call, because it
                // goes back to CHARA_NONE once the mob has come out.
                called.push_back(s->getReservedCharaId());
                const engine::Vec2 hole = s->getEnemyHole()->getPosition();
                // Mob holes open at x from 20 up to but not including 180, and at y from 30 up to
                // but not including 100.
                EXPECT_GE(hole.x, 20);
                EXPECT_LT(hole.x, 180);
                EXPECT_GE(hole.y, 30);
                EXPECT_LT(hole.y, 100);
            }
            rest = now;
            const int onField = enemiesOnField(s);
            ASSERT_LE(onField, mode + 1) << "mode " << mode;
            if (onField > mostOnField) mostOnField = onField;
            // Clears the field in passes 5, 11, 17 and so on. Beating mobs every second would keep
            // the field from reaching its limit, and the fill check after the loop would fail.
            if (sec % 6 == 5) clearMobs(s);  // let the field fill up, then beat them
        }
        // Compares order and number together: a mob that is missing, repeated or swapped makes the
        // lists differ.
        EXPECT_EQ(called, std::vector<CHARA_ID>(std::begin(kStage1Mobs), std::end(kStage1Mobs)))
            << "mode " << mode;
        // The check inside the loop gives the upper limit; this one makes sure the limit was
        // reached, since a stage that sent one mob at a time would pass the other in every mode.
        EXPECT_EQ(mostOnField, mode + 1) << "the field never filled up in mode " << mode;
    }
}

TEST_F(BattleStageTest, bossComesOnlyAfterTheLastMobIsBeaten) {
    BattleStage* s = startStage();
    // On HARD the field has room for the boss beside a mob: only the rule
    // that the mobs must be beaten first keeps it away.
    pressAt(s, BattleStage::kTagModeButton, 66, 282);
    pressAt(s, BattleStage::kTagModeButton, 66, 282);
    ASSERT_EQ(s->getMode(), MODE_HARD);
    pressFight(s);
    // Beat the mobs as they come, until the tenth has been called and stands.
    auto tenthStands = [s] {
        // Three things must hold together: nobody is left to call, nobody is still in a hole, and
        // at least one mob stands on the field. The count reaches 0 at the tenth call, before that
        // mob has come out, so it is not enough alone.
        return s->getRestZakoNum() == 0 && s->getReservedCharaId() == CHARA_NONE &&
               s->getDataManager().countZakoNum() > 0;
    };
    for (int i = 0; i < 100 && !tenthStands(); ++i) {
        // Stops clearing once the tenth mob has been called, so that this one is left standing for
        // the checks below.
        if (s->getRestZakoNum() > 0) clearMobs(s);
        ASSERT_TRUE(nextSecond(s));
    }
    ASSERT_TRUE(tenthStands());
    ASSERT_EQ(s->getRestZakoNum(), 0);
    for (int i = 0; i < 4 && s->getDataManager().countZakoNum() > 0; ++i) {
        ASSERT_TRUE(nextSecond(s));
        // Asked again after the step, because the field may have changed during that second; the
        // boss has to stay away just while a mob is there.
        if (s->getDataManager().countZakoNum() > 0) {
            EXPECT_EQ(s->getStageState(), BattleStage::STAGE_STATE_MOBS);
            EXPECT_EQ(s->getReservedCharaId(), CHARA_NONE);
        }
    }
    clearMobs(s);
    ASSERT_TRUE(nextSecond(s));
    // The call comes in the first second after the field is empty. The boss is then still reserved
    // in its hole, and the fight state follows later.
    EXPECT_EQ(s->getStageState(), BattleStage::STAGE_STATE_BOSS_CALLED);
    EXPECT_EQ(s->getReservedCharaId(), CHARA_OGRE);
    EXPECT_TRUE(s->getEnemyHole()->isBossFlg());
    // A fixed place outside the range of the mob holes: x is 180 where mobs stay below it, and y
    // is 10 where theirs start at 30.
    EXPECT_EQ(s->getEnemyHole()->getPosition(), engine::Vec2(180, 10));
    EXPECT_EQ(global()->delayBgm, kBossBgm);
    EXPECT_FLOAT_EQ(global()->delayBgmTime, 0.2f);

    // Out of the hole into the enemy slot; the next second the fight is on.
    for (int i = 0; i < 5 && s->getStageState() != BattleStage::STAGE_STATE_BOSS_FIGHT; ++i) {
        ASSERT_TRUE(nextSecond(s));
    }
    EXPECT_EQ(s->getStageState(), BattleStage::STAGE_STATE_BOSS_FIGHT);
    EXPECT_EQ(enemyOf(s).charaId, CHARA_OGRE);
    // The boss's CPU level follows the difficulty chosen with the button, here HARD.
    EXPECT_EQ(enemyOf(s).cpuLevel, CharaData::CPU_LEVEL_HARD);
}

TEST_F(BattleStageTest, firstClearRecordsTheTimeAndSaysSo) {
    BattleStage* s = startStage();
    pressFight(s);
    playToBossFight(s);
    ASSERT_TRUE(nextSecond(s));
    const int time = s->getPlaySec();  // the clear below is counted at this time
    beatBoss(s);
    ASSERT_TRUE(nextSecond(s));

    ASSERT_EQ(s->getStageState(), BattleStage::STAGE_STATE_CLEARED);
    EXPECT_FALSE(s->isLostFlg());
    // The time was read before the last second was stepped, so this also shows that the second in
    // which the clear is noticed is not added to it.
    EXPECT_EQ(save().getRecord(SaveData::RECORD_STAGE1_EASY), time);
    char text[64];
    // The message has minutes and seconds in two digits with a full-width colon, so 75 seconds
    // would read 01：15.
    std::snprintf(text, sizeof text, "はじめてクリア %02d：%02d", time / 60, time % 60);
    EXPECT_TRUE(hasMessage(s, text)) << text;
    EXPECT_NE(s->getScoreBoard()->getText().find(ScoreBoard::timeText(time)), std::string::npos);
    EXPECT_GT(s->getNewRecordMark()->getNumberOfRunningActions(), 0u);  // it blinks
    EXPECT_EQ(global()->delayBgm, kTitleBgm);

    settle();
    EXPECT_FALSE(enabled(s, BattleStage::kTagPauseButton));
    for (int tag : {BattleStage::kTagModeButton, BattleStage::kTagCharaButton,
                    BattleStage::kTagFightButton, BattleStage::kTagTweetButton}) {
        EXPECT_TRUE(enabled(s, tag)) << tag;
    }
    EXPECT_EQ(button(s, BattleStage::kTagModeButton)->getPosition(), engine::Vec2(66, 282));
    EXPECT_EQ(button(s, BattleStage::kTagTweetButton)->getPosition(), engine::Vec2(26, 106));

    // The timer stands still once cleared.
    const std::string shown = clockText(s->getTimer());
    // Steps whole seconds on the cleared panel; a clock that still ran would move both the text
    // and getPlaySec().
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(nextSecond(s));
    EXPECT_EQ(clockText(s->getTimer()), shown);
    EXPECT_EQ(s->getPlaySec(), time);

    // Fight again from the cleared panel: a fresh run of ten mobs.
    pressFight(s);
    // The new run has to drop what the cleared one left behind: the state, the mob count, the
    // beaten boss in the enemy slot and the blinking record mark.
    EXPECT_EQ(s->getStageState(), BattleStage::STAGE_STATE_MOBS);
    EXPECT_EQ(s->getRestZakoNum(), 10);
    EXPECT_EQ(enemyOf(s).charaId, CHARA_NONE);
    EXPECT_EQ(s->getNewRecordMark()->getOpacity(), 0);
}

// A tie does not count as a record. If the clear takes 60 seconds, the stored bests are 67, 60 and
// 59, and 67 alone is replaced.
TEST_F(BattleStageTest, laterClearsRecordOnlyAFasterTime) {
    const struct {
        const char* what;
        int slower;  // the stored best minus the clear time
        bool taken;
    } cases[] = {
        {"seven seconds faster", 7, true}, {"as fast", 0, false}, {"one second slower", -1, false}};
    for (const auto& c : cases) {
        env.resetGlobal();
        BattleStage* s = startStage();
        pressFight(s);
        playToBossFight(s);
        ASSERT_TRUE(nextSecond(s));
        const int time = s->getPlaySec();
        const int old = time + c.slower;
        // The best is written while the boss still stands, because the clear time is not known
        // earlier. The stage therefore has to compare with the record as it is at the clear, not
        // as it was on opening.
        save().records[SaveData::RECORD_STAGE1_EASY] = old;
        // Lowered here so that, after the clear, a raised flag can come from a newly taken record
        // and from nothing before it.
        save().updateFlg = false;
        beatBoss(s);
        ASSERT_TRUE(nextSecond(s));
        ASSERT_EQ(s->getStageState(), BattleStage::STAGE_STATE_CLEARED) << c.what;

        EXPECT_EQ(save().getRecord(SaveData::RECORD_STAGE1_EASY), c.taken ? time : old) << c.what;
        EXPECT_EQ(save().updateFlg, c.taken) << c.what;
        if (c.taken) {
            // The 7 in this text is the stored best minus the clear time from the case table;
            // changing that case means changing the text as well.
            EXPECT_TRUE(hasMessage(s, "クリアタイム　7びょうこうしん")) << c.what;
            EXPECT_GT(s->getNewRecordMark()->getNumberOfRunningActions(), 0u);
        } else {
            EXPECT_TRUE(messages(s).empty()) << c.what;
            EXPECT_EQ(s->getNewRecordMark()->getOpacity(), 0) << c.what;
        }
    }
}

// When both fall within one second the defeat wins: no record, no change to the cleared state, and
// the music of a defeat.
TEST_F(BattleStageTest, bossBeatenInTheSecondThePlayerFallsIsADefeat) {
    BattleStage* s = startStage();
    pressFight(s);
    playToBossFight(s);
    ASSERT_TRUE(nextSecond(s));
    // Drops host calls made earlier in the run, so the interstitial counted below belongs to the
    // defeat.
    env.host.clear();
    beatBoss(s);
    playerOf(s).setDeathState();
    ASSERT_TRUE(nextSecond(s));

    EXPECT_TRUE(s->isLostFlg());
    EXPECT_EQ(s->getStageState(), BattleStage::STAGE_STATE_BOSS_FIGHT);
    EXPECT_EQ(save().getRecord(SaveData::RECORD_STAGE1_EASY), 0);
    EXPECT_EQ(hostCalls("showInterstitial").size(), 1u);
    EXPECT_EQ(global()->delayBgm, kLostBgm);
    const std::string shown = clockText(s->getTimer());
    // The boss is still marked dead during these seconds, so they show that the clear is not
    // granted late and that the defeat is not handled a second time.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(nextSecond(s));
    EXPECT_EQ(s->getStageState(), BattleStage::STAGE_STATE_BOSS_FIGHT);
    EXPECT_EQ(clockText(s->getTimer()), shown);           // the timer froze with the defeat
    EXPECT_EQ(hostCalls("showInterstitial").size(), 1u);  // once per defeat

    settle();
    EXPECT_FALSE(enabled(s, BattleStage::kTagPauseButton));
    for (int tag : {BattleStage::kTagModeButton, BattleStage::kTagDeathChangeButton,
                    BattleStage::kTagRetryButton, BattleStage::kTagTweetButton}) {
        EXPECT_TRUE(enabled(s, tag)) << tag;
    }
    // After a defeat the retry button takes the place of the fight button, which a clear would
    // have enabled.
    EXPECT_FALSE(enabled(s, BattleStage::kTagFightButton));
}

TEST_F(BattleStageTest, advertIsOfferedOnlyFromTwentyKillsAndThreeDefeatsInTen) {
    // Searches for seeds by their first draw instead of fixing numbers, so the two cases stay on
    // their sides of 0.3. A result of 0 or less counts as not found and stops the test.
    const long lucky = seedWhoseFirstDraw([](float r) { return r <= 0.3f; });
    const long unlucky = seedWhoseFirstDraw([](float r) { return r > 0.3f; });
    ASSERT_GT(lucky, 0);
    ASSERT_GT(unlucky, 0);
    const struct {
        int totalKill;
        long seed;
        bool offered;
    } cases[] = {{19, lucky, false}, {20, lucky, true}, {20, unlucky, false}};
    // Each condition is tested by itself: 19 kills fail despite a lucky draw, and 20 kills fail
    // with an unlucky one.
    for (const auto& c : cases) {
        env.resetGlobal();
        save().totalKillNum = c.totalKill;
        BattleStage* s = startStage();
        pressFight(s);
        ASSERT_TRUE(nextSecond(s));
        playerOf(s).setDeathState();
        // The draw for the advert is the first of the defeat's second.
        MyUtil::initRand(c.seed);
        // Called directly instead of through nextSecond, so that no frame runs between the seeding
        // and the defeat and takes the first draw.
        s->updatePerSec();
        ASSERT_TRUE(s->isLostFlg());
        settle();
        EXPECT_EQ(enabled(s, BattleStage::kTagAdvButton), c.offered)
            << c.totalKill << " kills, seed " << c.seed;
        if (c.offered) {
            EXPECT_EQ(button(s, BattleStage::kTagAdvButton)->getPosition(), engine::Vec2(176, 106));
        }
    }
}

TEST_F(BattleStageTest, advertGivesTheNextRunTwoExtraLife) {
    save().totalKillNum = 40;
    BattleStage* s = startStage();
    pressFight(s);
    ASSERT_TRUE(nextSecond(s));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(nextSecond(s));
    // Read before the defeat, as the plain maximum against which both retries are measured.
    const int maxLife = playerOf(s).param.maxLife;
    playerOf(s).setDeathState();
    MyUtil::initRand(seedWhoseFirstDraw([](float r) { return r <= 0.3f; }));
    s->updatePerSec();
    settle();
    ASSERT_TRUE(enabled(s, BattleStage::kTagAdvButton));

    env.host.clear();
    pressAt(s, BattleStage::kTagAdvButton, 176, 106);
    EXPECT_TRUE(s->isAdvertisedFlg());
    EXPECT_EQ(hostCalls("loadInterstitial").size(), 1u);
    // A used offer is withdrawn: disabled, fully transparent and moved 100 to the right, from x
    // 176 to 276.
    EXPECT_FALSE(enabled(s, BattleStage::kTagAdvButton));
    EXPECT_EQ(button(s, BattleStage::kTagAdvButton)->getOpacity(), 0);
    EXPECT_EQ(button(s, BattleStage::kTagAdvButton)->getPositionX(), 276);
    EXPECT_EQ(s->getExtraLifeMark()->getOpacity(), 255);

    pressAt(s, BattleStage::kTagRetryButton, 156, 166);
    EXPECT_FALSE(s->isLostFlg());
    // The retry spends the flag in the same step that grants the two extra life, and that keeps
    // the bonus to one run.
    EXPECT_FALSE(s->isAdvertisedFlg());
    EXPECT_EQ(playerOf(s).life, maxLife + 2);
    EXPECT_FALSE(playerOf(s).isDeath());
    EXPECT_EQ(s->getLifeMeter()->getMaxLife(), maxLife + 2);
    EXPECT_EQ(s->getExtraLifeMark()->getOpacity(), 0);
    EXPECT_EQ(clockText(s->getTimer()), "00:00");
    EXPECT_EQ(s->getStageState(), BattleStage::STAGE_STATE_MOBS);
    EXPECT_EQ(s->getRestZakoNum(), 10);
    EXPECT_EQ(global()->delayBgm, kBattleBgm);
    // A retry asks for the battle music with a shorter delay than the fight button, 0.6 against
    // 0.8.
    EXPECT_FLOAT_EQ(global()->delayBgmTime, 0.6f);

    // Only the next run: a retry after that is back to the plain maximum.
    keepPlayerSafe(s);
    ASSERT_TRUE(nextSecond(s));
    playerOf(s).setDeathState();
    ASSERT_TRUE(nextSecond(s));
    ASSERT_TRUE(s->isLostFlg());
    // The meter is back to the plain maximum at the defeat itself, before the retry button is
    // pressed.
    EXPECT_EQ(s->getLifeMeter()->getMaxLife(), maxLife);
    settle();
    pressAt(s, BattleStage::kTagRetryButton, 156, 166);
    EXPECT_EQ(playerOf(s).life, maxLife);
}

TEST_F(BattleStageTest, aCallStillOpeningItsHoleAtTheDefeatDoesNotArriveInTheRetry) {
    BattleStage* s = startStage();
    pressFight(s);
    // The first mob is called; the player falls while its hole still opens.
    ASSERT_TRUE(nextSecond(s));
    const CHARA_ID pending = s->getReservedCharaId();
    ASSERT_NE(pending, CHARA_NONE);
    playerOf(s).setDeathState();
    // Handles the defeat without running any frames. A full second of them would give the hole
    // time to finish, and the call would no longer be pending.
    s->updatePerSec();
    ASSERT_TRUE(s->isLostFlg());
    ASSERT_EQ(s->getReservedCharaId(), pending) << "the hole should still be opening";

    // Calls the handler directly, since waiting for the panel to settle before a press would let
    // the hole open first.
    s->btnRetryCallback(nullptr);
    EXPECT_EQ(s->getReservedCharaId(), CHARA_NONE);
    EXPECT_EQ(s->getRestZakoNum(), 10);
    // Until the new run's first call has had time to come out, nothing may.
    for (int i = 0; i < 40; ++i) {
        // Goes frame by frame so that a mob coming out is caught at once. The loop ends when the
        // new run makes its own call, because from then on a mob on the field is expected.
        platform.step();
        if (s->getReservedCharaId() != CHARA_NONE) break;  // the new run's own call
        ASSERT_EQ(s->getDataManager().countZakoNum(), 0) << "the lost run's mob came out";
    }
}

TEST_F(BattleStageTest, shareTextsAfterAClearAndAfterADefeat) {
    BattleStage* s = startStage(EncountMaster::STAGE_2);
    pressAt(s, BattleStage::kTagModeButton, 66, 282);  // NORMAL
    pressFight(s);
    playToBossFight(s);
    ASSERT_TRUE(nextSecond(s));
    const int time = s->getPlaySec();
    beatBoss(s);
    ASSERT_TRUE(nextSecond(s));
    ASSERT_EQ(s->getStageState(), BattleStage::STAGE_STATE_CLEARED);
    settle();

    char english[256];
    std::snprintf(english, sizeof english,
                  "[KNIGHT] STAGE2(NORMAL) clear %02dm%02ds %s #Yarrowfell", time / 60, time % 60,
                  StoreLinks::storePage(true));
    char japanese[256];
    std::snprintf(japanese, sizeof japanese,
                  "ナイトでステージ2(NORMAL)を%02d分%02d秒クリア %s #ヤロウフェル", time / 60,
                  time % 60, StoreLinks::storePage(false));
    env.host.clear();
    pressAt(s, BattleStage::kTagTweetButton, 26, 106);
    // The language is read at each press, so the same panel gives the other text without being
    // opened again.
    global()->englishFlg = false;
    pressAt(s, BattleStage::kTagTweetButton, 26, 106);
    const auto tweets = hostCalls("openTweetDialog");
    ASSERT_EQ(tweets.size(), 2u);
    // The expected text goes through tidyShareText as well, so this compares the wording and
    // leaves the tidying rules to that function.
    EXPECT_EQ(tweets[0], std::vector<std::string>{StoreLinks::tidyShareText(english)});
    EXPECT_EQ(tweets[1], std::vector<std::string>{StoreLinks::tidyShareText(japanese)});

    // Struggling: after a defeat on HARD.
    global()->englishFlg = true;
    // The clear leaves the mode on NORMAL, so one press is enough to reach HARD.
    pressAt(s, BattleStage::kTagModeButton, 66, 282);  // HARD
    pressFight(s);
    ASSERT_TRUE(nextSecond(s));
    playerOf(s).setDeathState();
    ASSERT_TRUE(nextSecond(s));
    settle();
    env.host.clear();
    pressAt(s, BattleStage::kTagTweetButton, 26, 106);
    global()->englishFlg = false;
    pressAt(s, BattleStage::kTagTweetButton, 26, 106);
    const auto struggling = hostCalls("openTweetDialog");
    ASSERT_EQ(struggling.size(), 2u);
    // The text after a defeat names the stage and difficulty but carries no time.
    EXPECT_EQ(struggling[0][0],
              StoreLinks::tidyShareText(std::string("[KNIGHT] STAGE2(HARD) is difficult. ") +
                                        StoreLinks::storePage(true) + " #Yarrowfell"));
    EXPECT_EQ(struggling[1][0],
              StoreLinks::tidyShareText(std::string("ナイトでステージ2(HARD)に苦戦中 ") +
                                        StoreLinks::storePage(false) + " #ヤロウフェル"));
}

TEST_F(BattleStageTest, pauseStopsTheTimelineAndTheClock) {
    BattleStage* s = startStage();
    pressFight(s);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(nextSecond(s));
    // Lets the panel settle first, since the pause button has to be in place before it can be
    // pressed where it stands.
    settle();
    pressAt(s, BattleStage::kTagPauseButton, 68, 282);
    ASSERT_TRUE(s->isStopFlg());
    const int sec = s->getPlaySec();
    const int rest = s->getRestZakoNum();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(nextSecond(s));
    EXPECT_EQ(s->getPlaySec(), sec);
    EXPECT_EQ(s->getRestZakoNum(), rest);
    pressAt(s, BattleStage::kTagPauseButton, 68, 282);
    EXPECT_FALSE(s->isStopFlg());
    ASSERT_TRUE(nextSecond(s));
    // Exactly one second more: the three paused seconds are not made up after resuming.
    EXPECT_EQ(s->getPlaySec(), sec + 1);
}

TEST_F(BattleStageTest, aPlayerAimingAtTheEnemiesClearsTheStage) {
    BattleStage* s = startStage();
    pressFight(s);
    // Nobody is beaten by setDeathState here, so the clear has to come from real attacks. The
    // limit on turns ends a run that gets nowhere.
    for (int turn = 0; turn < 2 * 300 && s->getStageState() != BattleStage::STAGE_STATE_CLEARED;
         ++turn) {
        keepPlayerSafe(s);
        attackNearestEnemy(s);
    }
    ASSERT_EQ(s->getStageState(), BattleStage::STAGE_STATE_CLEARED);
    EXPECT_FALSE(s->isLostFlg());
    EXPECT_GE(s->getDataManager().killNum, 11);  // ten mobs and the boss, all beaten
    const int time = s->getPlaySec();
    EXPECT_EQ(save().getRecord(SaveData::RECORD_STAGE1_EASY), time);
    // Skips the first three characters, the minutes and the colon, and compares the seconds with
    // their leading zero: 65 seconds must end in 05.
    EXPECT_EQ(clockText(s->getTimer()).substr(3),
              (time % 60 < 10 ? "0" : "") + std::to_string(time % 60));
}
