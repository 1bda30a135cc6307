// Quest mode driven the way a player does: quest, fight, retry and advert
// buttons pressed where they stand, the enemy queue followed through the
// per-second timeline, with a seeded generator.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Master/QuestMaster.h"
#include "ModeSceneTest.h"
#include "scenes/BattleQuest.h"
#include "widgets/EnemyHole.h"
#include "widgets/LifeMeter.h"
#include "widgets/ScoreBoard.h"

namespace {

// The cursor sound goes with a press that was accepted, the refuse sound with one the quest
// doesn't allow. Tests compare the whole list of effects, so an extra sound fails them too.
constexpr const char* kCursorSound = "snd_ogg/cursor_katai2.ogg";
constexpr const char* kRefuseSound = "snd_ogg/off_shoto.ogg";
constexpr const char* kFightSound = "snd_ogg/trap_fall.ogg";
constexpr const char* kBattleBgm = "snd_ogg/BGM084-100511-moyashitsukusuze-mp3.ogg";
constexpr const char* kBossBgm = "snd_ogg/BGM050-071114-ryuuseinokirameki-mp3.ogg";
constexpr const char* kLostBgm = "snd_ogg/BGM049-071005-kamennnokyuuden-mp3.ogg";
constexpr const char* kTitleBgm = "snd_ogg/BGM097-100811-shiaikaishida-mp3.ogg";

// Where the panel buttons stand once they have come in.
const engine::Vec2 kPauseIn(68, 282), kCharaIn(44, 166), kFightIn(156, 166), kAdvIn(176, 106),
    kQuestLeftIn(26, 70), kQuestRightIn(174, 70);
// Each spot is the shown one moved by 100: the pause button along y, the left-hand buttons to
// smaller x and the right-hand ones to larger x. For example, fight goes from 156 to 256 and the
// character button from 44 to -56.
const engine::Vec2 kPauseOut(68, 382), kCharaOut(-56, 166), kFightOut(256, 166), kAdvOut(276, 106),
    kQuestLeftOut(-74, 70), kQuestRightOut(274, 70);

// Fixture for quest runs. A test opens a quest, presses fight and then follows the queue one
// second at a time through secondCalling. playToClear builds on that and on beatEveryone to finish
// a quest without aiming.
class BattleQuestTest : public ModeSceneTest {
protected:
    // Takes the number of quests already cleared, so the quest that opens is one higher: open(3)
    // shows quest 4. The save is written before the scene starts, because the scene chooses its
    // quest from it.
    BattleQuest* open(int questClearIndex, long seed = 20261223) {
        save().questClearIndex = questClearIndex;
        MyUtil::initRand(seed);
        BattleQuest* s = start<BattleQuest>(BattleQuest::scene());
        EXPECT_NE(s, nullptr);
        settle();
        return s;
    }

    void press(BattleQuest* s, int tag, const engine::Vec2& at) {
        pressAt(s, tag, at.x, at.y);
        // One frame passes after the press, so a delay started by the button is already one frame
        // shorter when the test reads it.
        platform.step(kFrame);
    }

    // Presses fight; the first second of the run may come in the next frame.
    void fight(BattleQuest* s, bool safe = true) {
        press(s, BattleQuest::kTagFight, kFightIn);
        // Tests that need the player to fall pass false.
        if (safe) keepPlayerSafe(s);
    }

    // One second of play; afterwards, what the queue called in that second
    // (CHARA_NONE when nothing).
    CHARA_ID secondCalling(BattleQuest* s) {
        const size_t before = s->getQuest().enemyList.size();
        // The front is read before the second passes, since a call takes it out of the queue. An
        // empty queue has no front, so it is not asked for one.
        const CHARA_ID front = before > 0 ? s->getQuest().getFrontEnemy() : CHARA_NONE;
        EXPECT_TRUE(nextSecond(s));
        // A shorter queue means the old front was called. When a clear refills the queue in the
        // same second it doesn't get shorter, so the answer is CHARA_NONE.
        return s->getQuest().enemyList.size() < before ? front : CHARA_NONE;
    }

    // Every enemy standing on the field falls dead at once.
    static void beatEveryone(BattleQuest* s) {
        BattleDataManager& dm = s->getDataManager();
        // The mob slots run up to and including ZAKO_LAST. The boss stands in a slot of its own,
        // which is handled after the loop.
        for (int i = BattleDataManager::ZAKO_FIRST; i <= BattleDataManager::ZAKO_LAST; ++i) {
            if (dm.charaData[i].charaId != CHARA_NONE) dm.charaData[i].setDeathState();
        }
        if (enemyOf(s).charaId != CHARA_NONE) enemyOf(s).setDeathState();
    }

    // Plays until the quest is cleared, beating every enemy each second.
    // Answers the enemies in the order they were called.
    std::vector<CHARA_ID> playToClear(BattleQuest* s) {
        std::vector<CHARA_ID> called;
        // The limit of 200 seconds keeps a quest that can't be cleared from hanging the test.
        // Enemies are beaten before the second passes, so that the second finds room to call the
        // next one or sees the quest cleared.
        for (int i = 0; i < 200 && !s->getIsClear(); ++i) {
            beatEveryone(s);
            const CHARA_ID c = secondCalling(s);
            if (c != CHARA_NONE) called.push_back(c);
        }
        EXPECT_TRUE(s->getIsClear());
        return called;
    }

    void waitForEnemySlot(BattleQuest* s) {
        // Calling a boss only opens its hole, and the slot is filled some frames later. The wait
        // gives up after 300 frames and fails in the check below.
        for (int i = 0; i < 300 && enemyOf(s).charaId == CHARA_NONE; ++i) platform.step(kFrame);
        ASSERT_NE(enemyOf(s).charaId, CHARA_NONE);
    }

    static int opacityOf(BattleQuest* s, int tag) {
        engine::Menu* m = button(s, tag);
        // The tests expect 0, 128, 192 or 200, so -1 for a missing button can't pass as a real
        // opacity.
        return m == nullptr ? -1 : m->getOpacity();
    }
    static engine::Vec2 where(BattleQuest* s, int tag) {
        return s->getChildByTag(tag)->getPosition();
    }
};

}  // namespace

TEST_F(BattleQuestTest, opensOnTheQuestAfterTheHighestCleared) {
    // The quest opened is the cleared count plus one, kept between 1 and 60: 59 and 60 both open
    // quest 60, and -3 opens quest 1. The next button is off in each case, because the quest shown
    // is either not cleared yet or the last.
    const struct {
        int cleared;
        int opened;
        bool previous;
        bool next;
    } cases[] =
        {
            {0, 1, false, false},   {4, 5, true, false},   {12, 13, true, false},
            {59, 60, true, false},  {60, 60, true, false}, {-3, 1, false, false},
            {999, 60, true, false},  // a damaged save opens on the last quest
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cleared);
        // Clears away the scene of the previous case before the save is changed and a new one is
        // opened.
        engine::Director::getInstance()->reset();
        BattleQuest* s = open(c.cleared);
        EXPECT_EQ(s->getQuestNo(), c.opened);
        EXPECT_EQ(s->getQuest().questNo, c.opened);
        EXPECT_EQ(enabled(s, BattleQuest::kTagQuestLeft), c.previous);
        EXPECT_EQ(opacityOf(s, BattleQuest::kTagQuestLeft), c.previous ? 200 : 0);
        EXPECT_EQ(enabled(s, BattleQuest::kTagQuestRight), c.next);
        EXPECT_EQ(opacityOf(s, BattleQuest::kTagQuestRight), c.next ? 200 : 0);
        EXPECT_TRUE(s->isStopFlg());
    }
}

TEST_F(BattleQuestTest, setupShowsTheQuestBoardAndTheSetupButtons) {
    global()->englishFlg = true;
    BattleQuest* s = open(3);
    EXPECT_EQ(s->getDataManager().mode, MODE_HARD);
    EXPECT_EQ(s->getScoreBoard()->getText(), "QUEST 4\nKING IN THE SKY\n\n(CHAR FREE)\n");
    EXPECT_EQ(s->getChildByTag(BattleQuest::kTagScoreBoard), s->getScoreBoard());
    EXPECT_EQ(s->getScoreBoard()->getPosition(), engine::Vec2(100, 62));
    EXPECT_EQ(s->getLifeMeter()->getPosition(), engine::Vec2(100, 106));
    // The decoration set is picked at random and the sets differ in size, so a range is checked
    // and not a single count.
    const size_t decorations = s->getBackObjBatch()->getChildrenCount();
    EXPECT_GE(decorations, 5u);  // one of the sets 1 to 4
    EXPECT_LE(decorations, 8u);

    // The last four buttons belong to the fight or to the panel after a defeat, so they wait off
    // screen. Death change and retry share their places with chara and fight, which is why one
    // pair must be out while the other is in.
    const struct {
        int tag;
        engine::Vec2 at;
        bool enabled;
    } buttons[] = {
        {BattleQuest::kTagChara, kCharaIn, true},
        {BattleQuest::kTagFight, kFightIn, true},
        {BattleQuest::kTagQuestLeft, kQuestLeftIn, true},
        {BattleQuest::kTagQuestRight, kQuestRightIn, false},
        {BattleQuest::kTagPause, kPauseOut, false},
        {BattleQuest::kTagDeathChange, kCharaOut, false},
        {BattleQuest::kTagRetry, kFightOut, false},
        {BattleQuest::kTagAdv, kAdvOut, false},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.tag);
        ASSERT_NE(button(s, b.tag), nullptr);
        EXPECT_EQ(button(s, b.tag)->getLocalZOrder(), b.tag);
        EXPECT_EQ(where(s, b.tag), b.at);
        EXPECT_EQ(enabled(s, b.tag), b.enabled);
    }
    const struct {
        int tag;
        engine::Vec2 at;
    } marks[] = {{BattleQuest::kTagNewRecordMark, {162, 268}},
                 {BattleQuest::kTagExtraLifeMark, {176, 106}}};
    for (const auto& m : marks) {
        auto* mark = dynamic_cast<MySprite*>(s->getChildByTag(m.tag));
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getPosition(), m.at);
        // The marks are created in place but fully transparent; later events show them by raising
        // the opacity.
        EXPECT_EQ(mark->getOpacity(), 0);
    }

    // Japanese quest names and character rule.
    global()->englishFlg = false;
    // The language flag alone doesn't redraw the board; setting up the quest again writes it in
    // the new language.
    s->initQuest(1, true);
    EXPECT_EQ(s->getScoreBoard()->getText(), "QUEST 1\nけん　ＶＳ　まほう\n\n(キャラこてい)\n");
}

TEST_F(BattleQuestTest, questButtonsStepThroughTheOpenQuests) {
    BattleQuest* s = open(3);
    ASSERT_EQ(s->getQuestNo(), 4);
    // Walks from quest 4 down to 1 and back. Quests 1 to 3 each put their own fixed character on
    // the field, and the return to quest 4, where the choice is free, brings back the saved
    // knight. So trying the fixed ones must not have changed the save.
    const struct {
        int tag;
        engine::Vec2 at;
        int quest;
        CHARA_ID player;  // the quest's fixed character, or the saved one
    } presses[] = {
        {BattleQuest::kTagQuestLeft, kQuestLeftIn, 3, CHARA_HUNTER},
        {BattleQuest::kTagQuestLeft, kQuestLeftIn, 2, CHARA_DRAGOON},
        {BattleQuest::kTagQuestLeft, kQuestLeftIn, 1, CHARA_KNIGHT},
        {BattleQuest::kTagQuestRight, kQuestRightIn, 2, CHARA_DRAGOON},
        {BattleQuest::kTagQuestRight, kQuestRightIn, 3, CHARA_HUNTER},
        {BattleQuest::kTagQuestRight, kQuestRightIn, 4, CHARA_KNIGHT},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.quest);
        env.audio.clear();
        press(s, p.tag, p.at);
        EXPECT_EQ(s->getQuestNo(), p.quest);
        EXPECT_EQ(playerOf(s).charaId, p.player);
        EXPECT_EQ(env.audio.effectsPlayed(), std::vector<std::string>{kCursorSound});
        char head[16];
        snprintf(head, sizeof(head), "QUEST %d\n", p.quest);
        // rfind with position 0 matches at the very start of the text. The line break in head
        // keeps "QUEST 1" from also matching "QUEST 10".
        EXPECT_EQ(s->getScoreBoard()->getText().rfind(head, 0), 0u);
    }
    // At either end the button is hidden: a touch there does nothing.
    env.audio.clear();
    // A raw touch at the button's place, because the button itself is switched off here.
    platform.tap(kQuestRightIn.x, kQuestRightIn.y);
    platform.step(kFrame);
    EXPECT_EQ(s->getQuestNo(), 4);
    EXPECT_TRUE(env.audio.effectsPlayed().empty());
    // Called anyway, past the limit they only refuse.
    s->btnQuestRightCallback(nullptr);
    EXPECT_EQ(s->getQuestNo(), 4);
    s->initQuest(1, true);
    s->btnQuestLeftCallback(nullptr);
    EXPECT_EQ(s->getQuestNo(), 1);
    // One refusal comes from each end. The list is compared as a whole, so it also shows that
    // setting up quest 1 made no sound.
    EXPECT_EQ(env.audio.effectsPlayed(), (std::vector<std::string>{kRefuseSound, kRefuseSound}));
}

TEST_F(BattleQuestTest, aFixedCharacterIgnoresTheChangeButtonsAndKeepsTheSavedChoice) {
    // With every character owned, the refusal can only come from the quest's fixed character.
    save().totalKillNum = 999999999;  // every character owned
    save().nowCharaId = CHARA_WIZARD;
    BattleQuest* s = open(0);  // quest 1: the knight is fixed
    EXPECT_EQ(playerOf(s).charaId, CHARA_KNIGHT);
    EXPECT_EQ(s->getLifeMeter()->getMaxLife(), playerOf(s).param.maxLife);
    env.audio.clear();
    press(s, BattleQuest::kTagChara, kCharaIn);
    EXPECT_EQ(playerOf(s).charaId, CHARA_KNIGHT);
    // Zero here means that the selection never started; a change that is allowed sets it to 3
    // seconds.
    EXPECT_EQ(s->getCharaSelectSec(), 0);
    EXPECT_FALSE(s->getLeftButton()->isEnabled());
    EXPECT_EQ(save().nowCharaId, CHARA_WIZARD);
    // The change button of the defeat panel is off screen at this point, so its callback is called
    // directly. It has to follow the same rule as the setup button.
    s->btnDeathChangeCallback(nullptr);
    EXPECT_EQ(playerOf(s).charaId, CHARA_KNIGHT);
    EXPECT_EQ(env.audio.effectsPlayed(), (std::vector<std::string>{kRefuseSound, kRefuseSound}));
}

TEST_F(BattleQuestTest, aFreeQuestLetsThePlayerChangeCharacter) {
    save().totalKillNum = 999999999;
    save().nowCharaId = CHARA_WIZARD;
    BattleQuest* s = open(3);  // quest 4: free choice
    EXPECT_EQ(playerOf(s).charaId, CHARA_WIZARD);
    // The expected character is worked out before the press, starting from the saved one. The
    // check that follows makes sure there is another character to change to.
    const CHARA_ID next = s->getNextChara(CHARA_WIZARD);
    ASSERT_NE(next, CHARA_WIZARD);
    env.audio.clear();
    press(s, BattleQuest::kTagChara, kCharaIn);
    EXPECT_EQ(playerOf(s).charaId, next);
    // On a free quest the change is also saved, unlike the character that a fixed quest puts in.
    EXPECT_EQ(save().nowCharaId, next);
    EXPECT_EQ(s->getCharaSelectSec(), 3);
    EXPECT_TRUE(s->isSelectFreshFlg());
    EXPECT_EQ(env.audio.effectsPlayed(), std::vector<std::string>{kCursorSound});
}

TEST_F(BattleQuestTest, fightStartsTheRunWithTheBattleTrack) {
    BattleQuest* s = open(1);  // quest 2 begins with mobs: no boss track comes
    env.audio.clear();
    fight(s);
    settle();
    EXPECT_FALSE(s->isStopFlg());
    // The fight sound plays at the press, while the battle track comes later, so the music is
    // checked at the end of the test.
    EXPECT_EQ(effectCount(kFightSound), 1);
    EXPECT_EQ(where(s, BattleQuest::kTagPause), kPauseIn);
    EXPECT_TRUE(enabled(s, BattleQuest::kTagPause));
    EXPECT_EQ(opacityOf(s, BattleQuest::kTagPause), 192);
    const struct {
        int tag;
        engine::Vec2 out;
    } gone[] = {{BattleQuest::kTagChara, kCharaOut},
                {BattleQuest::kTagFight, kFightOut},
                {BattleQuest::kTagQuestLeft, kQuestLeftOut},
                {BattleQuest::kTagQuestRight, kQuestRightOut}};
    for (const auto& g : gone) {
        SCOPED_TRACE(g.tag);
        EXPECT_EQ(where(s, g.tag), g.out);
        EXPECT_FALSE(enabled(s, g.tag));
        EXPECT_EQ(opacityOf(s, g.tag), 128);
    }
    platform.run(12, kFrame);  // the track was asked for 0.6 s after the press
    EXPECT_EQ(env.audio.currentMusic, kBattleBgm);
}

TEST_F(BattleQuestTest, theQueueIsCalledInOrderUntilTheQuestIsCleared) {
    for (int questNo : {2, 4, 9, 25, 41, 60}) {
        SCOPED_TRACE(questNo);
        engine::Director::getInstance()->reset();
        BattleQuest* s = open(questNo - 1);
        ASSERT_EQ(s->getQuestNo(), questNo);
        // A fresh copy of the table is needed for the comparison, because the scene's own list is
        // emptied as enemies are called and filled again at the clear.
        QuestData table;
        QuestMaster::setQuestData(questNo, &table);
        fight(s);
        const std::vector<CHARA_ID> called = playToClear(s);
        EXPECT_EQ(called, std::vector<CHARA_ID>(table.enemyList.begin(), table.enemyList.end()));
        // The case opened with questNo - 1 quests cleared, so this is a first clear and moves the
        // save up by one.
        EXPECT_EQ(save().questClearIndex, questNo);
    }
    // The mode shares nothing and posts no score.
    EXPECT_TRUE(hostCalls("openTweetDialog").empty());
    EXPECT_TRUE(hostCalls("postScoreCenter").empty());
}

TEST_F(BattleQuestTest, aBossWaitsForTheEnemySlotEvenWithRoomForMobs) {
    BattleQuest* s = open(24);  // quest 25: three bosses, three at once
    ASSERT_EQ(s->getQuest().parallelZakoNum, 3);
    fight(s);
    EXPECT_EQ(secondCalling(s), CHARA_OGRE);
    EXPECT_EQ(s->getEnemyHole()->getPosition(), engine::Vec2(180, 10));
    EXPECT_TRUE(s->getEnemyHole()->isBossFlg());
    waitForEnemySlot(s);
    EXPECT_EQ(enemyOf(s).charaId, CHARA_OGRE);
    EXPECT_EQ(enemyOf(s).pos, engine::Vec2(180, 0));
    EXPECT_TRUE(enemyOf(s).leftFlg);
    // One of the three places is taken, so there is room on the field. The next enemy is a boss
    // too, though, and has to wait for the single enemy slot.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(secondCalling(s), CHARA_NONE) << i;
    EXPECT_EQ(s->getQuest().getFrontEnemy(), CHARA_SCIENTIST);

    // Beaten but still falling, the boss keeps the slot.
    enemyOf(s).setDeathState();
    // Put into the air by hand, so that the defeated boss has not landed when the second comes.
    enemyOf(s).pos.y = 40;
    enemyOf(s).jumpFlg = true;
    // The per-second step is called alone, because frames run before it would let the boss fall to
    // the ground.
    s->updatePerSec();
    EXPECT_EQ(s->getQuest().getFrontEnemy(), CHARA_SCIENTIST);
    EXPECT_EQ(enemyOf(s).charaId, CHARA_OGRE);
    // Down on the ground it leaves the slot, and the next boss is called.
    enemyOf(s).setDeathState();
    EXPECT_EQ(secondCalling(s), CHARA_SCIENTIST);
    // The next boss has been called but is still in its hole, so the slot is empty for now.
    EXPECT_EQ(enemyOf(s).charaId, CHARA_NONE);
}

TEST_F(BattleQuestTest, mobsFillTheFieldUpToTheQuestsLimitBesideTheBoss) {
    BattleQuest* s = open(3);  // quest 4: the birdman, then five balloons, three at once
    fight(s);
    EXPECT_EQ(secondCalling(s), CHARA_BIRDMAN);
    waitForEnemySlot(s);
    std::vector<CHARA_ID> called;
    // The limit of three counts the boss as well. Two balloons are called in the first two
    // seconds, and the remaining three seconds bring nothing.
    for (int i = 0; i < 5; ++i) called.push_back(secondCalling(s));
    // Two balloons beside the boss fill the field; the third waits.
    EXPECT_EQ(called, (std::vector<CHARA_ID>{CHARA_BALLOON, CHARA_BALLOON, CHARA_NONE, CHARA_NONE,
                                             CHARA_NONE}));
    EXPECT_EQ(enemiesOnField(s), 3);
    s->getDataManager().charaData[0].setDeathState();  // freed by the next battle step
    EXPECT_EQ(secondCalling(s), CHARA_BALLOON);
    // The balloon just called takes the freed place, so the field is full again at once.
    EXPECT_EQ(secondCalling(s), CHARA_NONE);
}

TEST_F(BattleQuestTest, theBossTrackPlaysUntilAMobIsCalledAfterTheBossIsGone) {
    BattleQuest* s = open(3);  // quest 4
    fight(s);
    EXPECT_EQ(secondCalling(s), CHARA_BIRDMAN);
    // The flag turns on with the call, while the boss is still on its way; the music itself is
    // checked after it has arrived.
    EXPECT_TRUE(s->getIsBossBgm());
    waitForEnemySlot(s);
    EXPECT_EQ(env.audio.currentMusic, kBossBgm);
    EXPECT_EQ(secondCalling(s), CHARA_BALLOON);  // the boss still stands
    EXPECT_TRUE(s->getIsBossBgm());
    enemyOf(s).setDeathState();
    // The boss's death alone is not what is tested here: the switch back goes with the first mob
    // called after the boss has left its slot.
    EXPECT_EQ(secondCalling(s), CHARA_BALLOON);
    EXPECT_FALSE(s->getIsBossBgm());
    // The battle track starts after a delay, so some frames have to pass before the music itself
    // has changed.
    platform.run(40, kFrame);
    EXPECT_EQ(env.audio.currentMusic, kBattleBgm);
}

TEST_F(BattleQuestTest, aFirstClearPostsItsMessageAndOpensTheNextQuest) {
    // Clearing quest 1 leads to quest 2 with the dragoon, and clearing quest 5 leads to quest 6
    // with the scientist. The message names the quest that was cleared, not the one it opens.
    const struct {
        int cleared;
        bool english;
        const char* message;
        CHARA_ID nextPlayer;
    } cases[] = {
        {0, true, "QUEST1 FIRST CLEAR", CHARA_DRAGOON},
        {0, false, "QUEST1 はじめてクリア", CHARA_DRAGOON},
        {4, true, "QUEST5 FIRST CLEAR", CHARA_SCIENTIST},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        engine::Director::getInstance()->reset();
        env.audio.clear();
        global()->englishFlg = c.english;
        BattleQuest* s = open(c.cleared);
        const int questNo = c.cleared + 1;
        fight(s);
        playToClear(s);
        EXPECT_EQ(save().questClearIndex, questNo);
        EXPECT_TRUE(save().updateFlg);
        ASSERT_EQ(messages(s).size(), 1u);
        EXPECT_EQ(messages(s)[0], c.message);
        for (int lane = 0; lane < GameBase::kMessageLaneCount; ++lane) {
            // Lanes without a message have no label and are skipped; those in use must stand at
            // the same height.
            if (engine::Label* l = s->getMessageLabel(lane)) {
                EXPECT_FLOAT_EQ(l->getPositionY(), 132);
            }
        }
        settle();
        EXPECT_EQ(where(s, BattleQuest::kTagPause), kPauseOut);
        EXPECT_FALSE(enabled(s, BattleQuest::kTagPause));
        EXPECT_EQ(where(s, BattleQuest::kTagFight), kFightIn);
        EXPECT_EQ(opacityOf(s, BattleQuest::kTagFight), 192);
        EXPECT_EQ(where(s, BattleQuest::kTagChara), kCharaIn);
        EXPECT_TRUE(enabled(s, BattleQuest::kTagQuestRight));
        EXPECT_EQ(env.audio.currentMusic, kTitleBgm);

        // The timeline rests until the next fight.
        const size_t left = s->getQuest().enemyList.size();
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(nextSecond(s));
        EXPECT_EQ(s->getQuest().enemyList.size(), left);

        press(s, BattleQuest::kTagQuestRight, kQuestRightIn);
        EXPECT_EQ(s->getQuestNo(), questNo + 1);
        EXPECT_EQ(playerOf(s).charaId, c.nextPlayer);
        EXPECT_FALSE(enabled(s, BattleQuest::kTagQuestRight));  // not cleared yet
    }
}

TEST_F(BattleQuestTest, clearingAQuestAgainPostsNothingAndRefillsItsQueue) {
    BattleQuest* s = open(5);
    // Five quests are cleared, so the scene opens on quest 6. One step back gives quest 5, which
    // has been cleared before.
    press(s, BattleQuest::kTagQuestLeft, kQuestLeftIn);
    ASSERT_EQ(s->getQuestNo(), 5);
    fight(s);
    playToClear(s);
    // The saved count stays at 5: clearing an old quest again neither raises nor lowers it.
    EXPECT_EQ(save().questClearIndex, 5);
    EXPECT_TRUE(messages(s).empty());
    EXPECT_EQ(s->getQuest().enemyList.size(), 2u);  // shown afresh, ready for another fight
    EXPECT_EQ(playerOf(s).life, playerOf(s).param.maxLife);
    settle();
    EXPECT_TRUE(enabled(s, BattleQuest::kTagQuestRight));

    // A second fight of the same quest plays its whole queue again.
    fight(s);
    EXPECT_FALSE(s->getIsClear());
    EXPECT_EQ(playToClear(s), (std::vector<CHARA_ID>{CHARA_SAMURAI, CHARA_HUNTER}));
}

TEST_F(BattleQuestTest, aDefeatShowsTheRetryPanelAndStopsTheQueue) {
    save().totalKillNum = 19;  // one short of the advert offer
    BattleQuest* s = open(3);
    fight(s, false);
    EXPECT_EQ(secondCalling(s), CHARA_BIRDMAN);
    // Emptied after the boss has been called, so that what is recorded from here on belongs to the
    // defeat.
    env.audio.clear();
    env.host.clear();
    playerOf(s).setDeathState();
    ASSERT_TRUE(nextSecond(s));
    EXPECT_TRUE(s->getIsLost());
    // The request goes out in the second that notices the defeat. It is counted again at the end,
    // after three more seconds, to show that it isn't repeated while the player stays down.
    ASSERT_EQ(hostCalls("showInterstitial").size(), 1u);
    settle();
    EXPECT_EQ(where(s, BattleQuest::kTagPause), kPauseOut);
    EXPECT_FALSE(enabled(s, BattleQuest::kTagPause));
    const struct {
        int tag;
        engine::Vec2 at;
        bool enabled;
        int opacity;
    } panel[] = {
        {BattleQuest::kTagDeathChange, kCharaIn, true, 192},
        {BattleQuest::kTagRetry, kFightIn, true, 192},
        {BattleQuest::kTagQuestLeft, kQuestLeftIn, true, 200},
        {BattleQuest::kTagQuestRight, kQuestRightIn, false, 0},  // quest 4 is not cleared
        {BattleQuest::kTagAdv, kAdvOut, false, 128},
    };
    for (const auto& p : panel) {
        SCOPED_TRACE(p.tag);
        EXPECT_EQ(where(s, p.tag), p.at);
        EXPECT_EQ(enabled(s, p.tag), p.enabled);
        EXPECT_EQ(opacityOf(s, p.tag), p.opacity);
    }
    EXPECT_EQ(env.audio.currentMusic, kLostBgm);
    EXPECT_FALSE(s->isStopFlg());  // the battle goes on behind the panel
    const size_t left = s->getQuest().enemyList.size();
    // The boss is still alive behind the panel and the queue still holds the balloons, yet none of
    // them may be called after the defeat.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(secondCalling(s), CHARA_NONE);
    EXPECT_EQ(s->getQuest().enemyList.size(), left);
    EXPECT_EQ(hostCalls("showInterstitial").size(), 1u);  // once per defeat
}

TEST_F(BattleQuestTest, aClearInTheSecondThePlayerFallsIsADefeat) {
    BattleQuest* s = open(0);
    fight(s, false);
    EXPECT_EQ(secondCalling(s), CHARA_WIZARD);
    waitForEnemySlot(s);
    // The wizard and the player fall before the same second is counted, so that second sees both
    // results together. The defeat has to win: no clear is saved and no message is shown.
    enemyOf(s).setDeathState();
    playerOf(s).setDeathState();
    ASSERT_TRUE(nextSecond(s));
    EXPECT_TRUE(s->getIsLost());
    EXPECT_FALSE(s->getIsClear());
    EXPECT_EQ(save().questClearIndex, 0);
    EXPECT_TRUE(messages(s).empty());
}

TEST_F(BattleQuestTest, theAdvertOfferComesWithItsChanceOnlyAfterTwentyKills) {
    // Two seeds pin down the random part: one whose first draw is at most 0.45, so the advert is
    // offered, and one whose first draw lies above it.
    const long shows = seedWhoseFirstDraw([](float r) { return r <= 0.45f; });
    const long hides = seedWhoseFirstDraw([](float r) { return r > 0.45f; });
    ASSERT_GT(shows, 0);
    ASSERT_GT(hides, 0);
    const struct {
        int kills;
        long seed;
        bool offered;
    } cases[] = {{19, shows, false}, {20, shows, true}, {20, hides, false}, {500, shows, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kills << " kills, seed " << c.seed);
        engine::Director::getInstance()->reset();
        save().totalKillNum = c.kills;
        BattleQuest* s = open(3);
        fight(s, false);
        playerOf(s).setDeathState();
        // Seeded as late as possible, after the start and the fight have made their own draws, so
        // that the second below takes the first draw of this seed.
        MyUtil::initRand(c.seed);
        s->updatePerSec();  // the second in which the defeat is noticed
        ASSERT_TRUE(s->getIsLost());
        settle();
        EXPECT_EQ(enabled(s, BattleQuest::kTagAdv), c.offered);
        EXPECT_EQ(where(s, BattleQuest::kTagAdv), c.offered ? kAdvIn : kAdvOut);
    }
}

TEST_F(BattleQuestTest, theAdvertRewardGivesTheRetryTwoExtraLife) {
    const long shows = seedWhoseFirstDraw([](float r) { return r <= 0.45f; });
    save().totalKillNum = 20;
    BattleQuest* s = open(3);
    fight(s, false);
    // Three seconds of play bring the boss out, which gives the retry an old enemy to throw back.
    for (int i = 0; i < 3; ++i) secondCalling(s);
    playerOf(s).setDeathState();
    MyUtil::initRand(shows);
    s->updatePerSec();
    settle();
    ASSERT_TRUE(enabled(s, BattleQuest::kTagAdv));

    env.audio.clear();
    press(s, BattleQuest::kTagAdv, kAdvIn);
    EXPECT_TRUE(s->getIsAdvertised());
    EXPECT_EQ(hostCalls("loadInterstitial").size(), 1u);
    EXPECT_EQ(env.audio.effectsPlayed(), std::vector<std::string>{kCursorSound});
    // Pressing the button takes the offer away at once, so it can't be taken twice. The extra life
    // mark appears instead and stays until the retry uses it.
    EXPECT_FALSE(enabled(s, BattleQuest::kTagAdv));
    EXPECT_EQ(opacityOf(s, BattleQuest::kTagAdv), 0);
    EXPECT_FLOAT_EQ(where(s, BattleQuest::kTagAdv).x, 276);
    auto* mark = dynamic_cast<MySprite*>(s->getChildByTag(BattleQuest::kTagExtraLifeMark));
    EXPECT_EQ(mark->getOpacity(), 255);

    env.audio.clear();
    press(s, BattleQuest::kTagRetry, kFightIn);
    const int maxLife = playerOf(s).param.maxLife;
    EXPECT_EQ(playerOf(s).life, maxLife + 2);
    // The meter's upper limit is raised along with the life, so the two extra points have room on
    // it.
    EXPECT_EQ(s->getLifeMeter()->getMaxLife(), maxLife + 2);
    EXPECT_EQ(mark->getOpacity(), 0);
    EXPECT_FALSE(s->getIsAdvertised());
    EXPECT_FALSE(s->getIsLost());
    EXPECT_EQ(effectCount(kFightSound), 1);
    // The music stopped; the battle track is due 0.6 s after the press.
    EXPECT_FALSE(env.audio.playing);
    EXPECT_EQ(global()->delayBgm, kBattleBgm);
    EXPECT_NEAR(global()->delayBgmTime, 0.6f - kFrame, 1e-4);
    // The run starts over with the full queue; its boss comes once the old
    // one, thrown back by the retry, has fallen out of the enemy slot.
    EXPECT_EQ(s->getQuest().enemyList.size(), 6u);
    CHARA_ID first = CHARA_NONE;
    // The number of seconds until the slot is free isn't fixed, so the loop takes the first call
    // within five. That call has to be the boss at the front of the refilled queue.
    for (int i = 0; i < 5 && first == CHARA_NONE; ++i) first = secondCalling(s);
    EXPECT_EQ(first, CHARA_BIRDMAN);
    settle();
    EXPECT_EQ(where(s, BattleQuest::kTagPause), kPauseIn);
    for (int tag : {BattleQuest::kTagDeathChange, BattleQuest::kTagRetry, BattleQuest::kTagAdv,
                    BattleQuest::kTagQuestLeft, BattleQuest::kTagQuestRight}) {
        EXPECT_FALSE(enabled(s, tag)) << tag;
    }

    // The reward is used up: the retry after the next defeat is a plain one.
    playerOf(s).setDeathState();
    ASSERT_TRUE(nextSecond(s));
    settle();
    press(s, BattleQuest::kTagRetry, kFightIn);
    // The extra points were for one retry, so this one starts with exactly the normal full life.
    EXPECT_EQ(playerOf(s).life, maxLife);
}

TEST_F(BattleQuestTest, afterADefeatOtherQuestsKeepTheDefeatedPlayerUntilTheRetry) {
    save().totalKillNum = 999999999;
    BattleQuest* s = open(3);
    fight(s, false);
    playerOf(s).setDeathState();
    ASSERT_TRUE(nextSecond(s));
    settle();
    press(s, BattleQuest::kTagQuestLeft, kQuestLeftIn);
    EXPECT_EQ(s->getQuestNo(), 3);
    // Choosing quest 3 puts its fixed hunter on the field, but the new character takes over the
    // defeat and stays down until the retry.
    EXPECT_EQ(playerOf(s).charaId, CHARA_HUNTER);
    EXPECT_TRUE(playerOf(s).isDeath());
    // The character can not change on a quest that fixes it ...
    env.audio.clear();
    press(s, BattleQuest::kTagDeathChange, kCharaIn);
    EXPECT_EQ(playerOf(s).charaId, CHARA_HUNTER);
    EXPECT_EQ(env.audio.effectsPlayed(), std::vector<std::string>{kRefuseSound});
    // ... and on a free one it changes, still defeated.
    press(s, BattleQuest::kTagQuestRight, kQuestRightIn);
    ASSERT_EQ(s->getQuestNo(), 4);
    const CHARA_ID next = s->getNextChara(playerOf(s).charaId);
    press(s, BattleQuest::kTagDeathChange, kCharaIn);
    EXPECT_EQ(playerOf(s).charaId, next);
    EXPECT_TRUE(playerOf(s).isDeath());
    // A change made before a fight sets this flag; one made while defeated must not.
    EXPECT_FALSE(s->isSelectFreshFlg());

    press(s, BattleQuest::kTagRetry, kFightIn);
    // The retry starts the quest now shown on the board, with the character chosen on the panel,
    // and fills the life up again.
    EXPECT_EQ(s->getQuestNo(), 4);
    EXPECT_EQ(playerOf(s).charaId, next);
    EXPECT_FALSE(playerOf(s).isDeath());
    EXPECT_EQ(playerOf(s).life, playerOf(s).param.maxLife);
}

TEST_F(BattleQuestTest, pauseHoldsTheQueueAndTheMusic) {
    BattleQuest* s = open(1);  // quest 2: mobs only, the battle track throughout
    fight(s);
    settle();
    ASSERT_EQ(env.audio.currentMusic, kBattleBgm);
    ASSERT_TRUE(env.audio.playing);
    press(s, BattleQuest::kTagPause, kPauseIn);
    EXPECT_TRUE(s->isStopFlg());
    EXPECT_TRUE(env.audio.paused);
    const size_t left = s->getQuest().enemyList.size();
    // Kept so that the test can show after the pause that the same enemy comes next and none was
    // skipped.
    const CHARA_ID front = s->getQuest().getFrontEnemy();
    // Seconds still pass for the platform during the pause, but the quest's timeline must not use
    // them.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(secondCalling(s), CHARA_NONE);
    EXPECT_EQ(s->getQuest().enemyList.size(), left);
    press(s, BattleQuest::kTagPause, kPauseIn);
    EXPECT_FALSE(s->isStopFlg());
    EXPECT_FALSE(env.audio.paused);
    // The first second after the pause calls the enemy that was at the front before it.
    EXPECT_EQ(secondCalling(s), front);
}
