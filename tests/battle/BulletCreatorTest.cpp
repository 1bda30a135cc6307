// BulletCreator: where each family's projectiles start, which way they face,
// with which band, angle and power they leave, the refusals, the slot rules
// for full and nearly full projectile slots, and the launch seen from an action.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "BattleTestEnv.h"
#include "Data/BattleDataManager.h"
#include "Data/BulletCreator.h"
#include "Master/CharaActionMaster.h"

namespace {

using BDM = BattleDataManager;

// The facing a test expects. Comparing a value with L gives a bool that can be held against
// leftFlg, which is true for an entity facing left.
enum Face { R, L };

// Sets up a battle whose player stands on the ground at (100, 0) facing right, and lets the tests
// call the manager's own creator for it. A typical case runs mgr.initData() again, adjusts the
// owner, launches with an angle and a power, and reads the result back through slot(). Launches
// fill the free projectile slots from the lowest index up, so after initData() the first
// projectile sits in BULLET_FIRST. That is slot 6 and BULLET_LAST is slot 19; tests that name
// slot(6) or slot(17) directly depend on those numbers.
class BulletCreatorTest : public BattleTestEnv {
protected:
    // Runs before each test. The base part goes first so that the save data and the random seed
    // are set before the manager initialises its entities.
    void SetUp() override {
        BattleTestEnv::SetUp();
        mgr.initData();
        // Points into the manager's own array, so it stays usable when a test calls mgr.initData()
        // again. The entity's values may be reset by that call, which is why cases set position
        // and flags afterwards.
        owner = &mgr.charaData[BDM::PLAYER_INDEX];
        owner->setPostion(100.0f, 0.0f);
        // CharaData::initData marks a knight as airborne. The flag has to be cleared here because
        // some launches, such as the necro shadow, choose their kind by it.
        owner->jumpFlg = false;
        owner->leftFlg = false;
    }

    // Takes the absolute index into charaData, not an offset into the projectile range: slot(6) is
    // the first projectile and slot(BDM::PLAYER_INDEX) would be the player.
    CharaData& slot(int i) { return mgr.charaData[i]; }
    // Counts the projectile slots whose charaId is set. Fillers placed by occupy() are counted
    // too, so the result equals the number of launches only when the range was empty beforehand.
    int launchedCount() {
        int n = 0;
        for (int i = BDM::BULLET_FIRST; i <= BDM::BULLET_LAST; ++i) {
            if (slot(i).charaId != CHARA_NONE) ++n;
        }
        return n;
    }
    // Takes every projectile slot but the last `freeLeft`.
    void occupy(int freeLeft) {
        // The fillers take the low end and leave the high end free. With freeLeft 3 the loop fills
        // slots 6 to 16 and leaves 17 to 19; with 0 it fills the whole range; with 14 the bound is
        // 5 and nothing is filled.
        for (int i = BDM::BULLET_FIRST; i <= BDM::BULLET_LAST - freeLeft; ++i) {
            slot(i).initData(CHARA_MAKIBISHI, TEAM_ENEMY, CharaData::CPU_LEVEL_NONE);
            // A different x for each filler, so that fullSlotsLaunchNothingAndChangeNothing would
            // notice one filler being put in the place of another.
            slot(i).setPostion(static_cast<float>(i), 50.0f);
        }
    }

    // Declared ahead of creator, which is bound to a member of it; members are initialised in the
    // order of their declaration.
    BattleDataManager mgr;
    // The manager's creator rather than a separate one, so that launches land in the same slots
    // that slot() and launchedCount() read.
    BulletCreator& creator = mgr.creator;
    // Not owned; SetUp points it at the player's entry in mgr.
    CharaData* owner = nullptr;
};

// The projectile's action must be its kind's action for the expected band.
void expectBand(const CharaData& b, ARROW_ANGLE band) {
    // The expected action is looked up with the projectile's own charaId. A projectile of the
    // wrong kind would therefore match its own table here, and callers have to check the kind
    // separately.
    ActionInfoData want;
    CharaActionMaster::setActionInfoData(b.charaId, band, &want);
    EXPECT_EQ(b.actionInfo.actionType, want.actionType);
    EXPECT_EQ(b.actionInfo.poseNo, want.poseNo);
    EXPECT_EQ(b.actionInfo.poseNo2, want.poseNo2);
    EXPECT_EQ(b.actionInfo.actionTime, want.actionTime);
    EXPECT_EQ(b.actionInfo.speedX, want.speedX);
    EXPECT_EQ(b.actionInfo.speedY, want.speedY);
}

// One row of expected results for one launch, tried twice. The Right and Left in the field names
// are the owner's facing, not the projectile's.
struct Placement {
    BULLET_ID id;
    CHARA_ID kind;
    // Expected start position for each facing of the owner. Offsets from the owner are mirrored:
    // 112 and 88 are 12 ahead of x = 100 on either side. The support cannon does not start from
    // the owner at all and has 0 and 200 instead.
    float xRight, xLeft, y;  // the owner stands at (100, 0)
    // Expected flight angles. The pull is 30 in both runs, and a family may keep it, negate it
    // (the single stone leaves at -30), replace it by the facing (the fire ball leaves at 0 or
    // 180) or mirror it (the rabbit leaves at 60 or 120).
    float angleRight, angleLeft;
    // Expected power for a pull of 60. It differs by family: the single stone leaves with 30,
    // BULLET_FIREWORKS_BALL_2 with 72 and the fire ball with 80.
    float power;
    ARROW_ANGLE band;
    // Expected facing of the projectile. It need not be the owner's: the single stone flies right
    // at -30 in both runs and so faces right twice, while BULLET_SLIME_BALL faces opposite to its
    // owner.
    Face faceRight, faceLeft;
};

// theta = 30, p = 60, the owner facing right and then left.
const Placement kPlacements[] = {
    {BULLET_SINGLE_STONE_BALL, CHARA_STONE_BALL, 120, 80, 0, -30, -30, 30, ARROW_ANGLE_FRONT, R, R},
    {BULLET_EARTH_WAVE, CHARA_EARTH_WAVE, 110, 90, 0, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_FIRE_BALL, CHARA_FIRE_BALL, 112, 88, 2, 0, 180, 80, ARROW_ANGLE_FRONT, R, L},
    {BULLET_WATER_BALL, CHARA_WATER_BALL, 106, 94, 2, 30, 30, 80, ARROW_ANGLE_FRONT, R, L},
    {BULLET_AIR_BALL, CHARA_AIR_BALL, 108, 92, 10, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_ELEC_BALL, CHARA_ELEC_BALL, 164.952f, 164.952f, 204, 30, 30, 80, ARROW_ANGLE_FRONT, R,
     L},
    {BULLET_ICE_BALL, CHARA_ICE_BALL, 106, 94, 16, 30, 30, 80, ARROW_ANGLE_FRONT, R, L},
    {BULLET_BEAM, CHARA_BEAM, 106, 94, 4, 30, 30, 80, ARROW_ANGLE_FRONT, R, L},
    {BULLET_IRON_BALL, CHARA_IRON_BALL, 116, 84, 10, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_ELEC_WAVE, CHARA_ELEC_WAVE, 110, 90, 0, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_SPORE, CHARA_SPORE, 100, 100, 10, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_BOM, CHARA_BOM, 100, 100, 2, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_BLAST, CHARA_BLAST, 100, 100, 0, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_SPARKS, CHARA_SPARKS, 94, 106, 6, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_TYPHOON, CHARA_TYPHOON, 100, 100, 0, 30, 30, 60, ARROW_ANGLE_DOWN, R, L},
    {BULLET_ENERGY_BALL_M, CHARA_ENERGY_BALL_M, 106, 94, 4, 30, 30, 80, ARROW_ANGLE_FRONT, R, L},
    {BULLET_ENERGY_BALL_L, CHARA_ENERGY_BALL_L, 114, 86, 8, 30, 30, 90, ARROW_ANGLE_FRONT, R, L},
    {BULLET_ENERGY_BALL_XL, CHARA_ENERGY_BALL_XL, 101, 99, -14, 30, 30, 60, ARROW_ANGLE_FRONT, R,
     L},
    {BULLET_ARROW_1, CHARA_ARROW_1, 100, 100, 6, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_ARROW_2, CHARA_ARROW_2, 100, 100, 6, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_ARROW_3, CHARA_ARROW_3, 100, 100, 6, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_ARROW_4, CHARA_ARROW_4, 100, 100, 6, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_ARROW_5, CHARA_ARROW_5, 100, 100, 6, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_MAKIBISHI, CHARA_MAKIBISHI, 100, 100, 0, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_KUNAI, CHARA_KUNAI, 100, 100, 0, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_ROCKET, CHARA_ROCKET, 100, 100, 0, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_GUN_UP, CHARA_GUN, 100, 100, 10, 90, 90, 80, ARROW_ANGLE_UP, R, L},
    {BULLET_GUN, CHARA_GUN, 100, 100, 10, 2, 178, 80, ARROW_ANGLE_FRONT, R, L},
    {BULLET_SUPPORT_CANNON, CHARA_IRON_BALL, 0, 200, 144, 40, 40, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_NECRO_SHADOW, CHARA_NECRO_SHADOW, 110, 90, 2, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_NECRO_GHOST, CHARA_NECRO_GHOST, 110, 90, 2, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_NECRO_FRAME, CHARA_NECRO_FRAME, 106, 94, 2, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_GOM_BALL, CHARA_GOM_BALL, 106, 94, 2, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_HOLY, CHARA_HOLY, 100, 100, 2, 30, 30, 80, ARROW_ANGLE_FRONT, R, L},
    {BULLET_SLIME_BALL, CHARA_SLIME_BALL, 94, 106, 2, 210, 210, 60, ARROW_ANGLE_FRONT, L, R},
    {BULLET_ENERGY_BALL_L_2, CHARA_ENERGY_BALL_L_2, 114, 86, 8, 30, 30, 90, ARROW_ANGLE_FRONT, R,
     L},
    {BULLET_ENERGY_BALL_XL_2, CHARA_ENERGY_BALL_XL_2, 101, 99, -14, 30, 30, 60, ARROW_ANGLE_FRONT,
     R, L},
    {BULLET_PIGEON, CHARA_PIGEON, 100, 100, 14, 30, 30, 60, ARROW_ANGLE_UP, R, L},
    {BULLET_ROSE, CHARA_ROSE, 106, 94, 2, 30, 30, 60, ARROW_ANGLE_DOWN_FRONT, R, L},
    {BULLET_MOLE_STONE, CHARA_MOLE_STONE, 110, 90, 0, 30, 30, 60, ARROW_ANGLE_FRONT, R, R},
    {BULLET_FIREWORKS_BALL, CHARA_FIREWORKS_BALL, 106, 94, 0, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_FIREWORKS_BALL_2, CHARA_FIREWORKS_BALL, 107, 93, 16, 30, 30, 72, ARROW_ANGLE_UP, R, L},
    {BULLET_FIREWORKS_BLAST, CHARA_FIREWORKS_BLAST, 100, 100, 2, 30, 30, 60, ARROW_ANGLE_FRONT, R,
     L},
    {BULLET_CRACKER_BALL, CHARA_CRACKER_BALL, 106, 94, 0, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_RABBIT, CHARA_RABBIT, 110, 90, 0, 60, 120, 80, ARROW_ANGLE_UP_FRONT, R, L},
    {BULLET_ALIEN_BEAM, CHARA_ALIEN_BEAM, 106, 94, 6, 30, 30, 60, ARROW_ANGLE_FRONT, R, L},
    {BULLET_BOTTOM_BEAM, CHARA_BOTTOM_BEAM, 100, 100, -4, -90, -90, 80, ARROW_ANGLE_DOWN, R, L},
};

// Launches each row of kPlacements for both facings of the owner and checks the whole state the
// projectile starts with. The pull stays at 30 degrees and 60 while the facing changes, so a
// difference between the two runs comes from leftFlg alone.
TEST_F(BulletCreatorTest, eachFamilyStartsWhereTheLaunchTableSays) {
    for (const Placement& k : kPlacements) {
        for (bool left : {false, true}) {
            SCOPED_TRACE(testing::Message() << "bullet " << k.id << (left ? " left" : " right"));
            // Empties the projectile slots left by the previous run; without this the new
            // projectile would not be in BULLET_FIRST and the count of 1 below would fail.
            mgr.initData();
            owner->setPostion(100.0f, 0.0f);
            owner->jumpFlg = false;
            owner->leftFlg = left;
            owner->team = TEAM_ENEMY;  // projectiles take their owner's side

            // createBullet returns 1 for a launch. ASSERT is used because the checks below would
            // otherwise read an empty slot.
            ASSERT_EQ(creator.createBullet(k.id, owner, 30.0f, 60.0f), 1);
            ASSERT_EQ(launchedCount(), 1);
            const CharaData& b = slot(BDM::BULLET_FIRST);
            EXPECT_EQ(b.charaId, k.kind);
            EXPECT_EQ(b.team, TEAM_ENEMY);
            EXPECT_EQ(b.cpuLevel, CharaData::CPU_LEVEL_NONE);
            // The table gives the elec ball's x to three decimals, hence a wider tolerance than
            // for y, where the expected values are whole numbers.
            EXPECT_NEAR(b.pos.x, left ? k.xLeft : k.xRight, 1e-3);
            EXPECT_NEAR(b.pos.y, k.y, 1e-6);
            EXPECT_EQ(b.leftFlg, (left ? k.faceLeft : k.faceRight) == L);
            EXPECT_EQ(b.state, CharaData::STATE_ACTION);
            EXPECT_FLOAT_EQ(b.actionAngle, left ? k.angleLeft : k.angleRight);
            EXPECT_FLOAT_EQ(b.actionPower, k.power);
            // A stone ball, for example, is initialised with one action and is left with 0 after
            // being launched.
            EXPECT_EQ(b.actionRest, b.param.actionLimit - 1);  // its flight is its first action
            expectBand(b, k.band);
        }
    }
}

// The same id can give another kind depending on the owner. The elec wave turns into darts for an
// airborne owner at height 20 but stays a wave when the flag is set at height 0, so the flag alone
// is not enough for it.
TEST_F(BulletCreatorTest, ownerStateChangesTheKindLaunched) {
    struct Case {
        BULLET_ID id;
        // Height and airborne flag are set independently, which allows pairs that tell the two
        // conditions apart, such as airborne at height 0.
        float ownerY;
        bool airborne;
        CHARA_ID kind;
        float x, y;
    };
    const Case cases[] = {
        {BULLET_ELEC_WAVE, 20.0f, true, CHARA_ELEC_DARTS, 114, 16},
        {BULLET_ELEC_WAVE, 0.0f, true, CHARA_ELEC_WAVE, 110, 0},
        // The shadow looks at the airborne flag, not at the height.
        {BULLET_NECRO_SHADOW, 0.0f, true, CHARA_NECRO_GHOST, 110, 2},
        {BULLET_NECRO_SHADOW, 10.0f, false, CHARA_NECRO_SHADOW, 110, 12},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "bullet " << k.id << " y " << k.ownerY);
        mgr.initData();
        owner->setPostion(100.0f, k.ownerY);
        owner->jumpFlg = k.airborne;
        ASSERT_EQ(creator.createBullet(k.id, owner, 30.0f, 60.0f), 1);
        EXPECT_EQ(slot(6).charaId, k.kind);
        EXPECT_NEAR(slot(6).pos.x, k.x, 1e-4);
        // Heights follow the owner: darts from an owner at 20 start at 16, and the shadow from an
        // owner at 10 starts at 12.
        EXPECT_NEAR(slot(6).pos.y, k.y, 1e-4);
        EXPECT_EQ(slot(6).team, TEAM_PLAYER);
    }
}

// Checks the values a launch leaves for the projectile's CPU control. The wait is random, so many
// seeds are tried and the smallest and largest waits are compared with the range.
TEST_F(BulletCreatorTest, fuseLaunchesSetTheirCpuValues) {
    struct Case {
        BULLET_ID id;
        float work;
        // The upper end is not part of the range, so {40, 41} stands for a fixed wait of 40 and
        // {30, 60} for waits from 30 to 59.
        int waitLo, waitHi;  // [lo, hi)
    };
    const Case cases[] = {
        {BULLET_FIREWORKS_BALL, -1.0f, 30, 60},
        {BULLET_FIREWORKS_BALL_2, 1.0f, 40, 80},
        {BULLET_CRACKER_BALL, 0.0f, 30, 60},
        {BULLET_ALIEN_BEAM, 0.0f, 40, 41},
    };
    for (const Case& k : cases) {
        std::set<int> waits;
        for (int seed = 0; seed < 200; ++seed) {
            // Seeding inside the loop makes each launch independent of the previous ones, so the
            // set of waits is the same on every run.
            MyUtil::initRand(seed);
            mgr.initData();
            owner->setPostion(100.0f, 0.0f);
            ASSERT_EQ(creator.createBullet(k.id, owner, 30.0f, 60.0f), 1);
            EXPECT_EQ(slot(6).cpuWork, k.work) << k.id;
            waits.insert(slot(6).cpuWaitCnt);
        }
        // The set is sorted, so its first and last elements are the extremes. Equality, rather
        // than a bounds check, also proves that both ends of the range are reached.
        EXPECT_EQ(*waits.begin(), k.waitLo) << k.id;
        EXPECT_EQ(*waits.rbegin(), k.waitHi - 1) << k.id;
    }
}

// ---------------------------------------------------------------- groups

struct Shot {
    CHARA_ID kind;
    // Absolute start position; the groups are launched by an owner at (100, 0).
    float x, y;
    float angle;
    float power;
    Face face;
};

// Checks that the launched projectiles lie in consecutive slots from BULLET_FIRST, in the order
// given. The slots must have been empty before the launch.
void expectShots(const CharaData* slots, const std::vector<Shot>& want) {
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "projectile " << i);
        const CharaData& b = slots[BDM::BULLET_FIRST + i];
        EXPECT_EQ(b.charaId, want[i].kind);
        EXPECT_NEAR(b.pos.x, want[i].x, 1e-3);
        EXPECT_NEAR(b.pos.y, want[i].y, 1e-3);
        EXPECT_FLOAT_EQ(b.actionAngle, want[i].angle);
        EXPECT_FLOAT_EQ(b.actionPower, want[i].power);
        EXPECT_EQ(b.leftFlg, want[i].face == L);
    }
    // The slot after the last expected projectile must be free, so a group that launches one too
    // many fails: for four shots this looks at slot 10.
    EXPECT_EQ(slots[BDM::BULLET_FIRST + want.size()].charaId, CHARA_NONE);
}

struct GroupCase {
    const char* name;
    BULLET_ID id;
    bool ownerLeft;
    float angle, power;
    // In launch order, because expectShots compares them slot by slot.
    std::vector<Shot> shots;
};

// Covers launches that send out several projectiles from one call. The two energy S rows show the
// mirroring: pulled at 0 the balls leave at 15 and -35, pulled at 180 they leave at 165 and 215.
TEST_F(BulletCreatorTest, groupsLaunchEveryProjectileInOrder) {
    // About 2.263, the share of the warp along either axis for a diagonal arm. The crosses start
    // from height 2, so a downward arm would end below the ground (2 - 3.2 = -1.2) and is expected
    // at height 0 instead.
    const float s = 3.2f * std::sqrt(0.5f);  // an elec cross warps 3.2 along its direction
    const GroupCase cases[] = {
        // Pulled steeply down, the two stones leave upwards at 100 and 80 degrees.
        {"double stone",
         BULLET_DOUBLE_STONE_BALL,
         false,
         -90,
         60,
         {{CHARA_STONE_BALL, 100, 0, 100, 60, L}, {CHARA_STONE_BALL, 100, 0, 80, 60, R}}},
        {"energy S right",
         BULLET_ENERGY_BALL_S,
         false,
         0,
         50,
         {{CHARA_ENERGY_BALL_S, 114, 4, 15, 50, R}, {CHARA_ENERGY_BALL_S, 110, 4, -35, 50, R}}},
        {"energy S left",
         BULLET_ENERGY_BALL_S,
         true,
         180,
         50,
         {{CHARA_ENERGY_BALL_S, 86, 4, 165, 50, L}, {CHARA_ENERGY_BALL_S, 90, 4, 215, 50, L}}},
        {"energy S2",
         BULLET_ENERGY_BALL_S_2,
         false,
         30,
         50,
         {{CHARA_ENERGY_BALL_S_2, 114, 4, 45, 50, R}, {CHARA_ENERGY_BALL_S_2, 110, 4, -5, 50, R}}},
        {"slime pair",
         BULLET_SLIME_BALL_2,
         true,
         30,
         60,
         {{CHARA_SLIME_BALL, 114, 0, 60, 72, R}, {CHARA_SLIME_BALL, 86, 0, 120, 72, L}}},
        {"slime pair weak pull",
         BULLET_SLIME_BALL_2,
         false,
         30,
         10,
         {{CHARA_SLIME_BALL, 114, 0, 60, 48, R}, {CHARA_SLIME_BALL, 86, 0, 120, 48, L}}},
        {"alien spores",
         BULLET_ALIEN_SPORE,
         true,
         30,
         60,
         {{CHARA_ALIEN_SPORE, 100, 18, 20, 60, L},
          {CHARA_ALIEN_SPORE, 100, 18, 30, 60, L},
          {CHARA_ALIEN_SPORE, 100, 18, 40, 60, L}}},
        {"elec cross",
         BULLET_ELEC_CROSS,
         false,
         30,
         10,
         {{CHARA_ELEC_CROSS, 100, 5.2f, 90, 80, R},
          {CHARA_ELEC_CROSS, 103.2f, 2, 0, 80, R},
          {CHARA_ELEC_CROSS, 100, 0, -90, 80, R},
          {CHARA_ELEC_CROSS, 96.8f, 2, -180, 80, R}}},
        {"elec cross diagonal",
         BULLET_ELEC_CROSS_2,
         true,
         30,
         10,
         {{CHARA_ELEC_CROSS, 100 - s, 2 + s, 135, 80, L},
          {CHARA_ELEC_CROSS, 100 + s, 2 + s, 45, 80, L},
          {CHARA_ELEC_CROSS, 100 + s, 0, -45, 80, L},
          {CHARA_ELEC_CROSS, 100 - s, 0, -135, 80, L}}},
        {"cracker blast",
         BULLET_CRACKER_BLAST,
         true,
         30,
         60,
         {{CHARA_CRACKER_BLAST, 100, 2, 0, 0, R}, {CHARA_CRACKER_BLAST, 100, 2, 0, 0, L}}},
    };
    for (const GroupCase& k : cases) {
        SCOPED_TRACE(k.name);
        mgr.initData();
        owner->setPostion(100.0f, 0.0f);
        owner->jumpFlg = false;
        owner->leftFlg = k.ownerLeft;
        // One call returns 1 for the whole group, not the number of projectiles. The slime rows
        // also show that power is not simply scaled: 60 leaves as 72, but 10 leaves as 48 and not
        // as 12.
        ASSERT_EQ(creator.createBullet(k.id, owner, k.angle, k.power), 1);
        expectShots(mgr.charaData, k.shots);
    }
}

// Both halves of the pair are of the same kind and start at the same spot, so the band is what
// separates them. It decides their actions and with that which of them has a sound.
TEST_F(BulletCreatorTest, crackerBlastPairUsesTwoBands) {
    ASSERT_EQ(creator.createCrackerBlast(owner, 0.0f, 0.0f), 1);
    expectBand(slot(6), ARROW_ANGLE_FRONT);
    expectBand(slot(7), ARROW_ANGLE_DOWN_FRONT);
    ASSERT_NE(slot(6).actionInfo.actionSound, nullptr);  // only band 2 bangs
    EXPECT_STREQ(slot(6).actionInfo.actionSound, "snd_ogg/trap_bom.ogg");
    EXPECT_EQ(slot(7).actionInfo.actionSound, nullptr);
}

// The owner's position, its facing and the pull are varied or set to values unlike the result, yet
// the drops depend on the random offset alone.
TEST_F(BulletCreatorTest, rainFallsAcrossTheFieldWhateverTheOwner) {
    // Columns in launch order, 30 apart. With an offset of 5 the first three drops are at x = 125,
    // 65 and 215.
    static const int kColumn[8] = {4, 2, 7, 1, 6, 8, 3, 5};
    std::set<int> offsets;
    for (int seed = 0; seed < 300; ++seed) {
        MyUtil::initRand(seed);
        mgr.initData();
        owner->setPostion(static_cast<float>(seed % 200), static_cast<float>(seed % 50));
        owner->leftFlg = seed % 2 == 1;
        ASSERT_EQ(creator.createBullet(BULLET_RAIN, owner, 45.0f, 10.0f), 1);
        // The first drop belongs to column 4, which lies at 30 * 4 = 120, so what remains is the
        // offset shared by the eight drops.
        const int r = static_cast<int>(slot(6).pos.x) - 120;
        offsets.insert(r);
        for (int i = 0; i < 8; ++i) {
            const CharaData& drop = slot(BDM::BULLET_FIRST + i);
            ASSERT_EQ(drop.charaId, CHARA_RAIN);
            EXPECT_EQ(drop.pos.x, static_cast<float>(30 * kColumn[i] + r));
            // Each later drop starts 20 higher, from 134 up to 274, so they come down one after
            // another.
            EXPECT_EQ(drop.pos.y, static_cast<float>(134 + 20 * i));
            // The pull of 45 degrees with power 10 is ignored: the drops leave at -120 with 80.
            // They also keep facing right although that angle leads to the left.
            EXPECT_EQ(drop.actionAngle, -120.0f);
            EXPECT_EQ(drop.actionPower, 80.0f);
            EXPECT_FALSE(drop.leftFlg);
        }
    }
    EXPECT_EQ(*offsets.begin(), 5);
    EXPECT_EQ(*offsets.rbegin(), 14);
    // Together with the two bounds, ten different offsets mean that each whole number from 5 to 14
    // occurred.
    EXPECT_EQ(offsets.size(), 10u);

    // The drop of column 8 starts past the field's edge and vanishes at once.
    CharaData& eighth = slot(BDM::BULLET_FIRST + 5);
    // Column 8 lies at 240, and the offset of 5 to 14 gives 245 to 254. The slots still hold the
    // launch of the last seed in the loop.
    EXPECT_GE(eighth.pos.x, 245.0f);
    EXPECT_LE(eighth.pos.x, 254.0f);
    eighth.updateData();
    EXPECT_TRUE(eighth.isDeath());
}

// The blast lands on a whole x at least 4 ahead of the owner and within the field. The first part
// fixes the results at the edges, the second collects the spread from the middle for both facings.
TEST_F(BulletCreatorTest, randomBlastLandsAheadUpToTheEdge) {
    struct Edge {
        bool left;
        float x;
        // Facing left from 6.5, the bound is 6 - 4 = 2, which is below the usual lowest x of 4, so
        // the result is 2. Facing right, the bound is 196 wherever the owner stands.
        float blastX;
    };
    // Against the edge the random range is empty and its upper bound is used.
    for (const Edge& k : {Edge{true, 8.0f, 4.0f}, Edge{true, 6.5f, 2.0f},
                          Edge{false, 192.0f, 196.0f}, Edge{false, 195.5f, 196.0f}}) {
        SCOPED_TRACE(k.x);
        mgr.initData();
        owner->setPostion(k.x, 0.0f);
        owner->leftFlg = k.left;
        ASSERT_EQ(creator.createBullet(BULLET_RANDOM_BLAST, owner, 30.0f, 60.0f), 1);
        EXPECT_EQ(slot(6).charaId, CHARA_BLAST);
        EXPECT_EQ(slot(6).pos.x, k.blastX);
        EXPECT_EQ(slot(6).pos.y, -2.0f);
        EXPECT_EQ(slot(6).leftFlg, k.left);
    }
    std::set<int> right, left;
    for (int seed = 0; seed < 400; ++seed) {
        MyUtil::initRand(seed);
        for (bool l : {false, true}) {
            mgr.initData();
            // The fraction shows that the owner's x is truncated first: 100 + 4 = 104 is the
            // nearest place on the right, and 100 - 4 = 96 is the excluded bound on the left,
            // which makes 95 the highest.
            owner->setPostion(100.7f, 0.0f);
            owner->leftFlg = l;
            ASSERT_EQ(creator.createRandomBlast(owner, 30.0f, 60.0f), 1);
            (l ? left : right).insert(static_cast<int>(slot(6).pos.x));
            EXPECT_EQ(slot(6).pos.x, std::trunc(slot(6).pos.x));
        }
    }
    EXPECT_EQ(*right.begin(), 104);
    // 195 and not 196: the upper bound of the random range is excluded and appears only when the
    // range is empty, as in the edge cases above.
    EXPECT_EQ(*right.rbegin(), 195);
    EXPECT_EQ(*left.begin(), 4);
    EXPECT_EQ(*left.rbegin(), 95);
}

// The cannon turns the pull by 10 degrees away from -90. A pull below -90 is lowered (-100 becomes
// -110) and others are raised (-89 becomes -79); -90 itself counts with the latter and becomes
// -80.
TEST_F(BulletCreatorTest, supportCannonTurnsAwayFromStraightDown) {
    struct Case {
        float theta;
        float out;
    };
    for (const Case& k : {Case{-90.0f, -80.0f}, Case{-100.0f, -110.0f}, Case{-89.0f, -79.0f},
                          Case{45.0f, 55.0f}, Case{-170.0f, -180.0f}}) {
        mgr.initData();
        // Neither coordinate matches the expected start, so a cannon launched from its owner would
        // be noticed.
        owner->setPostion(60.0f, 30.0f);
        ASSERT_EQ(creator.createBullet(BULLET_SUPPORT_CANNON, owner, k.theta, 60.0f), 1);
        EXPECT_EQ(slot(6).actionAngle, k.out) << k.theta;
        EXPECT_EQ(slot(6).pos, engine::Vec2(0.0f, 144.0f));  // not from the owner
    }
}

// For the stones, the horizontal direction of flight decides the facing, whatever the owner's. At
// 90 or -90 there is no such direction and the owner's facing is taken.
TEST_F(BulletCreatorTest, launchesWithoutAFacingFaceTheirFlight) {
    struct Case {
        BULLET_ID id;
        bool ownerLeft;
        float theta;
        // The expected leftFlg. A pull of 150 sends the single stone off at -150, which leads
        // left, so it faces left although its owner faces right.
        bool left;
    };
    const Case cases[] = {
        {BULLET_SINGLE_STONE_BALL, false, 150.0f, true},  // leaves at -150
        {BULLET_SINGLE_STONE_BALL, true, 30.0f, false},   // leaves at -30
        {BULLET_MOLE_STONE, false, 135.0f, true},        {BULLET_MOLE_STONE, true, 45.0f, false},
        {BULLET_MOLE_STONE, true, 90.0f, true},  // straight up: the owner's facing
        {BULLET_MOLE_STONE, false, -90.0f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.id << " theta " << k.theta);
        mgr.initData();
        owner->setPostion(100.0f, 0.0f);
        owner->leftFlg = k.ownerLeft;
        // Set to the opposite of the expected value, so a launch that forgot to write the facing
        // would fail in each row.
        slot(6).leftFlg = !k.left;  // what the slot last held must not matter
        ASSERT_EQ(creator.createBullet(k.id, owner, k.theta, 60.0f), 1);
        EXPECT_EQ(slot(6).leftFlg, k.left);
    }
}

// ---------------------------------------------------------------- refusals

struct Refusal {
    BULLET_ID id;
    float ownerY;
    float power;
    // What createBullet should return: 1 for a launch, 0 for a refusal.
    int result;
};

// Three reasons for refusal are tried at their limits: an owner off the ground for launches that
// need it (height 0.5 against 0), a pull that is too weak (0.99 against 1, or 25.9 against 26 for
// the holy one), and ids that have no launch.
TEST_F(BulletCreatorTest, refusedLaunchesClaimNoSlot) {
    const Refusal cases[] = {
        {BULLET_SINGLE_STONE_BALL, 0.5f, 60, 0},
        {BULLET_SINGLE_STONE_BALL, 0.0f, 60, 1},
        {BULLET_DOUBLE_STONE_BALL, 0.5f, 60, 0},
        {BULLET_DOUBLE_STONE_BALL, 0.0f, 60, 1},
        {BULLET_EARTH_WAVE, 0.5f, 60, 0},
        {BULLET_EARTH_WAVE, 0.0f, 60, 1},
        {BULLET_MOLE_STONE, 0.5f, 60, 0},
        {BULLET_MOLE_STONE, 0.0f, 60, 1},
        {BULLET_SLIME_BALL_2, 0.5f, 60, 0},
        {BULLET_SLIME_BALL_2, 0.0f, 60, 1},
        {BULLET_SLIME_BALL, 0.5f, 60, 1},
        {BULLET_FIRE_BALL, 0.0f, 0.99f, 0},
        {BULLET_FIRE_BALL, 0.0f, 1.0f, 1},
        {BULLET_ARROW_2, 0.0f, 0.99f, 0},
        {BULLET_ARROW_2, 0.0f, 1.0f, 1},
        {BULLET_HOLY, 0.0f, 25.9f, 0},
        {BULLET_HOLY, 0.0f, 26.0f, 1},
        {BULLET_NONE, 0.0f, 60, 0},
        {static_cast<BULLET_ID>(58), 0.0f, 60, 0},
        {static_cast<BULLET_ID>(-1), 0.0f, 60, 0},
    };
    for (const Refusal& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << "bullet " << k.id << " y " << k.ownerY << " p " << k.power);
        mgr.initData();
        owner->setPostion(100.0f, k.ownerY);
        EXPECT_EQ(creator.createBullet(k.id, owner, 30.0f, k.power), k.result);
        // Ties the return value to the slots: a refusal must leave them empty, and a success must
        // have filled at least one.
        EXPECT_EQ(launchedCount() > 0, k.result == 1);
    }
    // The weakest accepted pulls are raised to the family's minimum.
    mgr.initData();
    ASSERT_EQ(creator.createBullet(BULLET_ARROW_2, owner, 30.0f, 1.0f), 1);
    // A pull of 1 is the weakest this arrow accepts, and it leaves with 40.
    EXPECT_EQ(slot(6).actionPower, 40.0f);
}

// Tries the ids in turn against a full range without resetting in between. That works because a
// failed launch must leave the entities as they were, so the range stays full for the next id.
TEST_F(BulletCreatorTest, fullSlotsLaunchNothingAndChangeNothing) {
    occupy(0);
    // A copy of all entities, the player and other characters included, since a launch must not
    // disturb those either.
    const std::vector<CharaData> before(std::begin(mgr.charaData), std::end(mgr.charaData));
    // Goes one past BULLET_ID_LAST, so that an id without a launch is covered as well.
    for (int id = 0; id <= BULLET_ID_LAST + 1; ++id) {
        MyUtil::initRand(id);
        EXPECT_EQ(creator.createBullet(static_cast<BULLET_ID>(id), owner, 30.0f, 60.0f), 0) << id;
        // A projectile that finds no slot is never placed, so no place or
        // fuse is drawn: the random sequence goes on as if nothing was tried.
        // Only the rain draws its offset before it looks for slots.
        const int next = MyUtil::getRand(0, 1 << 30);
        MyUtil::initRand(id);
        // Repeats the rain's one draw with the same bounds, so that both sequences are at the same
        // point when they are compared.
        if (id == BULLET_RAIN) MyUtil::getRand(5, 15);
        EXPECT_EQ(next, MyUtil::getRand(0, 1 << 30)) << "random draws of bullet " << id;
    }
    for (int i = 0; i < BDM::CHARA_DATA_NUM; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mgr.charaData[i].charaId, before[i].charaId);
        EXPECT_EQ(mgr.charaData[i].pos, before[i].pos);
        EXPECT_EQ(mgr.charaData[i].state, before[i].state);
        EXPECT_EQ(mgr.charaData[i].actionRest, before[i].actionRest);
        EXPECT_EQ(mgr.charaData[i].leftFlg, before[i].leftFlg);
    }
    EXPECT_EQ(mgr.getFreeBullet(), nullptr);
}

// A group with too few slots sends out its first projectiles and drops the rest, and the call
// still reports a launch.
TEST_F(BulletCreatorTest, nearlyFullSlotsLaunchWhatFits) {
    struct Case {
        const char* name;
        BULLET_ID id;
        // As many slots as the case has angles, so the range should be full afterwards.
        int freeLeft;
        std::vector<float> angles;  // of the projectiles launched, in order
    };
    const Case cases[] = {
        {"double stone, one slot", BULLET_DOUBLE_STONE_BALL, 1, {10.0f - 30.0f}},
        {"rain, three slots", BULLET_RAIN, 3, {-120.0f, -120.0f, -120.0f}},
        {"alien spores, two slots", BULLET_ALIEN_SPORE, 2, {20.0f, 30.0f}},
        {"elec cross, two slots", BULLET_ELEC_CROSS, 2, {90.0f, 0.0f}},
        {"energy S, one slot", BULLET_ENERGY_BALL_S, 1, {45.0f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MyUtil::initRand(7);
        mgr.initData();
        owner->setPostion(100.0f, 0.0f);
        occupy(k.freeLeft);
        ASSERT_EQ(creator.createBullet(k.id, owner, 30.0f, 60.0f), 1);
        // The first slot that occupy() left free: with three free slots this is 19 - 3 + 1 = 17.
        const int first = BDM::BULLET_LAST - k.freeLeft + 1;
        for (size_t i = 0; i < k.angles.size(); ++i) {
            EXPECT_FLOAT_EQ(slot(first + static_cast<int>(i)).actionAngle, k.angles[i]) << i;
        }
        EXPECT_EQ(mgr.getFreeBullet() == nullptr, static_cast<int>(k.angles.size()) == k.freeLeft);
    }
    // The rain's first three drops are those of columns 4, 2 and 7.
    MyUtil::initRand(7);
    mgr.initData();
    occupy(3);
    creator.createRain(owner, 0.0f, 0.0f);
    // Slot 17 received the first drop, from column 4, so subtracting 120 gives the offset again.
    const int r = static_cast<int>(slot(17).pos.x) - 120;
    EXPECT_EQ(slot(18).pos.x, static_cast<float>(60 + r));
    EXPECT_EQ(slot(19).pos.x, static_cast<float>(210 + r));
    // The third drop starts at 134 + 2 * 20 = 174, so the heights follow the launch order and not
    // the slot number.
    EXPECT_EQ(slot(19).pos.y, 174.0f);
}

// ---------------------------------------------------------------- from an action

TEST_F(BulletCreatorTest, actionLaunchStartsTheIntervalAndPlaysTheSound) {
    // The knight's band-4 action throws two stones and sounds only when they leave.
    owner->doArrowAction(ARROW_ANGLE_DOWN, -90.0f, 60.0f, &creator);
    EXPECT_EQ(launchedCount(), 2);
    EXPECT_EQ(slot(6).team, TEAM_PLAYER);
    // The launch starts the interval that blocks the next one. It is what stops the second
    // doArrowAction below, since no step runs between the two.
    EXPECT_EQ(owner->bulletWaitCnt, 40);
    // The id is cleared once the projectiles have left. An id that is still set, as after the
    // second action, marks a launch that did not happen.
    EXPECT_EQ(owner->actionInfo.bulletId, BULLET_NONE);
    EXPECT_EQ(effects(), std::vector<std::string>{"snd_ogg/hit_normal.ogg"});

    // Again at once: the interval is running, so no stones and no sound.
    audio.clear();
    owner->doArrowAction(ARROW_ANGLE_DOWN, -90.0f, 60.0f, &creator);
    // Still the two stones of the first action.
    EXPECT_EQ(launchedCount(), 2);
    EXPECT_EQ(owner->actionInfo.bulletId, BULLET_DOUBLE_STONE_BALL);
    EXPECT_EQ(owner->state, CharaData::STATE_ACTION);  // the action itself still happens
    EXPECT_TRUE(effects().empty());
}

// Checks that a launch that fails leaves no trace but the action itself. One case fails through
// the owner's height with the whole range free, the other through the full range with the owner on
// the ground.
TEST_F(BulletCreatorTest, refusedOrSlotlessLaunchLeavesTheActionSilent) {
    struct Case {
        const char* name;
        float ownerY;
        // 14 is the size of the projectile range, so occupy() fills nothing in that case.
        int freeLeft;
    };
    for (const Case& k : {Case{"in the air", 5.0f, 14}, Case{"no free slot", 0.0f, 0}}) {
        SCOPED_TRACE(k.name);
        mgr.initData();
        audio.clear();
        owner->setPostion(100.0f, k.ownerY);
        occupy(k.freeLeft);
        owner->doArrowAction(ARROW_ANGLE_DOWN, -90.0f, 60.0f, &creator);
        EXPECT_EQ(owner->state, CharaData::STATE_ACTION);
        // The interval starts with a real launch, so a failed one does not delay the next attempt.
        EXPECT_EQ(owner->bulletWaitCnt, 0);
        EXPECT_EQ(owner->actionInfo.bulletId, BULLET_DOUBLE_STONE_BALL);
        EXPECT_TRUE(effects().empty());
    }
    // An action with no projectile sounds whenever it has a sound.
    mgr.initData();
    audio.clear();
    mgr.changePlayer(CHARA_NINJA, true);
    // Placed again after the change of character, so that the dash starts from the ground like the
    // other actions here.
    owner->setPostion(100.0f, 0.0f);
    owner->jumpFlg = false;
    owner->doArrowAction(ARROW_ANGLE_FRONT, 0.0f, 60.0f, &creator);  // a silent dash
    EXPECT_TRUE(effects().empty());
}

}  // namespace
