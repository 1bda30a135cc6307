// Endless mode driven the way a player does: the panel buttons pressed where
// they stand, the battle stepped through its per-second timeline, with a
// seeded generator; the leaderboard and share requests read from the host.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ModeSceneTest.h"
#include "scenes/BattleEndless.h"
#include "util/StoreLinks.h"
#include "widgets/EnemyHole.h"
#include "widgets/LifeMeter.h"
#include "widgets/ScoreBoard.h"
#include "widgets/ScoreLabel.h"

namespace {

// Which of the two board ids reaches the host depends on proFlg: the novice one while it is false,
// the pro one while it is true. The defeat and ranking tests compare the host call's first
// argument with these.
constexpr const char* kNoviceBoard = "jp.kvo.corvel.app.yarrowfell_endless_novice";
constexpr const char* kProBoard = "jp.kvo.corvel.app.yarrowfell_endless";
// Both tracks are compared with global()->delayBgm, the track waiting to start, and not with the
// music that is playing.
constexpr const char* kLostBgm = "snd_ogg/BGM049-071005-kamennnokyuuden-mp3.ogg";
constexpr const char* kBattleBgm = "snd_ogg/BGM084-100511-moyashitsukusuze-mp3.ogg";

// The endless pool in table order: slimes, bats and eyes come more than once.
const std::vector<CHARA_ID> kPool = {
    CHARA_SLIME,      CHARA_BAT,         CHARA_EYE,       CHARA_HELL_HARE,     CHARA_SKELETON,
    CHARA_MUSH,       CHARA_OSTRICH,     CHARA_HOT_STUFF, CHARA_TORNADO,       CHARA_GRIFFON,
    CHARA_SABO,       CHARA_BALLER,      CHARA_SLIME,     CHARA_STONE_MAN,     CHARA_GRIFFON_2,
    CHARA_GRIFFON_3,  CHARA_MERMAID,     CHARA_PIERROT,   CHARA_BAT,           CHARA_STONE_BABY,
    CHARA_BALLOON,    CHARA_TREX,        CHARA_JELLYFISH, CHARA_SHELLSHOULDER, CHARA_SLIME,
    CHARA_DARKKNIGHT, CHARA_GHOSTKNIGHT, CHARA_FLYEYE,    CHARA_AHRIMAN,       CHARA_EYE,
    CHARA_SALAMANDER, CHARA_PHOENIX,     CHARA_DEATH,     CHARA_SPIDER,        CHARA_DEADBODY,
    CHARA_GHOST,      CHARA_GHOST_2,     CHARA_DRAGON,    CHARA_BEHEMOTH};

// Which entry a first draw of r picks: one chance in three per entry, r
// losing its last digit after each miss.
int walkIndex(long r) {
    // Example: 1234 leaves 1 when divided by 3, so entry 0 is missed; 123 divides evenly and the
    // walk stops at 1. A draw of 471 divides at once and picks entry 0.
    int i = 0;
    // The loop must end, because r shrinks to 0 and 0 % 3 is 0. A draw has at most nine digits, so
    // index 9 is the deepest the walk can reach, well inside the 39 entries of kPool.
    while (r % 3 != 0) {
        r /= 10;
        ++i;
    }
    return i;
}

// The entry that seed's first draw picks from the front of the list.
int indexForSeed(long seed) {
    // Reseeds the shared generator and uses up one draw, so a caller that wants the scene to make
    // the same draw has to seed again afterwards. The range below must match the scene's own draw
    // for the prediction to hold.
    MyUtil::initRand(seed);
    return walkIndex(MyUtil::getRand(0, 999999999));
}

// Tries seeds upwards from 1 and returns the first whose draw lands on the index. Index 9 needs
// nine misses in a row, which happens for about 3 draws in 100, so a match turns up early. An
// index above 9 can't be reached and ends in -1. The generator is left on the last seed tried.
long seedPicking(int index) {
    for (long seed = 1; seed < 200000; ++seed) {
        if (indexForSeed(seed) == index) return seed;
    }
    return -1;
}

// Fixture for endless runs. The usual order is startEndless, pressFight, one or more seconds of
// play, then loseWithScore. The helpers change the running scene directly, so a value has to be
// set before the second that is meant to read it.
class BattleEndlessTest : public ModeSceneTest {
protected:
    BattleEndless* startEndless() {
        // Seeded before the scene is created, so that draws made during setup repeat from run to
        // run.
        MyUtil::initRand(777);
        BattleEndless* s = start<BattleEndless>(BattleEndless::scene());
        // An ASSERT_ macro can't be used here because it returns without a value, and this method
        // has to return the scene.
        EXPECT_NE(s, nullptr);
        settle();
        return s;
    }

    void pressFight(BattleEndless* s) {
        // The retry button is pressed at this same spot after a defeat, so the tag tells the two
        // apart.
        pressAt(s, BattleEndless::kTagFightButton, 156, 166);
        keepPlayerSafe(s);
    }

    // The run ends with `score`: the player falls and the next second sees it.
    void loseWithScore(BattleEndless* s, int score) {
        // The score goes in before the second passes, because that second records and posts it.
        // Writing killNum directly leaves the saved totalKillNum alone, unlike a real kill.
        s->getDataManager().killNum = score;
        playerOf(s).setDeathState();
        // A failed ASSERT_ leaves this helper but not the test that called it; the failure is
        // still recorded.
        ASSERT_TRUE(nextSecond(s));
        ASSERT_TRUE(s->isLostFlg());
    }
};

}  // namespace

TEST_F(BattleEndlessTest, setupShowsTheScoresAndWaitsForTheFightButton) {
    save().updateRecord(SaveData::RECORD_ENDLESS, 37);
    save().totalKillNum = 412;
    BattleEndless* s = startEndless();
    EXPECT_EQ(s->getScoreBoard()->getText(), "BEST SCORE\n37\nTOTAL KILL\n412\n");
    EXPECT_EQ(s->getScoreBoard()->getPosition(), engine::Vec2(100, 62));
    EXPECT_EQ(s->getScoreLabel()->getPosition(), engine::Vec2(186, 284));
    EXPECT_EQ(s->getScoreLabel()->getScore(), 0);
    EXPECT_EQ(s->getLifeMeter()->getPosition(), engine::Vec2(100, 106));
    EXPECT_EQ(s->getZakoList(), kPool);
    EXPECT_EQ(s->getDataManager().mode, MODE_NORMAL);
    for (int tag : {BattleEndless::kTagCharaButton, BattleEndless::kTagFightButton,
                    BattleEndless::kTagRankingButton}) {
        EXPECT_TRUE(enabled(s, tag)) << tag;
    }
    for (int tag : {BattleEndless::kTagPauseButton, BattleEndless::kTagRetryButton,
                    BattleEndless::kTagDeathChangeButton, BattleEndless::kTagTweetButton}) {
        EXPECT_FALSE(enabled(s, tag)) << tag;
    }
    // The clock already runs during setup, but no mob may be reserved until the fight button is
    // pressed.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(nextSecond(s));
    EXPECT_EQ(s->getReservedCharaId(), CHARA_NONE);

    pressFight(s);
    EXPECT_FALSE(s->isStopFlg());
    EXPECT_EQ(global()->delayBgm, kBattleBgm);
    // Read before another frame is stepped, while the full delay is still there; the wait shrinks
    // with the frames that follow.
    EXPECT_FLOAT_EQ(global()->delayBgmTime, 0.6f);
    ASSERT_TRUE(nextSecond(s));
    EXPECT_NE(s->getReservedCharaId(), CHARA_NONE);
    const engine::Vec2 hole = s->getEnemyHole()->getPosition();
    // The spot is random, so the test checks its range: x from 20 up to but not including 180, y
    // from 30 up to but not including 100.
    EXPECT_GE(hole.x, 20);
    EXPECT_LT(hole.x, 180);
    EXPECT_GE(hole.y, 30);
    EXPECT_LT(hole.y, 100);
}

TEST_F(BattleEndlessTest, fieldSizeGrowsWithTheScore) {
    BattleEndless* s = startEndless();
    // The scores sit on both sides of each step. The steps are not alike: 5 and 20 already belong
    // to the larger field, while 50 and 100 still belong to the smaller one, so the change comes
    // at 51 and 101.
    const struct {
        int score;
        int field;
    } cases[] = {{0, 1},  {4, 1},  {5, 2},   {19, 2},  {20, 3},
                 {50, 3}, {51, 4}, {100, 4}, {101, 5}, {5000, 5}};
    for (const auto& c : cases) {
        s->getDataManager().killNum = c.score;
        // The limit follows killNum at once; no second has to pass between the write and the read.
        EXPECT_EQ(s->getParallelZakoNum(), c.field) << "score " << c.score;
    }
}

TEST_F(BattleEndlessTest, onlyAsManyMobsStandAsTheScoreAllows) {
    for (const int score : {4, 5, 20}) {
        BattleEndless* s = startEndless();
        s->getDataManager().killNum = score;
        pressFight(s);
        // The check inside the loop would also pass on an empty field, so the highest count is
        // kept and must reach the limit exactly. For the scores 4, 5 and 20 that is one, two and
        // three mobs.
        int most = 0;
        for (int sec = 0; sec < 12; ++sec) {
            ASSERT_TRUE(nextSecond(s));
            const int onField = enemiesOnField(s);
            ASSERT_LE(onField, s->getParallelZakoNum()) << "score " << score;
            if (onField > most) most = onField;
        }
        EXPECT_EQ(most, s->getParallelZakoNum()) << "score " << score;
        // The score counter follows the battle's kills.
        EXPECT_EQ(s->getScoreLabel()->getScore(), score);
    }
}

TEST_F(BattleEndlessTest, mobChoiceWalksTheListAndSendsTheChosenOneToTheBack) {
    // Covers the first entry, the one after a single miss, one further on, and 9, the last one a
    // nine-digit draw can reach.
    for (const int index : {0, 1, 4, 9}) {
        // The search reseeds the generator many times, so it comes before startEndless, which puts
        // the setup back on its own seed.
        const long seed = seedPicking(index);
        ASSERT_GT(seed, 0) << "no seed picks entry " << index;
        BattleEndless* s = startEndless();
        pressAt(s, BattleEndless::kTagFightButton, 156, 166);
        // The first draw of this second walks the list.
        MyUtil::initRand(seed);
        // Calling the per-second step directly leaves no frames between the seeding and the walk,
        // so nothing else can take the first draw.
        s->updatePerSec();
        EXPECT_EQ(s->getReservedCharaId(), kPool[index]) << "entry " << index;
        std::vector<CHARA_ID> expected = kPool;
        // Removed by position and not by kind, because the pool holds duplicates. With index 0 the
        // first slime moves to the back while the other two stay in the list; with index 1 the bat
        // goes last and the eye moves up to second place.
        expected.erase(expected.begin() + index);
        expected.push_back(kPool[index]);
        EXPECT_EQ(s->getZakoList(), expected) << "entry " << index;
    }
}

TEST_F(BattleEndlessTest, laterCallsWalkTheReorderedList) {
    BattleEndless* s = startEndless();
    pressFight(s);
    s->getDataManager().killNum = 200;  // room for five
    // A local model of the scene's list. It is reordered after each call by the rule the scene
    // should follow, so a wrong move in one call also shows up in later ones.
    std::vector<CHARA_ID> list = kPool;
    int calls = 0;
    // Frame by frame with a known seed each: with the field kept empty
    // nothing else draws, so the second's walk is the frame's first draw.
    for (int frame = 0; frame < 60 * 30 && calls < 8; ++frame) {
        clearMobs(s);
        const long seed = 5000 + frame;
        const int index = indexForSeed(seed);
        // Working out the index has used up this seed's first draw, so the seed is set again for
        // the scene to make that same draw in the coming frame.
        MyUtil::initRand(seed);
        platform.step(kFrame);
        // An unchanged list means that no call fell in this frame. A call can't leave the list as
        // it was, since the walk reaches index 9 at most and different entries stand behind that.
        if (s->getZakoList() == list) continue;
        ASSERT_EQ(s->getReservedCharaId(), list[index]) << "call " << calls;
        const CHARA_ID chosen = list[index];
        list.erase(list.begin() + index);
        list.push_back(chosen);
        ASSERT_EQ(s->getZakoList(), list) << "call " << calls;
        ++calls;
    }
    // The loop may also run out of frames, so the count proves that eight calls were really
    // compared.
    EXPECT_EQ(calls, 8);
}

TEST_F(BattleEndlessTest, defeatRecordsTheScoreAndPostsItOnlyFromFive) {
    // Recording and posting follow separate rules. A record needs a score above the old best,
    // while a post needs a score of at least 5, whatever the best is. That is why 4 is recorded
    // without a post, and 6 against a best of 9 is posted without a record.
    const struct {
        const char* what;
        int best;
        bool pro;
        int score;
        int record;        // the best score afterwards
        const char* post;  // the board posted to, or null
        const char* message;
    } cases[] = {
        {"nothing defeated", 0, false, 0, 0, nullptr, nullptr},
        {"four: recorded, not posted", 0, false, 4, 4, nullptr, "NEW RECORD 0 → 4"},
        {"five: posted to the novice board", 0, false, 5, 5, kNoviceBoard, "NEW RECORD 0 → 5"},
        {"pro players post to the pro board", 3, true, 7, 7, kProBoard, "NEW RECORD 3 → 7"},
        {"below the best: posted, not recorded", 9, false, 6, 9, kNoviceBoard, nullptr},
    };
    for (const auto& c : cases) {
        // The reset comes before the case's own values are written, so it can't wipe them, and
        // nothing carries over from the case before.
        env.resetGlobal();
        save().records[SaveData::RECORD_ENDLESS] = c.best;
        save().totalKillNum = 30;
        global()->proFlg = c.pro;
        BattleEndless* s = startEndless();
        pressFight(s);
        ASSERT_TRUE(nextSecond(s));
        // Emptied after the run has begun, so that the calls counted below come from the defeat.
        env.host.clear();
        loseWithScore(s, c.score);

        EXPECT_EQ(save().getRecord(SaveData::RECORD_ENDLESS), c.record) << c.what;
        const auto posts = hostCalls("postScoreCenter");
        if (c.post == nullptr) {
            EXPECT_TRUE(posts.empty()) << c.what;
        } else {
            ASSERT_EQ(posts.size(), 1u) << c.what;
            // The run's score is what gets posted, not the best: with a best of 9 and a score of 6
            // the host receives 6.
            EXPECT_EQ(posts[0], (std::vector<std::string>{c.post, std::to_string(c.score)}))
                << c.what;
        }
        if (c.message == nullptr) {
            EXPECT_TRUE(messages(s).empty()) << c.what;
            EXPECT_EQ(s->getNewRecordMark()->getNumberOfRunningActions(), 0u) << c.what;
        } else {
            EXPECT_TRUE(hasMessage(s, c.message)) << c.what;
            EXPECT_GT(s->getNewRecordMark()->getNumberOfRunningActions(), 0u) << c.what;
        }
        // The board is redrawn with the new best in the same second. The total stays at 30,
        // because loseWithScore sets the score without any kill taking place.
        EXPECT_EQ(s->getScoreBoard()->getText(),
                  "BEST SCORE\n" + std::to_string(c.record) + "\nTOTAL KILL\n30\n")
            << c.what;
        EXPECT_EQ(global()->delayBgm, kLostBgm) << c.what;
    }
}

TEST_F(BattleEndlessTest, defeatPanelAndNoMoreMobs) {
    BattleEndless* s = startEndless();
    pressFight(s);
    ASSERT_TRUE(nextSecond(s));
    loseWithScore(s, 3);
    settle();
    EXPECT_FALSE(enabled(s, BattleEndless::kTagPauseButton));
    for (int tag : {BattleEndless::kTagDeathChangeButton, BattleEndless::kTagRetryButton,
                    BattleEndless::kTagRankingButton, BattleEndless::kTagTweetButton}) {
        EXPECT_TRUE(enabled(s, tag)) << tag;
    }
    EXPECT_EQ(button(s, BattleEndless::kTagRankingButton)->getPosition(), engine::Vec2(80, 282));
    // The battle goes on behind the panel, but nobody new is called.
    clearMobs(s);
    platform.run(90, kFrame);  // any hole still opening has delivered by now
    // A hole that was opening during the wait may have let a mob out, so the field is emptied once
    // more before the quiet seconds are watched.
    clearMobs(s);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(nextSecond(s));
        EXPECT_EQ(s->getReservedCharaId(), CHARA_NONE);
    }
    EXPECT_EQ(hostCalls("postScoreCenter").size(), 0u);  // 3 is below the leaderboard
}

TEST_F(BattleEndlessTest, retryStartsWithTheUnlockedKillSkip) {
    // The new run starts at half the old score, rounded down, but no higher than the unlocked
    // skip. So 15 gives 7, 100 gives 50 cut to 10 or 30, and 41 gives 20. A best of 15 unlocks
    // nothing yet, while a best of 20 unlocks the skip of 10.
    const struct {
        const char* what;
        int best;
        bool pro;
        int score;
        int start;  // the new run's score
    } cases[] = {
        {"nothing unlocked", 0, false, 15, 0},
        {"skip 10 unlocked: half the score", 20, false, 15, 7},
        {"skip 10 unlocked: at most 10", 0, false, 100, 10},  // the run itself made 100 the best
        {"skip 30 with the pro flag", 0, true, 100, 30},
        {"skip 30: half the score below 60", 60, true, 41, 20},
    };
    for (const auto& c : cases) {
        env.resetGlobal();
        save().records[SaveData::RECORD_ENDLESS] = c.best;
        global()->proFlg = c.pro;
        BattleEndless* s = startEndless();
        pressFight(s);
        ASSERT_TRUE(nextSecond(s));
        loseWithScore(s, c.score);
        settle();
        // Drops the sound of the first fight press, so that the single effect counted below
        // belongs to the retry.
        env.audio.clear();
        pressAt(s, BattleEndless::kTagRetryButton, 156, 166);

        EXPECT_FALSE(s->isLostFlg()) << c.what;
        EXPECT_FALSE(playerOf(s).isDeath()) << c.what;
        EXPECT_EQ(s->getScore(), c.start) << c.what;
        // The second played before the defeat may have moved an entry to the back; the retry puts
        // the pool back in table order.
        EXPECT_EQ(s->getZakoList(), kPool) << c.what;
        if (c.start > 0) {
            EXPECT_TRUE(hasMessage(s, std::to_string(c.start) + " KILL SKIP")) << c.what;
        } else {
            EXPECT_FALSE(hasMessage(s, "0 KILL SKIP")) << c.what;
        }
        EXPECT_EQ(effectCount("snd_ogg/trap_fall.ogg"), 1) << c.what;
        EXPECT_EQ(global()->delayBgm, kBattleBgm) << c.what;
        settle();
        EXPECT_TRUE(enabled(s, BattleEndless::kTagPauseButton)) << c.what;
        EXPECT_FALSE(enabled(s, BattleEndless::kTagRetryButton)) << c.what;
        EXPECT_FALSE(enabled(s, BattleEndless::kTagTweetButton)) << c.what;
    }
}

TEST_F(BattleEndlessTest, killSkipMessageInJapanese) {
    save().records[SaveData::RECORD_ENDLESS] = 20;
    global()->englishFlg = false;
    BattleEndless* s = startEndless();
    pressFight(s);
    ASSERT_TRUE(nextSecond(s));
    // Half of 12 is 6, which stays under the 10 that a best of 20 unlocks, so the message and the
    // new score both show 6.
    loseWithScore(s, 12);
    settle();
    pressAt(s, BattleEndless::kTagRetryButton, 156, 166);
    EXPECT_TRUE(hasMessage(s, "6キルスキップ"));
    EXPECT_EQ(s->getScore(), 6);
}

TEST_F(BattleEndlessTest, rankingButtonOpensTheBoardOnceInTwoSeconds) {
    for (const bool pro : {false, true}) {
        env.resetGlobal();
        global()->proFlg = pro;
        BattleEndless* s = startEndless();
        env.host.clear();
        env.audio.clear();
        pressAt(s, BattleEndless::kTagRankingButton, 80, 282);
        // This second press comes too early and must do nothing: one host call and one sound are
        // expected for the two presses.
        pressAt(s, BattleEndless::kTagRankingButton, 80, 282);
        const char* board = pro ? kProBoard : kNoviceBoard;
        EXPECT_EQ(hostCalls("showScoreCenter"), (std::vector<std::vector<std::string>>{{board}}));
        EXPECT_EQ(effectCount("snd_ogg/cursor_katai2.ogg"), 1);
        // Counting down goes on while the battle waits for the fight button.
        ASSERT_TRUE(nextSecond(s));
        // Still too early after one second. The refused press must not restart the wait either,
        // since the board opens again one second later.
        pressAt(s, BattleEndless::kTagRankingButton, 80, 282);
        EXPECT_EQ(hostCalls("showScoreCenter").size(), 1u);
        ASSERT_TRUE(nextSecond(s));
        pressAt(s, BattleEndless::kTagRankingButton, 80, 282);
        EXPECT_EQ(hostCalls("showScoreCenter").size(), 2u);
    }
}

TEST_F(BattleEndlessTest, shareTextNamesTheCharacterAndTheScore) {
    // The expected texts go through the same StoreLinks calls the share uses, so the cases check
    // the character's name, the score and the language, not how the text is tidied.
    const struct {
        bool english;
        std::string text;
    } cases[] = {
        {true, StoreLinks::tidyShareText(std::string("[WIZARD] score12 ") +
                                         StoreLinks::storePage(true) + " #Yarrowfell")},
        {false, StoreLinks::tidyShareText(std::string("ウィザードでスコア12達成！ ") +
                                          StoreLinks::storePage(false) + " #ヤロウフェル")},
    };
    BattleEndless* s = startEndless();
    pressAt(s, BattleEndless::kTagCharaButton, 44, 166);  // the knight's neighbour
    ASSERT_EQ(playerOf(s).charaId, CHARA_WIZARD);
    pressFight(s);
    ASSERT_TRUE(nextSecond(s));
    loseWithScore(s, 12);
    settle();
    for (const auto& c : cases) {
        // The language is switched while the defeat panel is open, so the text has to be put
        // together when the button is pressed, not when the run ends.
        global()->englishFlg = c.english;
        env.host.clear();
        pressAt(s, BattleEndless::kTagTweetButton, 26, 106);
        EXPECT_EQ(hostCalls("openTweetDialog"), (std::vector<std::vector<std::string>>{{c.text}}));
    }
}

TEST_F(BattleEndlessTest, aPlayerAimingAtTheMobsScoresAndTheDefeatRecordsIt) {
    save().totalKillNum = 100;
    BattleEndless* s = startEndless();
    pressFight(s);
    BattleDataManager& dm = s->getDataManager();
    // Stops at six kills, one more than a post needs, or after 180 turns if the aim goes badly.
    // The player is made safe again on each turn so that the run isn't cut short.
    for (int turn = 0; turn < 2 * 90 && dm.killNum < 6; ++turn) {
        keepPlayerSafe(s);
        attackNearestEnemy(s);
    }
    const int score = dm.killNum;
    ASSERT_GE(score, 5) << "the aiming player should beat a few mobs";
    // These are real kills, so the saved total grows with the score, unlike in the tests that
    // write killNum themselves.
    EXPECT_EQ(save().totalKillNum, 100 + score);
    EXPECT_EQ(s->getScoreLabel()->getScore(), score);

    env.host.clear();
    playerOf(s).setDeathState();
    ASSERT_TRUE(nextSecond(s));
    ASSERT_TRUE(s->isLostFlg());
    EXPECT_EQ(save().getRecord(SaveData::RECORD_ENDLESS), score);
    EXPECT_EQ(hostCalls("postScoreCenter"),
              (std::vector<std::vector<std::string>>{{kNoviceBoard, std::to_string(score)}}));
}
