// The aim-and-release behaviours of the player characters and the samurai
// boss: the knight's cycle in full, the guards, the step counters, the
// every-step rules, and the level-dependent waits of the ogre, the scientist
// and both lucifers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CpuTestKit.h"
#include "Data/CharaData.h"
#include "Data/CpuController.h"
#include "battle/BattleTestEnv.h"

namespace {

using cpukit::CD;
using cpukit::degreesOf;
using cpukit::Draws;
using cpukit::entity;

// Checks what one control call does to a computer-driven character. A test builds self and target,
// sets the charge, wait and counter it needs, calls a CpuController function once and reads back
// the fields. An uncharged character that decides takes an aim into power and angle; a charged one
// turns its aim into an action and starts a new wait. Where chance matters, the test first makes
// the expected draws itself, rewinds the shared random generator and lets the controller repeat
// them. Nothing else may draw between the rewind and the call, or the two sequences part.
class PlayerBehaviourTest : public BattleTestEnv {};

// ------------------------------------------------------------- the knight

struct LowAimCase {
    // The knight stands at x 100, so 150 is 50 away and gives 40, while 190 is 90 away and gives
    // 100. The target at 20 is exactly 80 away and still gives 40, so the limit itself counts as
    // near.
    float targetX;
    bool airborne;
    float vx;  // the low aim's horizontal part; its vertical part is -100
    int wait;
};

// A fresh knight has no charge and a counter that has run out, which is what leads to the low aim.
// The wait after it is 20 on the ground and 10 in the air, whichever way the knight faces.
TEST_F(PlayerBehaviourTest, knightsFirstAimIsTheLowForwardOne) {
    // Forward is where the aim at the target made it face; 40 when the
    // target is within 80, else 100.
    const LowAimCase cases[] = {
        {150.0f, false, 40.0f, 20},  {20.0f, false, -40.0f, 20}, {190.0f, false, 100.0f, 20},
        {10.0f, false, -100.0f, 20}, {150.0f, true, 40.0f, 10},
    };
    for (const LowAimCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "target x " << c.targetX << " air " << c.airborne);
        CharaData self = entity(CHARA_KNIGHT, 100.0f, c.airborne ? 30.0f : 0.0f);
        CharaData target = entity(CHARA_KNIGHT, c.targetX, 0.0f);
        Draws d(11);
        // The counter is the only draw this decision makes. The next value is kept as a marker:
        // after the rewind the controller must use up the counter draw and leave the marker as the
        // generator's next result.
        const int counter = d.range(2, 5);
        const float untouched = d.real();
        d.rewind();

        CpuController::controlKnight(&self, &target, nullptr);

        // The copy is made after the call and given the same pull again, so the state check holds
        // only if the controller left the state that setPower itself gives for this aim.
        CharaData expected = self;
        expected.setPower(c.vx, -100.0f);
        // Power is the length of the pull capped at 80. A pull of (40, -100) is about 107.7 long
        // and one of (100, -100) about 141.4, so both low aims end at the cap.
        EXPECT_FLOAT_EQ(self.power, 80.0f);
        EXPECT_NEAR(self.angle, degreesOf(c.vx, -100.0f), 1e-3);
        EXPECT_EQ(self.state, expected.state);
        EXPECT_EQ(self.leftFlg, c.vx < 0.0f);
        EXPECT_EQ(self.cpuWork, static_cast<float>(counter));
        EXPECT_EQ(self.cpuWaitCnt, c.wait);
        EXPECT_EQ(MyUtil::getRand(), untouched) << "one draw, the counter";
    }
}

// One row of the counter rule: at zero or below the knight takes the low aim and restarts the
// counter, and above zero it aims at the target and counts one down.
struct CounterCase {
    float before;
    bool lowAim;
    // A start of 5 is counted down to 4, but a start of 9 ends at 5: a value above the limit is
    // cut back to 5 and not also counted down in that step.
    float after;  // ignored for a low aim (a random restart)
};

TEST_F(PlayerBehaviourTest, knightsCounterDecidesBetweenLowAimAndTarget) {
    const CounterCase cases[] = {
        {0.0f, true, 0.0f},  {-3.0f, true, 0.0f}, {1.0f, false, 0.0f},
        {3.0f, false, 2.0f}, {5.0f, false, 4.0f}, {9.0f, false, 5.0f},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "counter " << c.before);
        // From (60, 0) to (120, 40) the direct aim is (60, 40), about 33.7 degrees up. The low aim
        // points below the horizon, so the two outcomes cannot be mistaken for each other.
        CharaData self = entity(CHARA_KNIGHT, 60.0f, 0.0f);
        CharaData target = entity(CHARA_KNIGHT, 120.0f, 40.0f);
        self.cpuWork = c.before;
        CpuController::controlKnight(&self, &target, nullptr);
        if (c.lowAim) {
            EXPECT_NEAR(self.angle, degreesOf(40.0f, -100.0f), 1e-3);
            // The restart draws from range(2, 5) and the values accepted here are 2 to 4, so the
            // upper bound of range is itself left out. No seed is fixed here, hence the bounds
            // instead of one number.
            EXPECT_GE(self.cpuWork, 2.0f);
            EXPECT_LE(self.cpuWork, 4.0f);
        } else {
            EXPECT_NEAR(self.angle, degreesOf(60.0f, 40.0f), 1e-3);
            EXPECT_EQ(self.cpuWork, c.after);
        }
    }
}

// The pull (30, 20) is about 36 long, yet the action goes out at 80: the knight keeps the angle of
// its aim and replaces the power.
TEST_F(PlayerBehaviourTest, chargedKnightReleasesAtFullPowerAndWaits) {
    CharaData self = entity(CHARA_KNIGHT, 60.0f, 0.0f);
    CharaData target = entity(CHARA_KNIGHT, 120.0f, 0.0f);
    self.setPower(30.0f, 20.0f);
    // The angle has to be read before the call, because the release clears the charge and the aim
    // is then only to be found in actionAngle.
    const float aimed = self.angle;
    Draws d(5);
    const int wait = d.range(10, 30);
    d.rewind();

    CpuController::controlKnight(&self, &target, nullptr);

    EXPECT_EQ(self.state, CD::STATE_ACTION);
    EXPECT_FLOAT_EQ(self.actionPower, 80.0f);
    EXPECT_FLOAT_EQ(self.actionAngle, aimed);
    EXPECT_FLOAT_EQ(self.power, 0.0f) << "released: no longer charged";
    EXPECT_EQ(self.cpuWaitCnt, wait);
}

// The knight is charged and would release at once if its wait were over. The wait must also still
// be 3 afterwards, which shows that the control call does not count it down itself.
TEST_F(PlayerBehaviourTest, knightThatIsNotReadyDoesNothing) {
    CharaData self = entity(CHARA_KNIGHT, 60.0f, 0.0f);
    CharaData target = entity(CHARA_KNIGHT, 120.0f, 0.0f);
    self.setPower(30.0f, 20.0f);
    self.cpuWaitCnt = 3;
    const CharaData before = self;
    CpuController::controlKnight(&self, &target, nullptr);
    EXPECT_EQ(self.state, before.state);
    EXPECT_EQ(self.power, before.power);
    EXPECT_EQ(self.cpuWaitCnt, 3);
}

// ----------------------------------------------------------------- guards

struct GuardCase {
    // The two flags tell whether a character already in an action still makes a decision, on the
    // ground and in the air. Knight, wizard and priest decide only in the air, samurai, fighter,
    // hunter and gentleman in both places, and mole and bushi in neither.
    CHARA_ID kind;
    bool decidesBusyOnGround;
    bool decidesBusyInAir;
};

TEST_F(PlayerBehaviourTest, guardsKeepAnActionFromBeingInterrupted) {
    const GuardCase cases[] = {
        {CHARA_KNIGHT, false, true},   {CHARA_WIZARD, false, true}, {CHARA_PRIEST, false, true},
        {CHARA_SAMURAI, true, true},   {CHARA_FIGHTER, true, true}, {CHARA_HUNTER, true, true},
        {CHARA_GENTLEMAN, true, true}, {CHARA_MOLE, false, false},  {CHARA_BUSHI, false, false},
    };
    for (const GuardCase& c : cases) {
        for (bool air : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " air " << air);
            CharaData self = entity(c.kind, 60.0f, air ? 20.0f : 0.0f);
            CharaData target = entity(CHARA_KNIGHT, 160.0f, 0.0f);
            self.state = CD::STATE_ACTION;
            self.cpuWork = 5.0f;  // keep step counters away from their own aims
            CpuController::controlCpu(&self, &target, nullptr);
            // Neither a wait nor a charge is set before the call, so either one being above zero
            // afterwards means that a decision was made. What was decided does not matter here.
            const bool decided = self.cpuWaitCnt > 0 || self.power > 0.0f;
            EXPECT_EQ(decided, air ? c.decidesBusyInAir : c.decidesBusyOnGround);
        }
    }
}

// ------------------------------------------------------- the ogre's waits

struct LevelWaitCase {
    // Levels none and easy share the longest waits, and each level above easy takes 12 off both.
    // After a release that gives 50, 38, 26, 14, and after an aim 40, 28, 16, 4.
    CD::CPU_LEVEL level;
    int afterRelease;
    int afterAim;
};

TEST_F(PlayerBehaviourTest, ogreDecidesAtOneAndWaitsLessOnHigherLevels) {
    const LevelWaitCase cases[] = {
        {CD::CPU_LEVEL_NONE, 50, 40},     {CD::CPU_LEVEL_EASY, 50, 40},
        {CD::CPU_LEVEL_NORMAL, 38, 28},   {CD::CPU_LEVEL_HARD, 26, 16},
        {CD::CPU_LEVEL_VERY_HARD, 14, 4},
    };
    for (const LevelWaitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        CharaData target = entity(CHARA_KNIGHT, 150.0f, 0.0f);

        CharaData charged = entity(CHARA_OGRE, 60.0f, 0.0f, c.level);
        charged.setPower(50.0f, 10.0f);
        // The ogre acts while its wait is still 1, unlike the knight, which is tested with a wait
        // of 0. With 0 here the ogre would start a new wait instead of releasing.
        charged.cpuWaitCnt = 1;
        CpuController::controlOgre(&charged, &target, nullptr);
        EXPECT_EQ(charged.state, CD::STATE_ACTION);
        // The pull (50, 10) is about 51 long and is raised to 80 on release. The action's angle is
        // left unchecked, since from the hard level on a draw may turn the release into a leap
        // straight up.
        EXPECT_FLOAT_EQ(charged.actionPower, 80.0f);
        EXPECT_EQ(charged.cpuWaitCnt, c.afterRelease);

        // A second, uncharged ogre covers the other half of the rule. The target is at the same
        // height to its right, so the direct aim has an angle of 0.
        CharaData idle = entity(CHARA_OGRE, 60.0f, 0.0f, c.level);
        idle.cpuWaitCnt = 1;
        CpuController::controlOgre(&idle, &target, nullptr);
        EXPECT_NEAR(idle.angle, 0.0f, 1e-3) << "aimed at the target";
        EXPECT_GT(idle.power, 0.0f);
        EXPECT_EQ(idle.cpuWaitCnt, c.afterAim);
    }
}

TEST_F(PlayerBehaviourTest, ogreLeapsStraightUpOnlyFromHardAndOnlyOnAQuarterDraw) {
    struct Case {
        CD::CPU_LEVEL level;
        // True picks a seed whose first draw passes the 0.25 chance, false one whose first draw
        // fails it. The normal level with a passing draw shows that the level is required as well
        // as the luck.
        bool lowDraw;
        bool leaps;
    };
    const Case cases[] = {
        {CD::CPU_LEVEL_NORMAL, true, false},
        {CD::CPU_LEVEL_HARD, true, true},
        {CD::CPU_LEVEL_HARD, false, false},
        {CD::CPU_LEVEL_VERY_HARD, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " low draw " << c.lowDraw);
        MyUtil::initRand(cpukit::seedWithFirstDraw(0.25f, c.lowDraw));
        CharaData self = entity(CHARA_OGRE, 60.0f, 0.0f, c.level);
        CharaData target = entity(CHARA_KNIGHT, 150.0f, 0.0f);
        self.setPower(50.0f, 10.0f);
        // The aim (50, 10) points about 11.3 degrees up, far from 90, so a plain release and a
        // leap give clearly different action angles.
        const float aimed = self.angle;
        self.cpuWaitCnt = 1;
        CpuController::controlOgre(&self, &target, nullptr);
        EXPECT_FLOAT_EQ(self.actionAngle, c.leaps ? 90.0f : aimed);
        if (c.leaps) {
            EXPECT_TRUE(cpukit::actsWith(self, ARROW_ANGLE_UP));
        }
    }
}

TEST_F(PlayerBehaviourTest, ogreWithItsWaitRunOutWaitsForTheGround) {
    struct Case {
        // A wait of 2 stays 2 on the ground and in the air: the behaviour neither decides nor
        // counts there. The step from 10 down to the deciding value of 1 is therefore not made by
        // this call.
        int wait;
        bool airborne;
        int waitAfter;
    };
    // In the air with nothing left to wait it never decides; on the ground
    // it starts a wait of 10, so it decides when that reaches 1.
    const Case cases[] = {{0, true, 0}, {0, false, 10}, {2, false, 2}, {2, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wait " << c.wait << " air " << c.airborne);
        CharaData self = entity(CHARA_OGRE, 60.0f, c.airborne ? 30.0f : 0.0f);
        CharaData target = entity(CHARA_KNIGHT, 150.0f, 0.0f);
        self.cpuWaitCnt = c.wait;
        CpuController::controlOgre(&self, &target, nullptr);
        EXPECT_EQ(self.cpuWaitCnt, c.waitAfter);
        EXPECT_NE(self.state, CD::STATE_ACTION);
        // No action and no power together rule out both kinds of decision, so the wait is the one
        // thing checked here that may have changed.
        EXPECT_FLOAT_EQ(self.power, 0.0f);
    }
}

TEST_F(PlayerBehaviourTest, ogreInTheAirStrikesForwardInsteadOfAiming) {
    CharaData self = entity(CHARA_OGRE, 60.0f, 30.0f);
    CharaData target = entity(CHARA_KNIGHT, 150.0f, 0.0f);
    // The ogre is turned away from the target, which stands to its right. The expected 180 degrees
    // shows that the strike follows the way the ogre faces and not the side the target is on.
    self.leftFlg = true;
    self.cpuWaitCnt = 1;
    CpuController::controlOgre(&self, &target, nullptr);
    EXPECT_TRUE(cpukit::actsWith(self, ARROW_ANGLE_FRONT));
    EXPECT_FLOAT_EQ(self.actionAngle, 180.0f);
    EXPECT_FLOAT_EQ(self.actionPower, 80.0f);
    EXPECT_EQ(self.cpuWaitCnt, 40);
}

// ------------------------------------------------- the scientist's stomp

struct StompCase {
    // The stomp needs a level of hard or above, a truncated horizontal distance of at most 20 on
    // either side and a height of more than 40 over the target. The rows step just over one limit
    // at a time.
    CD::CPU_LEVEL level;
    float dx;     // target x minus scientist x
    float above;  // scientist height over the target
    int wait;     // before the step
    bool stomps;
};

// The row with a wait of 7 still stomps and comes out with a wait of 10, so the stomp passes over
// the readiness check and replaces whatever wait was running.
TEST_F(PlayerBehaviourTest, scientistStompsFromHardWhenRightAboveTheTarget) {
    const StompCase cases[] = {
        {CD::CPU_LEVEL_NORMAL, 0.0f, 60.0f, 0, false},
        {CD::CPU_LEVEL_EASY, 5.0f, 60.0f, 0, false},
        {CD::CPU_LEVEL_HARD, 20.0f, 41.0f, 0, true},
        {CD::CPU_LEVEL_HARD, -20.0f, 41.0f, 0, true},
        {CD::CPU_LEVEL_HARD, 20.9f, 60.0f, 0, true},  // Dx is truncated: 20
        {CD::CPU_LEVEL_HARD, 21.0f, 60.0f, 0, false},
        {CD::CPU_LEVEL_HARD, 0.0f, 40.0f, 0, false},  // must be more than 40 above
        {CD::CPU_LEVEL_HARD, 0.0f, 60.0f, 7, true},   // every step, not only when ready
        {CD::CPU_LEVEL_VERY_HARD, 10.0f, 80.0f, 0, true},
    };
    for (const StompCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " dx " << c.dx << " above "
                                        << c.above << " wait " << c.wait);
        // Both characters are raised by the same 10, so the height the rule measures is exactly
        // the row's value. A row of 41 puts the scientist at 51 over a target at 10.
        CharaData self = entity(CHARA_SCIENTIST, 100.0f, 10.0f + c.above, c.level);
        CharaData target = entity(CHARA_KNIGHT, 100.0f + c.dx, 10.0f);
        self.cpuWaitCnt = c.wait;
        CpuController::controlScientist(&self, &target, nullptr);
        // Both conditions are needed: a scientist that does not stomp may still make another
        // decision in this step, and only an action straight down counts as the stomp.
        const bool stomped = self.state == CD::STATE_ACTION && self.actionAngle == -90.0f;
        EXPECT_EQ(stomped, c.stomps);
        if (c.stomps) {
            EXPECT_TRUE(cpukit::actsWith(self, ARROW_ANGLE_DOWN));
            EXPECT_FLOAT_EQ(self.actionPower, 80.0f);
            EXPECT_EQ(self.cpuWaitCnt, 10);
        }
    }
}

// -------------------------------------------------------------- lucifers

TEST_F(PlayerBehaviourTest, luciferWaitAfterAnActionShortensWithLevel) {
    // Each level above easy takes 10 off the wait of 50: normal 40, hard 30, very hard 20. The
    // second lucifer shares the value on the level tested here.
    struct Case {
        CHARA_ID kind;
        CD::CPU_LEVEL level;
        int wait;
    };
    const Case cases[] = {
        {CHARA_LUCIFER, CD::CPU_LEVEL_NONE, 50},      {CHARA_LUCIFER, CD::CPU_LEVEL_EASY, 50},
        {CHARA_LUCIFER, CD::CPU_LEVEL_NORMAL, 40},    {CHARA_LUCIFER, CD::CPU_LEVEL_HARD, 30},
        {CHARA_LUCIFER, CD::CPU_LEVEL_VERY_HARD, 20}, {CHARA_LUCIFER2, CD::CPU_LEVEL_VERY_HARD, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
        CharaData self = entity(c.kind, 60.0f, 0.0f, c.level);
        CharaData target = entity(CHARA_KNIGHT, 150.0f, 0.0f);
        self.setPower(20.0f, 40.0f);  // not the front band: a plain release
        // The pull (20, 40) is about 44.7 long at 63.4 degrees. A plain release must pass both on
        // unchanged, so they are saved before the call clears them.
        const float aimed = self.angle;
        const float power = self.power;
        CpuController::controlCpu(&self, &target, nullptr);
        EXPECT_FLOAT_EQ(self.actionAngle, aimed);
        EXPECT_FLOAT_EQ(self.actionPower, power);
        EXPECT_EQ(self.cpuWaitCnt, c.wait);
    }
}

// One situation for a lucifer that is already charged. When reAims is set, the angle, power and
// leftAfter values are not read, because the expected result then comes from the draw.
struct LuciferCase {
    const char* what;
    CHARA_ID kind;
    float x, y;
    float targetX;
    float aimX, aimY;  // the charged aim
    bool reAims;       // the front band on the ground: a fresh random aim upwards
    float angle;       // otherwise the action's angle and power
    float power;
    bool leftAfter;
};

// The situations can be told apart by the result. At height 50 with the target 80 away the action
// is level at 80; at height 95 it goes at 45 degrees toward the middle with 40; with the target
// only 30 away at height 50 the aim (20, 40) goes out as it is, at 63.4349 degrees and 44.7214.
TEST_F(PlayerBehaviourTest, chargedLuciferChoosesItsActionBySituation) {
    const LuciferCase cases[] = {
        {"front on the ground", CHARA_LUCIFER, 60, 0, 150, 50, 0, true, 0, 80, false},
        {"air, far target, faces it", CHARA_LUCIFER, 150, 50, 70, 20, 40, false, 180, 80, true},
        {"high on the right half", CHARA_LUCIFER, 150, 95, 120, 20, 40, false, 135, 40, true},
        {"high on the left half", CHARA_LUCIFER, 50, 95, 80, -20, 40, false, 45, 40, false},
        {"otherwise its own aim", CHARA_LUCIFER, 60, 50, 90, 20, 40, false, 63.4349f, 44.7214f,
         false},
    };
    for (const LuciferCase& c : cases) {
        SCOPED_TRACE(c.what);
        CharaData self = entity(c.kind, c.x, c.y);
        CharaData target = entity(CHARA_KNIGHT, c.targetX, 0.0f);
        self.setPower(c.aimX, c.aimY);
        Draws d(3);
        // This is the horizontal part of the fresh aim, whose vertical part is fixed at 200. The
        // pull is therefore at least 200 long whatever is drawn, and its power always meets the
        // cap of 80.
        const int v = d.range(-100, 100);
        d.rewind();
        CpuController::controlCpu(&self, &target, nullptr);
        EXPECT_EQ(self.state, CD::STATE_ACTION);
        if (c.reAims) {
            EXPECT_NEAR(self.actionAngle, degreesOf(static_cast<float>(v), 200.0f), 1e-3);
            EXPECT_FLOAT_EQ(self.actionPower, 80.0f);
            // The sign of the drawn value decides the facing, not the target, which stands to the
            // right. A draw of -30 would turn the lucifer left, and a draw of 0 counts as right.
            EXPECT_EQ(self.leftFlg, v < 0) << "faces its new aim";
        } else {
            EXPECT_NEAR(self.actionAngle, c.angle, 1e-3);
            EXPECT_NEAR(self.actionPower, c.power, 1e-3);
            EXPECT_EQ(self.leftFlg, c.leftAfter);
        }
    }
}

// The first lucifer keeps the facing of its random upward aim; the second has to turn back to the
// target. Several seeds are tried because the drawn direction may already point to the target, and
// a single seed might then pass without any turning back.
TEST_F(PlayerBehaviourTest, secondLuciferFacesTheTargetAgainAfterAFrontRelease) {
    for (long seed = 1; seed <= 8; ++seed) {
        MyUtil::initRand(seed);
        CharaData self = entity(CHARA_LUCIFER2, 60.0f, 0.0f);
        CharaData target = entity(CHARA_KNIGHT, 150.0f, 0.0f);
        self.setPower(50.0f, 0.0f);
        CpuController::controlLucifer2(&self, &target, nullptr);
        EXPECT_EQ(self.state, CD::STATE_ACTION);
        EXPECT_FALSE(self.leftFlg) << "seed " << seed << ": the target is to the right";
    }
}

// ------------------------------------------------------- every-step rules

struct EveryStepCase {
    // A row sets up one rule that is looked at on every step. Paired rows sit on both sides of a
    // limit: the dragoon dives from 61.7 but not from 61.6, and at a distance of 10 but not 11;
    // the swordsman cuts at a fall speed of -9.9 but not at -10.
    const char* what;
    CHARA_ID kind;
    float y;
    bool airborne;
    float vy;
    float dx;  // target x minus self x
    float targetY;
    float angle;        // charged aim's angle (0: none)
    float actionAngle;  // of the last action
    bool fires;
    // The cats' dive angle of -128.66 is the direction of a pull of (-80, -100), down and to the
    // left, where the target is. When fires is false, the aim angle and the wait are not read.
    float aimAngle;  // the aim it makes when it fires
    // The cats' dive ends with 9, the same wait the test puts in, while the other rules that fire
    // leave 0, 1 or 5.
    int wait;
};

TEST_F(PlayerBehaviourTest, everyStepRulesFireRegardlessOfTheWait) {
    const EveryStepCase cases[] = {
        {"dragoon dives", CHARA_DRAGOON, 61.7f, true, 0, 10, 0, 0, 0, true, -90, 5},
        {"dragoon too low", CHARA_DRAGOON, 61.6f, true, 0, 10, 0, 0, 0, false, 0, 0},
        {"dragoon too far", CHARA_DRAGOON, 70, true, 0, 11, 0, 0, 0, false, 0, 0},
        {"swordsman cuts", CHARA_SWORDSMAN, 51, true, -9.9f, -15, 0, 0, 0, true, -90, 0},
        {"swordsman falls too fast", CHARA_SWORDSMAN, 51, true, -10, 0, 0, 0, 0, false, 0, 0},
        {"bushi cuts", CHARA_BUSHI, 60, true, 0, 14, 29, 0, 10, true, -90, 1},
        {"bushi after a level action", CHARA_BUSHI, 60, true, 0, 14, 0, 0, 0, false, 0, 0},
        {"gunman shoots up", CHARA_GUNMAN, 0, false, 0, 19, 41, 30, 0, true, 90, 1},
        {"gunman uncharged", CHARA_GUNMAN, 0, false, 0, 0, 60, 0, 0, false, 0, 0},
        {"second lucifer slips aside", CHARA_LUCIFER2, 0, false, 0, 7, 30, 0, 0, true, 0, 1},
        {"cats leap up", CHARA_CATS, 0, false, 0, 40, 30, 0, 0, true, 90, 0},
        {"cats cut down", CHARA_CATS, 60, true, 0, 15, 0, 0, 0, true, -90, 0},
        {"cats dive toward", CHARA_CATS, 60, true, 0, -50, 0, 0, 0, true, -128.66f, 9},
    };
    for (const EveryStepCase& c : cases) {
        SCOPED_TRACE(c.what);
        CharaData self = entity(c.kind, 60.0f, c.y);
        self.jumpFlg = c.airborne;
        self.speed.y = c.vy;
        self.actionAngle = c.actionAngle;
        self.cpuWaitCnt = 9;  // not ready: only the every-step rule may act
        self.cpuWork = 100.0f;
        // An angle of 0 stands for no charge, so a level charged aim cannot be written in this
        // table. Any other angle becomes a pull of length 50, below the cap of 80: 30 degrees
        // gives about (43.3, 25).
        if (c.angle != 0.0f) {
            const double r = c.angle * 3.14159265359 / 180.0;
            self.setPower(static_cast<float>(50 * std::cos(r)),
                          static_cast<float>(50 * std::sin(r)));
        }
        CharaData target = entity(CHARA_KNIGHT, 60.0f + c.dx, c.targetY);
        // Read after the optional charge is set, so that a row whose rule stays quiet is compared
        // with the power it really started with, charged or not.
        const float powerBefore = self.power;
        CpuController::controlCpu(&self, &target, nullptr);
        if (c.fires) {
            EXPECT_NEAR(self.angle, c.aimAngle, 1e-2);
            EXPECT_GT(self.power, 0.0f);
            EXPECT_EQ(self.cpuWaitCnt, c.wait);
        } else {
            EXPECT_EQ(self.power, powerBefore);
            EXPECT_EQ(self.cpuWaitCnt, 9);
        }
    }
}

// ----------------------------------------------------------- step counters

struct StepCounterCase {
    // The ready flag becomes a wait of 0 or 5. Running the same counter with both values shows
    // whether a behaviour counts on each step or only when it decides.
    const char* what;
    CHARA_ID kind;
    float before;
    bool ready;
    float after;
};

// The limits work differently. The gentleman is set to 42 and then counted in the same step, so
// both 0 and 50 end at 41. The pirates and the necromancer end exactly on their limit, 50 and 160,
// and count down only from values below it.
TEST_F(PlayerBehaviourTest, stepCountersStepAndRestartAsEachBehaviourSays) {
    const StepCounterCase cases[] = {
        {"necromancer restarts at once", CHARA_NECROMANCER, 0, false, 160},
        {"necromancer held at 160", CHARA_NECROMANCER, 200, false, 160},
        {"necromancer counts every step", CHARA_NECROMANCER, 100, false, 99},
        {"gentleman counts every step", CHARA_GENTLEMAN, 10, false, 9},
        {"gentleman stays run out", CHARA_GENTLEMAN, 0, false, 0},
        {"gentleman restarts on a decision", CHARA_GENTLEMAN, 0, true, 41},
        {"gentleman held at 42", CHARA_GENTLEMAN, 50, true, 41},
        {"gentleman decision keeps counting", CHARA_GENTLEMAN, 30, true, 29},
        {"pirates restart on a decision", CHARA_PIRATES, 0, true, 50},
        {"pirates held at 50", CHARA_PIRATES, 60, true, 50},
        {"pirates count only on decisions", CHARA_PIRATES, 10, false, 10},
        {"pirates count down on a decision", CHARA_PIRATES, 10, true, 9},
    };
    for (const StepCounterCase& c : cases) {
        SCOPED_TRACE(c.what);
        CharaData self = entity(c.kind, 60.0f, 0.0f);
        CharaData target = entity(CHARA_KNIGHT, 140.0f, 0.0f);
        self.cpuWork = c.before;
        self.cpuWaitCnt = c.ready ? 0 : 5;
        CpuController::controlCpu(&self, &target, nullptr);
        EXPECT_EQ(self.cpuWork, c.after);
    }
}

// The wait of 5 would hold back an ordinary decision, yet the counter that has run out still makes
// the necromancer aim, and the wait is replaced by 1.
TEST_F(PlayerBehaviourTest, necromancersRestartIsARandomDownwardAim) {
    CharaData self = entity(CHARA_NECROMANCER, 60.0f, 0.0f);
    CharaData target = entity(CHARA_KNIGHT, 140.0f, 0.0f);
    self.cpuWaitCnt = 5;
    Draws d(9);
    // Only the horizontal part is drawn. With the vertical part fixed at -100 the aim points down
    // for any draw, and a draw of 0 would be straight down.
    const int vx = d.range(-200, 200);
    d.rewind();
    CpuController::controlNecromancer(&self, &target, nullptr);
    EXPECT_NEAR(self.angle, degreesOf(static_cast<float>(vx), -100.0f), 1e-3);
    EXPECT_EQ(self.cpuWaitCnt, 1);
}

TEST_F(PlayerBehaviourTest, piratesSideAimIsBuiltFromTheTargetsPosition) {
    struct Case {
        float x;
        float vx;
    };
    // target at (140, 20): from the left half (140 + 40, 20 - 154), from the
    // right half (140 - 240, 20 - 154).
    const Case cases[] = {{60.0f, 180.0f}, {150.0f, -100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        CharaData self = entity(CHARA_PIRATES, c.x, 0.0f);
        CharaData target = entity(CHARA_KNIGHT, 140.0f, 20.0f);
        // The target has a height of 20 but must count as standing, so the flag is cleared by
        // hand.
        target.jumpFlg = false;
        self.setPower(0.0f, 0.0f);  // not charged
        CpuController::controlPirates(&self, &target, nullptr);
        EXPECT_NEAR(self.angle, degreesOf(c.vx, -134.0f), 1e-3);
        // The side aim belongs to the counter's restart, so the counter has to stand at its full
        // 50 afterwards.
        EXPECT_EQ(self.cpuWork, 50.0f);
    }
}

// ------------------------------------------------------ aim decisions

struct AimCase {
    // The position, the launch wait and the counter are the inputs; the aim and the wait are the
    // result. The slimeking shows the counter at work: with 0 it aims (5, -100), and with 10 it
    // aims (80, 100) at the same target.
    const char* what;
    CHARA_ID kind;
    float x, y;  // airborne when y > 0
    int bulletWait;
    float cpuWork;
    float targetX, targetY;
    float aimX, aimY;  // the aim it ends the decision with; (0, 0): none
    int wait;
};

// Rows for one character differ in as little as possible. The hunter backs off with (-50, -100)
// from a target 60 away but aims straight at one 120 away; the gunman picks a different low aim at
// x 40 than at x 100, with the target 30 away both times.
TEST_F(PlayerBehaviourTest, aimDecisionsFollowDistanceHeightAndLaunchReadiness) {
    // Only decisions whose outcome no random draw changes.
    // clang-format off
    const AimCase cases[] = {
        // what                         kind                x    y  bw work  tx   ty   aimX  aimY wait
        {"wizard keeps a far target level", CHARA_WIZARD,   20,  0, 0, 0, 170,   0,   10,    0, 25},
        {"wizard aims at a near target", CHARA_WIZARD,      60,  0, 0, 0, 120,   0,   60,    0, 25},
        {"hunter backs off a near target", CHARA_HUNTER,    60,  0, 0, 0, 120,   0,  -50, -100, 15},
        {"hunter aims at a far target", CHARA_HUNTER,       60,  0, 0, 0, 180,   0,  120,    0, 15},
        {"fighter aims at the target", CHARA_FIGHTER,       60,  0, 0, 0, 140,   0,   80,    0, 25},
        {"fighter in the air", CHARA_FIGHTER,               60, 20, 0, 0, 140,   0,   80,  -20, 10},
        {"robot close in: down", CHARA_ROBOT,               60,  0, 0, 0,  80,  10,    0, -100, 20},
        {"gunman near, mid field", CHARA_GUNMAN,           100,  0, 0, 0, 130,   0,   50, -100, 15},
        {"gunman near, by a wall", CHARA_GUNMAN,            40,  0, 0, 0,  70,   0,  140, -100, 15},
        {"gunman far and level", CHARA_GUNMAN,              20,  0, 0, 0, 150,   0,  130,    0, 30},
        {"gunman mid range: lob", CHARA_GUNMAN,             60,  0, 0, 0, 140,   0,  100,  140,  1},
        {"ogre2 ready to shoot", CHARA_OGRE2,               60,  0, 0, 0, 140,   0,  100, -100, 10},
        {"mole from the up band", CHARA_MOLE,               60,  0, 0, 0,  60, 100,   70, -100, 15},
        {"pyrotechnist at the right edge", CHARA_PYROTECHNIST, 180, 0, 0, 0, 20, 0,  100, -100, 12},
        {"pyrotechnist at the left edge", CHARA_PYROTECHNIST, 20, 0, 0, 0, 180,  0, -100, -100, 12},
        {"frogman drops an up aim aloft", CHARA_FROGMAN,    60, 30, 0, 0,  60, 100,    0,    0, 10},
        {"princess ready to shoot", CHARA_PRINCESS,         60,  0, 0, 0, 140,   0,  100, -100, 14},
        {"alien aims at the target", CHARA_ALIEN,           60,  0, 0, 0, 140,   0,   80,    0, 12},
        {"birdman leaps at a far target", CHARA_BIRDMAN,    60,  0, 0, 0, 180,   0,  120,  100,  4},
        {"birdman rising: nothing", CHARA_BIRDMAN,          60, 30, 0, 0, 180,   0,    0,    0,  0},
        {"cats low: at the target", CHARA_CATS,             60,  0, 0, 0, 140,   0,   80,    0, 25},
        {"slimeking's counter out", CHARA_SLIMEKING,        60,  0, 0, 0, 140,   0,    5, -100, 15},
        {"slimeking's counter running", CHARA_SLIMEKING,    60,  0, 0, 10, 140,  0,   80,  100, 15},
        {"priest aims at the target", CHARA_PRIEST,         60,  0, 0, 0, 140,   0,   80,    0, 40},
        {"angel too high drops its aim", CHARA_ANGEL,       60,160, 0, 0, 140,   0,    0,    0, 10},
        {"bushi turns an up aim level", CHARA_BUSHI,        60,  0, 0, 0,  60, 100,  100,    0, 15},
    };
    // clang-format on
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.what);
        CharaData self = entity(c.kind, c.x, c.y);
        self.bulletWaitCnt = c.bulletWait;
        self.cpuWork = c.cpuWork;
        CharaData target = entity(CHARA_KNIGHT, c.targetX, c.targetY);
        target.jumpFlg = false;
        CpuController::controlCpu(&self, &target, nullptr);
        // The table holds uncapped pulls, so the cap is applied here. The wizard's (10, 0) must
        // give a power of 10, and the gunman's (130, 0) gives 80. A row of (0, 0) expects no power
        // and an angle of 0.
        const float length = std::sqrt(c.aimX * c.aimX + c.aimY * c.aimY);
        EXPECT_NEAR(self.power, std::min(length, 80.0f), 1e-3);
        EXPECT_NEAR(self.angle, degreesOf(c.aimX, c.aimY), 1e-3);
        EXPECT_EQ(self.cpuWaitCnt, c.wait);
    }
}

// ------------------------------------------------------------ draw order

TEST_F(PlayerBehaviourTest, secondScientistDrawsBothPartsOfItsAimFirstHorizontalFirst) {
    // The signs give the direction the two drawn sizes take. The horizontal one points to the
    // target's side, and the vertical one turns down for the start at height 70.
    struct Case {
        float x, y;
        float signX, signY;
    };
    const Case cases[] = {{60, 0, 1, 1}, {150, 0, -1, 1}, {60, 70, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
        CharaData self = entity(CHARA_SCIENTIST2, c.x, c.y);
        CharaData target = entity(CHARA_KNIGHT, 100.0f, 0.0f);
        Draws d(21);
        // The order of these two lines is the point of the test: swapped, the values would trade
        // places and the angle would differ unless both were equal. Since neither can fall below
        // 10, the facing is never left open by a zero.
        const int h = d.range(10, 100);
        const int v = d.range(10, 100);
        const float untouched = d.real();
        d.rewind();
        CpuController::controlScientist2(&self, &target, nullptr);
        EXPECT_NEAR(self.angle, degreesOf(c.signX * h, c.signY * v), 1e-3);
        EXPECT_EQ(self.leftFlg, c.signX < 0);
        EXPECT_EQ(self.cpuWaitCnt, 25);
        EXPECT_EQ(MyUtil::getRand(), untouched);
    }
}

// The target is level and 80 away, and the seed makes the first draw pass the 0.5 chance, so the
// hop is chosen and its two further draws follow.
TEST_F(PlayerBehaviourTest, gentlemansHopDrawsChanceScaleThenDirection) {
    // Far from the target and not below it: the first draw picks the hop.
    const long seed = cpukit::seedWithFirstDraw(0.5f, true);
    CharaData self = entity(CHARA_GENTLEMAN, 60.0f, 0.0f);
    CharaData target = entity(CHARA_KNIGHT, 140.0f, 0.0f);
    Draws d(seed);
    d.real();
    // The scale cancels out of the angle, which depends only on dir against 15, but it must still
    // be drawn here so that dir comes from the third value. The added 0.1 keeps the pull from
    // being zero when the draw is 0.
    const float f = d.real() * 50.0f + 0.1f;
    const int dir = d.range(-5, 5);
    d.rewind();
    CpuController::controlGentleman(&self, &target, nullptr);
    EXPECT_NEAR(self.angle, degreesOf(static_cast<float>(dir) * f, 15.0f * f), 1e-3);
    EXPECT_EQ(self.cpuWaitCnt, 4);
}

// The decisions that draw: which draws each makes, in which order, and
// which it skips. A seed picks the side of the first chance; the expected
// decision is worked out from the same seed in the order the behaviour's
// rule names its draws, and the first draw after them must be left over.
struct Aim {
    // The pull is written before the cap on power, in the same form as the fixed aims of the table
    // above.
    float x, y;
    int wait;
};

// A row pairs a situation with a small function that repeats the rule's draws and returns the
// decision. It is a plain function pointer, so the lambdas cannot capture anything: what they know
// of the situation is written into them as numbers.
struct DrawnAimCase {
    const char* what;
    CHARA_ID kind;
    float x, y;  // airborne when y > 0
    int bulletWait;
    float cpuWork;
    float targetX, targetY;
    // Below zero there is either no chance to steer or its side does not matter, and the function
    // itself works out the result from whatever the seed gives.
    float chance;  // the first draw falls at or below it (low) or above it; < 0: any seed
    bool low;
    Aim (*expected)(Draws& d);
};

TEST_F(PlayerBehaviourTest, drawingAimDecisionsDrawInTheirRulesOrder) {
    // Self at x 60 faces the target at x 150 (to the right), so fwd and tow
    // are +, and in() is + on the left half.
    // clang-format off
    const DrawnAimCase cases[] = {
        {"samurai front, lucky: a high aim", CHARA_SAMURAI, 60, 0, 0, 0, 150, 0, 0.4f, true,
         [](Draws& d) { d.real(); return Aim{100, 100, 40}; }},
        {"samurai front, unlucky: the counter", CHARA_SAMURAI, 60, 0, 0, 0, 150, 0, 0.4f, false,
         [](Draws& d) { d.real(); d.range(3, 6); return Aim{0, -100, 5}; }},
        {"samurai up band: no chance, the counter", CHARA_SAMURAI, 60, 0, 0, 0, 60, 100, -1, false,
         [](Draws& d) { d.range(3, 6); return Aim{0, -100, 5}; }},
        {"robot near: the chance is drawn all the same", CHARA_ROBOT, 60, 0, 0, 0, 80, 10, -1, false,
         [](Draws& d) { d.real(); return Aim{0, -100, 20}; }},
        {"robot far, lucky: a random lob", CHARA_ROBOT, 20, 0, 0, 0, 150, 0, 0.4f, true,
         [](Draws& d) { d.real(); return Aim{static_cast<float>(d.range(70, 130)), 100, 20}; }},
        {"ninja high, lucky: drawn, but too high", CHARA_NINJA, 60, 90, 0, 0, 150, 0, 0.3f, true,
         [](Draws& d) { d.real(); return Aim{90, -90, 20}; }},
        {"ninja low, lucky: a hop toward the middle", CHARA_NINJA, 60, 0, 0, 0, 150, 0, 0.3f, true,
         [](Draws& d) { d.real(); return Aim{static_cast<float>(d.range(0, 40)), 100, 20}; }},
        {"angel front and far: no chance", CHARA_ANGEL, 60, 0, 0, 0, 150, 0, -1, false,
         [](Draws& d) { return Aim{static_cast<float>(d.range(0, 100)), 100, 10}; }},
        {"angel near, lucky", CHARA_ANGEL, 60, 0, 0, 0, 120, 0, 0.3f, true,
         [](Draws& d) { d.real(); return Aim{static_cast<float>(d.range(0, 100)), 100, 10}; }},
        {"angel near, unlucky: at the target", CHARA_ANGEL, 60, 0, 0, 0, 120, 0, 0.3f, false,
         [](Draws& d) { d.real(); return Aim{60, 0, 10}; }},
        {"wizard mid range, lucky: odd ahead, even back", CHARA_WIZARD, 60, 0, 0, 0, 150, 0, 0.6f,
         true, [](Draws& d) {
             // The chance value is drawn and dropped, because the seed has already settled its
             // side. Leaving the call out would shift the later draws by one.
             d.real();
             const int v = d.range(70, 130);
             // One draw gives both size and side: 71 would mean (71, 100) and 70 would mean (-70,
             // 100).
             return Aim{static_cast<float>(v % 2 == 1 ? v : -v), 100, 32};
         }},
        {"wizard mid range, unlucky: low ahead", CHARA_WIZARD, 60, 0, 0, 0, 150, 0, 0.6f, false,
         [](Draws& d) { d.real(); return Aim{static_cast<float>(d.range(70, 130)), -100, 20}; }},
        {"dragoon in the air, lucky", CHARA_DRAGOON, 60, 30, 0, 0, 150, 0, 0.5f, true,
         [](Draws& d) { d.real(); return Aim{100, 100, 10}; }},
        {"dragoon up band on the ground: no chance", CHARA_DRAGOON, 60, 0, 0, 0, 60, 100, -1, false,
         [](Draws&) { return Aim{0, 100, 10}; }},
        {"mole far, lucky: low at the target", CHARA_MOLE, 60, 0, 0, 0, 150, 0, 0.6f, true,
         [](Draws& d) { d.real(); return Aim{90, -100, 15}; }},
        {"mole far, unlucky: a jump or a short step", CHARA_MOLE, 60, 0, 0, 0, 150, 0, 0.6f, false,
         [](Draws& d) { return d.real() < 0.75f ? Aim{100, 100, 15} : Aim{10, -100, 15}; }},
        {"frogman far and ready to shoot", CHARA_FROGMAN, 60, 0, 0, 0, 150, 0, -1, false,
         [](Draws& d) {
             // A single draw is split into three outcomes: 0.5 gives the short low step, 0.7 the
             // long one, and 0.9 the aim at the target. It is stored because a second call would
             // take another value from the sequence.
             const float r = d.real();
             return r < 0.65f ? Aim{10, -100, 10} : r < 0.85f ? Aim{100, -100, 10} : Aim{90, 0, 10};
         }},
        {"princess loading, lucky: a high aim", CHARA_PRINCESS, 60, 0, 5, 0, 150, 0, 0.4f, true,
         [](Draws& d) { d.real(); return Aim{static_cast<float>(d.range(80, 120)), 100, 14}; }},
        {"princess loading, unlucky: at the target", CHARA_PRINCESS, 60, 0, 5, 0, 150, 0, 0.4f,
         false, [](Draws& d) { d.real(); return Aim{90, 0, 14}; }},
        {"alien loading: a random high aim", CHARA_ALIEN, 60, 0, 5, 0, 150, 0, -1, false,
         [](Draws& d) { return Aim{static_cast<float>(d.range(80, 120)), 100, 12}; }},
        {"ogre2 loading, lucky: a high aim", CHARA_OGRE2, 60, 0, 5, 0, 150, 0, 0.4f, true,
         [](Draws& d) { d.real(); return Aim{100, 120, 10}; }},
        {"bushi front, lucky: chance, then height", CHARA_BUSHI, 60, 0, 0, 0, 150, 0, 0.4f, true,
         [](Draws& d) { d.real(); return Aim{100, static_cast<float>(d.range(80, 170)), 15}; }},
        {"monk front, lucky: a high aim", CHARA_MONK, 60, 0, 0, 0, 150, 0, 0.7f, true,
         [](Draws& d) { d.real(); return Aim{100, 150, 20}; }},
        {"pirates front and far, lucky", CHARA_PIRATES, 60, 0, 0, 10, 150, 0, 0.7f, true,
         [](Draws& d) { d.real(); return Aim{100, 100, 15}; }},
        {"cats aloft, lucky: across toward it", CHARA_CATS, 60, 45, 0, 0, 150, 0, 0.5f, true,
         [](Draws& d) { d.real(); return Aim{100, 0, 15}; }},
        {"cats aloft, unlucky: up toward the middle", CHARA_CATS, 60, 45, 0, 0, 150, 0, 0.5f, false,
         [](Draws& d) { d.real(); return Aim{100, 100, 15}; }},
        {"swordsman, lucky: above the target", CHARA_SWORDSMAN, 60, 0, 0, 0, 150, 0, 0.7f, true,
         [](Draws& d) { d.real(); return Aim{90, 50, 20}; }},
        {"swordsman, unlucky: at the target", CHARA_SWORDSMAN, 60, 0, 0, 0, 150, 0, 0.7f, false,
         [](Draws& d) { d.real(); return Aim{90, 0, 20}; }},
        {"hunter aloft, lucky: down toward it", CHARA_HUNTER, 60, 30, 0, 0, 150, 0, 0.2f, true,
         [](Draws& d) { d.real(); return Aim{20, -100, 15}; }},
        {"pyrotechnist close: a random low aim away", CHARA_PYROTECHNIST, 60, 0, 0, 0, 80, 0, -1,
         false, [](Draws& d) { return Aim{-100, static_cast<float>(d.range(-120, -80)), 12}; }},
        {"gentleman level, unlucky: back off or lunge", CHARA_GENTLEMAN, 60, 0, 0, 0, 150, 0, 0.5f,
         false, [](Draws& d) {
             // Here there are two separate draws: the first fails the 0.5 chance, and the second
             // then chooses between backing off and lunging at 0.4.
             d.real();
             return d.real() <= 0.4f ? Aim{20, -100, 6} : Aim{100, 120, 6};
         }},
    };
    // clang-format on
    for (const DrawnAimCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The search finds a seed whose first draw falls on the wanted side of the chance. Rows
        // without one use a fixed seed, so every run repeats the same numbers.
        const long seed = c.chance < 0.0f ? 7 : cpukit::seedWithFirstDraw(c.chance, c.low);
        Draws d(seed);
        const Aim aim = c.expected(d);
        // This is the first value after the expected draws. The last check compares it with the
        // generator's next result, which catches a draw that was skipped or added even when the
        // aim happens to be right.
        const float untouched = d.real();
        // The sequence starts again here, so the setup between this line and the control call has
        // to leave the generator alone.
        d.rewind();
        CharaData self = entity(c.kind, c.x, c.y);
        self.bulletWaitCnt = c.bulletWait;
        self.cpuWork = c.cpuWork;
        CharaData target = entity(CHARA_KNIGHT, c.targetX, c.targetY);
        target.jumpFlg = false;

        CpuController::controlCpu(&self, &target, nullptr);

        const float length = std::sqrt(aim.x * aim.x + aim.y * aim.y);
        EXPECT_NEAR(self.power, std::min(length, 80.0f), 1e-3);
        EXPECT_NEAR(self.angle, degreesOf(aim.x, aim.y), 1e-3);
        EXPECT_EQ(self.cpuWaitCnt, aim.wait);
        EXPECT_EQ(MyUtil::getRand(), untouched) << "a draw too many or too few";
    }
}

// The expected outcome of a release. A negative power means that the aim's own power is kept,
// which works as a mark because a real power is a length and cannot be negative.
struct Release {
    float power;  // the action's power; < 0: the aimed power
    int wait;
};

// A release depends only on the aim here, as both characters stand at fixed places on the ground.
// That is why a row carries a charged pull instead of positions.
struct DrawnReleaseCase {
    const char* what;
    CHARA_ID kind;
    float aimX, aimY;  // the charged aim
    float chance;
    bool low;
    Release (*expected)(Draws& d);
};

// Rows with two draws fix their order: a chance or a power comes first, and the wait is drawn from
// what follows. The monk's waits are fixed at 5 and 15, so it makes just the one draw for its
// chance.
TEST_F(PlayerBehaviourTest, releasesDrawTheirPowerBeforeTheirWait) {
    // clang-format off
    const DrawnReleaseCase cases[] = {
        {"samurai mixed, lucky: its own power", CHARA_SAMURAI, 30, 20, 0.5f, true,
         [](Draws& d) { d.real(); return Release{-1, d.range(10, 30)}; }},
        {"samurai mixed, unlucky: full power", CHARA_SAMURAI, 30, 20, 0.5f, false,
         [](Draws& d) { d.real(); return Release{80, d.range(10, 30)}; }},
        {"monk, lucky: its own power and a short wait", CHARA_MONK, 30, 20, 0.25f, true,
         [](Draws& d) { d.real(); return Release{-1, 5}; }},
        {"monk, unlucky: full power", CHARA_MONK, 30, 20, 0.25f, false,
         [](Draws& d) { d.real(); return Release{80, 15}; }},
        {"frogman, lucky: its own power", CHARA_FROGMAN, 30, 10, 0.9f, true,
         [](Draws& d) { d.real(); return Release{-1, d.range(20, 40)}; }},
        {"pyrotechnist up: eighths of a pull", CHARA_PYROTECHNIST, 0, 30, -1, false,
         [](Draws& d) {
             // The power comes in steps of 8 starting at 32 and never passes the full 80. It is
             // drawn in a statement of its own before the wait, since the two ranges differ and
             // swapping them would change both results.
             const float p = 8.0f * static_cast<float>(d.range(4, 10));
             return Release{p, d.range(10, 30)};
         }},
        {"pyrotechnist level, lucky: its own power", CHARA_PYROTECHNIST, 30, 0, 0.4f, true,
         [](Draws& d) { d.real(); return Release{-1, d.range(10, 30)}; }},
        {"robot up-front: full power, no chance", CHARA_ROBOT, 30, 30, -1, false,
         [](Draws& d) { return Release{80, d.range(20, 40)}; }},
        {"robot level: its own power", CHARA_ROBOT, 30, 0, -1, false,
         [](Draws& d) { return Release{-1, d.range(20, 40)}; }},
        {"gentleman up: its own power", CHARA_GENTLEMAN, 0, 30, -1, false,
         [](Draws& d) { return Release{-1, d.range(20, 30)}; }},
        {"cats up: a shorter leap", CHARA_CATS, 0, 30, -1, false,
         [](Draws& d) { return Release{64, d.range(20, 30)}; }},
    };
    // clang-format on
    for (const DrawnReleaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        const long seed = c.chance < 0.0f ? 7 : cpukit::seedWithFirstDraw(c.chance, c.low);
        Draws d(seed);
        const Release r = c.expected(d);
        const float untouched = d.real();
        d.rewind();
        CharaData self = entity(c.kind, 60.0f, 0.0f);
        CharaData target = entity(CHARA_KNIGHT, 150.0f, 0.0f);
        self.setPower(c.aimX, c.aimY);
        // Angle and power are saved before the call, as the release clears the charge. A row that
        // keeps its own power is checked against the saved one, for example about 36.1 for the
        // pull (30, 20).
        const float aimedAngle = self.angle;
        const float aimedPower = self.power;

        CpuController::controlCpu(&self, &target, nullptr);

        EXPECT_EQ(self.state, CD::STATE_ACTION);
        EXPECT_FLOAT_EQ(self.actionAngle, aimedAngle);
        EXPECT_FLOAT_EQ(self.actionPower, r.power < 0.0f ? aimedPower : r.power);
        EXPECT_EQ(self.cpuWaitCnt, r.wait);
        // A wrong number of draws would not always show in the power or the wait, so the
        // generator's position is checked as well.
        EXPECT_EQ(MyUtil::getRand(), untouched) << "a draw too many or too few";
    }
}

}  // namespace
