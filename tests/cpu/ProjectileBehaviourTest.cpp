// The projectiles that act by themselves: bouncing on their falling speed,
// the cracker blast's band by parity, the elec cross's box, the bursts that
// fill other projectile slots (fireworks, cracker, alien beam, bom, darts),
// the rocket's stages and the necro shadow's wall mirror.

#include <gtest/gtest.h>

#include <vector>

#include "CpuTestKit.h"
#include "Data/BattleDataManager.h"
#include "Data/CharaData.h"
#include "Data/CpuController.h"
#include "battle/BattleTestEnv.h"

namespace {

using cpukit::CD;
using cpukit::entity;

// Each test puts one projectile into a battle manager, sets the fields its decision reads, runs
// the CPU controller on it through control(), and reads back the result. The result is either the
// action the projectile itself took or the other slots it filled by way of mgr's creator. mgr is
// the state shared by these helpers, so a loop that counts spawned projectiles calls
// mgr.initData() again for each case; otherwise blasts from the case before would still be there
// to count.
class ProjectileBehaviourTest : public BattleTestEnv {
protected:
    void SetUp() override {
        BattleTestEnv::SetUp();
        mgr.initData();
    }

    // A projectile of the kind in the first projectile slot, on the player's side.
    CharaData& projectile(CHARA_ID kind, float x, float y) {
        // The same slot is initialised again on each call, so a reference from an earlier call
        // refers to the new projectile too. A test can work with one projectile of its own at a
        // time.
        CharaData& b = mgr.charaData[BattleDataManager::BULLET_FIRST];
        b.initData(kind, TEAM_PLAYER, CD::CPU_LEVEL_NONE);
        b.setPostion(x, y);
        // Height decides the airborne flag: y of 0 stands on the ground, anything above it is in
        // the air. Tests choose between ground and air behaviour through y alone.
        b.jumpFlg = y > 0.0f;
        return b;
    }

    // Runs a single decision, with the character in the player slot as the second argument. No
    // frame is advanced here, so a test that needs two decisions calls this twice.
    void control(CharaData& self) {
        CpuController::controlCpu(&self, mgr.getCharaData(BattleDataManager::PLAYER_INDEX),
                                  &mgr.creator);
    }

    // Every other projectile slot holding the kind, in slot order.
    std::vector<const CharaData*> launched(CHARA_ID kind) const {
        std::vector<const CharaData*> found;
        // The search starts one past the first slot, so the projectile under test is not counted.
        // That matters for elec darts, which spawn their own kind. The pointers lead into
        // mgr.charaData, so read them before the next mgr.initData().
        for (int i = BattleDataManager::BULLET_FIRST + 1; i <= BattleDataManager::BULLET_LAST;
             ++i) {
            if (mgr.charaData[i].charaId == kind) found.push_back(&mgr.charaData[i]);
        }
        return found;
    }

    BattleDataManager mgr;
};

// ------------------------------------------------------------- bouncing

struct BounceCase {
    CHARA_ID kind;
    float angle;  // of its launch
    // Expected angle after the bounce; for the energy balls it equals the launch angle.
    float angleAfter;
};

// The expected angles fit a two-step rule: take the launch angle without its sign, then add 20 if
// it is below 90 or take off 10 if it is above. So -45 gives 45 + 20 = 65, -100 gives 100 - 10 =
// 90, and 135 gives 125. The two energy balls are the exception and keep their angle as it was.
TEST_F(ProjectileBehaviourTest, ballsBounceWithThirtyTimesTheirFallingSpeed) {
    const BounceCase cases[] = {
        {CHARA_WATER_BALL, -45.0f, 65.0f},       {CHARA_WATER_BALL, 135.0f, 125.0f},
        {CHARA_WATER_BALL, -100.0f, 90.0f},      {CHARA_GOM_BALL, -30.0f, 50.0f},
        {CHARA_SLIME_BALL, 170.0f, 160.0f},      {CHARA_ENERGY_BALL_L, -30.0f, -30.0f},
        {CHARA_ENERGY_BALL_L_2, 150.0f, 150.0f},
    };
    for (const BounceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " angle " << c.angle);
        CharaData& ball = projectile(c.kind, 100.0f, 0.0f);
        ball.actionAngle = c.angle;
        // The speed is the length of the whole vector, sideways part included: the root of 9 + 16
        // is 5, and 30 times 5 gives the power of 150 checked below. With the vertical part alone
        // it would be 120.
        ball.speed = engine::Vec2(3.0f, -4.0f);  // falling at 5
        control(ball);
        EXPECT_TRUE(cpukit::actsWith(ball, ARROW_ANGLE_UP_FRONT));
        EXPECT_FLOAT_EQ(ball.actionAngle, c.angleAfter);
        EXPECT_FLOAT_EQ(ball.actionPower, 150.0f);
    }
}

// Two decisions on one ball show that remembering and bouncing are separate. The first, while
// busy, only stores the squared speed. The second, while idle, spends it: the root of 4 is 2,
// times 30 is 60. The ball stays at height 10 with its airborne flag set throughout, so it is the
// idle state that lets it bounce.
TEST_F(ProjectileBehaviourTest, ballRemembersItsFallOnlyWhileFallingAndBouncesOnlyWhenIdle) {
    CharaData& ball = projectile(CHARA_WATER_BALL, 100.0f, 10.0f);
    ball.state = CD::STATE_ACTION;
    ball.speed = engine::Vec2(0.0f, -2.0f);
    control(ball);
    EXPECT_FLOAT_EQ(ball.cpuWork, 4.0f) << "squared falling speed kept";
    EXPECT_FLOAT_EQ(ball.actionPower, 0.0f) << "busy: no bounce yet";

    ball.state = CD::STATE_NORMAL;
    // If a rising speed overwrote the kept value, cpuWork would become 1 and the power 30 instead
    // of 60.
    ball.speed = engine::Vec2(0.0f, 1.0f);  // rising: the kept speed stays
    control(ball);
    EXPECT_FLOAT_EQ(ball.cpuWork, 4.0f);
    EXPECT_FLOAT_EQ(ball.actionPower, 60.0f);
}

// ------------------------------------------------------- the cracker blast

TEST_F(ProjectileBehaviourTest, crackerBlastPicksItsBandByTheParityOfActionsLeft) {
    struct Case {
        int actionRest;
        ARROW_ANGLE band;
        // The opposite band, checked to be refused, so that a blast matching both bands would fail
        // the test.
        ARROW_ANGLE other;
    };
    // An odd number of actions left gives the downward band and an even number the upward one, so
    // a blast that counts down alternates between them.
    const Case cases[] = {
        {3, ARROW_ANGLE_DOWN, ARROW_ANGLE_UP},
        {2, ARROW_ANGLE_UP, ARROW_ANGLE_DOWN},
        {1, ARROW_ANGLE_DOWN, ARROW_ANGLE_UP},
        {4, ARROW_ANGLE_UP, ARROW_ANGLE_DOWN},
    };
    for (const Case& c : cases) {
        // Facing is crossed with parity to show that they are independent: facing sets the angle
        // to 180 or 0, parity sets the band, and the power is 80 in each combination.
        for (bool left : {false, true}) {
            SCOPED_TRACE(testing::Message() << "actions left " << c.actionRest << " left " << left);
            CharaData& blast = projectile(CHARA_CRACKER_BLAST, 100.0f, 2.0f);
            blast.actionRest = c.actionRest;
            blast.leftFlg = left;
            control(blast);
            EXPECT_TRUE(cpukit::actsWith(blast, c.band));
            EXPECT_FALSE(cpukit::actsWith(blast, c.other));
            EXPECT_FLOAT_EQ(blast.actionAngle, left ? 180.0f : 0.0f);
            EXPECT_FLOAT_EQ(blast.actionPower, 80.0f);
        }
    }
}

TEST_F(ProjectileBehaviourTest, busyCrackerBlastWaitsForItsActionToEnd) {
    CharaData& blast = projectile(CHARA_CRACKER_BLAST, 100.0f, 2.0f);
    blast.actionRest = 2;
    blast.state = CD::STATE_ACTION;
    // An idle blast would set its angle to 0 or 180, so 45 can survive only if the decision left
    // the blast alone.
    blast.actionAngle = 45.0f;
    control(blast);
    EXPECT_EQ(blast.actionRest, 2);
    EXPECT_FLOAT_EQ(blast.actionAngle, 45.0f);
}

// --------------------------------------------------------- the elec cross

struct CrossCase {
    float x, y;
    bool vanishes;
};

// The cross lives strictly inside 11 < x < 189 and 1 < y < 119, and a position exactly on a bound
// already ends it. Each edge is tested on the bound and 0.1 inside it, with the other coordinate
// kept well within the box so that only one edge can be the cause.
TEST_F(ProjectileBehaviourTest, elecCrossVanishesAtTheEdgesOfItsBox) {
    const CrossCase cases[] = {
        {11.0f, 50.0f, true},   {11.1f, 50.0f, false},   {189.0f, 50.0f, true},
        {188.9f, 50.0f, false}, {100.0f, 1.0f, true},    {100.0f, 1.1f, false},
        {100.0f, 119.0f, true}, {100.0f, 118.9f, false},
    };
    for (const CrossCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
        CharaData& cross = projectile(CHARA_ELEC_CROSS, c.x, c.y);
        // Given before the decision so the check below can tell a repeated launch from a new one:
        // a surviving cross acts again with the same angle and power.
        cross.actionAngle = 45.0f;
        cross.actionPower = 80.0f;
        control(cross);
        EXPECT_EQ(cross.isDeath(), c.vanishes);
        if (!c.vanishes) {
            EXPECT_TRUE(cpukit::actsWith(cross, ARROW_ANGLE_UP)) << "keeps moving";
            EXPECT_FLOAT_EQ(cross.actionAngle, 45.0f);
            EXPECT_FLOAT_EQ(cross.actionPower, 80.0f);
        }
    }
}

TEST_F(ProjectileBehaviourTest, busyElecCrossIsLeftAloneEvenAtTheEdge) {
    // At x = 5 an idle cross would vanish, being left of the bound at 11. Only the busy state set
    // next keeps it.
    CharaData& cross = projectile(CHARA_ELEC_CROSS, 5.0f, 50.0f);
    cross.state = CD::STATE_ACTION;
    control(cross);
    EXPECT_FALSE(cross.isDeath());
}

// ---------------------------------------------------------------- bursts

TEST_F(ProjectileBehaviourTest, fireworksBallBurstsIntoOneOrThreeBlastsWhenItsFuseIsOut) {
    struct Case {
        float cpuWork;
        // Expected positions in slot order, which is the order in which launched() returns them.
        std::vector<engine::Vec2> blasts;
    };
    // The sign of cpuWork picks the burst. From a ball at (100, 60), the first blast sits 2 above
    // it; a positive value adds two more, 22 below and 16 to either side, hence (84, 38) and (116,
    // 38).
    const Case cases[] = {
        {-1.0f, {{100.0f, 62.0f}}},
        {1.0f, {{100.0f, 62.0f}, {84.0f, 38.0f}, {116.0f, 38.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cpuWork " << c.cpuWork);
        mgr.initData();
        CharaData& ball = projectile(CHARA_FIREWORKS_BALL, 100.0f, 60.0f);
        ball.cpuWork = c.cpuWork;
        control(ball);
        EXPECT_TRUE(ball.isDeath());
        const std::vector<const CharaData*> blasts = launched(CHARA_FIREWORKS_BLAST);
        // Stops the test on a mismatch, because the loop below uses the same index on both lists.
        ASSERT_EQ(blasts.size(), c.blasts.size());
        for (size_t i = 0; i < blasts.size(); ++i) {
            EXPECT_EQ(blasts[i]->pos, c.blasts[i]) << "blast " << i;
            EXPECT_EQ(blasts[i]->team, TEAM_PLAYER);
        }
    }
}

// While cpuWaitCnt is still counting, neither kind bursts. A ball on the ground takes a downward
// action, and one in the air does nothing until it lands or its fuse ends.
TEST_F(ProjectileBehaviourTest, burningFuseSettlesOnTheGroundAndWaitsInTheAir) {
    const CHARA_ID kinds[] = {CHARA_FIREWORKS_BALL, CHARA_CRACKER_BALL};
    for (CHARA_ID kind : kinds) {
        for (bool airborne : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " airborne " << airborne);
            mgr.initData();
            CharaData& ball = projectile(kind, 100.0f, airborne ? 30.0f : 0.0f);
            ball.cpuWaitCnt = 5;
            control(ball);
            EXPECT_FALSE(ball.isDeath());
            EXPECT_EQ(cpukit::actsWith(ball, ARROW_ANGLE_DOWN), !airborne);
            // The next slot being the first free one shows that no projectile of any kind was
            // launched, which is wider than asking launched() for one kind.
            EXPECT_EQ(mgr.getFreeBullet(), &mgr.charaData[BattleDataManager::BULLET_FIRST + 1]);
        }
    }
}

// The ball's wait count is left as projectile() sets it, which lets it burst at once. It is
// replaced by two blasts, the first facing right and the second left.
TEST_F(ProjectileBehaviourTest, crackerBallBurstsIntoBlastsBothWays) {
    CharaData& ball = projectile(CHARA_CRACKER_BALL, 100.0f, 0.0f);
    control(ball);
    EXPECT_TRUE(ball.isDeath());
    const std::vector<const CharaData*> blasts = launched(CHARA_CRACKER_BLAST);
    ASSERT_EQ(blasts.size(), 2u);
    EXPECT_FALSE(blasts[0]->leftFlg);
    EXPECT_TRUE(blasts[1]->leftFlg);
}

// The seed ends itself and leaves exactly one beam. Facing has to reach the beam twice, as its
// angle and as its flag; if only one were passed on, the beam would point one way and travel
// another.
TEST_F(ProjectileBehaviourTest, alienBeamBecomesABeamTheWayItFaces) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(testing::Message() << "left " << left);
        mgr.initData();
        CharaData& seed = projectile(CHARA_ALIEN_BEAM, 100.0f, 20.0f);
        seed.leftFlg = left;
        control(seed);
        EXPECT_TRUE(seed.isDeath());
        const std::vector<const CharaData*> beams = launched(CHARA_BEAM);
        ASSERT_EQ(beams.size(), 1u);
        EXPECT_FLOAT_EQ(beams[0]->actionAngle, left ? 180.0f : 0.0f);
        EXPECT_EQ(beams[0]->leftFlg, left);
    }
}

TEST_F(ProjectileBehaviourTest, alienBeamWithItsFuseBurningWaits) {
    CharaData& seed = projectile(CHARA_ALIEN_BEAM, 100.0f, 20.0f);
    // The same seed with a zero wait would turn into a beam on this call; a count of 3 holds it
    // back.
    seed.cpuWaitCnt = 3;
    control(seed);
    EXPECT_FALSE(seed.isDeath());
    EXPECT_TRUE(launched(CHARA_BEAM).empty());
}

TEST_F(ProjectileBehaviourTest, bomLeavesABlastWhereItLiesOnceIdle) {
    CharaData& bom = projectile(CHARA_BOM, 70.0f, 0.0f);
    control(bom);
    const std::vector<const CharaData*> blasts = launched(CHARA_BLAST);
    ASSERT_EQ(blasts.size(), 1u);
    // The blast takes the bom's own position, without the offsets that the fireworks blasts get.
    EXPECT_EQ(blasts[0]->pos, engine::Vec2(70.0f, 0.0f));
    // This downward action is what makes the bom busy, and so what holds back a second blast on
    // the next call.
    EXPECT_TRUE(cpukit::actsWith(bom, ARROW_ANGLE_DOWN));

    // Busy, it waits: no second blast.
    control(bom);
    EXPECT_EQ(launched(CHARA_BLAST).size(), 1u);
}

// Height picks what is left behind: a wave at y = 0, another dart at y = 20. Either one inherits
// the angle and power of the darts that made it, while those darts carry on with a forward action
// of their own.
TEST_F(ProjectileBehaviourTest, elecDartsSpawnDartsAloftAndAWaveOnTheGround) {
    struct Case {
        float y;
        CHARA_ID spawned;
    };
    const Case cases[] = {{0.0f, CHARA_ELEC_WAVE}, {20.0f, CHARA_ELEC_DARTS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y);
        mgr.initData();
        CharaData& darts = projectile(CHARA_ELEC_DARTS, 100.0f, c.y);
        darts.actionAngle = 30.0f;
        darts.actionPower = 50.0f;
        control(darts);
        const std::vector<const CharaData*> made = launched(c.spawned);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_FLOAT_EQ(made[0]->actionAngle, 30.0f);
        EXPECT_FLOAT_EQ(made[0]->actionPower, 50.0f);
        EXPECT_TRUE(cpukit::actsWith(darts, ARROW_ANGLE_FRONT));
    }
}

// ------------------------------------------------------------- the rocket

TEST_F(ProjectileBehaviourTest, rocketFiresItsNextStageJustAboveTheGround) {
    CharaData probe = entity(CHARA_ROCKET, 0.0f, 0.0f);
    // Read from the rocket's own parameters, so the case without stages left follows the character
    // data if the number of stages changes.
    const int lastStage = probe.param.airJumpMax;
    struct Case {
        const char* what;
        float y;
        float vy;
        int jumpCnt;
        int wait;
        bool fires;
        // A wait of 9 stays 9 when nothing happens, so the decision itself does not count it down.
        // With no stages left the wait still drops to 1 but nothing fires, and a wait of 0 is set
        // to 30.
        int waitAfter;
    };
    const Case cases[] = {
        {"falling onto the ground", 3.9f, -1.1f, 0, 9, true, 1},
        {"falling slowly", 3.9f, -1.0f, 0, 9, false, 9},
        {"still high", 4.0f, -3.0f, 0, 9, false, 9},
        {"its wait at one", 50.0f, 0.0f, 0, 1, true, 1},
        {"no stages left", 3.0f, -2.0f, lastStage, 9, false, 1},
        {"wait run out", 50.0f, 0.0f, 0, 0, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharaData& rocket = projectile(CHARA_ROCKET, 100.0f, c.y);
        rocket.speed.y = c.vy;
        rocket.jumpCnt = c.jumpCnt;
        rocket.cpuWaitCnt = c.wait;
        rocket.actionAngle = 30.0f;
        rocket.actionPower = 60.0f;
        control(rocket);
        EXPECT_EQ(cpukit::actsWith(rocket, ARROW_ANGLE_UP_FRONT), c.fires);
        if (c.fires) {
            // A new stage pushes along the angle and power the rocket already had.
            EXPECT_FLOAT_EQ(rocket.actionAngle, 30.0f);
            EXPECT_FLOAT_EQ(rocket.actionPower, 60.0f);
        }
        EXPECT_EQ(rocket.cpuWaitCnt, c.waitAfter);
    }
}

// ---------------------------------------------------- small decisions

struct SelfDrivenCase {
    const char* what;
    CHARA_ID kind;
    float x, y;
    bool left;
    float angle, power;  // of its current action
    float cpuWork;
    // Where this is false, the expected angle, power and facing below equal the starting ones: the
    // decision must leave them untouched.
    bool acts;
    ARROW_ANGLE band;
    float angleAfter;
    float powerAfter;
    bool leftAfter;
};

// The shadow at a wall mirrors its angle and keeps the sign: 30 becomes 180 - 30 = 150, and -30
// becomes -180 + 30 = -150, with the facing flipped. The pigeon turns only above a height of 60,
// not at 60 itself. For the rabbit, the sign of cpuWork chooses between a hop, mirrored from 60 to
// 120 because it faces left, and a landing with angle and power 0.
TEST_F(ProjectileBehaviourTest, selfDrivenProjectilesRepeatOrTurnTheirLaunch) {
    // Short names keep each row of the table on one line.
    const ARROW_ANGLE UP = ARROW_ANGLE_UP, UF = ARROW_ANGLE_UP_FRONT, FR = ARROW_ANGLE_FRONT,
                      DF = ARROW_ANGLE_DOWN_FRONT, DN = ARROW_ANGLE_DOWN;
    // clang-format off
    const SelfDrivenCase cases[] = {
        // what                       kind                 x    y  left angle power work acts band after  power' left'
        {"shadow off the left wall",  CHARA_NECRO_SHADOW,  15,  0, true,  30,  50,  0, true,  FR,  150,  50, false},
        {"shadow off the right wall", CHARA_NECRO_SHADOW, 185,  0, false, 30,  50,  0, true,  FR,  150,  50, true},
        {"shadow off it downwards",   CHARA_NECRO_SHADOW, 185,  0, false,-30,  50,  0, true,  FR, -150,  50, true},
        {"shadow in the open",        CHARA_NECRO_SHADOW, 100,  0, true,  30,  50,  0, true,  FR,   30,  50, true},
        {"shadow in the air",         CHARA_NECRO_SHADOW, 100, 10, true,  30,  50,  0, false, FR,   30,  50, true},
        {"frame hops on landing",     CHARA_NECRO_FRAME,  100,  0, false, 70,  60,  0, true,  UP,   70,  60, false},
        {"frame in the air",          CHARA_NECRO_FRAME,  100, 10, false, 70,  60,  0, false, UP,   70,  60, false},
        {"ghost hops like the frame", CHARA_NECRO_GHOST,  100,  0, false, 70,  60,  0, true,  UP,   70,  60, false},
        {"pigeon high enough",        CHARA_PIGEON,       150, 61, false, 90,  40,  0, true,  FR,  180,  80, true},
        {"pigeon still climbing",     CHARA_PIGEON,       150, 60, false, 90,  40,  0, false, FR,   90,  40, false},
        {"rose plants itself",        CHARA_ROSE,         100,  0, false, 60,  40,  0, true,  DN,  -90,  80, false},
        {"rose in the air",           CHARA_ROSE,         100,  5, false, 60,  40,  0, false, DN,   60,  40, false},
        {"typhoon spins on",          CHARA_TYPHOON,      100,  0, false, 60,  40,  0, true,  DF,    0,   0, false},
        {"rabbit hops",               CHARA_RABBIT,       100,  0, true,  60,  80,  1, true,  UF,  120,  80, true},
        {"rabbit lands",              CHARA_RABBIT,       100,  0, true,  60,  80, -1, true,  DN,    0,   0, true},
    };
    // clang-format on
    for (const SelfDrivenCase& c : cases) {
        SCOPED_TRACE(c.what);
        CharaData& self = projectile(c.kind, c.x, c.y);
        self.leftFlg = c.left;
        self.actionAngle = c.angle;
        self.actionPower = c.power;
        self.cpuWork = c.cpuWork;
        // The same downward speed for each row, so differences between results come from the
        // table's columns alone.
        self.speed.y = -1.0f;
        control(self);
        EXPECT_EQ(cpukit::actsWith(self, c.band), c.acts);
        EXPECT_FLOAT_EQ(self.actionAngle, c.angleAfter);
        EXPECT_FLOAT_EQ(self.actionPower, c.powerAfter);
        EXPECT_EQ(self.leftFlg, c.leftAfter);
    }
}

}  // namespace
