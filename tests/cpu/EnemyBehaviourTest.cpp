// The practice target, the minor enemies and the bosses that act directly:
// edge turns, the bat's height test, the eye's rhythm, the griffon's wall
// turn by kind, and one decision of each of the others in a table.

#include <gtest/gtest.h>

#include <vector>

#include "CpuTestKit.h"
#include "Data/CharaData.h"
#include "Data/CpuController.h"
#include "battle/BattleTestEnv.h"

namespace {

using cpukit::CD;
using cpukit::Draws;
using cpukit::entity;

// The fixture adds nothing of its own: each test builds its entities locally, so cases share no
// character state. What they do share is MyUtil's generator, which is why tests that predict draws
// seed it through Draws before running a decision.
class EnemyBehaviourTest : public BattleTestEnv {};

// -------------------------------------------------------------- edge turns

struct EdgeCase {
    // The bounds differ by kind: the slime's group turns at 30 and 170, the pierrot's group at 20
    // and 180. Both comparisons are strict, so an entity standing exactly on a bound keeps its
    // facing.
    CHARA_ID kind;
    float a;  // turns right below this x
    float b;  // turns left above it
};

TEST_F(EnemyBehaviourTest, walkersTurnAtTheirEdges) {
    const EdgeCase kinds[] = {
        {CHARA_SLIME, 30, 170},   {CHARA_SKELETON_2, 30, 170}, {CHARA_HELL_HARE, 30, 170},
        {CHARA_PIERROT, 20, 180}, {CHARA_SPIDER, 20, 180},     {CHARA_SHELLSHOULDER, 20, 180},
    };
    // One position and facing relative to a bound, so the same four rows serve each kind. In every
    // row the entity first faces out of the field at the edge it stands by, which makes a changed
    // facing proof of a turn.
    struct Where {
        float dxFromEdge;  // from a (negative: past it) or from b (positive: past it)
        bool atLeftEdge;
        bool leftBefore;
        bool leftAfter;
    };
    const Where wheres[] = {
        {-5.0f, true, true, false},  // past the left edge: turns right
        {0.0f, true, true, true},    // exactly at it: keeps facing left
        {5.0f, false, false, true},  // past the right edge: turns left
        {0.0f, false, false, false},
    };
    for (const EdgeCase& k : kinds) {
        for (const Where& w : wheres) {
            // The offset is applied to the kind's own bound: the row with -5 puts a slime at 25
            // and a pierrot at 15, while the row with 5 puts them at 175 and 185.
            const float x = w.atLeftEdge ? k.a + w.dxFromEdge : k.b + w.dxFromEdge;
            SCOPED_TRACE(testing::Message() << "kind " << k.kind << " x " << x);
            CharaData self = entity(k.kind, x, 0.0f);
            self.leftFlg = w.leftBefore;
            // Far from the target, so that the spider walks instead of waiting.
            CharaData target = entity(CHARA_KNIGHT, x < 100.0f ? 190.0f : 10.0f, 0.0f);
            // Going through controlCpu rather than a behaviour's own function also checks that the
            // kind is routed to the right behaviour.
            CpuController::controlCpu(&self, &target, nullptr);
            EXPECT_EQ(self.leftFlg, w.leftAfter);
            EXPECT_EQ(self.state, CD::STATE_ACTION);
        }
    }
}

TEST_F(EnemyBehaviourTest, slimeWalksTheWayItTurnedAndWaitsWhileBusyOrAirborne) {
    struct Case {
        float x;
        bool busy;
        bool airborne;
        bool acts;
        // Angles are in degrees: 0 points right, 90 up, 180 left and -90 down. For the rows that
        // do not act, this value is a filler and is not compared.
        float angle;
    };
    const Case cases[] = {
        {25, false, false, true, 0},
        {175, false, false, true, 180},
        {25, true, false, false, 0},
        {25, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "x " << c.x << " busy " << c.busy << " air " << c.airborne);
        CharaData self = entity(CHARA_SLIME, c.x, 0.0f);
        self.jumpFlg = c.airborne;
        // The slime starts out facing the wall it is close to. At 25 it faces left and must turn
        // to angle 0, at 175 it faces right and must turn to 180, so the expected angle can only
        // come from a walk that follows the turn.
        self.leftFlg = c.x > 100.0f ? false : true;
        // A busy entity is already in STATE_ACTION before the call, so the state cannot tell
        // whether the slime started something new.
        if (c.busy) self.state = CD::STATE_ACTION;
        // 45 is an angle that no slime walk uses. If it is still there after the call, no new
        // action was set, which works for the busy and the airborne case alike.
        self.actionAngle = 45.0f;
        CharaData target = entity(CHARA_KNIGHT, 100.0f, 0.0f);
        CpuController::controlSlime(&self, &target, nullptr);
        if (c.acts) {
            EXPECT_TRUE(cpukit::actsWith(self, ARROW_ANGLE_FRONT));
            EXPECT_FLOAT_EQ(self.actionAngle, c.angle);
            EXPECT_FLOAT_EQ(self.actionPower, 80.0f);
        } else {
            EXPECT_FLOAT_EQ(self.actionAngle, 45.0f) << "no new action";
        }
    }
}

// --------------------------------------------------------------------- bat

struct BatCase {
    CHARA_ID kind;
    float y;
    float targetX;
    bool flaps;
};

// The height bound is strict: at 19.9 the bat flaps and at 20.0 it does not, wherever the target
// stands. The flap leans toward the target's side.
TEST_F(EnemyBehaviourTest, batFlapsOnlyBelowTwentyButDrawsEveryStep) {
    const BatCase cases[] = {
        {CHARA_BAT, 20.0f, 150.0f, false},  {CHARA_BAT, 19.9f, 150.0f, true},
        {CHARA_BAT, 19.9f, 20.0f, true},    {CHARA_BAT_2, 5.0f, 150.0f, true},
        {CHARA_BAT_3, 19.9f, 150.0f, true}, {CHARA_BAT_3, 20.0f, 20.0f, false},
    };
    for (const BatCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << " y " << c.y << " target x " << c.targetX);
        CharaData self = entity(c.kind, 100.0f, c.y);
        CharaData target = entity(CHARA_KNIGHT, c.targetX, 0.0f);
        const bool third = c.kind == CHARA_BAT_3;
        Draws d(17);
        // The expected draws are taken in the order the behaviour must take them, angle first.
        // This one is made for the rows without a flap too, because the behaviour spends it before
        // it looks at the height.
        const int a = d.range(10, 50);
        // The third bat draws its power as well, but only when it flaps, so a row without a flap
        // must not consume this second number. A draw of 0.5 gives (0.15 + 0.4) * 80 = 44; the
        // other bats use a flat 80.
        const float power = third && c.flaps ? (d.real() * 0.3f + 0.4f) * 80.0f : 80.0f;
        const float untouched = d.real();
        d.rewind();

        CpuController::controlCpu(&self, &target, nullptr);

        // This must be the first use of the generator after the decision. It returns the number
        // that followed the expected draws, so an extra or a missing draw in the behaviour shifts
        // the sequence and shows up here.
        EXPECT_EQ(MyUtil::getRand(), untouched) << "the angle is drawn every step";
        if (!c.flaps) {
            EXPECT_NE(self.state, CD::STATE_ACTION);
            continue;
        }
        const bool left = c.targetX < 100.0f;
        EXPECT_EQ(self.leftFlg, left);
        EXPECT_TRUE(cpukit::actsWith(self, ARROW_ANGLE_UP_FRONT));
        // The drawn number tilts the flap away from straight up. With a draw of 20, a target at
        // 150 gives 70 degrees, up and to the right, and a target at 20 gives 110, up and to the
        // left.
        EXPECT_FLOAT_EQ(self.actionAngle, static_cast<float>(left ? 90 + a : 90 - a));
        EXPECT_FLOAT_EQ(self.actionPower, power);
    }
}

// --------------------------------------------------------------------- eye

TEST_F(EnemyBehaviourTest, eyeHopsWhileLowDuringItsWaitAndStrikesWhenItEnds) {
    // The rows separate three states of the wait. At 0 it is set to 100 and nothing else happens,
    // even on the ground. At 1 the eye strikes and the wait goes back to 100. Above 1 it stays as
    // it is, and the eye hops if it is low: at 9.9 it does, at 20 it does not.
    struct Case {
        int wait;
        float y;
        bool hops;
        bool strikes;
        int waitAfter;
    };
    const Case cases[] = {
        {0, 0.0f, false, false, 100},  {1, 0.0f, false, true, 100}, {50, 5.0f, true, false, 50},
        {50, 20.0f, false, false, 50}, {2, 9.9f, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wait " << c.wait << " y " << c.y);
        CharaData self = entity(CHARA_EYE, 100.0f, c.y);
        CharaData target = entity(CHARA_KNIGHT, 30.0f, 0.0f);
        self.cpuWaitCnt = c.wait;
        // The marker differs from both the hop's 90 and the strike's 180, so the two comparisons
        // below tell a hop, a strike and no action apart. The strike is at 180 because the target
        // stands to the left.
        self.actionAngle = 45.0f;
        CpuController::controlEye(&self, &target, nullptr);
        EXPECT_TRUE(self.leftFlg) << "faces the target";
        EXPECT_EQ(self.cpuWaitCnt, c.waitAfter);
        EXPECT_EQ(self.actionAngle == 90.0f, c.hops);
        EXPECT_EQ(self.actionAngle == 180.0f, c.strikes);
        if (c.strikes) {
            EXPECT_TRUE(cpukit::actsWith(self, ARROW_ANGLE_FRONT));
        }
    }
}

TEST_F(EnemyBehaviourTest, eyeStrikesForwardOnceEveryWaitOfAHundred) {
    // The wait of 100 counts down after each decision and the strike comes
    // when it reads 1: so 99 steps from one strike to the next.
    CharaData self = entity(CHARA_EYE, 100.0f, 0.0f);
    // With the target on the right a strike has angle 0, while the hops made during the wait have
    // angle 90. That difference is what lets the loop count strikes and skip hops.
    CharaData target = entity(CHARA_KNIGHT, 160.0f, 0.0f);
    std::vector<int> strikes;
    for (int step = 0; step < 420; ++step) {
        self.actionAngle = -1.0f;  // a marker: any action overwrites it
        CpuController::controlCpu(&self, &target, nullptr);
        if (self.actionAngle == 0.0f) strikes.push_back(step);
        // The decision itself does not count the wait down, so the update has to follow it on each
        // step. Without it the wait would stay at 100 after the first decision and no strike would
        // come.
        self.updateData();
    }
    // Step 0 finds the wait at 0 and sets 100, so step k reads 100 - k and step 99 reads 1. The
    // strike sets 100 again, which brings the next one at 198. A fifth would fall on step 495,
    // past the end of the loop.
    const std::vector<int> expected = {99, 198, 297, 396};
    EXPECT_EQ(strikes, expected);
}

// ----------------------------------------------------------------- griffon

struct GriffonCase {
    // Expected outcome of one griffon decision. A row sets at most one of turns and flaps; with
    // neither, the angle must stay untouched and the power is not compared. The facing afterwards
    // is compared only for turns.
    const char* what;
    CHARA_ID kind;
    float x, y, vy;
    bool turns;      // the wall turn: a front action away from the nearer wall
    bool flaps;      // otherwise the flap upwards
    float power;     // of whichever it does
    bool leftAfter;  // for a turn
};

// The wall margin depends on the kind and includes its bound: the first griffon turns at 80 but
// not at 81, and the second turns at 150, which is 50 from the right wall at 200, but not at 149.
// A turn also needs a height of at least 5 and a downward speed; at speed 0 the griffon flaps
// instead. Above 40 there is no flap either, as the row at 40.1 shows.
TEST_F(EnemyBehaviourTest, griffonTurnsAwayFromAWallWithinItsMargin) {
    const GriffonCase cases[] = {
        {"third griffon at its margin", CHARA_GRIFFON_3, 10, 30, -1, true, false, 26, false},
        {"third griffon past its margin", CHARA_GRIFFON_3, 20, 30, -1, false, true, 26, false},
        {"third griffon at the right wall", CHARA_GRIFFON_3, 185, 30, -1, true, false, 26, true},
        {"griffon margin 80", CHARA_GRIFFON, 80, 30, -1, true, false, 26, false},
        {"griffon past 80", CHARA_GRIFFON, 81, 30, -1, false, true, 26, false},
        {"second griffon margin 50", CHARA_GRIFFON_2, 150, 30, -1, true, false, 40, true},
        {"second griffon past 50", CHARA_GRIFFON_2, 149, 30, -1, false, true, 40, false},
        {"fourth griffon", CHARA_GRIFFON_4, 15, 5, -1, true, false, 80, false},
        {"too low to turn", CHARA_GRIFFON_3, 10, 4.9f, -1, false, true, 26, false},
        {"rising: no turn", CHARA_GRIFFON_3, 10, 30, 0, false, true, 26, false},
        {"high and sinking: nothing", CHARA_GRIFFON_3, 10, 40.1f, -1, false, false, 0, false},
    };
    for (const GriffonCase& c : cases) {
        SCOPED_TRACE(c.what);
        CharaData self = entity(c.kind, c.x, c.y);
        self.speed.y = c.vy;
        // The griffon starts out facing opposite to the expected result, so a turn that forgot to
        // set the facing would fail.
        self.leftFlg = !c.leftAfter;
        self.cpuWaitCnt = 20;  // neither the random flight nor a new wait
        self.actionAngle = 45.0f;
        CharaData target = entity(CHARA_KNIGHT, 100.0f, 0.0f);
        CpuController::controlGriffon(&self, &target, nullptr);
        if (c.turns) {
            EXPECT_EQ(self.leftFlg, c.leftAfter);
            EXPECT_TRUE(cpukit::actsWith(self, ARROW_ANGLE_FRONT));
            EXPECT_FLOAT_EQ(self.actionAngle, c.leftAfter ? 180.0f : 0.0f);
        } else if (c.flaps) {
            EXPECT_TRUE(cpukit::actsWith(self, ARROW_ANGLE_UP));
            EXPECT_FLOAT_EQ(self.actionAngle, 90.0f);
        } else {
            EXPECT_FLOAT_EQ(self.actionAngle, 45.0f);
        }
        if (c.turns || c.flaps) {
            EXPECT_FLOAT_EQ(self.actionPower, c.power);
        }
        // The decision leaves a running wait alone. It acts on the wait at 1, with the random
        // flight, and at 0, with a new draw; the two tests below cover those values.
        EXPECT_EQ(self.cpuWaitCnt, 20);
    }
}

TEST_F(EnemyBehaviourTest, griffonFliesOffAtRandomWhenItsWaitReachesOne) {
    // At x 100 the griffon is outside its wall margin of 80 on both sides, and at height 60 it is
    // too high for the flap. Neither of those actions can therefore hide the random flight.
    CharaData self = entity(CHARA_GRIFFON, 100.0f, 60.0f);
    CharaData target = entity(CHARA_KNIGHT, 30.0f, 0.0f);
    self.cpuWaitCnt = 1;
    Draws d(4);
    // Direction comes first, then strength. A second draw of 5 gives a power of 40, five tenths of
    // the full 80.
    const int g = d.range(20, 160);
    const int h = d.range(4, 8);
    const float untouched = d.real();
    d.rewind();
    CpuController::controlGriffon(&self, &target, nullptr);
    EXPECT_TRUE(cpukit::actsWith(self, ARROW_ANGLE_UP_FRONT));
    EXPECT_FLOAT_EQ(self.actionAngle, static_cast<float>(g));
    EXPECT_FLOAT_EQ(self.actionPower, static_cast<float>(h * 8)) << "32 to 56, whole tenths";
    // The facing follows the drawn direction and not the target, which stands to the left here.
    // Exactly 90 counts as left.
    EXPECT_EQ(self.leftFlg, g >= 90);
    EXPECT_EQ(self.cpuWaitCnt, 1) << "a wait is only drawn once it has run out";
    EXPECT_EQ(MyUtil::getRand(), untouched);
}

TEST_F(EnemyBehaviourTest, griffonDrawsANewWaitOnceItRunsOutEvenWhileDashing) {
    for (bool dashing : {false, true}) {
        SCOPED_TRACE(testing::Message() << "dashing " << dashing);
        CharaData self = entity(CHARA_GRIFFON, 100.0f, 60.0f);
        CharaData target = entity(CHARA_KNIGHT, 30.0f, 0.0f);
        // Only the action type is set, while the state stays ready. The wait must be drawn in both
        // rounds, so the check for a running dash may not come before the draw.
        if (dashing) self.actionInfo.actionType = ActionInfoData::ACTION_DASH;
        self.speed.y = -1.0f;
        Draws d(6);
        const int wait = d.range(60, 80);
        d.rewind();
        CpuController::controlGriffon(&self, &target, nullptr);
        EXPECT_EQ(self.cpuWaitCnt, wait);
        EXPECT_NE(self.state, CD::STATE_ACTION) << "high up and with no flight due";
    }
}

TEST_F(EnemyBehaviourTest, jellyfishSwimsOffWhenReadyOrLowAndDriftsLongerWhenHigh) {
    struct Case {
        int wait;
        float y;
        bool swims;
        int waitAfter;  // one and a half times its height
    };
    // A jellyfish swims when its wait is 0 or its height is below 10. The new wait is the height
    // times 1.5 cut to a whole number: 40 gives 60, and 9 gives 13.5 and so 13. At height 10 with
    // 9 steps left it does neither, and the wait stays at 9.
    const Case cases[] = {{0, 40.0f, true, 60}, {9, 9.0f, true, 13}, {9, 10.0f, false, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wait " << c.wait << " y " << c.y);
        CharaData self = entity(CHARA_JELLYFISH, 100.0f, c.y);
        CharaData target = entity(CHARA_KNIGHT, 30.0f, 0.0f);
        self.cpuWaitCnt = c.wait;
        self.actionAngle = 999.0f;
        Draws d(8);
        // The direction moves in steps of 30 from a base of 45. A draw of 1 gives 75, up and to
        // the right, and a draw of 2 gives 105, up and to the left. Exactly 90 cannot come up.
        const int a = 30 * d.range(0, 4);
        d.rewind();
        CpuController::controlJellyfish(&self, &target, nullptr);
        EXPECT_EQ(self.cpuWaitCnt, c.waitAfter);
        if (!c.swims) {
            EXPECT_FLOAT_EQ(self.actionAngle, 999.0f);
            continue;
        }
        EXPECT_TRUE(cpukit::actsWith(self, ARROW_ANGLE_UP_FRONT));
        EXPECT_FLOAT_EQ(self.actionAngle, static_cast<float>(a + 45));
        EXPECT_EQ(self.leftFlg, a + 45 > 90);
    }
}

// ------------------------------------------------- one decision of the rest

struct DecisionCase {
    const char* what;
    CHARA_ID kind;
    float x, y;
    bool leftBefore;
    int wait;
    // The value a behaviour keeps between decisions and branches on. The hell hare rows differ in
    // nothing else: with 1 it leaps at 135 degrees, with 0 it runs at angle 0.
    float cpuWork;
    float targetX, targetY;
    // When this is false, the band, angle and power of the row are fillers and are not compared.
    // The wait and the facing are compared in either case, since a decision without an action can
    // still change them.
    bool acts;
    ARROW_ANGLE band;
    float angle;
    float power;
    int waitAfter;
    bool leftAfter;
};

// No seed is set here and the expected values are constants, so a row belongs in this table only
// if its outcome does not hang on a draw. Several rows come in pairs around a bound: a flyeye 40
// from its target heads toward it at 80 degrees, at 39.9 it backs off at 100, and it stops
// climbing at height 40.
TEST_F(EnemyBehaviourTest, eachBehaviourTakesItsDecision) {
    using A = ARROW_ANGLE;
    const A UP = ARROW_ANGLE_UP, UF = ARROW_ANGLE_UP_FRONT, FR = ARROW_ANGLE_FRONT,
            DF = ARROW_ANGLE_DOWN_FRONT, DN = ARROW_ANGLE_DOWN;
    // clang-format off
    const DecisionCase cases[] = {
        // what                     kind                  x    y   left wait work  tx   ty  acts band angle power wait' left'
        {"target faces the middle", CHARA_TARGET,        150,  0, false, 0,  0,   50,   0, true,  FR,    0,  0,  0, true},
        {"tornado lifts the target",CHARA_TORNADO,       100, 25, false, 9,  0,  105,   0, true,  UP,   90, 64,  9, false},
        {"tornado rises when low",  CHARA_TORNADO,       100, 15, false, 9,  0,  150,   0, true,  UP,   90, 80,  9, false},
        {"tornado strikes",         CHARA_TORNADO,       100, 25, false, 0,  0,   50,   0, true,  FR,  180, 80,100, true},
        {"tornado waits",           CHARA_TORNADO,       100, 25, false, 9,  0,   50,   0, false, FR,    0,  0,  9, true},
        {"sabo jumps when near",    CHARA_SABO,          100,  0, false, 0,  0,  140,   0, true,  UP,   90, 80, 30, false},
        {"sabo stands otherwise",   CHARA_SABO,          100,  0, false, 0,  0,   50,   0, true,  FR,    0,  0,  0, true},
        {"baller bounces",          CHARA_BALLER_2,      100,  0, true,  0,  0,   50,   0, true,  UF,  110, 80,  0, true},
        {"mermaid leaps",           CHARA_MERMAID,       100,  0, false, 0,  0,   30,   0, true,  UF,  110, 80, 70, true},
        {"mermaid lunges",          CHARA_MERMAID,       100,  0, false, 9,  0,  120,   0, true,  FR,    0, 80,  0, false},
        {"balloon rises",           CHARA_BALLOON,       100, 54, false, 0,  0,   50,   0, true,  UF,  120, 25,  0, true},
        {"balloon high enough",     CHARA_BALLOON,       100, 55, false, 0,  0,   50,   0, false, FR,    0,  0,  0, false},
        {"trex bites near",         CHARA_TREX,          100,  0, false, 0,  0,   70,   0, true,  UF,  135, 80, 60, true},
        {"darkknight stomps",       CHARA_DARKKNIGHT,    100,  0, false, 9,  0,   50,   0, true,  DN,  -90, 80,  9, false},
        {"ghostknight drops",       CHARA_GHOSTKNIGHT,   100, 51, false, 0,  0,  105,   0, true,  DN,  -90, 80, 20, false},
        {"ghostknight flies up",    CHARA_GHOSTKNIGHT,   100, 59, true,  0,  0,  150,   0, true,  UF,  135, 80,  0, true},
        {"flyeye far right",        CHARA_FLYEYE,        100, 39, false, 0,  0,  140,   0, true,  UF,   80, 40,  0, false},
        {"flyeye near right",       CHARA_FLYEYE,        100, 39, false, 0,  0,  139.9f, 0, true, UF,  100, 40,  0, false},
        {"flyeye near left",        CHARA_FLYEYE,        100, 39, false, 0,  0,   61,   0, true,  UF,   80, 40,  0, true},
        {"second flyeye is faster", CHARA_FLYEYE_2,      100, 39, false, 0,  0,   20,   0, true,  UF,  100, 64,  0, true},
        {"flyeye too high",         CHARA_FLYEYE,        100, 40, false, 0,  0,  140,   0, false, FR,    0,  0,  0, false},
        {"ahriman swoops",          CHARA_AHRIMAN,       100, 79, false, 0,  0,   60,   0, true,  DF, -135, 80, 20, true},
        {"salamander hops near",    CHARA_SALAMANDER,    100,  9, false, 0,  0,   50,   0, true,  UP,   90, 16,  0, true},
        {"salamander leaps far",    CHARA_SALAMANDER,    150,  9, false, 0,  0,   30,   0, true,  UF,  150, 72,  0, true},
        {"phoenix swoops",          CHARA_PHOENIX,       100, 50, true,  0,  0,   50,   0, true,  UF,  120, 80, 50, true},
        {"phoenix glides high",     CHARA_PHOENIX,       100,120, true,  0,  0,   50,   0, false, FR,    0,  0,  2, true},
        {"death rises first",       CHARA_DEATH,         100, 50, false, 0,  0,   50,   0, true,  UF,   90, 20, 50, false},
        {"spider jumps under",      CHARA_SPIDER,        100,  0, false, 0,  0,  109,   0, true,  UP,   90, 80,  0, false},
        {"spider lurks",            CHARA_SPIDER,        100,  0, false, 0,  0,  150,   0, false, FR,    0,  0,  0, false},
        {"deadbody lurches",        CHARA_DEADBODY,      100,  0, false, 0,  0,   50,   0, true,  FR,  180, 80, 10, true},
        {"ghost floats up",         CHARA_GHOST,         100, 29, false, 0,  0,   50,   0, true,  UF,  120, 56, 10, true},
        {"ghost high: only waits",  CHARA_GHOST,         100, 80, false, 0,  0,   50,   0, false, FR,    0,  0, 10, false},
        {"dragon breathes",         CHARA_DRAGON,        100,  0, false, 0,  1,   50,   0, true,  FR,  180, 80, 80, true},
        {"dragon claws",            CHARA_DRAGON,        100,  0, false, 0,  1,  150,   0, true,  DF,  -45, 80, 80, false},
        {"behemoth quakes far",     CHARA_BEHEMOTH,      150,  0, false, 0,  0,   50,   0, true,  DN,  -90,  0, 60, true},
        {"behemoth leaps near",     CHARA_BEHEMOTH,      100,  0, true,  0,  0,  150,   0, true,  UF,   45, 40, 20, false},
        {"ufo climbs",              CHARA_UFO,           100, 59, false, 9,  0,   50,   0, true,  UP,   90, 80, 14, false},
        {"ufo beams down",          CHARA_UFO,           100, 70, false, 0,  0,  113,   0, true,  DN,  -90,  8, 10, false},
        {"ufo moves on",            CHARA_UFO,           100, 70, true,  0,  0,  150,   0, true,  FR,  180, 80, 15, true},
        {"shellshoulder digs first",CHARA_SHELLSHOULDER, 100,  0, false, 0,  0,   50,   0, true,  DN,  -90, 80,  0, false},
        {"shellshoulder charges",   CHARA_SHELLSHOULDER, 100,  0, true,  0, -1,   50,   0, true,  FR,  180, 80,  0, true},
        {"hell hare leaps",         CHARA_HELL_HARE,     100,  0, true,  0,  1,   50,   0, true,  UF,  135, 80,  0, true},
        {"hell hare runs",          CHARA_HELL_HARE,     100,  0, true,  0,  0,   50,   0, true,  FR,    0, 80,  0, true},
    };
    // clang-format on
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.what);
        CharaData self = entity(c.kind, c.x, c.y);
        self.leftFlg = c.leftBefore;
        self.cpuWaitCnt = c.wait;
        self.cpuWork = c.cpuWork;
        // Each row starts out sinking, because a decision may depend on the sign of the vertical
        // speed, as the griffon's wall turn does. Cases that need another speed go in the table
        // with its own column for it.
        self.speed.y = -1.0f;
        // 999 lies outside the angles the rows expect, so finding it unchanged means that no
        // action was set.
        self.actionAngle = 999.0f;
        CharaData target = entity(CHARA_KNIGHT, c.targetX, c.targetY);
        CpuController::controlCpu(&self, &target, nullptr);
        if (c.acts) {
            EXPECT_TRUE(cpukit::actsWith(self, c.band));
            EXPECT_NEAR(self.actionAngle, c.angle, 1e-3);
            EXPECT_FLOAT_EQ(self.actionPower, c.power);
        } else {
            EXPECT_FLOAT_EQ(self.actionAngle, 999.0f) << "no action";
        }
        // The value is what the decision leaves behind, before any countdown. The waiting tornado
        // keeps its 9, while the lunging mermaid's 9 drops to 0 at once.
        EXPECT_EQ(self.cpuWaitCnt, c.waitAfter);
        EXPECT_EQ(self.leftFlg, c.leftAfter);
    }
}

// Decisions that draw or chain two actions: the action is worked out from
// the seed in the order the rule names its draws, and the draw after them
// must be left over.
struct Act {
    // When false, the band, angle and power are fillers, as in the table above, but the wait and
    // the facing still count.
    bool acts;
    ARROW_ANGLE band;
    float angle;
    float power;
    int wait;
    bool left;
};

struct DrawnActCase {
    const char* what;
    CHARA_ID kind;
    float x, y;  // airborne when y > 0
    bool leftBefore;
    int wait;
    float cpuWork;
    float vy;
    float targetX, targetY;
    // Works out the expected action by taking from the generator exactly the draws the behaviour
    // should take, in the same order. It is a plain function pointer, so the lambdas in the table
    // cannot capture anything.
    Act (*expected)(Draws& d);
};

TEST_F(EnemyBehaviourTest, drawingDecisionsDrawInTheirRulesOrder) {
    constexpr ARROW_ANGLE UP = ARROW_ANGLE_UP, UF = ARROW_ANGLE_UP_FRONT, FR = ARROW_ANGLE_FRONT,
                          DF = ARROW_ANGLE_DOWN_FRONT, DN = ARROW_ANGLE_DOWN;
    // clang-format off
    const DrawnActCase cases[] = {
        {"mush facing left: a spore up and left", CHARA_MUSH, 100, 0, false, 0, 1, 0, 50, 0,
         [](Draws& d) { return Act{true, UP, static_cast<float>(d.range(90, 135)), 80, 0, true}; }},
        {"mush facing right: a spore up and right", CHARA_MUSH, 100, 0, true, 0, 1, 0, 150, 0,
         [](Draws& d) { return Act{true, UP, static_cast<float>(d.range(45, 90)), 80, 0, false}; }},
        {"mush after a spore: stands, no draw", CHARA_MUSH, 100, 0, false, 0, -1, 0, 50, 0,
         [](Draws&) { return Act{true, FR, 0, 80, 0, true}; }},
        {"hot stuff turns at the left wall and hops", CHARA_HOT_STUFF, 14, 50, true, 5, 0, 0, 100, 0,
         [](Draws& d) { return Act{true, UF, 90.0f - d.range(30, 50), 80, 5, false}; }},
        {"hot stuff keeps its way past the wall mark", CHARA_HOT_STUFF, 14, 50, false, 5, 0, 0, 100, 0,
         [](Draws&) { return Act{false, FR, 0, 0, 5, false}; }},
        {"hot stuff low: hops on", CHARA_HOT_STUFF, 100, 29, true, 5, 0, 0, 100, 0,
         [](Draws& d) { return Act{true, UF, 90.0f + d.range(30, 50), 80, 5, true}; }},
        {"hot stuff at one: strikes down", CHARA_HOT_STUFF, 100, 50, true, 1, 0, 0, 100, 0,
         [](Draws& d) { return Act{true, DN, -90.0f - d.range(30, 70), 80, 1, true}; }},
        {"hot stuff low at one: hop, then the strike", CHARA_HOT_STUFF, 100, 10, false, 1, 0, 0, 100, 0,
         [](Draws& d) {
             // The hop is performed first and then overwritten by the strike, so its draw leaves
             // no trace in the result. It still has to be taken here, or the strike's number would
             // be read one place too early.
             d.range(30, 50);
             // Facing right, the draw is added to -90, so 40 gives -50, down and to the right. The
             // row that faces left subtracts it instead and would get -130.
             return Act{true, DN, d.range(30, 70) - 90.0f, 80, 1, false};
         }},
        {"hot stuff high, wait out: a long wait", CHARA_HOT_STUFF, 100, 50, false, 0, 0, 0, 100, 0,
         [](Draws&) { return Act{false, FR, 0, 0, 150, false}; }},
        {"pierrot facing left: a leap back over", CHARA_PIERROT, 100, 0, true, 0, 0, 0, 100, 0,
         [](Draws& d) { return Act{true, FR, 90.0f + d.range(20, 85), 80, 0, true}; }},
        {"stone baby leaps at random", CHARA_STONE_BABY, 100, 0, false, 0, 0, 0, 150, 0,
         [](Draws& d) {
             // The draw is kept in a variable because it decides both the angle and the facing:
             // 100 leaps up and to the left, 80 up and to the right. Taking it twice would use two
             // different numbers.
             const int a = d.range(60, 120);
             return Act{true, UF, static_cast<float>(a), 80, 110, a > 90};
         }},
        {"trex far on the right half: runs left", CHARA_TREX, 150, 0, false, 0, 0, 0, 50, 0,
         [](Draws& d) { return Act{true, FR, 180, 8.0f * d.range(3, 10), 60, true}; }},
        {"trex far on the left half: runs right", CHARA_TREX, 40, 0, true, 0, 0, 0, 150, 0,
         [](Draws& d) { return Act{true, FR, 0, 8.0f * d.range(3, 10), 60, false}; }},
        {"darkknight far: charges across", CHARA_DARKKNIGHT, 150, 0, false, 0, 0, 0, 50, 0,
         [](Draws& d) { return Act{true, FR, 180, 8.0f * d.range(3, 10), 60, true}; }},
        {"darkknight near: a low cut toward it", CHARA_DARKKNIGHT, 100, 0, false, 0, 0, 0, 70, 0,
         [](Draws&) { return Act{true, DF, 180, 64, 60, true}; }},
        {"death aims its strike at the target", CHARA_DEATH, 100, 50, false, 0, -1, 0, 150, 0,
         [](Draws&) { return Act{true, FR, -45, 64, 50, false}; }},
        {"second ghost high over the target: drops", CHARA_GHOST_2, 100, 80, false, 0, 0, -1, 105, 0,
         [](Draws&) { return Act{true, DN, -90, 0, 10, false}; }},
        {"dragon turned away: breathes first", CHARA_DRAGON, 100, 0, true, 0, 1, 0, 150, 0,
         [](Draws&) { return Act{true, FR, 0, 80, 80, false}; }},
        {"ahriman out of range: flies like a flyeye", CHARA_AHRIMAN, 100, 79, false, 0, 0, 0, 150, 0,
         [](Draws&) { return Act{true, UF, 80, 40, 0, false}; }},
    };
    // clang-format on
    for (const DrawnActCase& c : cases) {
        SCOPED_TRACE(c.what);
        Draws d(13);
        // Runs on the freshly seeded generator, before the behaviour does. For the trex on the
        // right half, for example, a draw of 5 makes the expected power 8 * 5 = 40.
        const Act act = c.expected(d);
        const float untouched = d.real();
        // The entities are built between this point and the decision, so their setup must not
        // draw. A draw there would shift the sequence, and the rows would fail although the
        // decision is right.
        d.rewind();
        CharaData self = entity(c.kind, c.x, c.y);
        self.leftFlg = c.leftBefore;
        self.cpuWaitCnt = c.wait;
        self.cpuWork = c.cpuWork;
        self.speed.y = c.vy;
        self.actionAngle = 999.0f;
        CharaData target = entity(CHARA_KNIGHT, c.targetX, c.targetY);

        CpuController::controlCpu(&self, &target, nullptr);

        if (act.acts) {
            EXPECT_TRUE(cpukit::actsWith(self, act.band));
            // The tolerance leaves room for angles worked out from a vector. The death in the
            // table looks 50 to the right and 50 down at its target, which makes -45, but the
            // floating-point result may be slightly off.
            EXPECT_NEAR(self.actionAngle, act.angle, 1e-3);
            EXPECT_FLOAT_EQ(self.actionPower, act.power);
        } else {
            EXPECT_FLOAT_EQ(self.actionAngle, 999.0f) << "no action";
        }
        EXPECT_EQ(self.cpuWaitCnt, act.wait);
        EXPECT_EQ(self.leftFlg, act.left);
        // For rows whose function takes no draw, the untouched number is the very first one of the
        // seed, so this also proves that such a decision leaves the generator alone.
        EXPECT_EQ(MyUtil::getRand(), untouched) << "a draw too many or too few";
    }
}

}  // namespace
