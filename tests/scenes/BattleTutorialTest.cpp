/*
 * Plays the battle tutorial in simulated frames and checks its lessons against a second-by-second
 * timeline, then checks the back button and that the player loses no life. open() has to come
 * first, because player(), killTargets() and the checks go through the pointer it stores. tick()
 * moves on to the next per-second hook, expectSteps() ticks through a list of Step records and
 * compares the scene after each, and reachPhase() gets to a later lesson by killing whatever
 * stands. phaseSec counts down, so the lists run from high to low until a lesson ends or jumps
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Global.h"
#include "engine/Label.h"
#include "engine/SpriteBatchNode.h"
#include "engine/TransitionPageTurn.h"
#include "scenes/BattleTutorial.h"
#include "scenes/Title.h"
#include "support/SceneTest.h"
#include "util/MySprite.h"
#include "util/MyUtil.h"
#include "widgets/EnemyHole.h"
#include "widgets/SlingDemo.h"

namespace {

constexpr const char* kTitleBgm = "snd_ogg/BGM097-100811-shiaikaishida-mp3.ogg";
constexpr const char* kBackSound = "snd_ogg/off_shoto.ogg";

// 1/64 s frames: a second is exactly 64 of them, so the per-second hook falls
// on a known frame (the 1st, the 64th, then every 64th).
constexpr float kDt = 1.0f / 64.0f;

// One per-second step of a phase's timeline: the phaseSec it ends on and what
// it posts or calls. text null: no hint; y -1: any lane of 50..130; tx -1: a
// target anywhere.
struct Step {
    int sec;
    const char* text = nullptr;
    int y = 0;
    bool target = false;
    int tx = 0;
    int ty = 0;
    bool demo = false;
};

Step hint(int sec, const char* text, int y) {
    return {sec, text, y};
}
Step target(int sec, int x, int y) {
    // The coordinates are where the enemy hole must stand after the tick, since a target is called
    // by moving the hole and reserving CHARA_TARGET.
    return {sec, nullptr, 0, true, x, y};
}
Step demo(int sec) {
    return {sec, nullptr, 0, false, 0, 0, true};
}
// A quiet second is checked too: expectSteps() then requires that no message was posted and that
// the hole did not move.
Step quiet(int sec) {
    return {sec};
}

class BattleTutorialTest : public SceneTest {
protected:
    BattleTutorial* open(bool english = true) {
        // A fixed seed makes the randomly placed targets the same on every run, so a failure can
        // be repeated.
        MyUtil::initRand(20261223);
        // The language has to be set before the scene starts, because the first hint is already
        // posted in the first frame.
        env.global()->englishFlg = english;
        tutorial = start<BattleTutorial>(BattleTutorial::scene());
        // Starting the scene has used up frame 1 and its hook, so 63 more frames reach the hook of
        // frame 64.
        framesToTick = 63;
        return tutorial;
    }

    // Runs up to and including the next frame with a per-second hook.
    void tick() {
        // This counts from the last hook, so a test that runs frames by hand must add up to whole
        // seconds before it ticks again, or call open() anew. After 160 extra frames, which are
        // 2.5 s, the next tick would end halfway between two hooks.
        platform.run(framesToTick, kDt);
        framesToTick = 64;
    }

    // The messages posted in the last frame: a new message starts at x 210.
    std::vector<const engine::Label*> postedNow() const {
        std::vector<const engine::Label*> posted;
        for (int lane = 0; lane < GameBase::kMessageLaneCount; ++lane) {
            const engine::Label* label = tutorial->getMessageLabel(lane);
            // The exact comparison works because a label is read in the frame that posted it.
            // Messages from earlier seconds have left x 210 by then and are not counted.
            if (label != nullptr && label->getPositionX() == 210.0f) posted.push_back(label);
        }
        return posted;
    }

    // Marks every occupied enemy slot as dying. The tests run a tick before they expect
    // countZakoNum() to have dropped, because the scene clears the slots while its frames run.
    void killTargets() {
        for (int i = BattleDataManager::ZAKO_FIRST; i <= BattleDataManager::ZAKO_LAST; ++i) {
            CharaData& c = tutorial->getDataManager().charaData[i];
            if (c.charaId != CHARA_NONE) c.setDeathState();
        }
    }

    CharaData& player() {
        return tutorial->getDataManager().charaData[BattleDataManager::PLAYER_INDEX];
    }

    // Ticks through `steps`, checking each one's hint, call and demonstration.
    void expectSteps(const std::vector<Step>& steps) {
        // The ASSERT checks leave only this helper, so after a mismatch the remaining steps are
        // skipped but the calling test carries on.
        for (const Step& step : steps) {
            SCOPED_TRACE(step.sec);
            // Read before the tick, so that a called target shows as a move of the hole and a
            // second without a call as no move.
            const engine::Vec2 holeBefore = tutorial->getEnemyHole()->getPosition();
            tick();
            ASSERT_EQ(tutorial->getPhaseSec(), step.sec);
            const std::vector<const engine::Label*> posted = postedNow();
            if (step.text != nullptr) {
                ASSERT_EQ(posted.size(), 1u);
                EXPECT_EQ(posted[0]->getString(), step.text);
                if (step.y >= 0) {
                    EXPECT_FLOAT_EQ(posted[0]->getPositionY(), static_cast<float>(step.y));
                } else {
                    const float y = posted[0]->getPositionY();
                    EXPECT_TRUE(y == 50 || y == 66 || y == 82 || y == 98 || y == 114) << y;
                }
            } else {
                // The message after << is evaluated only when the check fails, which means posted
                // has an element, so posted[0] is not touched on an empty list.
                EXPECT_TRUE(posted.empty()) << posted[0]->getString();
            }
            if (step.target) {
                EXPECT_EQ(tutorial->getReservedCharaId(), CHARA_TARGET);
                if (step.tx >= 0) {
                    EXPECT_EQ(
                        tutorial->getEnemyHole()->getPosition(),
                        engine::Vec2(static_cast<float>(step.tx), static_cast<float>(step.ty)));
                } else {
                    // The place is random here, so only the move can be checked. Free play
                    // compares the range of the coordinates in its own test.
                    EXPECT_NE(tutorial->getEnemyHole()->getPosition(), holeBefore);
                }
            } else {
                EXPECT_EQ(tutorial->getEnemyHole()->getPosition(), holeBefore);
            }
            const MySprite* finger = tutorial->getSlingDemo()->getFinger();
            // The finger is left unchecked in other seconds, because a pull takes 2.5 s and is
            // still under way when the next steps come.
            if (step.demo) {
                // In the frame that starts the demonstration the finger stands at its starting
                // point, with its actions queued but not yet having moved it.
                EXPECT_EQ(finger->getPosition(), engine::Vec2(10, -10));
                EXPECT_GT(finger->getNumberOfRunningActions(), 0u);
            }
        }
    }

    // Kills every target at each second until the tutorial is in `phase`.
    void reachPhase(BattleTutorial::PHASE phase) {
        // The limit of 60 ticks turns a lesson that never ends into a failed assertion instead of
        // an endless loop. Killing has to be repeated, as a lesson keeps calling targets while it
        // counts down.
        for (int i = 0; i < 60 && tutorial->getPhase() != phase; ++i) {
            killTargets();
            tick();
        }
        ASSERT_EQ(tutorial->getPhase(), phase);
    }

    BattleTutorial* tutorial = nullptr;
    int framesToTick = 63;
};

}  // namespace

TEST_F(BattleTutorialTest, opensOnThePullLessonWithTheBattleRunning) {
    BattleTutorial* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getPhase(), BattleTutorial::PHASE_PULL);
    EXPECT_EQ(s->getPhaseSec(), 19);  // the first frame's second has passed
    EXPECT_FALSE(s->isStopFlg());
    EXPECT_TRUE(player().noDamageFlg);
    EXPECT_EQ(s->getParallelZakoNum(), 5);
    EXPECT_EQ(env.audio.currentMusic, kTitleBgm);

    SlingDemo* demo = s->getSlingDemo();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(s->getChildByTag(BattleTutorial::kTagSlingDemo), demo);
    EXPECT_EQ(demo->getLocalZOrder(), 136);
    EXPECT_EQ(demo->getPosition(), engine::Vec2(100, 95));

    auto* label = dynamic_cast<MySprite*>(s->getChildByTag(BattleTutorial::kTagLabel));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLocalZOrder(), 103);
    EXPECT_EQ(label->getPosition(), engine::Vec2(156, 290));
    EXPECT_EQ(label->getOpacity(), 32);
    EXPECT_EQ(label->getCellWidth(), 43);
    EXPECT_EQ(label->getCellHeight(), 7);
    EXPECT_FLOAT_EQ(label->getScale(), 2.0f);

    EXPECT_EQ(s->getBackObjBatch()->getChildrenCount(), 5u);  // decoration set 3

    // open() stops right after the first frame, so the opening message is still at its starting x
    // and postedNow() finds it.
    const std::vector<const engine::Label*> posted = postedNow();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->getString(), "HOW TO PLAY");
    EXPECT_FLOAT_EQ(posted[0]->getPositionY(), 195);
}

TEST_F(BattleTutorialTest, pullLessonTimelineAndItsRepeatWhileATargetStands) {
    open();
    expectSteps({quiet(18), target(17, 185, 10), quiet(16), target(15, 15, 10),
                 hint(14, "TOUCH", 120), demo(13), hint(12, "PULL", 100), hint(11, "RELEASE", 80)});
    // Both targets, called at 17 and at 15, have come out of the hole by now and count as enemies.
    EXPECT_EQ(tutorial->getDataManager().countZakoNum(), 2);
    for (int sec = 10; sec >= 2; --sec) expectSteps({quiet(sec)});
    // At 1 with both targets standing the lesson goes back to 15 ...
    expectSteps({quiet(15)});
    // ... and its hints and demonstration come again.
    expectSteps({hint(14, "TOUCH", 120), demo(13), hint(12, "PULL", 100)});
    EXPECT_EQ(tutorial->getPhase(), BattleTutorial::PHASE_PULL);
    EXPECT_EQ(tutorial->getDataManager().countZakoNum(), 2);  // no new targets
}

TEST_F(BattleTutorialTest, aPhaseEndsOnlyOnceNoTargetIsLeftAfterItsHints) {
    open();
    // The scene opens at 19, so six ticks lead to 13.
    for (int i = 0; i < 6; ++i) tick();  // down to 13: both targets out
    ASSERT_EQ(tutorial->getPhaseSec(), 13);
    ASSERT_EQ(tutorial->getDataManager().countZakoNum(), 2);
    killTargets();
    tick();
    EXPECT_EQ(tutorial->getDataManager().countZakoNum(), 0);
    EXPECT_EQ(tutorial->getPhase(), BattleTutorial::PHASE_PULL);  // 12: hints still due
    tick();
    // The hook of 11 posts the last hint and then finds the field empty, so the new phase begins
    // in the same tick and phaseSec already reads 19 instead of 11.
    EXPECT_EQ(tutorial->getPhase(), BattleTutorial::PHASE_JUMP_ATTACK);  // at 11
    EXPECT_EQ(tutorial->getPhaseSec(), 19);
    EXPECT_EQ(tutorial->getSlingDemo()->getPosition(), engine::Vec2(130, 170));
    // The pull that began at 13 needs 2.5 s and is cut short after 2 s. The finger must be hidden
    // at once when the lesson changes.
    EXPECT_EQ(tutorial->getSlingDemo()->getFinger()->getOpacity(), 0);

    // One target of the jump lesson survives: the lesson repeats from 12.
    for (int i = 0; i < 17; ++i) tick();
    ASSERT_EQ(tutorial->getPhaseSec(), 2);
    ASSERT_EQ(tutorial->getDataManager().countZakoNum(), 3);
    // Clearing one of three slots is not enough: as long as a target stands, the tick that would
    // reach 1 goes back to 12.
    tutorial->getDataManager().charaData[0].setDeathState();
    tick();
    EXPECT_EQ(tutorial->getPhaseSec(), 12);
    EXPECT_EQ(tutorial->getPhase(), BattleTutorial::PHASE_JUMP_ATTACK);
    // The field is empty from here on, yet the lesson holds through 11 and 10, because it may not
    // end before its last hint at 9.
    killTargets();
    tick();  // 11
    EXPECT_EQ(tutorial->getPhase(), BattleTutorial::PHASE_JUMP_ATTACK);
    tick();  // 10
    EXPECT_EQ(tutorial->getPhase(), BattleTutorial::PHASE_JUMP_ATTACK);
    tick();  // 9: its last hint, then on
    EXPECT_EQ(tutorial->getPhase(), BattleTutorial::PHASE_VARIOUS_ATTACKS);
    EXPECT_EQ(tutorial->getPhaseSec(), 17);
    EXPECT_EQ(tutorial->getSlingDemo()->getPosition(), engine::Vec2(100, 180));
}

TEST_F(BattleTutorialTest, jumpLessonTimeline) {
    open();
    reachPhase(BattleTutorial::PHASE_JUMP_ATTACK);
    // Three targets are called two seconds apart, all at height 90, in the middle, on the right
    // and on the left. The hints start only after the last call.
    expectSteps({target(18, 100, 90), quiet(17), target(16, 180, 90), quiet(15), target(14, 20, 90),
                 hint(13, "", 120), demo(12), hint(11, "PULL DOWN", 100), quiet(10),
                 hint(9, "→ JUMP ATTACK", 80)});
    EXPECT_EQ(tutorial->getDataManager().countZakoNum(), 3);
}

TEST_F(BattleTutorialTest, variousAttacksLessonRepeatsFrom14WhileATargetStands) {
    open();
    reachPhase(BattleTutorial::PHASE_VARIOUS_ATTACKS);
    player().pos.x = 60;  // targets come on the right half
    // Fourteen ticks, from 16 down to 3. The targets are left alive so that the lesson has a
    // reason to repeat.
    for (int sec = 16; sec >= 3; --sec) tick();
    ASSERT_EQ(tutorial->getDataManager().countZakoNum(), 3);
    // This tick would show 2 but shows 14, so this lesson turns back one second earlier than the
    // two before it, which do so at 1.
    tick();
    EXPECT_EQ(tutorial->getPhaseSec(), 14);  // at 2 with targets left
    const std::vector<Step> repeat = {hint(13, "", 120), quiet(12),
                                      hint(11, "VARIOUS ATTACKS", 100)};
    for (const Step& step : repeat) {
        tick();
        EXPECT_EQ(tutorial->getPhaseSec(), step.sec);
    }
    EXPECT_EQ(tutorial->getPhase(), BattleTutorial::PHASE_VARIOUS_ATTACKS);
}

TEST_F(BattleTutorialTest, variousAttacksTargetsComeOnTheOtherHalf) {
    const struct {
        float playerX;
        int minX;
        int maxX;  // inclusive
        // The finger ends 80 units from the origin of the demonstration: 80 * cos 45 = 56.5685,
        // and at 135 degrees the x is the same with a minus sign. The y is 56.5685 in both cases.
        float demoEndX;
    } cases[] = {
        {160, 1, 100, 56.5685f},    // right half: targets left, the finger pulls at 45
        {60, 100, 199, -56.5685f},  // left half: targets right, the finger pulls at 135
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playerX);
        // Each case opens a scene of its own, so the director is reset first and open() replaces
        // the pointer to the old scene.
        engine::Director::getInstance()->reset();
        open();
        reachPhase(BattleTutorial::PHASE_VARIOUS_ATTACKS);
        // Set before the first tick of the phase, because the side of a target is chosen from the
        // player's position when the target is called.
        player().pos.x = c.playerX;
        for (int sec : {16, 15, 14, 13, 12}) {
            tick();
            ASSERT_EQ(tutorial->getPhaseSec(), sec);
            // A target that ran into the player would shift it, perhaps into the other half, and
            // the expected ranges would no longer fit.
            ASSERT_FLOAT_EQ(player().pos.x, c.playerX);  // no target pushed it
            // Targets are called in the even seconds 16, 14 and 12. The odd ones are only ticked
            // through.
            if (sec == 16 || sec == 14 || sec == 12) {
                ASSERT_EQ(tutorial->getReservedCharaId(), CHARA_TARGET);
                const float x = tutorial->getEnemyHole()->getPositionX();
                EXPECT_GE(x, c.minX);
                EXPECT_LE(x, c.maxX);
                EXPECT_FLOAT_EQ(tutorial->getEnemyHole()->getPositionY(), 10);
            }
        }
        // 160 frames of 1/64 s are exactly those 2.5 s, so the finger is read at the end of its
        // pull.
        platform.run(160, kDt);  // the pull of the demonstration takes 2.5 s
        const MySprite* finger = tutorial->getSlingDemo()->getFinger();
        EXPECT_NEAR(finger->getPositionX(), c.demoEndX, 1e-3);
        EXPECT_NEAR(finger->getPositionY(), 56.5685f, 1e-3);
    }
}

// Fixes which side the boundary belongs to: at exactly x 100 the targets must come at 100 or less,
// as for a player on the right.
TEST_F(BattleTutorialTest, aPlayerInTheMiddleCountsAsTheRightHalfForTheVariousAttacks) {
    open();
    reachPhase(BattleTutorial::PHASE_VARIOUS_ATTACKS);
    ASSERT_FLOAT_EQ(player().pos.x, 100);
    tick();  // 16
    ASSERT_EQ(tutorial->getReservedCharaId(), CHARA_TARGET);
    EXPECT_LE(tutorial->getEnemyHole()->getPositionX(), 100);
}

TEST_F(BattleTutorialTest, firstDemonstrationPullsTowardsTheHalfThePlayerStandsIn) {
    const struct {
        float playerX;
        float endX;
    } cases[] = {{60, -60}, {100, -60}, {101, 60}, {150, 60}};
    // Here the boundary falls the other way than in the various-attacks lesson: x 100 still pulls
    // left to -60 and 101 is the first to pull right. The pull is 60 long and level, so y ends at
    // 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playerX);
        engine::Director::getInstance()->reset();
        open();
        player().pos.x = c.playerX;
        for (int i = 0; i < 6; ++i) tick();  // 13: the demonstration starts
        ASSERT_EQ(tutorial->getPhaseSec(), 13);
        // Leaves the rhythm of tick() by half a second, which does no harm because the next case
        // starts over with open().
        platform.run(160, kDt);
        const MySprite* finger = tutorial->getSlingDemo()->getFinger();
        EXPECT_NEAR(finger->getPositionX(), c.endX, 1e-3);
        EXPECT_NEAR(finger->getPositionY(), 0, 1e-3);
    }
}

TEST_F(BattleTutorialTest, freePlayCallsTargetsEveryThirdSecondAndRepeatsItsLastHints) {
    open();
    reachPhase(BattleTutorial::PHASE_FREE_PLAY);
    EXPECT_EQ(tutorial->getPhaseSec(), 23);
    EXPECT_EQ(tutorial->getSlingDemo()->getPosition(), engine::Vec2(100, 150));
    const struct {
        int sec;
        const char* text;
        int y;  // -1: one of the lanes 50..130
    } hints[] = {{19, "", -1}, {14, "END OF TUTORIAL", -1}, {10, "", -1},
                 {5, "", 230}, {3, "PRESS", 210},           {2, "THE BACK BUTTON", 190}};
    std::vector<Step> steps;
    // Builds the expected step in layers: a quiet second, replaced by a hint if the table has one,
    // then with a target added when the second divides by 3. Second 3 therefore has both a hint
    // and a target.
    auto stepFor = [&hints](int sec) {
        Step step = quiet(sec);
        for (const auto& h : hints) {
            if (h.sec == sec) step = hint(sec, h.text, h.y);
        }
        if (sec % 3 == 0) {
            step.target = true;
            // A tx below zero tells expectSteps() to accept any new place. The range is checked in
            // the loop below.
            step.tx = -1;
        }
        return step;
    };
    for (int sec = 22; sec >= 2; --sec) steps.push_back(stepFor(sec));
    // Reaching 1 sets phaseSec to 10 within that tick, so the hook of 10 is skipped and the list
    // goes on with 9. The second round shows that the repeat itself repeats.
    steps.push_back(quiet(10));  // 1: back to 10, no hint of 10 again
    for (int sec = 9; sec >= 2; --sec) steps.push_back(stepFor(sec));
    steps.push_back(quiet(10));
    for (const Step& step : steps) {
        killTargets();  // keep the field clear so that no call is refused
        // One step at a time, so that the targets can be killed between two seconds.
        expectSteps({step});
        if (step.target) {
            const engine::Vec2 at = tutorial->getEnemyHole()->getPosition();
            EXPECT_GE(at.x, 10);
            EXPECT_LT(at.x, 190);
            EXPECT_GE(at.y, 10);
            EXPECT_LT(at.y, 50);
        }
    }
    // An empty field ends the earlier lessons, but not this one: it goes on until the player
    // leaves.
    EXPECT_EQ(tutorial->getPhase(), BattleTutorial::PHASE_FREE_PLAY);
}

TEST_F(BattleTutorialTest, japaneseHintsFillTheLinesLeftEmptyInEnglish) {
    open(false);
    const std::vector<const engine::Label*> first = postedNow();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->getString(), "ヤロウフェルのあそびかた");
    // The seconds, places and heights are the same as in English; only the texts differ. No target
    // is killed here, so the lesson is still running when reachPhase() takes over.
    expectSteps({quiet(18), target(17, 185, 10), quiet(16), target(15, 15, 10),
                 hint(14, "ゆびをおいて", 120), demo(13), hint(12, "ひっぱって", 100),
                 hint(11, "はなすとこうげき", 80)});
    reachPhase(BattleTutorial::PHASE_JUMP_ATTACK);
    expectSteps({target(18, 100, 90), quiet(17), target(16, 180, 90), quiet(15), target(14, 20, 90),
                 hint(13, "たかいところのてきは", 120), demo(12), hint(11, "したにひっぱって", 100),
                 quiet(10), hint(9, "こうげき", 80)});
    reachPhase(BattleTutorial::PHASE_VARIOUS_ATTACKS);
    tick();  // 16
    tick();  // 15
    tick();  // 14
    tick();  // 13
    const std::vector<const engine::Label*> posted = postedNow();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->getString(), "ひっぱるほうこうによって");
}

TEST_F(BattleTutorialTest, theBackButtonWaitsForTwoDefeatedEnemiesInTotal) {
    const struct {
        int totalKillNum;
        bool leaves;
    } cases[] = {{0, false}, {1, false}, {2, true}, {40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.totalKillNum);
        engine::Director::getInstance()->reset();
        // Otherwise the back sound of the previous case would still be in the list of effects
        // compared below.
        env.audio.clear();
        // Set before the scene opens, so the tutorial finds the total as a saved game would bring
        // it. Cases 1 and 2 lie on either side of the limit.
        env.global()->saveData.totalKillNum = c.totalKillNum;
        open();
        platform.tap(18, 282);
        platform.run(40, kDt);  // the page turn takes 0.5 s
        // The sound is expected in all four cases, also when the scene refuses to leave.
        EXPECT_EQ(env.audio.effectsPlayed(), std::vector<std::string>{kBackSound});
        if (c.leaves) {
            EXPECT_NE(screen<Title>(), nullptr);
        } else {
            BattleTutorial* still = screen<BattleTutorial>();
            ASSERT_NE(still, nullptr);
            EXPECT_EQ(still->getPhase(), BattleTutorial::PHASE_PULL);  // and it goes on
        }
    }
}

TEST_F(BattleTutorialTest, twoTargetsDefeatedWithTheSlingUnlockTheBackButton) {
    open();
    EXPECT_EQ(env.global()->saveData.totalKillNum, 0);
    // Pull away from the nearest target and let go, once a second.
    for (int sec = 0; sec < 20 && env.global()->saveData.totalKillNum < 2; ++sec) {
        const BattleDataManager& m = tutorial->getDataManager();
        int aim = -1;
        for (int i = BattleDataManager::ZAKO_FIRST; i <= BattleDataManager::ZAKO_LAST; ++i) {
            // If several targets stand, the one in the highest slot is aimed at.
            if (m.charaData[i].charaId == CHARA_TARGET) aim = i;
        }
        if (aim >= 0) {
            // The player flies against the pull, so a target on the right needs a drag to the
            // left: from x 100 to 20, or to 180 for one on the left.
            const float away = m.charaData[aim].pos.x > player().pos.x ? -80.0f : 80.0f;
            platform.touchBegan(100, 150);
            // A frame between the touch events lets the scene see press and drag one after the
            // other.
            platform.step(kDt);
            platform.touchMoved(100 + away, 150);
            platform.step(kDt);
            platform.touchEnded(100 + away, 150);
        }
        // With the two steps above this makes 64 frames, so a round with a shot lasts one second.
        platform.run(62, kDt);
    }
    ASSERT_EQ(env.global()->saveData.totalKillNum, 2);
    EXPECT_EQ(tutorial->getDataManager().killNum, 2);
    platform.tap(18, 282);
    // One frame after the tap the page turn is the running scene. The title takes its place only
    // when the 0.5 s are over.
    platform.step(kDt);
    EXPECT_NE(dynamic_cast<engine::TransitionPageTurn*>(
                  engine::Director::getInstance()->getRunningScene()),
              nullptr);
    platform.run(40, kDt);
    EXPECT_NE(screen<Title>(), nullptr);
}

TEST_F(BattleTutorialTest, thePlayerTakesNoDamage) {
    open();
    const int life = player().life;
    ASSERT_GT(life, 0);
    // A slime on top of the player strikes it by body contact again and again.
    ASSERT_TRUE(tutorial->getDataManager().createZako(CHARA_SLIME, player().pos.x, 0));
    tutorial->getDataManager().charaData[0].setMutekiCnt(0);
    // Records that the slime really hit. Without it the test would also pass if the two never
    // touched, because life would stay the same then too.
    bool struck = false;
    for (int i = 0; i < 64 * 5; ++i) {
        platform.step(kDt);
        // A hit shows in the player's mutekiCnt even though it costs no life. It is collected over
        // all 320 frames because the count may be back at 0 at the end.
        struck = struck || player().mutekiCnt > 0;
        ASSERT_EQ(player().life, life) << "frame " << i;
    }
    EXPECT_TRUE(struck);
    EXPECT_FALSE(player().isDeath());
}
