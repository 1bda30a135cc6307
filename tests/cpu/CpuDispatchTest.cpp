// The dispatcher: every kind reaches its own behaviour, every other kind
// (free slots, plain projectiles, values outside the table) is left exactly
// as it was, and a call without an entity or target is refused with a line.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "CpuTestKit.h"
#include "Data/BattleDataManager.h"
#include "Data/CharaData.h"
#include "Data/CpuController.h"
#include "battle/BattleTestEnv.h"

namespace {

using cpukit::CD;

using Behaviour = void (*)(CharaData*, CharaData*, BulletCreator*);

// Ties a kind to the function that must drive it; several kinds may share one, as five do with
// controlSlime. The table is also read the other way round: a kind without a row is expected to be
// left untouched, so a kind that gains a behaviour needs a row here.
struct Route {
    CHARA_ID kind;
    Behaviour behaviour;
};

// Who drives which kind, one row per kind.
const Route kRoutes[] = {
    {CHARA_KNIGHT, &CpuController::controlKnight},
    {CHARA_WIZARD, &CpuController::controlWizard},
    {CHARA_SAMURAI, &CpuController::controlSamurai},
    {CHARA_DRAGOON, &CpuController::controlDragoon},
    {CHARA_HUNTER, &CpuController::controlHunter},
    {CHARA_FIGHTER, &CpuController::controlFighter},
    {CHARA_ROBOT, &CpuController::controlRobo},
    {CHARA_NINJA, &CpuController::controlNinja},
    {CHARA_OGRE, &CpuController::controlOgre},
    {CHARA_SCIENTIST, &CpuController::controlScientist},
    {CHARA_LUCIFER, &CpuController::controlLucifer},
    {CHARA_MONK, &CpuController::controlMonk},
    {CHARA_GUNMAN, &CpuController::controlGunman},
    {CHARA_NECROMANCER, &CpuController::controlNecromancer},
    {CHARA_PIRATES, &CpuController::controlPirates},
    {CHARA_BIRDMAN, &CpuController::controlBirdman},
    {CHARA_PRIEST, &CpuController::controlPriest},
    {CHARA_CATS, &CpuController::controlCats},
    {CHARA_SWORDSMAN, &CpuController::controlSwordsman},
    {CHARA_SLIMEKING, &CpuController::controlSlimeking},
    {CHARA_OGRE2, &CpuController::controlOgre2},
    {CHARA_SCIENTIST2, &CpuController::controlScientist2},
    {CHARA_LUCIFER2, &CpuController::controlLucifer2},
    {CHARA_GENTLEMAN, &CpuController::controlGentleman},
    {CHARA_MOLE, &CpuController::controlMole},
    {CHARA_ANGEL, &CpuController::controlAngel},
    {CHARA_PYROTECHNIST, &CpuController::controlPyrotechnist},
    {CHARA_FROGMAN, &CpuController::controlFrogman},
    {CHARA_PRINCESS, &CpuController::controlPrincess},
    {CHARA_ALIEN, &CpuController::controlAlien},
    {CHARA_BUSHI, &CpuController::controlBushi},
    {CHARA_TARGET, &CpuController::controlTarget},
    {CHARA_SLIME, &CpuController::controlSlime},
    {CHARA_SKELETON, &CpuController::controlSlime},
    {CHARA_OSTRICH, &CpuController::controlSlime},
    {CHARA_STONE_MAN, &CpuController::controlSlime},
    {CHARA_SKELETON_2, &CpuController::controlSlime},
    {CHARA_BAT, &CpuController::controlBat},
    {CHARA_BAT_2, &CpuController::controlBat},
    {CHARA_BAT_3, &CpuController::controlBat},
    {CHARA_EYE, &CpuController::controlEye},
    {CHARA_HELL_HARE, &CpuController::controlHellHare},
    {CHARA_MUSH, &CpuController::controlMush},
    {CHARA_HOT_STUFF, &CpuController::controlHotStuff},
    {CHARA_TORNADO, &CpuController::controlTornado},
    {CHARA_GRIFFON, &CpuController::controlGriffon},
    {CHARA_GRIFFON_2, &CpuController::controlGriffon},
    {CHARA_GRIFFON_3, &CpuController::controlGriffon},
    {CHARA_GRIFFON_4, &CpuController::controlGriffon},
    {CHARA_SABO, &CpuController::controlSabo},
    {CHARA_BALLER, &CpuController::controlBaller},
    {CHARA_BALLER_2, &CpuController::controlBaller},
    {CHARA_MERMAID, &CpuController::controlMermaid},
    {CHARA_PIERROT, &CpuController::controlPierrot},
    {CHARA_STONE_BABY, &CpuController::controlStoneBaby},
    {CHARA_BALLOON, &CpuController::controlBalloon},
    {CHARA_TREX, &CpuController::controlTrex},
    {CHARA_JELLYFISH, &CpuController::controlJellyfish},
    {CHARA_SHELLSHOULDER, &CpuController::controlShellshoulder},
    {CHARA_DARKKNIGHT, &CpuController::controlDarkknight},
    {CHARA_GHOSTKNIGHT, &CpuController::controlGhostknight},
    {CHARA_FLYEYE, &CpuController::controlFlyeye},
    {CHARA_FLYEYE_2, &CpuController::controlFlyeye},
    {CHARA_AHRIMAN, &CpuController::controlAhriman},
    {CHARA_SALAMANDER, &CpuController::controlSalamander},
    {CHARA_PHOENIX, &CpuController::controlPhoenix},
    {CHARA_DEATH, &CpuController::controlDeath},
    {CHARA_SKYDRAGON, &CpuController::controlDeath},
    {CHARA_UFO_GRAY, &CpuController::controlDeath},
    {CHARA_SPIDER, &CpuController::controlSpider},
    {CHARA_DEADBODY, &CpuController::controlDeadbody},
    {CHARA_GHOST, &CpuController::controlGhost},
    {CHARA_GHOST_2, &CpuController::controlGhost},
    {CHARA_DRAGON, &CpuController::controlDragon},
    {CHARA_BEHEMOTH, &CpuController::controlBehemoth},
    {CHARA_UFO, &CpuController::controlUfo},
    {CHARA_WATER_BALL, &CpuController::controlWaterBall},
    {CHARA_GOM_BALL, &CpuController::controlWaterBall},
    {CHARA_SLIME_BALL, &CpuController::controlWaterBall},
    {CHARA_ELEC_DARTS, &CpuController::controlElecDarts},
    {CHARA_BOM, &CpuController::controlBom},
    {CHARA_TYPHOON, &CpuController::controlTyphoon},
    {CHARA_ENERGY_BALL_L, &CpuController::controlEnergyBallL},
    {CHARA_ENERGY_BALL_L_2, &CpuController::controlEnergyBallL},
    {CHARA_ROCKET, &CpuController::controlRocket},
    {CHARA_NECRO_SHADOW, &CpuController::controlNecroShadow},
    {CHARA_NECRO_GHOST, &CpuController::controlNecroFrame},
    {CHARA_NECRO_FRAME, &CpuController::controlNecroFrame},
    {CHARA_ELEC_CROSS, &CpuController::controlElecCross},
    {CHARA_PIGEON, &CpuController::controlPigeon},
    {CHARA_ROSE, &CpuController::controlRose},
    {CHARA_FIREWORKS_BALL, &CpuController::controlFireworksBall},
    {CHARA_CRACKER_BALL, &CpuController::controlCrackerBall},
    {CHARA_CRACKER_BLAST, &CpuController::controlCrackerBlast},
    {CHARA_RABBIT, &CpuController::controlRabbit},
    {CHARA_ALIEN_BEAM, &CpuController::controlAlienBeam},
};

// Adds nothing of its own; the battle environment and the log that the refusal tests read come
// from the base fixture.
class CpuDispatchTest : public BattleTestEnv {};

// Counts the slots in use besides the player's, so a launch shows up as a higher number. With only
// the player on the field the loop gives 1 and the result is 0.
int takenSlots(const BattleDataManager& mgr) {
    int n = 0;
    for (const CharaData& c : mgr.charaData) n += c.charaId != CHARA_NONE;
    return n - 1;  // the player's slot is always taken
}

// The fields a behaviour may write.
bool sameDecisionState(const CharaData& a, const CharaData& b) {
    // The comparison is exact, since an untouched entity must match its copy bit for bit in value.
    // A NaN in a float field would make even an unchanged entity differ from its copy. Fields
    // outside this list, such as actionCnt, are not compared.
    return a.state == b.state && a.power == b.power && a.angle == b.angle &&
           a.leftFlg == b.leftFlg && a.cpuWaitCnt == b.cpuWaitCnt && a.cpuWork == b.cpuWork &&
           a.pos == b.pos && a.speed == b.speed && a.jumpFlg == b.jumpFlg &&
           a.actionAngle == b.actionAngle && a.actionPower == b.actionPower &&
           a.actionRest == b.actionRest && a.life == b.life;
}

// Drives one entity for a while with either the dispatcher or a behaviour
// named directly, from the same seed and start, and fingerprints its path.
struct DrivenPath {
    // Two traces can be compared only because both begin at this value and take in the same fields
    // in the same order.
    uint64_t trace = 1469598103934665603ull;
    int changes = 0;  // steps in which the behaviour visibly decided something
};

// Passing nullptr selects the dispatcher, anything else is called directly. All other conditions
// are the same, so two runs of one kind differ only if the dispatcher led to different decisions.
DrivenPath drive(CHARA_ID kind, Behaviour behaviour) {
    // Behaviours may draw random numbers, so both runs must begin from the same seed or their
    // paths would part by chance.
    MyUtil::initRand(99);
    BattleDataManager mgr;
    mgr.initData();
    const bool projectile = kind >= CHARA_BULLET_FIRST;
    // Kinds from CHARA_BULLET_FIRST upwards are placed in the first projectile slot, all others in
    // the rival's slot.
    CharaData& self = mgr.charaData[projectile ? BattleDataManager::BULLET_FIRST
                                               : BattleDataManager::ENEMY_INDEX];
    CharaData& target = mgr.charaData[BattleDataManager::PLAYER_INDEX];
    // This has to come before the start height is chosen, because the height depends on the
    // jumpFlg it leaves behind.
    self.initData(kind, TEAM_ENEMY, CD::CPU_LEVEL_HARD);
    // Projectiles start high, so that the climbers and the fallers both get
    // to decide something.
    const float y = projectile ? 90.0f : (self.jumpFlg ? 30.0f : 0.0f);
    self.setPostion(60.0f, y);
    // The flag is set to agree with the height: a projectile at 90 or a kind that starts airborne
    // at 30 gets true, a kind standing at 0 gets false.
    self.jumpFlg = y > 0.0f;
    // The action values are set by hand for behaviours that read them, and they are the same in
    // both runs.
    self.actionAngle = 30.0f;
    self.actionPower = 60.0f;
    target.setPostion(120.0f, 0.0f);

    DrivenPath run;
    // Folds the bytes in one at a time, multiplying after each, so the order of the values counts
    // as well as the values themselves.
    auto mix = [&run](const void* p, size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) run.trace = (run.trace ^ b[i]) * 1099511628211ull;
    };
    // An entity that dies ends its run early. Its trace then covers fewer steps, so dying at a
    // different moment also shows up as a different trace.
    for (int step = 0; step < 240 && !self.isDeath(); ++step) {
        // The copy is taken just before the decision and compared just after it. updateData() runs
        // later in the loop, so plain movement is not counted as something the behaviour did.
        const CharaData before = self;
        if (behaviour == nullptr) {
            CpuController::controlCpu(&self, &target, &mgr.creator);
        } else {
            behaviour(&self, &target, &mgr.creator);
        }
        run.changes += !sameDecisionState(before, self);
        const float floats[] = {self.pos.x,   self.pos.y,       self.power,      self.angle,
                                self.cpuWork, self.actionAngle, self.actionPower};
        // The flag is widened to a full integer here, which keeps the array free of padding bytes
        // that would make the trace unpredictable.
        const int32_t ints[] = {self.state, self.cpuWaitCnt, self.leftFlg, self.life};
        mix(floats, sizeof floats);
        mix(ints, sizeof ints);
        // Moves the entity on, so that the next decision starts from the result of this one; a
        // single different decision therefore carries through the rest of the path.
        self.updateData();
    }
    return run;
}

TEST_F(CpuDispatchTest, everyKindReachesItsOwnBehaviour) {
    for (const Route& r : kRoutes) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind);
        // The direct run is the reference. For kinds that share a function the test asks for that
        // shared function, so it proves the route and not that the kinds behave differently.
        const DrivenPath direct = drive(r.kind, r.behaviour);
        const DrivenPath dispatched = drive(r.kind, nullptr);
        // A behaviour that never decided anything would match any other
        // behaviour that also did nothing: the comparison needs activity.
        EXPECT_GT(direct.changes, 0);
        // Equal traces mean the same position, state, wait, life and action values after every
        // decision, not just at the end.
        EXPECT_EQ(dispatched.trace, direct.trace);
    }
}

TEST_F(CpuDispatchTest, everyOtherKindIsLeftUntouched) {
    std::set<int> routed;
    for (const Route& r : kRoutes) routed.insert(r.kind);
    // The range runs two past each end, so it includes values that are no kind at all; these must
    // pass through the dispatcher without effect too.
    for (int k = -2; k <= CHARA_ID_LAST + 2; ++k) {
        if (routed.count(k) != 0) continue;
        SCOPED_TRACE(testing::Message() << "kind " << k);
        BattleDataManager mgr;
        mgr.initData();
        // Every kind is put in the same projectile slot, whatever it is, since only the
        // dispatcher's choice by kind matters here.
        CharaData& self = mgr.charaData[BattleDataManager::BULLET_FIRST];
        self.initData(static_cast<CHARA_ID>(k), TEAM_ENEMY, CD::CPU_LEVEL_NONE);
        self.setPostion(100.0f, 0.0f);
        self.actionAngle = 30.0f;
        self.actionPower = 60.0f;
        const CharaData before = self;
        MyUtil::initRand(5);
        // Draws the first number that seed 5 gives, then seeds again. If the dispatcher drew even
        // once, the draw after the call would give the second number and not this one.
        const float next = MyUtil::getRand();
        MyUtil::initRand(5);
        CpuController::controlCpu(&self, mgr.getCharaData(BattleDataManager::PLAYER_INDEX),
                                  &mgr.creator);
        EXPECT_TRUE(sameDecisionState(before, self));
        EXPECT_EQ(MyUtil::getRand(), next) << "no random draw";
        // The entity itself fills one slot next to the player's, hence 1. With CHARA_NONE its slot
        // counts as free, hence 0. Anything launched would raise the count.
        EXPECT_EQ(takenSlots(mgr), k == CHARA_NONE ? 0 : 1) << "nothing launched";
    }
}

TEST_F(CpuDispatchTest, callWithoutEntityOrTargetIsRefusedWithALine) {
    CharaData self = cpukit::entity(CHARA_KNIGHT, 60.0f, 0.0f);
    CharaData target = cpukit::entity(CHARA_KNIGHT, 120.0f, 0.0f);
    // Taken before both calls, so one comparison covers the call that had an entity but no target.
    const CharaData before = self;
    // One call lacks the entity, the other the target. The creator is null in both, so the refusal
    // has to come before anything is launched.
    CpuController::controlCpu(nullptr, &target, nullptr);
    CpuController::controlCpu(&self, nullptr, nullptr);
    EXPECT_TRUE(sameDecisionState(before, self));
    int refusals = 0;
    for (const auto& e : log.entries()) {
        // Only the exact text is counted, so other lines in the log do not disturb the result;
        // each of the two calls must add one.
        refusals += e.text == "controlCpu needs an entity and a target; nothing done.";
    }
    EXPECT_EQ(refusals, 2);
}

TEST_F(CpuDispatchTest, positionThatIsNotANumberStopsTheDecision) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        CHARA_ID kind;
        bool selfDamaged;  // else the target is
    };
    // The damage is tried on either side, the target for the first two kinds and the entity itself
    // for the last two, because a distance between them is spoiled by either one.
    const Case cases[] = {{CHARA_KNIGHT, false},
                          {CHARA_DEATH, false},
                          {CHARA_GRIFFON, true},
                          {CHARA_WATER_BALL, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " self damaged " << c.selfDamaged);
        // The log lasts for the whole test, so without clearing it the count of exactly one line
        // would fail from the second case on.
        log.clear();
        CharaData self = cpukit::entity(c.kind, 60.0f, 0.0f);
        CharaData target = cpukit::entity(CHARA_KNIGHT, 120.0f, 0.0f);
        (c.selfDamaged ? self : target).pos.x = nan;
        self.speed.y = -2.0f;
        // No creator is passed, so the decision must stop before any launch is tried.
        CpuController::controlCpu(&self, &target, nullptr);
        // The fields are checked one by one against their resting values. Comparing with a copy
        // would not work where the entity's own position is NaN, since NaN never equals itself.
        EXPECT_EQ(self.state, CD::STATE_NORMAL);
        EXPECT_EQ(self.power, 0.0f);
        EXPECT_EQ(self.cpuWaitCnt, 0);
        // One damaged position must give one line, not several. ASSERT is used because the next
        // check reads the first entry, which has to exist.
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_NE(log.entries()[0].text.find("not a number"), std::string::npos);
    }
}

}  // namespace
