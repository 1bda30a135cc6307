// Boss rush driven the way a player does: the panel buttons pressed where
// they stand, the battle stepped through its per-second timeline, with a
// seeded generator; the leaderboard and share requests read from the host.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ModeSceneTest.h"
#include "scenes/BattleBossRush.h"
#include "util/StoreLinks.h"
#include "widgets/EnemyHole.h"
#include "widgets/LifeMeter.h"
#include "widgets/ScoreBoard.h"
#include "widgets/ScoreLabel.h"

namespace {

constexpr const char* kBossBgm = "snd_ogg/BGM050-071114-ryuuseinokirameki-mp3.ogg";
constexpr const char* kLostBgm = "snd_ogg/BGM049-071005-kamennnokyuuden-mp3.ogg";
constexpr const char* kTitleBgm = "snd_ogg/BGM097-100811-shiaikaishida-mp3.ogg";
constexpr const char* kRecovery = "snd_ogg/recovery_recovery.ogg";
// Which of the two boards a score goes to depends on the character the player fights as, not on
// the bosses beaten. A new game starts as CHARA_KNIGHT, so tests that never press the character
// button expect the first one.
constexpr const char* kKnightBoard = "jp.kvo.corvel.app.yarrowfell_br_knight";
constexpr const char* kWizardBoard = "jp.kvo.corvel.app.yarrowfell_br_wizard";

// Each test starts the scene through startRush, presses the fight button and then moves the battle
// on in whole seconds. The helpers stand in for the fighting itself, so a test decides when a boss
// or the player falls and checks what the scene makes of it.
class BattleBossRushTest : public ModeSceneTest {
protected:
    BattleBossRush* startRush() {
        // Seeded before the scene is created, so that random draws from setup onwards repeat from
        // run to run. A test that wants another shuffle has to seed again after this helper
        // returns.
        MyUtil::initRand(4242);
        BattleBossRush* s = start<BattleBossRush>(BattleBossRush::scene());
        EXPECT_NE(s, nullptr);
        settle();
        return s;
    }

    void pressFight(BattleBossRush* s) {
        pressAt(s, BattleBossRush::kTagFightButton, 156, 166);
        keepPlayerSafe(s);
    }

    // Seconds pass until the boss called last has come out of its hole.
    void waitForBoss(BattleBossRush* s) {
        // A beaten boss keeps its charaId while it lies in the slot, so the id alone would end the
        // wait too early; life above zero tells a newly arrived boss from a fallen one. ASSERT
        // macros return from the function they stand in, which is why this helper returns void.
        for (int i = 0; i < 6 && !(enemyOf(s).charaId != CHARA_NONE && enemyOf(s).life > 0); ++i) {
            ASSERT_TRUE(nextSecond(s));
        }
        ASSERT_NE(enemyOf(s).charaId, CHARA_NONE);
    }

    // The player's side beats the boss in the enemy slot: a kill is counted
    // as the battle does, and it lies on the ground where it stood.
    void beatBoss(BattleBossRush* s) {
        // Two counters are kept apart: killNum belongs to the running battle and gives the score,
        // while the save's total goes on over all battles and is shown under TOTAL KILL.
        s->getDataManager().killNum += 1;
        save().addTotalKillNum();
        // The slot is not emptied here. The scene clears the charaId itself when it calls the next
        // boss, and the tests rely on that order.
        enemyOf(s).setDeathState();
    }

    // Takes a copy, so the caller's list keeps its shuffled order. Comparing sorted lists checks
    // who is in them, duplicates included, whatever the seed.
    static std::vector<CHARA_ID> sorted(std::vector<CHARA_ID> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

}  // namespace

TEST_F(BattleBossRushTest, setupShowsTheBestAndWaitsForTheFightButton) {
    // Both values are saved before the scene starts, since the score board is read straight after
    // setup.
    save().updateRecord(SaveData::RECORD_BOSS_RUSH, 6);
    save().totalKillNum = 5000;
    BattleBossRush* s = startRush();
    EXPECT_EQ(s->getScoreBoard()->getText(), "BEST SCORE\n6\nTOTAL KILL\n5000\n");
    EXPECT_EQ(s->getScoreBoard()->getPosition(), engine::Vec2(100, 62));
    EXPECT_EQ(s->getScoreLabel()->getPosition(), engine::Vec2(186, 284));
    EXPECT_EQ(s->getLifeMeter()->getPosition(), engine::Vec2(100, 106));
    EXPECT_EQ(s->getDataManager().mode, MODE_HARD);
    EXPECT_EQ(s->getParallelZakoNum(), 1);
    for (int tag : {BattleBossRush::kTagCharaButton, BattleBossRush::kTagFightButton,
                    BattleBossRush::kTagRankingButton}) {
        EXPECT_TRUE(enabled(s, tag)) << tag;
    }
    for (int tag : {BattleBossRush::kTagPauseButton, BattleBossRush::kTagRetryButton,
                    BattleBossRush::kTagDeathChangeButton, BattleBossRush::kTagTweetButton}) {
        EXPECT_FALSE(enabled(s, tag)) << tag;
    }
    // After the fight button a single second is enough to call the first boss, so three quiet
    // seconds show that the timeline waits for the press.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(nextSecond(s));
    EXPECT_EQ(s->getReservedCharaId(), CHARA_NONE);
}

TEST_F(BattleBossRushTest, collectsTheOwnedCharactersInAShuffledOrder) {
    const struct {
        const char* what;
        int totalKill;
        std::vector<CHARA_ID> owned;
    } cases[] = {
        {"a fresh save owns the two free ones", 0, {CHARA_KNIGHT, CHARA_WIZARD}},
        {"250 kills add the samurai and the dragoon",
         250,
         {CHARA_KNIGHT, CHARA_WIZARD, CHARA_SAMURAI, CHARA_DRAGOON}},
    };
    for (const auto& c : cases) {
        // Holds the distinct orders seen. A shuffle that ignored the seed would leave one entry
        // after eight rounds. Two characters allow only two orders, so more than one is the
        // strongest demand that fits both cases.
        std::set<std::vector<CHARA_ID>> orders;
        for (long seed = 1; seed <= 8; ++seed) {
            // Gives each round a fresh save. The kill total has to be set after this and before
            // the scene starts.
            env.resetGlobal();
            save().totalKillNum = c.totalKill;
            BattleBossRush* s = startRush();
            // startRush has just seeded with 4242. The list is shuffled when the fight button is
            // pressed, so this round's seed must be set between the two.
            MyUtil::initRand(seed);
            pressAt(s, BattleBossRush::kTagFightButton, 156, 166);
            // Read before a second passes: calling a boss takes it out of this list.
            const std::vector<CHARA_ID> list = s->getZakoList();
            EXPECT_EQ(sorted(list), sorted(c.owned)) << c.what;
            orders.insert(list);
        }
        EXPECT_GT(orders.size(), 1u) << c.what << ": the order never changes with the seed";
    }
}

TEST_F(BattleBossRushTest, beatingEveryOwnedBossClearsTheRun) {
    BattleBossRush* s = startRush();
    pressFight(s);
    EXPECT_EQ(global()->nowBgm, "");  // the music waits for the first boss
    std::vector<CHARA_ID> met;
    // The limit of 40 seconds only keeps a run that never clears from looping for ever; the
    // assertion after the loop reports that case.
    for (int sec = 0; sec < 40 && !s->isClearFlg(); ++sec) {
        ASSERT_TRUE(nextSecond(s));
        const CHARA_ID called = s->getReservedCharaId();
        // The reserved id is set from the call until the boss steps out, so the message is looked
        // for in that span.
        if (called != CHARA_NONE && s->getEnemyHole()->isBossFlg()) {
            EXPECT_TRUE(
                hasMessage(s, std::string("VS ") + (called == CHARA_KNIGHT ? "KNIGHT" : "WIZARD")))
                << called;
        }
        CharaData& boss = enemyOf(s);
        // The life check lets each boss be recorded once, because a beaten one may still lie in
        // the slot a second later.
        if (boss.charaId != CHARA_NONE && boss.life > 0) {
            EXPECT_EQ(boss.cpuLevel, CharaData::CPU_LEVEL_HARD);
            met.push_back(boss.charaId);
            beatBoss(s);
        }
    }
    ASSERT_TRUE(s->isClearFlg());
    EXPECT_EQ(sorted(met), (std::vector<CHARA_ID>{CHARA_KNIGHT, CHARA_WIZARD}));
    EXPECT_EQ(s->getScore(), 2);
    EXPECT_EQ(save().getRecord(SaveData::RECORD_BOSS_RUSH), 2);
    // The whole list of calls is compared, so a second post, or one made after the first boss,
    // would fail here too.
    EXPECT_EQ(hostCalls("postScoreCenter"),
              (std::vector<std::vector<std::string>>{{kKnightBoard, "2"}}));
    EXPECT_TRUE(hasMessage(s, "NEW RECORD 0 → 2"));
    EXPECT_GT(s->getNewRecordMark()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s->getScoreBoard()->getText(), "BEST SCORE\n2\nTOTAL KILL\n2\n");
    EXPECT_EQ(global()->delayBgm, kTitleBgm);

    settle();
    EXPECT_EQ(s->getScoreLabel()->getScore(), 2);
    EXPECT_FALSE(enabled(s, BattleBossRush::kTagPauseButton));
    for (int tag : {BattleBossRush::kTagCharaButton, BattleBossRush::kTagFightButton,
                    BattleBossRush::kTagRankingButton, BattleBossRush::kTagTweetButton}) {
        EXPECT_TRUE(enabled(s, tag)) << tag;
    }
    // Cleared: the timeline calls nobody more, and nothing is posted again.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(nextSecond(s));
    EXPECT_EQ(s->getReservedCharaId(), CHARA_NONE);
    EXPECT_EQ(hostCalls("postScoreCenter").size(), 1u);

    // Fight again: the list is collected and shuffled anew, the score reset.
    pressFight(s);
    EXPECT_FALSE(s->isClearFlg());
    EXPECT_EQ(s->getScore(), 0);
    EXPECT_EQ(sorted(s->getZakoList()), (std::vector<CHARA_ID>{CHARA_KNIGHT, CHARA_WIZARD}));
}

TEST_F(BattleBossRushTest, firstBossComesOutAtTheRightAndTheNextAboveTheFallenOne) {
    BattleBossRush* s = startRush();
    pressFight(s);
    ASSERT_TRUE(nextSecond(s));
    EXPECT_TRUE(s->getEnemyHole()->isBossFlg());
    EXPECT_EQ(s->getEnemyHole()->getPosition(), engine::Vec2(180, 10));
    EXPECT_EQ(global()->delayBgm, kBossBgm);
    EXPECT_FLOAT_EQ(global()->delayBgmTime, 0.2f);
    waitForBoss(s);
    // The first boss has already left the list, so with two owned characters the one remaining
    // entry is the next to come.
    const CHARA_ID second = s->getZakoList().front();

    // Beaten in the air: the next one waits until it has fallen.
    CharaData& boss = enemyOf(s);
    // boss refers to the enemy slot, not to one character, so the checks below see the slot change
    // when the scene empties it.
    beatBoss(s);
    boss.pos = engine::Vec2(60.7f, 30.0f);
    // Runs one step of the timeline without stepping frames, so the boss stays at the height set
    // above.
    s->updatePerSec();
    EXPECT_EQ(s->getReservedCharaId(), CHARA_NONE);
    EXPECT_NE(boss.charaId, CHARA_NONE);

    boss.pos.y = 0.0f;  // landed
    s->updatePerSec();
    EXPECT_EQ(s->getReservedCharaId(), second);
    // The hole opens at the x of the fallen boss with the fraction cut off: 60.7 gives 60, not 61.
    // The height of 10 is the same as for the first hole.
    EXPECT_EQ(s->getEnemyHole()->getPosition(), engine::Vec2(60, 10));
    // The fallen boss vanishes at once while the hole opens.
    EXPECT_EQ(boss.charaId, CHARA_NONE);
    EXPECT_TRUE(s->getZakoList().empty());

    // Frame by frame, to see it the moment it steps out of the hole.
    for (int i = 0; i < 240 && enemyOf(s).charaId == CHARA_NONE; ++i) platform.step(kFrame);
    EXPECT_EQ(enemyOf(s).charaId, second);
    EXPECT_EQ(enemyOf(s).pos, engine::Vec2(60, 0));
    EXPECT_FALSE(enemyOf(s).leftFlg);  // it came out left of the middle: it faces right
}

TEST_F(BattleBossRushTest, callingABossHealsTwoButNeverBeyondTheMaximum) {
    // With a maximum of 10 the rows would read 7 to 9, 9 to 10 and 10 to 10. The sound is tied to
    // life really gained, so a full player hears nothing.
    const struct {
        int below;  // life under the maximum when the boss is called
        int after;  // under the maximum afterwards
        bool sound;
    } cases[] = {{3, 1, true}, {1, 0, true}, {0, 0, false}};
    for (const auto& c : cases) {
        env.resetGlobal();
        BattleBossRush* s = startRush();
        pressFight(s);
        CharaData& player = playerOf(s);
        const int maxLife = player.param.maxLife;
        // The first row takes three off the maximum, and the player must still be alive after
        // that.
        ASSERT_GT(maxLife, 3);
        player.life = maxLife - c.below;
        env.audio.clear();
        ASSERT_TRUE(nextSecond(s));
        // The boss is still reserved here, which shows that the heal comes with the call and not
        // with the boss stepping out.
        ASSERT_NE(s->getReservedCharaId(), CHARA_NONE);
        EXPECT_EQ(player.life, maxLife - c.after) << c.below << " below";
        EXPECT_EQ(effectCount(kRecovery), c.sound ? 1 : 0) << c.below << " below";
    }
}

TEST_F(BattleBossRushTest, aDefeatWithoutAKillPostsNothingAndRetryStartsAgain) {
    BattleBossRush* s = startRush();
    pressFight(s);
    ASSERT_TRUE(nextSecond(s));
    waitForBoss(s);
    env.host.clear();
    // The scene notices the defeat in its next per-second step, so a second has to pass before
    // isLostFlg is checked.
    playerOf(s).setDeathState();
    ASSERT_TRUE(nextSecond(s));
    ASSERT_TRUE(s->isLostFlg());
    EXPECT_TRUE(hostCalls("postScoreCenter").empty());
    EXPECT_EQ(save().getRecord(SaveData::RECORD_BOSS_RUSH), 0);
    // The call of the boss left the only message; a score of 0 adds no record message. Calling
    // rfind with position 0 tests for a prefix.
    EXPECT_TRUE(messages(s).size() == 1u && messages(s)[0].rfind("VS ", 0) == 0);
    EXPECT_EQ(global()->delayBgm, kLostBgm);
    settle();
    EXPECT_FALSE(enabled(s, BattleBossRush::kTagPauseButton));
    for (int tag : {BattleBossRush::kTagDeathChangeButton, BattleBossRush::kTagRetryButton,
                    BattleBossRush::kTagRankingButton, BattleBossRush::kTagTweetButton}) {
        EXPECT_TRUE(enabled(s, tag)) << tag;
    }

    // The change after a defeat keeps the new character down until the retry.
    pressAt(s, BattleBossRush::kTagDeathChangeButton, 44, 166);
    EXPECT_EQ(playerOf(s).charaId, CHARA_WIZARD);
    EXPECT_TRUE(playerOf(s).isDeath());
    pressAt(s, BattleBossRush::kTagRetryButton, 156, 166);
    EXPECT_FALSE(s->isLostFlg());
    EXPECT_FALSE(playerOf(s).isDeath());
    // The first boss had been taken from the list before the defeat, so finding both again shows
    // that retry collects it anew.
    EXPECT_EQ(sorted(s->getZakoList()), (std::vector<CHARA_ID>{CHARA_KNIGHT, CHARA_WIZARD}));
    settle();
    EXPECT_TRUE(enabled(s, BattleBossRush::kTagPauseButton));
    EXPECT_FALSE(enabled(s, BattleBossRush::kTagRetryButton));
}

TEST_F(BattleBossRushTest, scoreIsPostedToTheBoardOfTheCharacterPlayed) {
    // A record higher than the coming score of 1 separates the two results: the score is still
    // posted, while the record stays at 5.
    save().updateRecord(SaveData::RECORD_BOSS_RUSH, 5);
    BattleBossRush* s = startRush();
    // The character is changed before the fight starts, as the board follows whoever is being
    // played.
    pressAt(s, BattleBossRush::kTagCharaButton, 44, 166);
    ASSERT_EQ(playerOf(s).charaId, CHARA_WIZARD);
    pressFight(s);
    waitForBoss(s);
    beatBoss(s);
    ASSERT_TRUE(nextSecond(s));  // the next boss is called
    waitForBoss(s);
    env.host.clear();
    playerOf(s).setDeathState();
    ASSERT_TRUE(nextSecond(s));
    ASSERT_TRUE(s->isLostFlg());
    EXPECT_EQ(hostCalls("postScoreCenter"),
              (std::vector<std::vector<std::string>>{{kWizardBoard, "1"}}));
    EXPECT_EQ(save().getRecord(SaveData::RECORD_BOSS_RUSH), 5);  // 1 does not beat 5
}

TEST_F(BattleBossRushTest, rankingShowsTheBoardOfTheCharacterChosenNow) {
    BattleBossRush* s = startRush();
    env.host.clear();
    pressAt(s, BattleBossRush::kTagRankingButton, 80, 282);
    pressAt(s, BattleBossRush::kTagRankingButton, 80, 282);  // within two seconds: ignored
    pressAt(s, BattleBossRush::kTagCharaButton, 44, 166);
    // Lets the two seconds run out, so that the third press counts. Had the second press not been
    // ignored, the knight board would appear twice in the list.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(nextSecond(s));
    pressAt(s, BattleBossRush::kTagRankingButton, 80, 282);
    EXPECT_EQ(hostCalls("showScoreCenter"),
              (std::vector<std::vector<std::string>>{{kKnightBoard}, {kWizardBoard}}));
}

TEST_F(BattleBossRushTest, shareTextNamesTheCharacterAndTheBossesBeaten) {
    BattleBossRush* s = startRush();
    pressFight(s);
    waitForBoss(s);
    beatBoss(s);
    ASSERT_TRUE(nextSecond(s));
    waitForBoss(s);
    playerOf(s).setDeathState();
    ASSERT_TRUE(nextSecond(s));
    settle();
    env.host.clear();
    pressAt(s, BattleBossRush::kTagTweetButton, 26, 106);
    // Switched between two presses in the same scene, so the language must be looked up when the
    // button is pressed.
    global()->englishFlg = false;
    pressAt(s, BattleBossRush::kTagTweetButton, 26, 106);
    // The expected texts go through the same StoreLinks helpers as the scene's, so this checks the
    // wording, the score of 1 and the order of the parts, not the link itself.
    EXPECT_EQ(hostCalls("openTweetDialog"),
              (std::vector<std::vector<std::string>>{
                  {StoreLinks::tidyShareText(std::string("[KNIGHT] boss rush score1 ") +
                                             StoreLinks::storePage(true) + " #Yarrowfell")},
                  {StoreLinks::tidyShareText(std::string("ナイトでボス1人抜き達成！ ") +
                                             StoreLinks::storePage(false) + " #ヤロウフェル")}}));
}

TEST_F(BattleBossRushTest, aPlayerAimingAtTheBossesBeatsThemAll) {
    BattleBossRush* s = startRush();
    pressFight(s);
    // Nothing calls beatBoss here: the kills come from the battle itself, so the counts below
    // check the bookkeeping that the helper imitates in the other tests. The 600 turns are only an
    // upper limit.
    for (int turn = 0; turn < 2 * 300 && !s->isClearFlg(); ++turn) {
        keepPlayerSafe(s);
        attackNearestEnemy(s);
    }
    ASSERT_TRUE(s->isClearFlg());
    EXPECT_FALSE(s->isLostFlg());
    EXPECT_EQ(s->getScore(), 2);
    EXPECT_EQ(save().getRecord(SaveData::RECORD_BOSS_RUSH), 2);
    EXPECT_EQ(save().totalKillNum, 2);
    EXPECT_EQ(hostCalls("postScoreCenter"),
              (std::vector<std::vector<std::string>>{{kKnightBoard, "2"}}));
}
