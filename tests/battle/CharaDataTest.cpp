// CharaData: initialisation, aiming and bands, actions and their motion, the
// physics step with its field limits, damage, hit tests, pictures and the CPU
// gate. Entities are stepped on their own here, with no manager and no creator.

#include <gtest/gtest.h>

#include <cmath>

#include "BattleTestEnv.h"
#include "Data/CharaData.h"

namespace {

using CD = CharaData;

// Checks a single entity by setting its public fields, calling one method or a number of steps,
// and reading the fields back. Entities are plain local values made by make() or standing(), aimed
// by pull() and advanced by steps(), so nothing else acts on them between two checks. The base
// fixture supplies a cleared log, reset save data and a fixed seed. The creator argument is
// nullptr throughout, so actions are examined for their motion and state without projectiles.
class CharaDataTest : public BattleTestEnv {};

// Returns an initialised entity at the origin. Character kinds such as the knight come out
// airborne, so tests that need one at rest use standing() or clear jumpFlg themselves.
CharaData make(CHARA_ID kind, TEAM team = TEAM_PLAYER, CD::CPU_LEVEL level = CD::CPU_LEVEL_NONE) {
    CharaData c;
    c.initData(kind, team, level);
    return c;
}

// An entity standing on the ground at x.
CharaData standing(CHARA_ID kind, float x) {
    CharaData c = make(kind);
    c.setPostion(x, 0.0f);
    // Needed because initData leaves characters airborne. With the flag set, a jump would count as
    // an air jump and a step would apply the fall.
    c.jumpFlg = false;
    return c;
}

// A pull of the given length in the given direction (degrees).
void pull(CharaData& c, double degrees, double length = 50.0) {
    // setPower takes the pull as x and y parts, so the direction is converted here. The default
    // length of 50 is under the cap of 80 and arrives in power unchanged.
    const double r = degrees * 3.14159265359 / 180.0;
    c.setPower(static_cast<float>(length * std::cos(r)), static_cast<float>(length * std::sin(r)));
}

void steps(CharaData& c, int n) {
    // Runs only the physics step. CPU decisions are made in updateCpuData, which the tests call
    // separately.
    for (int i = 0; i < n; ++i) c.updateData();
}

// ---------------------------------------------------------------- initData

struct InitCase {
    CHARA_ID kind;
    CD::CPU_LEVEL level;
    int life;
    // Actions left after initData; -1 means unlimited, as for the knight, while a stone ball has
    // one.
    int actionRest;
    // The jumpFlg expected after initData. It varies by kind: the target and the stone ball start
    // at rest, the knight and the necro shadow in the air.
    bool airborne;
};

// Checks both halves of what initData does to a reused entity: the fields it resets and the ones
// it leaves alone. The level can raise the life, as with the knight's 6, which becomes 12 at
// CPU_LEVEL_VERY_HARD.
TEST_F(CharaDataTest, initDataTakesTheKindsRowAndLevelLife) {
    const InitCase cases[] = {
        {CHARA_KNIGHT, CD::CPU_LEVEL_NONE, 6, -1, true},
        {CHARA_KNIGHT, CD::CPU_LEVEL_EASY, 6, -1, true},
        {CHARA_KNIGHT, CD::CPU_LEVEL_VERY_HARD, 12, -1, true},
        {CHARA_WIZARD, CD::CPU_LEVEL_HARD, 8, -1, true},
        {CHARA_TARGET, CD::CPU_LEVEL_NONE, 1, -1, false},
        {CHARA_STONE_BALL, CD::CPU_LEVEL_NONE, 3, 1, false},
        {CHARA_NECRO_SHADOW, CD::CPU_LEVEL_NONE, 2, 16, true},
    };
    for (const InitCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << k.kind << " level " << k.level);
        CharaData c;
        // Everything initData resets, dirtied first.
        c.mutekiCnt = c.bulletWaitCnt = c.cpuWaitCnt = c.jumpCnt = c.actionCnt = 9;
        c.cpuWork = 3.0f;
        c.pos = {50, 60};
        c.speed = {1, 2};
        c.actionVecX = c.actionVecY = 0.5f;
        c.state = CD::STATE_DAMAGE;
        // ...and what it keeps.
        c.noDamageFlg = true;
        // This and the next four fields must survive, so a caller that reuses a slot has to set
        // the facing, pull and launch values itself if it needs others.
        c.leftFlg = true;
        c.power = 12.0f;
        c.angle = 34.0f;
        c.actionPower = 56.0f;
        c.actionAngle = 78.0f;

        c.initData(k.kind, TEAM_ENEMY, k.level);
        EXPECT_EQ(c.charaId, k.kind);
        EXPECT_EQ(c.team, TEAM_ENEMY);
        EXPECT_EQ(c.cpuLevel, k.level);
        EXPECT_EQ(c.state, CD::STATE_NORMAL);
        EXPECT_EQ(c.actionInfo.actionType, ActionInfoData::ACTION_NORMAL);
        EXPECT_EQ(c.life, k.life);
        // lifeMax is the level-raised life and not the kind's own, which matters for getLifeRatio.
        EXPECT_EQ(c.lifeMax, k.life);
        EXPECT_EQ(c.actionRest, k.actionRest);
        EXPECT_EQ(c.jumpFlg, k.airborne);
        // One sum for the five counters that were each set to 9 above.
        EXPECT_EQ(c.mutekiCnt + c.bulletWaitCnt + c.cpuWaitCnt + c.jumpCnt + c.actionCnt, 0);
        EXPECT_EQ(c.cpuWork, 0.0f);
        EXPECT_EQ(c.pos, engine::Vec2(0, 0));
        EXPECT_EQ(c.speed, engine::Vec2(0, 0));
        EXPECT_EQ(c.actionVecX, 0.0f);
        EXPECT_EQ(c.actionVecY, 0.0f);
        EXPECT_TRUE(c.noDamageFlg);
        EXPECT_TRUE(c.leftFlg);
        EXPECT_EQ(c.power, 12.0f);
        EXPECT_EQ(c.angle, 34.0f);
        EXPECT_EQ(c.actionPower, 56.0f);
        EXPECT_EQ(c.actionAngle, 78.0f);
    }
}

TEST_F(CharaDataTest, freedSlotIsNotPlayableAndLifeIsHeldToTheKindsLife) {
    CharaData c = make(CHARA_KNIGHT, TEAM_ENEMY, CD::CPU_LEVEL_VERY_HARD);
    EXPECT_TRUE(c.isPlayable());
    c.setLife(11, false);
    // The second argument of setLife lifts the cap: 11 is cut to 6 here, while 40 with true is
    // stored as it is. Negative values end at 0.
    EXPECT_EQ(c.life, 6);  // the kind's life, not the level-raised lifeMax
    c.setLife(-3, false);
    EXPECT_EQ(c.life, 0);
    c.setLife(40, true);
    EXPECT_EQ(c.life, 40);
    c.setLife(6, false);
    // 6 of 12. The divisor is the lifeMax from initData; setting a life of 40 in between has not
    // raised it.
    EXPECT_FLOAT_EQ(c.getLifeRatio(), 0.5f);

    // Initialising with CHARA_NONE is how a slot is given back.
    c.initData(CHARA_NONE, TEAM_NONE, CD::CPU_LEVEL_NONE);
    EXPECT_FALSE(c.isPlayable());
    EXPECT_FALSE(make(CHARA_TARGET).isPlayable());
    EXPECT_TRUE(make(CHARA_ALIEN).isPlayable());
}

// ---------------------------------------------------------------- aiming

struct AimCase {
    // Direction of the pull, with 0 to the right, 90 straight up and negative values downwards.
    double degrees;
    int state;
};

// Rows come in pairs on either side of a bound. 67.5 is cut to 67 and is up, 66.5 is cut to 66 and
// is up-front; -23.5 is cut to -23 and still front, -24.5 is not. On the left side 112.5 is cut to
// 112 and folded to 180 - 112 = 68, which is up.
TEST_F(CharaDataTest, pullDirectionPicksTheBandWithDefaultBounds) {
    // Elevations are truncated toward zero before they are compared, and the
    // left half-plane is folded onto the right one.
    const AimCase cases[] = {
        {67.5, CD::STATE_AIM_UP},          {66.5, CD::STATE_AIM_UP_FRONT},
        {23.5, CD::STATE_AIM_UP_FRONT},    {22.5, CD::STATE_AIM_FRONT},
        {-23.5, CD::STATE_AIM_FRONT},      {-24.5, CD::STATE_AIM_DOWN_FRONT},
        {-67.5, CD::STATE_AIM_DOWN_FRONT}, {-68.5, CD::STATE_AIM_DOWN},
        {112.5, CD::STATE_AIM_UP},         {-112.5, CD::STATE_AIM_DOWN},
        {179.5, CD::STATE_AIM_FRONT},      {-150.0, CD::STATE_AIM_DOWN_FRONT},
    };
    for (const AimCase& k : cases) {
        SCOPED_TRACE(k.degrees);
        CharaData c = make(CHARA_KNIGHT);
        pull(c, k.degrees);
        EXPECT_EQ(c.state, k.state);
        // The five aiming states start at 3 and follow the order of the bands, so subtracting 3
        // turns a state into its band. Inserting a state among them would break this.
        EXPECT_EQ(c.getChargeAngle(), static_cast<ARROW_ANGLE>(k.state - 3));
        // The small margin keeps rounding in the cosine from counting a vertical direction as
        // left.
        EXPECT_EQ(c.leftFlg, std::cos(k.degrees * 3.14159265359 / 180.0) < -1e-9);
        EXPECT_NEAR(c.power, 50.0f, 1e-4);
    }
    // Straight up and down: a pull with x = 0 counts as not to the left.
    CharaData c = make(CHARA_KNIGHT);
    // Set beforehand to show that the vertical pull clears it, unlike the zero pull in
    // pullWorkedExamples, which keeps it.
    c.leftFlg = true;
    c.setPower(0.0f, 50.0f);
    EXPECT_EQ(c.state, CD::STATE_AIM_UP);
    EXPECT_FALSE(c.leftFlg);
    c.setPower(0.0f, -50.0f);
    EXPECT_EQ(c.state, CD::STATE_AIM_DOWN);
}

// The bounds belong to the kind. With the dragoon's, 9.5 is cut to 9 and falls below the bound of
// 10, while 10.5 is cut to 10 and is front, so a value equal to the bound belongs to the higher
// band.
TEST_F(CharaDataTest, aKindWithOtherBoundsBandsDifferently) {
    // The dragoon's bounds are 70, 38, 10, -67: a level pull is already down-front.
    const AimCase cases[] = {
        {0.0, CD::STATE_AIM_DOWN_FRONT},   {9.5, CD::STATE_AIM_DOWN_FRONT},
        {10.5, CD::STATE_AIM_FRONT},       {38.5, CD::STATE_AIM_UP_FRONT},
        {69.5, CD::STATE_AIM_UP_FRONT},    {70.5, CD::STATE_AIM_UP},
        {-66.5, CD::STATE_AIM_DOWN_FRONT}, {-67.5, CD::STATE_AIM_DOWN_FRONT},
        {-68.5, CD::STATE_AIM_DOWN},
    };
    for (const AimCase& k : cases) {
        SCOPED_TRACE(k.degrees);
        CharaData c = make(CHARA_DRAGOON);
        pull(c, k.degrees);
        EXPECT_EQ(c.state, k.state);
    }
    // The knight, with the default bounds, aims a level pull straight ahead.
    CharaData knight = make(CHARA_KNIGHT);
    pull(knight, 0.0);
    EXPECT_EQ(knight.state, CD::STATE_AIM_FRONT);
}

TEST_F(CharaDataTest, pullWorkedExamples) {
    CharaData c = make(CHARA_KNIGHT);
    c.setPower(-30.0f, -40.0f);
    EXPECT_FLOAT_EQ(c.power, 50.0f);
    // The sides 30 and 40 give a length of 50, and the direction is measured from the right, with
    // the lower half negative.
    EXPECT_NEAR(c.angle, -126.87f, 0.005f);
    EXPECT_EQ(c.state, CD::STATE_AIM_DOWN_FRONT);  // e = -180 - (-126) = -54
    EXPECT_EQ(c.getChargeAngle(), ARROW_ANGLE_DOWN_FRONT);
    EXPECT_TRUE(c.leftFlg);

    // A zero pull keeps the facing and aims straight ahead.
    c.setPower(0.0f, 0.0f);
    EXPECT_EQ(c.power, 0.0f);
    EXPECT_EQ(c.angle, 0.0f);
    // Still left from the pull before. A zero pull has no direction, so there is nothing to turn
    // the entity by.
    EXPECT_TRUE(c.leftFlg);
    EXPECT_EQ(c.state, CD::STATE_AIM_FRONT);

    // A long pull is capped.
    c.setPower(120.0f, 0.0f);
    EXPECT_EQ(c.power, 80.0f);
    // The scale reaches 1 at the cap of 80, so a longer pull gains nothing.
    EXPECT_EQ(c.getPowerScale(), 1.0f);
    EXPECT_FALSE(c.leftFlg);
}

// An ignored pull must leave state, power and facing as they were, and not store a part of it. A
// pull that is not a number is also logged.
TEST_F(CharaDataTest, aimingIsIgnoredWithoutLifeOrWithABadPull) {
    CharaData c = make(CHARA_KNIGHT);
    c.life = 0;
    c.setPower(-30.0f, -40.0f);
    EXPECT_EQ(c.state, CD::STATE_NORMAL);
    EXPECT_EQ(c.power, 0.0f);
    EXPECT_FALSE(c.leftFlg);

    // Alive again, so that the rejection below can only come from the bad value.
    c.life = 6;
    c.setPower(NAN, 10.0f);
    EXPECT_EQ(c.state, CD::STATE_NORMAL);
    EXPECT_EQ(c.power, 0.0f);
    EXPECT_FALSE(log.entries().empty());
}

TEST_F(CharaDataTest, chargeAngleOutsideAimingIsFront) {
    CharaData c = make(CHARA_KNIGHT);
    // The braces convert the enumerators to int, since a braced list in a range-based for needs a
    // single type. The last two values check that the band is not computed blindly: 9 - 3 = 6
    // would lie beyond ARROW_ANGLE_DOWN.
    for (int s : {int{CD::STATE_NORMAL}, int{CD::STATE_DAMAGE}, int{CD::STATE_ACTION}, 0, 9}) {
        c.state = s;
        EXPECT_EQ(c.getChargeAngle(), ARROW_ANGLE_FRONT) << s;
    }
}

// ---------------------------------------------------------------- actions

TEST_F(CharaDataTest, actionStoresTheLaunchAndUsesUpThePull) {
    CharaData c = standing(CHARA_KNIGHT, 100.0f);
    c.setPower(40.0f, 0.0f);
    c.speed.x = 3.0f;
    // Power and angle are passed in and not taken from the pull, so the 30 degrees here differ
    // from the level pull set two lines above.
    c.doArrowAction(ARROW_ANGLE_FRONT, 30.0f, 40.0f, nullptr);  // the knight's dash
    EXPECT_EQ(c.state, CD::STATE_ACTION);
    EXPECT_EQ(c.actionInfo.actionType, ActionInfoData::ACTION_DASH);
    EXPECT_EQ(c.actionCnt, 20);
    EXPECT_EQ(c.actionAngle, 30.0f);
    EXPECT_EQ(c.actionPower, 40.0f);
    // The direction scaled by power: 40 of 80 is one half, so the parts are 0.5 * cos 30 = 0.433
    // and 0.5 * sin 30 = 0.25.
    EXPECT_NEAR(c.actionVecX, 0.5f * std::sqrt(3.0f) / 2.0f, 1e-6);
    EXPECT_NEAR(c.actionVecY, 0.25f, 1e-6);
    EXPECT_EQ(c.speed.x, 0.0f);  // a dash stops the horizontal speed
    // The stored pull is cleared, so the next action needs a new one. The launch values above stay
    // in actionPower and actionAngle.
    EXPECT_EQ(c.power, 0.0f);
    EXPECT_EQ(c.angle, 0.0f);
    EXPECT_EQ(c.actionRest, -1);  // unlimited stays unlimited

    // An entity without life cannot start an action.
    CharaData dead = standing(CHARA_KNIGHT, 100.0f);
    dead.life = 0;
    dead.doArrowAction(ARROW_ANGLE_FRONT, 0.0f, 80.0f, nullptr);
    EXPECT_EQ(dead.state, CD::STATE_NORMAL);
}

TEST_F(CharaDataTest, dashMovesEveryStepUntilItsTimeRunsOut) {
    CharaData c = standing(CHARA_KNIGHT, 50.0f);
    c.doArrowAction(ARROW_ANGLE_FRONT, 0.0f, 80.0f, nullptr);  // 20 steps at 4 a step
    // One step short of the dash's 20, the last step that still moves it: 50 + 19 * 4 = 126.
    steps(c, 19);
    EXPECT_EQ(c.state, CD::STATE_ACTION);
    EXPECT_FLOAT_EQ(c.pos.x, 50.0f + 19 * 4.0f);
    c.updateData();  // the count runs out: no move in the step that ends it
    EXPECT_EQ(c.state, CD::STATE_NORMAL);
    EXPECT_EQ(c.actionCnt, 0);
    // The twentieth step ends the dash before moving, so the distance is 76 and not 80.
    EXPECT_FLOAT_EQ(c.pos.x, 126.0f);
}

TEST_F(CharaDataTest, jumpFliesUnderGravityAndEndsOnLanding) {
    CharaData c = standing(CHARA_KNIGHT, 100.0f);
    c.doArrowAction(ARROW_ANGLE_UP, 60.0f, 80.0f, nullptr);  // jump 2, 5; no time limit
    EXPECT_TRUE(c.jumpFlg);
    // The jump from the ground does not use up the air-jump allowance; later jumps in the air are
    // counted.
    EXPECT_EQ(c.jumpCnt, 0);
    // The jump factors 2 and 5 are multiplied by the direction at full power: 2 * cos 60 = 1 and 5
    // * sin 60 = 4.33.
    EXPECT_NEAR(c.speed.x, 1.0f, 1e-5);
    EXPECT_NEAR(c.speed.y, 5.0f * std::sqrt(3.0f) / 2.0f, 1e-5);
    steps(c, 44);
    EXPECT_TRUE(c.jumpFlg);
    EXPECT_GT(c.pos.y, 0.0f);
    EXPECT_EQ(c.state, CD::STATE_ACTION);
    c.updateData();
    EXPECT_FALSE(c.jumpFlg);
    EXPECT_EQ(c.pos.y, 0.0f);
    EXPECT_EQ(c.speed, engine::Vec2(0, 0));
    // This jump has no time limit, so landing is what ends the action.
    EXPECT_EQ(c.state, CD::STATE_NORMAL);
    // 45 steps at 1 a step. The landing step still moves x before the speed is cleared.
    EXPECT_NEAR(c.pos.x, 145.0f, 1e-3);
}

// The count of a timed jump must not end the action in mid-air. It runs from 20 down to 5, waits
// there while the entity is airborne, and resumes on landing.
TEST_F(CharaDataTest, timedJumpHoldsItsLastStepsUntilLanding) {
    CharaData c = standing(CHARA_KNIGHT, 100.0f);
    c.doArrowAction(ARROW_ANGLE_DOWN_FRONT, 60.0f, 80.0f, nullptr);  // jump 4, 4 for 20 steps
    steps(c, 35);                                                    // airborne throughout
    EXPECT_TRUE(c.jumpFlg);
    // 35 steps have passed but the count has lost only 15.
    EXPECT_EQ(c.actionCnt, 5);
    EXPECT_EQ(c.state, CD::STATE_ACTION);
    c.updateData();  // lands; the count runs on from the ground
    EXPECT_FALSE(c.jumpFlg);
    EXPECT_EQ(c.actionCnt, 4);
    EXPECT_EQ(c.state, CD::STATE_ACTION);
    steps(c, 4);
    EXPECT_EQ(c.state, CD::STATE_NORMAL);
}

struct AirJumpCase {
    CHARA_ID kind;
    int airJumps;  // jumps started in the air after the one from the ground
    // Whether the last of these jumps should change the speed; earlier ones are not checked for
    // it.
    bool lastMoves;
};

// The allowances shown are 1 for the knight, 4 for the ninja and none for the ogre. Beyond them an
// action still starts and is still counted, but gives no upward push.
TEST_F(CharaDataTest, airJumpsWithinTheAllowanceMoveAndBeyondItDoNot) {
    const AirJumpCase cases[] = {
        {CHARA_KNIGHT, 1, true}, {CHARA_KNIGHT, 2, false}, {CHARA_NINJA, 4, true},
        {CHARA_NINJA, 5, false}, {CHARA_OGRE, 1, false},
    };
    for (const AirJumpCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << k.kind << " air jumps " << k.airJumps);
        CharaData c = standing(k.kind, 100.0f);
        c.doArrowAction(ARROW_ANGLE_UP, 90.0f, 80.0f, nullptr);
        for (int i = 0; i < k.airJumps; ++i) {
            // Lets the fall take some of the upward speed, so that a jump that works gives a
            // visibly higher speed than the one before.
            steps(c, 3);
            const engine::Vec2 before = c.speed;
            c.doArrowAction(ARROW_ANGLE_UP, 90.0f, 80.0f, nullptr);
            EXPECT_EQ(c.jumpCnt, i + 1);
            EXPECT_EQ(c.state, CD::STATE_ACTION);  // the action happens either way
            if (i + 1 == k.airJumps) {
                if (k.lastMoves) {
                    EXPECT_GT(c.speed.y, before.y);
                } else {
                    EXPECT_EQ(c.speed, before);
                }
            }
        }
    }
}

TEST_F(CharaDataTest, downwardJumpBeyondTheAllowanceStillMoves) {
    // The ogre has no air jumps; its band-4 jump (3, -3) recoils against the
    // launch, so a launch at -60 gives an upward speed and one at 60 a downward one.
    struct Case {
        float degrees;
        bool moves;
    };
    for (const Case k : {Case{-60.0f, false}, Case{60.0f, true}}) {
        SCOPED_TRACE(k.degrees);
        CharaData c = standing(CHARA_OGRE, 100.0f);
        c.doArrowAction(ARROW_ANGLE_UP, 90.0f, 80.0f, nullptr);
        // Long enough to be in the air but not to land, so the next jump counts as an air jump.
        // The ogre's allowance is 0, so this first one already exceeds it.
        steps(c, 5);
        const engine::Vec2 before = c.speed;
        c.doArrowAction(ARROW_ANGLE_DOWN, k.degrees, 80.0f, nullptr);
        EXPECT_EQ(c.jumpCnt, 1);
        if (k.moves) {
            // The factors 3 and -3 in direction 60 give 3 * cos 60 = 1.5 and -3 * sin 60 = -2.6.
            // At -60 the vertical part would be +2.6, and that push is refused.
            EXPECT_NEAR(c.speed.x, 1.5f, 1e-5);
            EXPECT_NEAR(c.speed.y, -3.0f * std::sqrt(3.0f) / 2.0f, 1e-5);
        } else {
            // The refused jump also leaves the horizontal speed alone.
            EXPECT_EQ(c.speed, before);
        }
    }
}

struct WarpCase {
    float x, y;
    double degrees;
    // Expected position after the warp, with the limits applied.
    float nx, ny;
};

TEST_F(CharaDataTest, warpMovesAtOnceWithinItsLimits) {
    // The second scientist warps with factors 100, 100.
    const float d45 = static_cast<float>(100.0 * std::cos(3.14159265359 / 4.0));
    // The rows reach the limits. From (150, 100) at 45 degrees the warp would end at (220.7,
    // 170.7) and is held at (190, 124); from (20, 50) at -135 it would end at (-50.7, -20.7) and
    // is held at (10, 0).
    const WarpCase cases[] = {
        {100, 0, 45.0, 100 + d45, d45}, {150, 100, 45.0, 190, 124}, {20, 50, -135.0, 10, 0},
        {100, 30, 0.0, 190, 30},        {100, 30, 180.0, 10, 30},
    };
    for (const WarpCase& k : cases) {
        SCOPED_TRACE(k.degrees);
        CharaData c = standing(CHARA_SCIENTIST2, k.x);
        // Raises the entity without setting jumpFlg, so the warp still counts as made from the
        // ground.
        c.pos.y = k.y;
        c.speed = {3, 3};
        c.doArrowAction(ARROW_ANGLE_FRONT, static_cast<float>(k.degrees), 80.0f, nullptr);
        EXPECT_NEAR(c.pos.x, k.nx, 1e-3);
        EXPECT_NEAR(c.pos.y, k.ny, 1e-3);
        EXPECT_EQ(c.speed, engine::Vec2(0, 0));
        // True also for rows that end at height 0: after a warp the entity is treated as airborne.
        EXPECT_TRUE(c.jumpFlg);
    }
}

// With no allowance, a warp in the air keeps its horizontal part and loses its rise. One that
// leads down is not restricted.
TEST_F(CharaDataTest, warpBeyondTheAllowanceGainsNoHeight) {
    CharaData c = standing(CHARA_SCIENTIST2, 100.0f);
    c.param.airJumpMax = 0;  // as a kind with no air jumps would have
    c.doArrowAction(ARROW_ANGLE_FRONT, 45.0f, 80.0f, nullptr);  // from the ground: rises
    const float y1 = c.pos.y;
    EXPECT_GT(y1, 70.0f);
    c.doArrowAction(ARROW_ANGLE_FRONT, 45.0f, 80.0f, nullptr);  // in the air: x only
    EXPECT_EQ(c.jumpCnt, 1);
    EXPECT_EQ(c.pos.y, y1);
    // 100 + 70.7 + 70.7 would pass the edge, so x stops at 190. That it moved at all shows that
    // only the height was refused.
    EXPECT_EQ(c.pos.x, 190.0f);
    c.doArrowAction(ARROW_ANGLE_FRONT, -45.0f, 80.0f, nullptr);  // downward always moves
    EXPECT_NEAR(c.pos.y, y1 - 70.7107f, 1e-3);
}

// ---------------------------------------------------------------- field limits

TEST_F(CharaDataTest, charactersAreHeldInsideTheField) {
    for (float vx : {5.0f, -5.0f}) {
        CharaData c = make(CHARA_KNIGHT);
        // Two units from the edge at a speed of 5, so the first step already meets the limit and
        // the next two must not push past it.
        c.setPostion(vx > 0 ? 188.0f : 12.0f, 50.0f);
        c.speed = {vx, 0};
        steps(c, 3);
        EXPECT_EQ(c.pos.x, vx > 0 ? 190.0f : 10.0f);
        EXPECT_FALSE(c.isDeath());
    }
}

struct LeaveCase {
    float x, y;
    bool dies;
};

// Each limit is tried one unit inside and one outside, which places them at x = -30, x = 230 and y
// = 300. Characters are stopped earlier, at 10 and 190.
TEST_F(CharaDataTest, freeFlyingEntitiesVanishOutsideTheField) {
    const LeaveCase cases[] = {
        {229.0f, 50.0f, false}, {231.0f, 50.0f, true},   {-29.0f, 50.0f, false},
        {-31.0f, 50.0f, true},  {100.0f, 299.0f, false}, {100.0f, 301.0f, true},
    };
    for (const LeaveCase& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x << ", " << k.y);
        CharaData c = make(CHARA_BEAM);  // actionLimit 1, no wall bounce
        c.setPostion(k.x, k.y);
        c.jumpFlg = false;
        c.updateData();
        EXPECT_EQ(c.isDeath(), k.dies);
    }
}

struct BounceCase {
    bool left;
    float x;
    float angle;
    // Whether the entity should turn; if not, facing, speed and angle must all stay the same.
    bool bounces;
    float newAngle;
};

// A turn flips the facing, reverses the horizontal speed and mirrors the flight angle: 30 becomes
// 180 - 30 = 150, and -30 becomes -180 + 30 = -150. It needs movement toward the wall, otherwise
// an entity still outside would be turned back again in the next step.
TEST_F(CharaDataTest, bouncingEntitiesTurnAtTheWalls) {
    const BounceCase cases[] = {
        {false, 191.0f, 30.0f, true, 150.0f},  {false, 191.0f, -30.0f, true, -150.0f},
        {true, 9.0f, 150.0f, true, 30.0f},     {true, 9.0f, -150.0f, true, -30.0f},
        {true, 191.0f, 150.0f, false, 150.0f},  // moving away from that wall
        {false, 189.0f, 30.0f, false, 30.0f},
    };
    for (const BounceCase& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x << " left " << k.left);
        CharaData c = make(CHARA_WATER_BALL);  // bounces, actionLimit 3
        c.setPostion(k.x, 50.0f);
        c.jumpFlg = false;
        c.leftFlg = k.left;
        c.speed = {k.left ? -2.0f : 2.0f, 0};
        c.actionAngle = k.angle;
        c.updateData();
        EXPECT_EQ(c.leftFlg, k.bounces ? !k.left : k.left);
        EXPECT_EQ(c.speed.x, k.bounces ? -(k.left ? -2.0f : 2.0f) : (k.left ? -2.0f : 2.0f));
        EXPECT_FLOAT_EQ(c.actionAngle, k.newAngle);
        EXPECT_FALSE(c.isDeath());
    }
    // The bounce wins over leaving: a bouncing ball far past the edge turns.
    CharaData far = make(CHARA_WATER_BALL);
    // Past 230, where the beam in the test above vanishes.
    far.setPostion(240.0f, 50.0f);
    far.jumpFlg = false;
    far.updateData();
    EXPECT_FALSE(far.isDeath());
    EXPECT_TRUE(far.leftFlg);
}

// ---------------------------------------------------------------- damage

struct DamageCase {
    TEAM team;
    bool left;
    bool noDamage;
    int points;
    int life;
    // What addDamage should return: true when the hit took the last life.
    bool killed;
    // Steps of invincibility after the hit: 80 for the player's side, 40 for the others.
    int muteki;
    // The push is against the facing: an entity facing right is thrown left with -2, one facing
    // left is thrown right with 2.
    float vx;
};

// Checks what one hit does to a knight with 6 life. A hit beyond the remaining life ends at 0 and
// not below. With noDamageFlg the life stays at 6, but the knock-back and the invincibility happen
// all the same.
TEST_F(CharaDataTest, damageKnocksBackAndMakesInvincible) {
    const DamageCase cases[] = {
        {TEAM_PLAYER, false, false, 2, 4, false, 80, -2.0f},
        {TEAM_ENEMY, true, false, 2, 4, false, 40, 2.0f},
        {TEAM_ENEMY, false, false, 6, 0, true, 40, -2.0f},
        {TEAM_PLAYER, false, false, 999999999, 0, true, 80, -2.0f},
        {TEAM_PLAYER, true, true, 5, 6, false, 80, 2.0f},
        {TEAM_NONE, false, false, 1, 5, false, 40, -2.0f},
    };
    for (const DamageCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "points " << k.points << " team " << k.team);
        CharaData c;
        c.initData(CHARA_KNIGHT, k.team, CD::CPU_LEVEL_NONE);
        c.setPostion(100.0f, 0.0f);
        c.jumpFlg = false;
        c.leftFlg = k.left;
        c.noDamageFlg = k.noDamage;
        EXPECT_EQ(c.addDamage(k.points), k.killed);
        EXPECT_EQ(c.life, k.life);
        EXPECT_EQ(c.state, CD::STATE_DAMAGE);
        EXPECT_EQ(c.mutekiCnt, k.muteki);
        EXPECT_TRUE(c.jumpFlg);
        EXPECT_EQ(c.speed, engine::Vec2(k.vx, 2.0f));
        // The hit lifts the entity off the ground at once, so it does not count as landed in its
        // first step.
        EXPECT_EQ(c.pos.y, 2.0f);
        EXPECT_FALSE(c.isDeath());  // still in the air
    }
}

// Losing the last life does not make an entity dead yet. It is first thrown back like any other,
// and isDeath becomes true on landing.
TEST_F(CharaDataTest, killedEntityFliesBackAndDiesWhenItLands) {
    CharaData c = standing(CHARA_KNIGHT, 100.0f);
    EXPECT_TRUE(c.addDamage(999999999));
    int n = 0;
    // The bound ends the loop if the entity never dies; the check after it then fails instead of
    // the test hanging.
    while (!c.isDeath() && n < 100) {
        c.updateData();
        ++n;
    }
    EXPECT_TRUE(c.isDeath());
    EXPECT_GT(n, 10);
    EXPECT_EQ(c.pos.y, 0.0f);
    EXPECT_LT(c.pos.x, 100.0f);  // thrown away from where it faced
    // Dead: no further motion, but the counters still run.
    const engine::Vec2 at = c.pos;
    const int muteki = c.mutekiCnt;
    // Speed and airborne flag are set by hand to show that a dead entity ignores them.
    c.speed = {5, 5};
    c.jumpFlg = true;
    c.updateData();
    EXPECT_EQ(c.pos, at);
    EXPECT_EQ(c.mutekiCnt, muteki - 1);
}

TEST_F(CharaDataTest, knockBackLandingEndsTheDamageState) {
    // The bat falls at 0.05, but a knock-back always falls at 0.2: from 2 up
    // at 2 a step it lands in its 22nd step.
    CharaData c = standing(CHARA_BAT, 100.0f);
    // A hit of 0 points costs no life but still throws the entity back.
    c.addDamage(0);
    int n = 0;
    while (c.jumpFlg && n < 100) {
        c.updateData();
        ++n;
    }
    EXPECT_EQ(c.state, CD::STATE_NORMAL);
    // Each step moves by the current speed and then lowers it by 0.2. After 21 steps the height is
    // 2 + 42 - 42 = 2, after 22 it is 2 + 44 - 46.2, below the ground. With the bat's own 0.05 the
    // flight would take more than 80 steps.
    EXPECT_EQ(n, 22);
}

// ---------------------------------------------------------------- hit tests

struct BodyCase {
    // The slime's position relative to the knight's.
    float dx, dy;
    bool hit;
};

// The reach is 18 / 2 + 14 / 2 = 16 and includes the edge. A dy of 5 puts both centres at 11; a dy
// of 21 puts the slime's at 27, exactly 16 above. In the last row the centres are 12 and 9 apart,
// a distance of 15.
TEST_F(CharaDataTest, bodiesTouchWithinHalfTheirSizes) {
    // Knight body 18 (centre 11 up), slime body 14 (centre 6 up): reach 16.
    const BodyCase cases[] = {
        {16.0f, 5.0f, true}, {16.01f, 5.0f, false}, {-16.0f, 5.0f, true},
        {0.0f, 21.0f, true}, {0.0f, 21.01f, false}, {12.0f, 14.0f, true},
    };
    for (const BodyCase& k : cases) {
        SCOPED_TRACE(testing::Message() << k.dx << ", " << k.dy);
        CharaData knight = standing(CHARA_KNIGHT, 100.0f);
        CharaData slime = standing(CHARA_SLIME, 100.0f + k.dx);
        slime.pos.y = k.dy;  // centre 6 + dy up against the knight's 11
        EXPECT_EQ(knight.checkHit(&slime), k.hit);
        // Contact must not depend on which of the two is asked.
        EXPECT_EQ(slime.checkHit(&knight), k.hit);
    }
}

TEST_F(CharaDataTest, bodyContactNeedsTwoLivingBodies) {
    CharaData a = standing(CHARA_KNIGHT, 100.0f);
    CharaData b = standing(CHARA_SLIME, 100.0f);
    // Confirms that the two overlap, so the refusals below have another cause than distance.
    EXPECT_TRUE(a.checkHit(&b));
    EXPECT_FALSE(a.checkHit(nullptr));
    CharaData bom = standing(CHARA_BOM, 100.0f);  // a body of size 0
    EXPECT_FALSE(a.checkHit(&bom));
    b.setDeathState();
    EXPECT_FALSE(a.checkHit(&b));
    // Never initialised, so it has no kind and no body.
    CharaData none;
    none.setPostion(100.0f, 0.0f);
    EXPECT_FALSE(a.checkHit(&none));
    EXPECT_FALSE(none.checkHit(&a));
}

// Worked for the first circle: facing right its centre is at 114 and the reach is 7 + 4 = 11, so a
// slime at 125 is hit and one at 126 is not. Facing left the centre is at 86, and 75 is the last x
// that is hit.
TEST_F(CharaDataTest, hitCirclesAreMirroredWhenFacingLeft) {
    // The knight's dash strikes with 2/4 at (14, 7) and 2/6 at (8, 7); the
    // slime's body (size 14, centre 6 up) is reached 7 + radius away.
    struct Case {
        bool left;
        float slimeX;
        int damage;
    };
    const Case cases[] = {
        {false, 125.0f, 2}, {false, 126.0f, 0}, {false, 75.0f, 0},
        {true, 75.0f, 2},   {true, 74.0f, 0},   {true, 125.0f, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "left " << k.left << " x " << k.slimeX);
        CharaData knight = standing(CHARA_KNIGHT, 100.0f);
        knight.leftFlg = k.left;
        knight.doArrowAction(ARROW_ANGLE_FRONT, k.left ? 180.0f : 0.0f, 0.0f, nullptr);
        // Set again so that the row's facing holds whatever the action did to it.
        knight.leftFlg = k.left;
        CharaData slime = standing(CHARA_SLIME, k.slimeX);
        slime.pos.y = 1.0f;  // centre at 7, level with the circles
        // Asked of the victim, with the attacker as argument. The result is the damage of the
        // circle that struck, or 0 for a miss.
        EXPECT_EQ(slime.checkDamage(&knight), k.damage);
    }
}

TEST_F(CharaDataTest, firstReachingCircleDecidesAndAZeroCircleEndsTheList) {
    CharaData attacker = standing(CHARA_KNIGHT, 100.0f);
    attacker.state = CD::STATE_ACTION;
    attacker.actionInfo.initActionInfoData(ActionInfoData::ACTION_STAND);
    // The arguments are damage, radius and offset. At 60 ahead this circle is far from the victim
    // at 110, so the search goes on to the next one, which lies on the victim's centre.
    attacker.actionInfo.getDamageCircle(0).initDamageCircleDataData(1, 2.0f, 60.0f, 0.0f);
    attacker.actionInfo.getDamageCircle(1).initDamageCircleDataData(3, 4.0f, 10.0f, 6.0f);
    attacker.actionInfo.getDamageCircle(2).initDamageCircleDataData(5, 8.0f, 10.0f, 6.0f);
    CharaData victim = standing(CHARA_SLIME, 110.0f);
    // 3 from the second circle. The third also reaches, but its 5 is neither added nor preferred.
    EXPECT_EQ(victim.checkDamage(&attacker), 3);

    // A circle with damage 0 marks the end, so the second one is not looked at although it would
    // still hit.
    attacker.actionInfo.getDamageCircle(0).damage = 0;  // nothing after it counts
    EXPECT_EQ(victim.checkDamage(&attacker), 0);

    attacker.actionInfo.getDamageCircle(0).damage = 4;
    attacker.actionInfo.getDamageCircle(0).offsetX = 10.0f;
    // Moved to (110, 0), the first circle is 6 below the victim's centre and within 7 + 2 = 9, so
    // it now decides.
    EXPECT_EQ(victim.checkDamage(&attacker), 4);
    attacker.state = CD::STATE_AIM_FRONT;  // circles strike only while acting
    EXPECT_EQ(victim.checkDamage(&attacker), 0);
    // Back to acting, so that the 0 below is due to the victim's death alone.
    attacker.state = CD::STATE_ACTION;
    victim.setDeathState();
    EXPECT_EQ(victim.checkDamage(&attacker), 0);
    EXPECT_EQ(victim.checkDamage(nullptr), 0);
}

TEST_F(CharaDataTest, circleReachEdgeIsInclusive) {
    CharaData attacker = standing(CHARA_KNIGHT, 100.0f);
    attacker.state = CD::STATE_ACTION;
    attacker.actionInfo.initActionInfoData(ActionInfoData::ACTION_STAND);
    // The radius of 2.5 is chosen so that 109.5 - 100 is exactly 9.5 in floating point, and the
    // edge is tested without rounding.
    attacker.actionInfo.getDamageCircle(0).initDamageCircleDataData(2, 2.5f, 0.0f, 6.0f);
    // Slime body 14: reach 7 + 2.5 = 9.5 from its centre (6 up).
    EXPECT_EQ(standing(CHARA_SLIME, 109.5f).checkDamage(&attacker), 2);
    EXPECT_EQ(standing(CHARA_SLIME, 109.51f).checkDamage(&attacker), 0);
}

// ---------------------------------------------------------------- CPU gate

TEST_F(CharaDataTest, projectileWithNoActionsLeftVanishesAtItsNextCpuUpdate) {
    CharaData target = standing(CHARA_KNIGHT, 150.0f);
    CharaData b = make(CHARA_STONE_BALL);
    b.setPostion(50.0f, 20.0f);
    b.doArrowAction(ARROW_ANGLE_FRONT, 45.0f, 40.0f, nullptr);
    // A stone ball has one action and this launch used it. It is not removed yet, because the
    // check for remaining actions waits until the current action is over.
    EXPECT_EQ(b.actionRest, 0);
    b.updateCpuData(&target, nullptr);  // still acting: stays
    EXPECT_FALSE(b.isDeath());
    // Ends the action directly instead of stepping the ball until it is done.
    b.setDefaultState();
    b.updateCpuData(&target, nullptr);
    EXPECT_TRUE(b.isDeath());
}

// Checks which entities the pause after a hit applies to. The starting wait of 7 tells the
// outcomes apart: it becomes 2 where the pause applies and stays at 7 where it does not.
TEST_F(CharaDataTest, freshlyHitCharacterOnlyHoldsItsCpuWait) {
    enum How { STANDING, THROWN_BACK, DEAD };
    struct Case {
        CHARA_ID kind;
        How how;
        int muteki;
        int wait;
    };
    // Invincibility of 40 or more pauses a character that stands again.
    // Otherwise the CPU control decides, and with a wait of 7 left a
    // character's behaviour does nothing; a plain arrow has no behaviour at
    // all. While thrown back, or dead, nothing at all is decided or held.
    const Case cases[] = {
        {CHARA_KNIGHT, STANDING, 40, 2},    {CHARA_KNIGHT, STANDING, 80, 2},
        {CHARA_KNIGHT, STANDING, 39, 7},    {CHARA_ARROW_1, STANDING, 40, 7},
        {CHARA_KNIGHT, THROWN_BACK, 40, 7}, {CHARA_KNIGHT, DEAD, 40, 7},
    };
    CharaData target = standing(CHARA_SLIME, 150.0f);
    for (const Case& k : cases) {
        CharaData c = standing(k.kind, 100.0f);
        if (k.how == THROWN_BACK) c.addDamage(1);
        if (k.how == DEAD) c.setDeathState();
        // After addDamage, which sets its own invincibility and would overwrite the row's value.
        c.mutekiCnt = k.muteki;
        c.cpuWaitCnt = 7;
        c.updateCpuData(&target, nullptr);
        EXPECT_EQ(c.cpuWaitCnt, k.wait) << k.kind << " how " << k.how << " muteki " << k.muteki;
    }
}

// ---------------------------------------------------------------- pictures

TEST_F(CharaDataTest, pictureFollowsTheState) {
    // The knight sheet: idle 1, damage 2, death 3, aiming 4-8, actions from 9.
    CharaData k = standing(CHARA_KNIGHT, 100.0f);
    EXPECT_EQ(k.getPicNo(), 1);
    // The aiming states are consecutive and their pictures are one higher than the state, so
    // states 3 to 7 show pictures 4 to 8.
    for (int s = CD::STATE_AIM_UP; s <= CD::STATE_AIM_DOWN; ++s) {
        k.state = s;
        EXPECT_EQ(k.getPicNo(), s + 1);
    }
    k.doArrowAction(ARROW_ANGLE_DOWN, -90.0f, 0.0f, nullptr);  // pose 13
    EXPECT_EQ(k.getPicNo(), 13);
    k.actionInfo.setPose(13, 20);
    // The switch between the two poses is static and shared by all entities. An earlier test may
    // have left it in either position, so the test reads it and derives its expectation from that.
    const bool twin = CharaData::isTwinPose();
    EXPECT_EQ(k.getPicNo(), twin ? 13 : 20);
    CharaData::switchTwinPose();
    EXPECT_EQ(k.getPicNo(), twin ? 20 : 13);
    // Puts the shared switch back to where the test found it.
    CharaData::switchTwinPose();
    k.addDamage(1);
    // The damage picture replaces that of the action that was running.
    EXPECT_EQ(k.getPicNo(), 2);
    k.setDeathState();
    EXPECT_EQ(k.getPicNo(), 3);

    // An enemy without aim poses shows its first cell when idle or aiming.
    CharaData s = standing(CHARA_SLIME, 100.0f);
    EXPECT_EQ(s.getPicNo(), 1);
    s.state = CD::STATE_AIM_UP;
    EXPECT_EQ(s.getPicNo(), 1);
    // A value that is no known state falls back to the first picture.
    s.state = 42;
    EXPECT_EQ(s.getPicNo(), 1);
    s.addDamage(0);
    // The slime's damage picture is 3 where the knight's is 2, so the picture numbers depend on
    // the kind's sheet.
    EXPECT_EQ(s.getPicNo(), 3);
}

}  // namespace
