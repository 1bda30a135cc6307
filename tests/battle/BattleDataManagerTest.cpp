// BattleDataManager: slots, the sling input, the battle step with hit stop,
// twin poses and the sliding field, the hit resolution with its kill counting,
// retry and the change of player and enemy.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BattleTestEnv.h"
#include "Data/BattleDataManager.h"

namespace {

using BDM = BattleDataManager;
using CD = CharaData;

// Every test starts from a manager already run through initData, with the player at rest at x 100,
// so the x values in the tests are chosen relative to that. Tests that loop over cases call
// initData again for each case, because life, invincibility and occupied slots would otherwise
// carry over.
class BattleDataManagerTest : public BattleTestEnv {
protected:
    void SetUp() override {
        // initData picks the player's character from Global's save data, so it runs after the base
        // environment is in place.
        BattleTestEnv::SetUp();
        mgr.initData();
        place(P(), 100.0f);
    }

    CharaData& P() { return mgr.charaData[BDM::PLAYER_INDEX]; }
    CharaData& E() { return mgr.charaData[BDM::ENEMY_INDEX]; }
    CharaData& slot(int i) { return mgr.charaData[i]; }

    // Puts an entity on the ground at x, at rest.
    static void place(CharaData& c, float x, float y = 0.0f) {
        c.setPostion(x, y);
        // Height alone decides whether the entity counts as airborne: y 3 is in the air, y 0 is
        // standing. State, life and invincibility are left as they were, so a caller that needs
        // them reset does it separately.
        c.jumpFlg = y > 0.0f;
        c.speed = {0, 0};
    }
    // A rival of the kind at x, ready to be hit.
    CharaData& rival(CHARA_ID kind, float x) {
        // The rival's level and life come from mgr.mode at this moment, so a test must set the
        // mode before calling this. In MODE_NORMAL a knight gets 8 life, in MODE_EASY 6.
        mgr.changeEnemy(kind, true);
        place(E(), x);
        return E();
    }
    // A minor enemy at x, ready to be hit (createZako makes it invincible).
    CharaData& zako(CHARA_ID kind, float x) {
        EXPECT_TRUE(mgr.createZako(kind, x, 0.0f));
        // createZako fills the lowest free slot, so searching from the top finds the newest enemy
        // first: with slots 0 and 1 taken, slot 1 is the one just made. This relies on the
        // occupied slots having no gap below them.
        for (int i = BDM::ZAKO_LAST; i >= BDM::ZAKO_FIRST; --i) {
            if (slot(i).charaId != CHARA_NONE) {
                place(slot(i), x);
                // A new minor enemy has 40 steps of invincibility, during which damageCheck would
                // pass it over.
                slot(i).setMutekiCnt(0);
                return slot(i);
            }
        }
        // Reached when no minor enemy exists at all. The EXPECT_TRUE above has then already failed
        // the test, and a reference still has to be returned.
        return slot(0);
    }
    // The knight's dash without motion: circles 2/4 at (14, 7) and 2/6 at (8, 7).
    void knightDashInPlace(CharaData& c, bool left) {
        // The angle has to agree with the facing: 180 for left, 0 for right. Power 0 keeps the
        // character where it is, so a player at 100 facing right has its outer circle centred at x
        // 114.
        c.leftFlg = left;
        c.doArrowAction(ARROW_ANGLE_FRONT, left ? 180.0f : 0.0f, 0.0f, &mgr.creator);
    }
    // A projectile of the kind on a side, resting at x, y.
    CharaData& bullet(CHARA_ID kind, TEAM team, float x, float y = 0.0f) {
        // Needs a free projectile slot, as getFreeBullet answers nullptr once slots 6 to 19 are
        // taken. The slot is claimed by the initData call that follows, not by the search.
        CharaData* b = mgr.getFreeBullet();
        b->initData(kind, team, CD::CPU_LEVEL_NONE);
        place(*b, x, y);
        // place() marks anything above the ground as airborne. This clears the mark, so a
        // projectile set at y 50 rests there like one at y 0.
        b->jumpFlg = false;
        return *b;
    }
    // Plays a whole gesture. The pull is the start minus the last move, so dragging from x 100 to
    // 90 aims right with power 10. The point given to the lift has no effect on the action.
    void sling(float fromX, float fromY, float toX, float toY) {
        mgr.myTouchBegan(BDM::INPUT_PLAYER, fromX, fromY);
        mgr.myTouchMove(BDM::INPUT_PLAYER, toX, toY);
        mgr.myTouchEnd(BDM::INPUT_PLAYER, toX, toY);
    }

    BattleDataManager mgr;
};

// ---------------------------------------------------------------- slots

TEST_F(BattleDataManagerTest, initDataPreparesEverySlot) {
    // Slots, kill count, touch and mode are all made dirty first, so the checks below can tell
    // what initData resets from what it leaves alone.
    Global::instance()->saveData.nowCharaId = CHARA_NINJA;
    mgr.mode = MODE_HARD;
    mgr.hitStopCnt = 5;
    mgr.killNum = 9;
    slot(3).initData(CHARA_SLIME, TEAM_ENEMY, CD::CPU_LEVEL_NONE);
    slot(9).initData(CHARA_BEAM, TEAM_PLAYER, CD::CPU_LEVEL_NONE);
    mgr.myTouchBegan(BDM::INPUT_PLAYER, 10.0f, 10.0f);

    mgr.initData();
    for (int i = 0; i <= BDM::BULLET_LAST; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slot(i).charaId, CHARA_NONE);
        EXPECT_EQ(slot(i).team, TEAM_NONE);
        EXPECT_EQ(slot(i).pos.y, 0.0f);
        // An empty slot gets some whole x from 0 to 199. The exact value is not promised, so the
        // test checks the range and that cutting off the fraction changes nothing.
        EXPECT_GE(slot(i).pos.x, 0.0f);
        EXPECT_LT(slot(i).pos.x, 200.0f);
        EXPECT_EQ(slot(i).pos.x, static_cast<float>(static_cast<int>(slot(i).pos.x)));
    }
    EXPECT_EQ(P().charaId, CHARA_NINJA);
    EXPECT_EQ(P().team, TEAM_PLAYER);
    EXPECT_EQ(P().cpuLevel, CD::CPU_LEVEL_NONE);
    EXPECT_EQ(P().pos, engine::Vec2(100, 0));
    EXPECT_EQ(E().charaId, CHARA_NONE);
    EXPECT_EQ(E().team, TEAM_ENEMY);
    EXPECT_EQ(E().pos, engine::Vec2(180, 0));
    EXPECT_EQ(mgr.killNum, 0);
    EXPECT_EQ(mgr.touchPos, engine::Vec2(-1, -1));
    EXPECT_EQ(mgr.creator.manager, &mgr);
    // The mode and a running freeze survive initData. A test that loops over modes therefore sets
    // the mode itself in each round, and leftover hit stop would still hold up the next battle.
    EXPECT_EQ(mgr.mode, MODE_HARD);
    EXPECT_EQ(mgr.hitStopCnt, 5);
}

TEST_F(BattleDataManagerTest, saveNamingNoPlayableCharacterGetsTheKnight) {
    for (int bad : {0, 31, 45, 128, -3}) {
        // Emptied for each id, so the size of 1 below means one message per bad id and not a
        // running total.
        log.clear();
        Global::instance()->saveData.nowCharaId = static_cast<CHARA_ID>(bad);
        mgr.initData();
        EXPECT_EQ(P().charaId, CHARA_KNIGHT) << bad;
        EXPECT_EQ(log.entries().size(), 1u) << bad;
    }
}

TEST_F(BattleDataManagerTest, sixMinorEnemiesAtMost) {
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(mgr.createZako(CHARA_BAT, 20.0f * i, 50.0f)) << i;
        // Slots are handed out from the lowest free one, so the i-th enemy lands in slot i. The
        // zako() helper depends on this order.
        EXPECT_EQ(slot(i).charaId, CHARA_BAT);
        EXPECT_EQ(slot(i).team, TEAM_ENEMY);
        EXPECT_EQ(slot(i).mutekiCnt, 40);
        EXPECT_EQ(slot(i).pos, engine::Vec2(20.0f * i, 50.0f));
    }
    EXPECT_FALSE(mgr.createZako(CHARA_BAT, 0.0f, 0.0f));
    EXPECT_EQ(mgr.countZakoNum(), 6);
    // The count goes by charaId and not by life, so an enemy that has lost all its life but not
    // yet left its slot still blocks a new one.
    slot(2).addDamage(999999999);  // dying still counts
    EXPECT_EQ(mgr.countZakoNum(), 6);
    // Giving a slot CHARA_NONE is what frees it, here and in the tests below.
    slot(4).initData(CHARA_NONE, TEAM_NONE, CD::CPU_LEVEL_NONE);
    EXPECT_EQ(mgr.countZakoNum(), 5);
    EXPECT_TRUE(mgr.createZako(CHARA_SLIME, 1.0f, 2.0f));
    EXPECT_EQ(slot(4).charaId, CHARA_SLIME);  // the freed slot is reused
}

TEST_F(BattleDataManagerTest, freeBulletIsTheFirstEmptyProjectileSlot) {
    EXPECT_EQ(mgr.getFreeBullet(), &slot(6));
    slot(6).initData(CHARA_BEAM, TEAM_PLAYER, CD::CPU_LEVEL_NONE);
    slot(8).initData(CHARA_BEAM, TEAM_PLAYER, CD::CPU_LEVEL_NONE);
    EXPECT_EQ(mgr.getFreeBullet(), &slot(7));
    EXPECT_EQ(mgr.getFreeBullet(), &slot(7));  // asking does not claim it
    // Fills the whole projectile range, 14 slots, including the two already taken.
    for (int i = 6; i <= 19; ++i) slot(i).initData(CHARA_BEAM, TEAM_PLAYER, CD::CPU_LEVEL_NONE);
    EXPECT_EQ(mgr.getFreeBullet(), nullptr);
}

TEST_F(BattleDataManagerTest, getCharaDataRejectsBadIndexes) {
    EXPECT_EQ(mgr.getCharaData(0), &slot(0));
    EXPECT_EQ(mgr.getCharaData(21), &E());
    EXPECT_TRUE(log.entries().empty());
    // Valid indexes run from 0 to 21, so 22 is the first one past the end and -1 the first one
    // before the start.
    for (int bad : {22, -1}) {
        log.clear();
        EXPECT_EQ(mgr.getCharaData(bad), nullptr);
        const auto& e = log.entries();
        // Stops the test here if the count is wrong, since the lines below read e[0] and e[1]
        // directly.
        ASSERT_EQ(e.size(), 2u);
        EXPECT_FALSE(e[0].error);
        EXPECT_EQ(e[0].text, "getCharaData index error(" + std::to_string(bad) + ").");
        EXPECT_TRUE(e[1].error);
        // The text is compared literally, number included, so a change to the line number in the
        // logged message breaks this check.
        EXPECT_NE(e[1].text.find("BattleDataManager.cpp function:getCharaData line:254"),
                  std::string::npos)
            << e[1].text;
    }
}

// ---------------------------------------------------------------- sling

struct SlingCase {
    // Turns the pull around: finger minus start instead of start minus finger. The same drag then
    // aims to the opposite side.
    bool reverse;
    float toX, toY;
    int state;
    bool left;
    float power;
};

TEST_F(BattleDataManagerTest, dragBecomesThePull) {
    // Every drag starts at (100, 150), and the power is the length of the pull. The first case
    // gives (100 - 130, 150 - 190) = (-30, -40), length 50. The last gives (-200, 0), length 200,
    // which is held to 80. A negative x turns the player left.
    const SlingCase cases[] = {
        {false, 130, 190, CD::STATE_AIM_DOWN_FRONT, true, 50},  // pull (-30, -40)
        {true, 130, 190, CD::STATE_AIM_UP_FRONT, false, 50},    // reversed: (30, 40)
        {false, 100, 100, CD::STATE_AIM_UP, false, 50},         // dragged down: launched up
        {false, 300, 150, CD::STATE_AIM_FRONT, true, 80},       // long drags are capped
    };
    for (const SlingCase& k : cases) {
        SCOPED_TRACE(testing::Message() << k.toX << ", " << k.toY << " reverse " << k.reverse);
        Global::instance()->saveData.slingReverseFlg = k.reverse;
        mgr.initData();
        mgr.myTouchBegan(BDM::INPUT_PLAYER, 100.0f, 150.0f);
        // Touching down already starts aiming to the front with no power, before any move arrives.
        // A tap relies on this.
        EXPECT_EQ(P().state, CD::STATE_AIM_FRONT);
        EXPECT_EQ(P().power, 0.0f);
        EXPECT_EQ(mgr.touchPos, engine::Vec2(100, 150));
        // Only the last move counts: the path of the finger does not.
        mgr.myTouchMove(BDM::INPUT_PLAYER, 20.0f, 290.0f);
        mgr.myTouchMove(BDM::INPUT_PLAYER, k.toX, k.toY);
        EXPECT_EQ(P().state, k.state);
        EXPECT_EQ(P().leftFlg, k.left);
        EXPECT_FLOAT_EQ(P().power, k.power);
    }
}

TEST_F(BattleDataManagerTest, liftingTheFingerActsWithTheLastPull) {
    place(P(), 100.0f);
    mgr.myTouchBegan(BDM::INPUT_PLAYER, 100.0f, 150.0f);
    mgr.myTouchMove(BDM::INPUT_PLAYER, 130.0f, 190.0f);
    mgr.myTouchEnd(BDM::INPUT_PLAYER, 5.0f, 5.0f);  // the end point is not used
    // The knight's down-front action: a jump that throws an earth wave.
    EXPECT_EQ(P().state, CD::STATE_ACTION);
    EXPECT_EQ(P().actionInfo.actionType, ActionInfoData::ACTION_JUMP);
    // Lifting hands the strength of the pull over to actionPower and clears power, so the next aim
    // starts from zero.
    EXPECT_FLOAT_EQ(P().actionPower, 50.0f);
    // The direction of the pull (-30, -40): 53.13 degrees below the negative x axis, which is -180
    // + 53.13 = -126.87. Had the lift at (5, 5) been used, the pull would have been (95, 145),
    // pointing up and to the right.
    EXPECT_NEAR(P().actionAngle, -126.87f, 0.005f);
    EXPECT_EQ(P().power, 0.0f);
    EXPECT_EQ(slot(6).charaId, CHARA_EARTH_WAVE);
    EXPECT_EQ(slot(6).team, TEAM_PLAYER);
    EXPECT_EQ(mgr.touchPos, engine::Vec2(-1, -1));
    EXPECT_EQ(effects(), std::vector<std::string>{"snd_ogg/air_kamaitati.ogg"});
}

TEST_F(BattleDataManagerTest, tapWithoutMovePerformsTheFrontActionWithNoPower) {
    mgr.myTouchBegan(BDM::INPUT_PLAYER, 60.0f, 60.0f);
    mgr.myTouchEnd(BDM::INPUT_PLAYER, 60.0f, 60.0f);
    EXPECT_EQ(P().state, CD::STATE_ACTION);
    EXPECT_EQ(P().actionInfo.actionType, ActionInfoData::ACTION_DASH);
    // The dash is performed but has no strength behind it, which is why the step below leaves the
    // player at x 100.
    EXPECT_EQ(P().actionPower, 0.0f);
    mgr.updateBattle();
    EXPECT_EQ(P().pos.x, 100.0f);
}

TEST_F(BattleDataManagerTest, oddTouchesAreIgnored) {
    // Another input type.
    mgr.myTouchBegan(static_cast<BDM::INPUT_TYPE>(2), 100.0f, 150.0f);
    EXPECT_EQ(mgr.touchPos, engine::Vec2(-1, -1));
    EXPECT_EQ(P().state, CD::STATE_NORMAL);
    // A move or a lift with no touch down: logged, nothing happens.
    mgr.myTouchMove(BDM::INPUT_PLAYER, 50.0f, 50.0f);
    mgr.myTouchEnd(BDM::INPUT_PLAYER, 50.0f, 50.0f);
    EXPECT_EQ(P().state, CD::STATE_NORMAL);
    EXPECT_EQ(P().power, 0.0f);
    // One message for the move and one for the lift. The touch of the other input type above was
    // dropped without a message.
    EXPECT_EQ(log.entries().size(), 2u);
    // A touch that is not a number.
    mgr.myTouchBegan(BDM::INPUT_PLAYER, 100.0f, 150.0f);
    mgr.myTouchMove(BDM::INPUT_PLAYER, NAN, 150.0f);
    // A NaN that reached the pull would make the power NaN, which compares equal to nothing, so
    // this check would catch it. The aim stays as the touch down left it.
    EXPECT_EQ(P().power, 0.0f);
    EXPECT_EQ(P().state, CD::STATE_AIM_FRONT);
    // A move of another input type does not steer the player.
    mgr.myTouchMove(static_cast<BDM::INPUT_TYPE>(0), 10.0f, 10.0f);
    EXPECT_EQ(P().power, 0.0f);
}

// ---------------------------------------------------------------- the step

TEST_F(BattleDataManagerTest, aHitOfThreeFreezesTheBattleForTwelveSteps) {
    mgr.changePlayer(CHARA_SAMURAI, true);
    place(P(), 100.0f);
    CharaData& golem = zako(CHARA_STONE_MAN, 125.0f);  // 8 life, a wide body
    sling(100.0f, 150.0f, 90.0f, 150.0f);              // the samurai's dash: 3/4 at (20, 10)
    mgr.updateBattle();
    EXPECT_EQ(golem.life, 5);
    // The freeze is four steps for each point of the hit: 3 damage gives 12 here, and the 2-damage
    // hits further down give 8.
    EXPECT_EQ(mgr.hitStopCnt, 12);

    const engine::Vec2 playerAt = P().pos;
    const engine::Vec2 golemAt = golem.pos;
    const int twin = mgr.twinPoseCnt;
    for (int i = 0; i < 12; ++i) {
        mgr.updateBattle();
        EXPECT_EQ(P().pos, playerAt) << i;
        EXPECT_EQ(golem.pos, golemAt) << i;
        // Invincibility does not run down during the freeze, so the target still has its full 40
        // steps when the battle moves again. The same holds for the last-target counter and the
        // twin pose.
        EXPECT_EQ(golem.mutekiCnt, 40) << i;
        EXPECT_EQ(mgr.lastTargetCnt, 100) << i;
        EXPECT_EQ(mgr.twinPoseCnt, twin) << i;
    }
    // The twelfth call takes the counter from 1 to 0 and is still a frozen step. Movement resumes
    // with the call after it.
    EXPECT_EQ(mgr.hitStopCnt, 0);
    mgr.updateBattle();
    EXPECT_NE(golem.pos, golemAt);
    EXPECT_EQ(golem.mutekiCnt, 39);
    EXPECT_EQ(mgr.lastTargetCnt, 99);
}

TEST_F(BattleDataManagerTest, touchesStillActDuringAFreeze) {
    mgr.hitStop(5);
    sling(100.0f, 150.0f, 100.0f, 100.0f);  // straight up: the knight's jump
    EXPECT_TRUE(P().jumpFlg);
    EXPECT_GT(P().speed.y, 0.0f);
    // Uses up the whole freeze. The jump's velocity is kept meanwhile and takes effect in the
    // sixth step.
    for (int i = 0; i < 5; ++i) mgr.updateBattle();
    EXPECT_EQ(P().pos.y, 0.0f);  // velocity set, but nothing moved
    mgr.updateBattle();
    EXPECT_GT(P().pos.y, 0.0f);

    // A warp moves at once and its projectiles leave, frozen or not.
    mgr.initData();
    mgr.changePlayer(CHARA_SCIENTIST2, true);
    place(P(), 100.0f);
    mgr.hitStop(5);
    sling(100.0f, 150.0f, 80.0f, 150.0f);
    EXPECT_FLOAT_EQ(P().pos.x, 125.0f);  // 100 x 20/80 to the right
    EXPECT_EQ(slot(6).charaId, CHARA_ELEC_CROSS);
    // No step has run since hitStop, so the warp and the projectiles came from the lift itself and
    // not from updateBattle.
    EXPECT_EQ(mgr.hitStopCnt, 5);
}

TEST_F(BattleDataManagerTest, twinPoseFlipsEveryTwelveSteps) {
    std::vector<int> flips;
    // The pose is static, shared by all entities, and may come in either position from an earlier
    // test. The test therefore records changes and not the pose itself.
    bool last = CharaData::isTwinPose();
    for (int step = 1; step <= 40; ++step) {
        mgr.updateBattle();
        if (CharaData::isTwinPose() != last) flips.push_back(step);
        last = CharaData::isTwinPose();
    }
    // The first step flips at once, then twelve steps pass between flips: 1, 13, 25, 37. The next
    // would be 49, past the end of the loop.
    EXPECT_EQ(flips, (std::vector<int>{1, 13, 25, 37}));
}

TEST_F(BattleDataManagerTest, fieldSlidesTowardsAFallenPlayer) {
    struct Case {
        float from;
        float to;
        int steps;
    };
    // The field moves one unit a step until the player is at or just above 100. From 95 that takes
    // five steps, from 105.5 five steps down to 100.5, and from 99.5 a single step that carries it
    // over to 100.5. At 100.7 nothing moves, so fractions are never rounded away.
    for (const Case& k : {Case{95.0f, 100.0f, 5}, Case{105.5f, 100.5f, 5}, Case{100.7f, 100.7f, 0},
                          Case{99.5f, 100.5f, 1}}) {
        SCOPED_TRACE(k.from);
        mgr.initData();
        place(P(), k.from);
        P().setDeathState();
        // Things that do not move by themselves: the practice target and a
        // resting iron ball.
        CharaData& target = zako(CHARA_TARGET, 50.0f);
        CharaData& ball = bullet(CHARA_IRON_BALL, TEAM_ENEMY, 150.0f);
        // The three extra steps prove that the slide has stopped and does not swing back and forth
        // around the middle.
        for (int i = 0; i < k.steps + 3; ++i) mgr.updateBattle();
        EXPECT_FLOAT_EQ(P().pos.x, k.to);
        const float moved = k.to - k.from;
        EXPECT_FLOAT_EQ(target.pos.x, 50.0f + moved);
        EXPECT_FLOAT_EQ(ball.pos.x, 150.0f + moved);
        EXPECT_FLOAT_EQ(E().pos.x, 180.0f);  // a free slot stays put
    }
}

TEST_F(BattleDataManagerTest, deadEntitiesLeaveTheirSlotsExceptPlayerAndEnemy) {
    CharaData& slime = zako(CHARA_SLIME, 30.0f);
    CharaData& beam = bullet(CHARA_BEAM, TEAM_PLAYER, 60.0f);
    rival(CHARA_KNIGHT, 180.0f);
    slime.setDeathState();
    beam.setDeathState();
    E().setDeathState();
    P().setDeathState();
    // setDeathState only marks an entity as dead. The slot is emptied by the step, so code running
    // between the two still finds the dead entity there.
    mgr.updateBattle();
    EXPECT_EQ(slime.charaId, CHARA_NONE);
    EXPECT_EQ(beam.charaId, CHARA_NONE);
    EXPECT_EQ(E().charaId, CHARA_KNIGHT);
    EXPECT_EQ(P().charaId, CHARA_KNIGHT);
}

// ---------------------------------------------------------------- hits

TEST_F(BattleDataManagerTest, playerActionStrikesTheRival) {
    CharaData& e = rival(CHARA_KNIGHT, 115.0f);  // NORMAL: level 2, 8 life
    knightDashInPlace(P(), false);
    // Called directly and not through updateBattle, so nothing moves or counts down and the values
    // below are exactly those the hit has set.
    mgr.damageCheck();
    EXPECT_EQ(e.life, 6);
    EXPECT_EQ(e.state, CD::STATE_DAMAGE);
    EXPECT_EQ(e.mutekiCnt, 40);
    EXPECT_TRUE(e.leftFlg);  // turned to face the player, thrown away from it
    EXPECT_GT(e.speed.x, 0.0f);
    EXPECT_EQ(mgr.hitStopCnt, 8);
    EXPECT_EQ(mgr.getLastTarget(), &e);
    EXPECT_EQ(mgr.lastTargetCnt, 100);
    EXPECT_EQ(effects(), std::vector<std::string>{"snd_ogg/hit_normal2.ogg"});
    EXPECT_EQ(mgr.killNum, 0);

    // Invincible now: the same circles strike no more.
    mgr.damageCheck();
    EXPECT_EQ(e.life, 6);
}

TEST_F(BattleDataManagerTest, whenBothStrikeOnlyThePlayersHitCounts) {
    CharaData& e = rival(CHARA_KNIGHT, 115.0f);
    knightDashInPlace(P(), false);
    knightDashInPlace(e, true);
    // Makes sure the rival's circles really reach the player. Without this the unchanged life
    // below could simply mean that the rival was out of range.
    ASSERT_GT(P().checkDamage(&e), 0);
    mgr.damageCheck();
    EXPECT_EQ(e.life, 6);
    EXPECT_EQ(P().life, 6);
    EXPECT_NE(P().state, CD::STATE_DAMAGE);
}

// What a rival's action or a minor enemy's body takes from the player in each mode. Projectiles do
// not follow this table; they cost their own damage.
struct ModeCost {
    MODE mode;
    int cost;
};
const ModeCost kModeCosts[] = {
    {MODE_EASY, 1}, {MODE_NORMAL, 2}, {MODE_HARD, 2}, {MODE_VERY_HARD, 2}};

TEST_F(BattleDataManagerTest, rivalActionCostsThePlayerByModeNotByCircle) {
    for (const ModeCost& k : kModeCosts) {
        SCOPED_TRACE(k.mode);
        mgr.initData();
        place(P(), 100.0f);
        audio.clear();
        // Set before rival() is called, because changeEnemy reads the mode when it builds the
        // rival.
        mgr.mode = k.mode;
        CharaData& ogre = rival(CHARA_OGRE, 110.0f);
        ogre.leftFlg = true;
        ogre.doArrowAction(ARROW_ANGLE_FRONT, 180.0f, 0.0f, &mgr.creator);  // 4-damage circles
        mgr.damageCheck();
        // The 4 damage of the ogre's circles is not used: the player loses 1 in MODE_EASY and 2 in
        // the other modes. The freeze is 4 steps either way.
        EXPECT_EQ(P().life, 6 - k.cost);
        EXPECT_EQ(P().mutekiCnt, 80);
        EXPECT_EQ(mgr.hitStopCnt, 4);
        EXPECT_EQ(effects(), std::vector<std::string>{"snd_ogg/hit_normal.ogg"});
        // Invincible for 80 steps.
        mgr.damageCheck();
        EXPECT_EQ(P().life, 6 - k.cost);
    }
}

TEST_F(BattleDataManagerTest, minorEnemyBodiesCostThePlayerByMode) {
    for (const ModeCost& k : kModeCosts) {
        SCOPED_TRACE(k.mode);
        mgr.initData();
        place(P(), 100.0f);
        audio.clear();
        mgr.mode = k.mode;
        zako(CHARA_SLIME, 110.0f);
        mgr.damageCheck();
        EXPECT_EQ(P().life, 6 - k.cost);
        EXPECT_EQ(mgr.hitStopCnt, 4);
        EXPECT_EQ(effects(), std::vector<std::string>{"snd_ogg/hit_normal5.ogg"});
    }
}

TEST_F(BattleDataManagerTest, whatCannotHurtThePlayer) {
    struct Case {
        const char* name;
        int zakoMuteki;
        int playerMuteki;
        bool rivalBody;
        bool zakoCircles;
    };
    const Case cases[] = {
        {"invincible minor enemy's body", 5, 0, false, false},
        {"body of an invincible player", 0, 5, false, false},
        {"the rival's body", 0, 0, true, false},
        {"a minor enemy's action circles", 0, 0, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        mgr.initData();
        place(P(), 100.0f);
        P().setMutekiCnt(k.playerMuteki);
        if (k.rivalBody) {
            rival(CHARA_KNIGHT, 100.0f);
        } else {
            // With circles the slime stands at 130, where its body does not touch the player at
            // 100, so the circle is the one thing left that could hurt. In the other cases it
            // stands at 110, close enough for contact.
            CharaData& z = zako(CHARA_SLIME, k.zakoCircles ? 130.0f : 110.0f);
            z.setMutekiCnt(k.zakoMuteki);
            if (k.zakoCircles) {
                z.state = CD::STATE_ACTION;
                z.actionInfo.getDamageCircle(0).initDamageCircleDataData(3, 40.0f, -30.0f, 10.0f);
                // The circle does overlap the player, so the life staying at 6 shows that
                // damageCheck takes no account of a minor enemy's action.
                ASSERT_GT(P().checkDamage(&z), 0);
            }
        }
        mgr.damageCheck();
        EXPECT_EQ(P().life, 6);
        EXPECT_EQ(mgr.hitStopCnt, 0);
    }
}

TEST_F(BattleDataManagerTest, killsCountForTheBattleAndTheSavedTotal) {
    // The saved total may already hold kills, so the tests compare differences and never absolute
    // values.
    const int before = totalKills();
    CharaData& slime = zako(CHARA_SLIME, 112.0f);  // 1 life
    knightDashInPlace(P(), false);
    mgr.damageCheck();
    EXPECT_EQ(slime.life, 0);
    EXPECT_EQ(mgr.killNum, 1);
    EXPECT_EQ(totalKills(), before + 1);
    EXPECT_EQ(mgr.getLastTarget(), nullptr);  // killed, not marked
    // The freeze follows the strength of the hit and not the life actually lost: the slime had 1
    // life, but the 2-damage hit still gives 8 steps.
    EXPECT_EQ(mgr.hitStopCnt, 8);

    // Thrown back without life: struck again once its invincibility is
    // over, it is not killed a second time.
    slime.setMutekiCnt(0);
    place(slime, 112.0f, 3.0f);
    ASSERT_GT(slime.checkDamage(&P()), 0);
    mgr.damageCheck();
    // A kill is counted when a hit takes the last life. A body that is already at 0 can be struck
    // again without adding to either counter.
    EXPECT_EQ(mgr.killNum, 1);
    EXPECT_EQ(totalKills(), before + 1);

    // It dies when it lands and its slot is freed at the end of that step.
    for (int i = 0; i < 40 && slime.charaId != CHARA_NONE; ++i) mgr.updateBattle();
    EXPECT_EQ(slime.charaId, CHARA_NONE);
    EXPECT_EQ(mgr.killNum, 1);
}

TEST_F(BattleDataManagerTest, projectilesStrikeEveryTargetOfTheOtherSide) {
    const int before = totalKills();
    CharaData& slime = zako(CHARA_SLIME, 150.0f);
    CharaData& e = rival(CHARA_KNIGHT, 150.0f);
    CharaData& ball = bullet(CHARA_IRON_BALL, TEAM_PLAYER, 150.0f);  // 2 damage
    mgr.damageCheck();
    EXPECT_EQ(slime.life, 0);
    EXPECT_EQ(e.life, 6);
    EXPECT_TRUE(slime.leftFlg);
    EXPECT_TRUE(e.leftFlg);
    EXPECT_EQ(mgr.killNum, 1);
    EXPECT_EQ(totalKills(), before + 1);
    EXPECT_EQ(mgr.getLastTarget(), &e);
    // Two targets were struck in the same check, but the freezes do not add up: it stays at 8 for
    // the 2 damage, not 16.
    EXPECT_EQ(mgr.hitStopCnt, 8);
    EXPECT_EQ(ball.charaId, CHARA_IRON_BALL);  // not used up
    EXPECT_EQ(effects(),
              (std::vector<std::string>{"snd_ogg/hit_normal5.ogg", "snd_ogg/hit_normal5.ogg"}));
}

TEST_F(BattleDataManagerTest, enemyProjectileCostsThePlayerItsDamage) {
    for (const ModeCost& k : kModeCosts) {
        SCOPED_TRACE(k.mode);
        mgr.initData();
        place(P(), 100.0f);
        mgr.mode = k.mode;
        bullet(CHARA_STONE_BALL, TEAM_ENEMY, 105.0f);  // 3 damage whatever the mode
        mgr.damageCheck();
        EXPECT_EQ(P().life, 3);
        EXPECT_EQ(P().mutekiCnt, 80);
        EXPECT_EQ(mgr.hitStopCnt, 12);
        EXPECT_EQ(mgr.killNum, 0);
        // Only struck enemies become the last target; a hit on the player marks nobody.
        EXPECT_EQ(mgr.getLastTarget(), nullptr);
    }
}

TEST_F(BattleDataManagerTest, projectilesThatCannotStrike) {
    struct Case {
        const char* name;
        CHARA_ID kind;
        TEAM team;
        int targetMuteki;
    };
    const Case cases[] = {
        {"own side", CHARA_IRON_BALL, TEAM_ENEMY, 0},
        {"invincible target", CHARA_IRON_BALL, TEAM_PLAYER, 1},
        {"no body", CHARA_BOM, TEAM_PLAYER, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        mgr.initData();
        // Keeps the player well away from the slime at 150, so body contact cannot cause a freeze
        // and spoil the check for 0.
        place(P(), 20.0f);
        CharaData& slime = zako(CHARA_SLIME, 150.0f);
        slime.setMutekiCnt(k.targetMuteki);
        bullet(k.kind, k.team, 150.0f);
        mgr.damageCheck();
        // The slime has a single life, so even the weakest hit would show here.
        EXPECT_EQ(slime.life, 1);
        EXPECT_EQ(mgr.hitStopCnt, 0);
    }
    // The player's own projectile never strikes the player.
    mgr.initData();
    place(P(), 100.0f);
    bullet(CHARA_IRON_BALL, TEAM_PLAYER, 100.0f);
    mgr.damageCheck();
    EXPECT_EQ(P().life, 6);
}

TEST_F(BattleDataManagerTest, lastTargetFadesAfterAHundredSteps) {
    CharaData& e = rival(CHARA_STONE_MAN, 115.0f);
    knightDashInPlace(P(), false);
    mgr.damageCheck();
    ASSERT_EQ(mgr.getLastTarget(), &e);
    // Removes the 8-step freeze of the hit. The counter stands still while frozen, and the loop
    // below would end too early.
    mgr.hitStopCnt = 0;
    // Takes the counter from 100 to 1, where the target is still shown. The hundredth step brings
    // it to 0.
    for (int i = 0; i < 99; ++i) mgr.updateBattle();
    EXPECT_EQ(mgr.getLastTarget(), &e);
    mgr.updateBattle();
    EXPECT_EQ(mgr.getLastTarget(), nullptr);

    // A marked minor enemy whose slot has since been cleared shows no bar.
    mgr.initData();
    place(P(), 100.0f);
    // The stone man's 8 life outlasts the 2-damage hit. A slime would be killed by it, and a
    // killed enemy is not marked.
    CharaData& z = zako(CHARA_STONE_MAN, 112.0f);
    knightDashInPlace(P(), false);
    mgr.damageCheck();
    ASSERT_EQ(mgr.getLastTarget(), &z);
    z.initData(CHARA_NONE, TEAM_NONE, CD::CPU_LEVEL_NONE);
    // The counter has not run out yet, so it is the emptied slot that makes the answer nullptr.
    EXPECT_EQ(mgr.getLastTarget(), nullptr);
}

// ---------------------------------------------------------------- retry, change

TEST_F(BattleDataManagerTest, retryThrowsEveryEnemyBackAndRevivesThePlayer) {
    const int before = totalKills();
    CharaData& slime = zako(CHARA_SLIME, 40.0f);
    CharaData& bat = zako(CHARA_BAT, 60.0f);
    CharaData& e = rival(CHARA_KNIGHT, 160.0f);
    CharaData& beam = bullet(CHARA_BEAM, TEAM_ENEMY, 120.0f, 50.0f);
    place(P(), 70.0f);
    P().leftFlg = true;
    P().setLife(1, false);
    mgr.killNum = 4;

    mgr.retryData();
    EXPECT_EQ(mgr.killNum, 0);
    EXPECT_EQ(P().life, 6);
    EXPECT_EQ(P().pos, engine::Vec2(70, 0));
    EXPECT_TRUE(P().leftFlg);
    EXPECT_EQ(P().state, CD::STATE_NORMAL);
    for (CharaData* c : {&slime, &bat, &e}) {
        // Retry takes all life but lets the enemies fly back first; they die on landing.
        // Projectiles are dead at once and leave in the next step.
        EXPECT_EQ(c->life, 0);
        EXPECT_EQ(c->state, CD::STATE_DAMAGE);
        EXPECT_FALSE(c->isDeath());  // still flying back
    }
    EXPECT_TRUE(beam.isDeath());

    mgr.updateBattle();
    EXPECT_EQ(beam.charaId, CHARA_NONE);
    for (int i = 0; i < 40; ++i) mgr.updateBattle();
    EXPECT_EQ(slime.charaId, CHARA_NONE);
    EXPECT_EQ(bat.charaId, CHARA_NONE);
    EXPECT_EQ(e.charaId, CHARA_KNIGHT);  // the rival keeps its dead entity
    EXPECT_TRUE(e.isDeath());
    // Enemies thrown out by a retry are not kills: neither the saved total nor the battle's own
    // count goes up.
    EXPECT_EQ(totalKills(), before);
    EXPECT_EQ(mgr.killNum, 0);
}

// The first three fields set up the change: the new kind, the player's life just before it, and
// whether to start with full life. The last two are what the player must have afterwards.
struct ChangeCase {
    CHARA_ID kind;
    int oldLife;
    bool fresh;
    int life;
    bool dead;
};

TEST_F(BattleDataManagerTest, changePlayerKeepsPlaceFacingAndMaybeLife) {
    const ChangeCase cases[] = {
        {CHARA_WIZARD, 3, true, 4, false},  {CHARA_WIZARD, 3, false, 3, false},
        {CHARA_WIZARD, 0, false, 0, true},  {CHARA_WIZARD, 0, true, 4, false},
        {CHARA_WIZARD, 6, false, 4, false},  // held to the new kind's life
        {CHARA_OGRE, 100, false, 8, false}, {CHARA_OGRE, -5, false, 0, true},
    };
    for (const ChangeCase& k : cases) {
        SCOPED_TRACE(testing::Message() << k.kind << " old " << k.oldLife << " fresh " << k.fresh);
        mgr.initData();
        place(P(), 42.0f, 30.0f);
        P().leftFlg = true;
        P().setLife(k.oldLife, true);
        mgr.changePlayer(k.kind, k.fresh);
        EXPECT_EQ(P().charaId, k.kind);
        EXPECT_EQ(P().team, TEAM_PLAYER);
        EXPECT_EQ(P().life, k.life);
        EXPECT_EQ(P().isDeath(), k.dead);
        EXPECT_EQ(P().pos.x, 42.0f);
        // A player who is dead after the change is put on the ground, while a living one keeps its
        // height of 30.
        EXPECT_EQ(P().pos.y, k.dead ? 0.0f : 30.0f);
        EXPECT_TRUE(P().leftFlg);
    }
}

TEST_F(BattleDataManagerTest, changeEnemyTakesItsStrengthFromTheMode) {
    struct Case {
        // A plain int, so that 4 and -1, which are none of the four modes, can be cast and passed
        // in. They give no CPU level and the kind's own life.
        int mode;
        CD::CPU_LEVEL level;
        int life;
    };
    const Case cases[] = {
        {MODE_EASY, CD::CPU_LEVEL_EASY, 6},  {MODE_NORMAL, CD::CPU_LEVEL_NORMAL, 8},
        {MODE_HARD, CD::CPU_LEVEL_HARD, 10}, {MODE_VERY_HARD, CD::CPU_LEVEL_VERY_HARD, 12},
        {4, CD::CPU_LEVEL_NONE, 6},          {-1, CD::CPU_LEVEL_NONE, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        mgr.mode = static_cast<MODE>(k.mode);
        mgr.changeEnemy(CHARA_KNIGHT, true);
        EXPECT_EQ(E().cpuLevel, k.level);
        EXPECT_EQ(E().life, k.life);
        EXPECT_EQ(E().lifeMax, k.life);
        EXPECT_EQ(E().team, TEAM_ENEMY);
        // No initData runs between the cases, so the rival keeps the place it had through every
        // change.
        EXPECT_EQ(E().pos, engine::Vec2(180, 0));
    }
    // Carried-over life is held to the kind's own life, not the raised one.
    mgr.mode = MODE_VERY_HARD;
    mgr.changeEnemy(CHARA_KNIGHT, true);
    E().setLife(10, true);
    mgr.changeEnemy(CHARA_SAMURAI, false);
    // The 10 life carried over is cut to the samurai's own 6, although its maximum in this mode is
    // 12. Only a fresh start fills the raised maximum.
    EXPECT_EQ(E().life, 6);
    EXPECT_EQ(E().lifeMax, 12);
    E().setDeathState();
    mgr.changeEnemy(CHARA_BUSHI, false);
    // Without fresh life a dead rival stays dead in its new kind, as the player does when it
    // changes with 0 life.
    EXPECT_TRUE(E().isDeath());
}

}  // namespace
