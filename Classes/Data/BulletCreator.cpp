// The projectile factory: the launch table, one operation per family.
// "Front" offsets are mirrored by the owner's facing. Must not allocate, keep
// state between launches, or claim a slot for a launch it refuses.

#include "Data/BulletCreator.h"

#include <cmath>

#include "Data/BattleDataManager.h"
#include "Data/CharaData.h"
#include "util/MyUtil.h"
#include "util/PortableMath.h"

namespace {

constexpr double kPi = 3.14159265359;
// The power given to launches that ignore how hard the owner pulled. It also scales the reach in
// createElecBall, where a pull of 80 counts as the whole 100 points.
constexpr float kFullPower = 80.0f;

// +d in front of the owner, -d behind it.
float front(const CharaData* owner, float d) {
    // Also used on angles: createEnergyBallS mirrors its spread with it, so the sign must follow
    // the facing for degrees as well as for points.
    return owner->leftFlg ? -d : d;
}

bool aboveGround(const CharaData* owner) {
    // Height grows upwards from 0, so an owner at exactly 0 counts as standing on the ground. The
    // launches that refuse in the air rely on this.
    return owner->pos.y > 0.0f;
}

float atLeast(float p, float lo) {
    // Raises a weak pull to a floor and leaves a stronger one alone: with a floor of 40, 30
    // becomes 40 and 55 stays 55. A power that is not a number also yields the floor, because the
    // comparison is then false.
    return p > lo ? p : lo;
}

// 1 when the projectile left, 0 when it found no slot.
int one(const CharaData* launched) {
    return launched != nullptr ? 1 : 0;
}

// Truncates toward zero; clamped so that a far-off position cannot overflow.
int truncToInt(float v) {
    // Written as a negated test so that a value that is not a number is caught here too.
    // Converting such a value, or one outside the range of int, is undefined in C++.
    if (!(v > -1.0e9f)) return -1000000000;
    if (v > 1.0e9f) return 1000000000;
    return static_cast<int>(v);
}

}  // namespace

// The path the launches share: find a slot, fill it in, place it, face it, then start its action.
// The callers choose the kind, place, facing, band, angle and power. The result points into the
// manager's slots and is not owned by the caller; null means that nothing left.
CharaData* BulletCreator::launch(CHARA_ID kind, const CharaData* owner, float x, float y,
                                 Facing facing, ARROW_ANGLE band, float angle, float power) {
    // The manager sets this pointer to itself in its constructor and again in initData. A creator
    // without a manager has no slots to use and launches nothing.
    if (manager == nullptr) return nullptr;
    CharaData* bullet = manager->getFreeBullet();
    // Slots 6 to 19 are taken, so the launch is dropped before anything is written. Projectiles
    // already in flight are not replaced.
    if (bullet == nullptr) return nullptr;
    // The projectile joins its owner's team, which damageCheck compares to skip targets on the
    // same side. Position and facing are written after this call so that the reset cannot undo
    // them.
    bullet->initData(kind, owner->team, CharaData::CPU_LEVEL_NONE);
    bullet->setPostion(x, y);
    switch (facing) {
        case Facing::OWNER:
            bullet->leftFlg = owner->leftFlg;
            break;
        case Facing::OPPOSITE:
            bullet->leftFlg = !owner->leftFlg;
            break;
        case Facing::RIGHT:
            bullet->leftFlg = false;
            break;
        case Facing::LEFT:
            bullet->leftFlg = true;
            break;
        case Facing::BY_ANGLE: {
            // Launches that fix no facing: the projectile faces the side its
            // launch angle points to, so its picture and (for the bouncing
            // slime balls) its wall turn match its flight. Straight up or
            // down points to neither side; then it takes the owner's facing.
            const double c = PortableMath::cos(static_cast<double>(angle) * kPi / 180.0);
            // An angle of 120 has a cosine of -0.5 and faces left; 60 gives 0.5 and faces right.
            // The tolerance is needed because kPi is rounded: the cosine of 90 degrees can come
            // out as a tiny value of either sign, which would otherwise pick a side by chance.
            bullet->leftFlg = std::fabs(c) < 1.0e-6 ? owner->leftFlg : c < 0.0;
            break;
        }
    }
    // Comes last, when the slot already has its team, place and facing. It is the same call that
    // myTouchEnd makes for the player, and this creator is handed on in the same way.
    bullet->doArrowAction(band, angle, power, this);
    return bullet;
}

// Launch of a single projectile that keeps its owner's facing. Only the horizontal offset is
// mirrored: with the owner at x 100 and frontX 10, it starts at 110 facing right and at 90 facing
// left. The angle is passed on unchanged, so a caller with a fixed direction must mirror it
// itself.
int BulletCreator::launchOne(CHARA_ID kind, const CharaData* owner, float frontX, float upY,
                             ARROW_ANGLE band, float angle, float power) {
    const float x = owner->pos.x + front(owner, frontX);
    return one(launch(kind, owner, x, owner->pos.y + upY, Facing::OWNER, band, angle, power));
}

// Picks the launch for a table id. The answer is 1 when at least one projectile left and 0 when
// the launch was refused, found no slot, had no owner or had an id without a launch. It is not a
// count: eight drops of rain also answer 1.
int BulletCreator::createBullet(BULLET_ID id, CharaData* owner, float angle, float power) {
    if (owner == nullptr) return 0;
    switch (id) {
        case BULLET_SINGLE_STONE_BALL:
            return createSingleStoneBall(owner, angle, power);
        case BULLET_DOUBLE_STONE_BALL:
            return createDoubleStoneBall(owner, angle, power);
        case BULLET_EARTH_WAVE:
            return createEarthWave(owner, angle, power);
        case BULLET_FIRE_BALL:
            return createFireBall(owner, angle, power);
        case BULLET_WATER_BALL:
            return createWaterBall(owner, angle, power);
        case BULLET_AIR_BALL:
            return createAirBall(owner, angle, power);
        case BULLET_ELEC_BALL:
            return createElecBall(owner, angle, power);
        case BULLET_ICE_BALL:
            return createIceBall(owner, angle, power);
        case BULLET_BEAM:
            return createBeam(owner, angle, power);
        case BULLET_IRON_BALL:
            return createIronBall(owner, angle, power);
        case BULLET_ELEC_WAVE:
            return createElecWave(owner, angle, power);
        case BULLET_SPORE:
            return createSpore(owner, angle, power);
        case BULLET_BOM:
            return createBom(owner, angle, power);
        case BULLET_BLAST:
            return createBlast(owner, angle, power);
        case BULLET_SPARKS:
            return createSparks(owner, angle, power);
        case BULLET_TYPHOON:
            return createTyphoon(owner, angle, power);
        case BULLET_ENERGY_BALL_S:
            return createEnergyBallS(owner, angle, power, false);
        case BULLET_ENERGY_BALL_M:
            return createEnergyBallM(owner, angle, power, false);
        case BULLET_ENERGY_BALL_L:
            return createEnergyBallL(owner, angle, power, false);
        case BULLET_ENERGY_BALL_XL:
            return createEnergyBallXL(owner, angle, power, false);
        case BULLET_ARROW_1:
        case BULLET_ARROW_2:
        case BULLET_ARROW_3:
        case BULLET_ARROW_4:
        case BULLET_ARROW_5:
            // The five arrows share one launch, which needs the id itself to work out which arrow
            // to create.
            return createArrow(owner, angle, power, id);
        case BULLET_MAKIBISHI:
            return createMakibishi(owner, angle, power);
        case BULLET_KUNAI:
            return createKunai(owner, angle, power);
        case BULLET_ROCKET:
            return createRocket(owner, angle, power);
        case BULLET_GUN_UP:
            // The pull's angle is replaced by exactly 90, the value createGun compares against to
            // choose the upward band.
            return createGun(owner, 90.0f, power);
        case BULLET_GUN:
            // Two degrees above level on the side the owner faces: 2 to the right, 178 to the
            // left. The pull's angle plays no part.
            return createGun(owner, owner->leftFlg ? 178.0f : 2.0f, power);
        case BULLET_SUPPORT_CANNON:
            return createSupportCannon(owner, angle, power);
        case BULLET_NECRO_SHADOW:
            return createNecroShadow(owner, angle, power);
        case BULLET_NECRO_GHOST:
            return createNecroGhost(owner, angle, power);
        case BULLET_NECRO_FRAME:
            return createNecroFrame(owner, angle, power);
        case BULLET_GOM_BALL:
            return createGomBall(owner, angle, power);
        case BULLET_HOLY:
            return createHoly(owner, angle, power);
        case BULLET_SLIME_BALL:
            return createSlimeBall(owner, angle, power, false);
        case BULLET_SLIME_BALL_2:
            return createSlimeBall(owner, angle, power, true);
        case BULLET_ENERGY_BALL_S_2:
            return createEnergyBallS(owner, angle, power, true);
        case BULLET_ENERGY_BALL_L_2:
            return createEnergyBallL(owner, angle, power, true);
        case BULLET_ENERGY_BALL_XL_2:
            return createEnergyBallXL(owner, angle, power, true);
        case BULLET_ELEC_CROSS:
            return createElecCross(owner, angle, power, false);
        case BULLET_ELEC_CROSS_2:
            return createElecCross(owner, angle, power, true);
        case BULLET_PIGEON:
            return createPigeon(owner, angle, power);
        case BULLET_ROSE:
            return createRose(owner, angle, power);
        case BULLET_RANDOM_BLAST:
            return createRandomBlast(owner, angle, power);
        case BULLET_MOLE_STONE:
            return createMoleStone(owner, angle, power);
        case BULLET_FIREWORKS_BALL:
            return createFireworksBall(owner, angle, power, false);
        case BULLET_FIREWORKS_BALL_2:
            return createFireworksBall(owner, angle, power, true);
        case BULLET_FIREWORKS_BLAST:
            return createFireworksBlast(owner, angle, power);
        case BULLET_CRACKER_BALL:
            return createCrackerBall(owner, angle, power);
        case BULLET_CRACKER_BLAST:
            return createCrackerBlast(owner, angle, power);
        case BULLET_RAIN:
            return createRain(owner, angle, power);
        case BULLET_RABBIT:
            return createRabbit(owner, angle, power);
        case BULLET_ALIEN_BEAM:
            return createAlienBeam(owner, angle, power);
        case BULLET_ALIEN_SPORE:
            return createAlienSpore(owner, angle, power);
        case BULLET_BOTTOM_BEAM:
            return createBottomBeam(owner, angle, power);
        case BULLET_NONE:
            return 0;
    }
    return 0;  // any value outside the table launches nothing
}

int BulletCreator::createSingleStoneBall(CharaData* owner, float angle, float power) {
    if (aboveGround(owner)) return 0;
    const float x = owner->pos.x + front(owner, 20.0f);
    // Negating the angle mirrors the pull about the horizontal, so a pull down at -40 leaves
    // upwards at 40. The start lies ahead of the owner's facing, while the ball's own facing comes
    // from the mirrored angle; the two can differ. Half of the pull's power is used.
    return one(launch(CHARA_STONE_BALL, owner, x, owner->pos.y, Facing::BY_ANGLE, ARROW_ANGLE_FRONT,
                      -angle, power / 2.0f));
}

// Two balls leave from the owner's own position, 10 degrees to either side of the mirrored pull.
// An angle of -40 gives 50 and 30.
int BulletCreator::createDoubleStoneBall(CharaData* owner, float angle, float power) {
    if (aboveGround(owner)) return 0;
    const float x = owner->pos.x;
    const float y = owner->pos.y;
    int n = 0;
    n += one(launch(CHARA_STONE_BALL, owner, x, y, Facing::BY_ANGLE, ARROW_ANGLE_FRONT,
                    10.0f - angle, power));
    n += one(launch(CHARA_STONE_BALL, owner, x, y, Facing::BY_ANGLE, ARROW_ANGLE_FRONT,
                    -angle - 10.0f, power));
    // With one free slot the first ball still flies alone, and the launch counts as made.
    return n > 0 ? 1 : 0;
}

int BulletCreator::createEarthWave(CharaData* owner, float angle, float power) {
    if (aboveGround(owner)) return 0;
    return launchOne(CHARA_EARTH_WAVE, owner, 10.0f, 0.0f, ARROW_ANGLE_FRONT, angle, power);
}

int BulletCreator::createFireBall(CharaData* owner, float angle, float power) {
    (void)angle;  // always leaves level, whichever way the pull pointed
    // The pull's strength only decides whether the ball leaves. Below 1 nothing is launched and no
    // slot is taken; from 1 upwards the ball gets full power.
    if (power < 1.0f) return 0;
    return launchOne(CHARA_FIRE_BALL, owner, 12.0f, 2.0f, ARROW_ANGLE_FRONT,
                     owner->leftFlg ? 180.0f : 0.0f, kFullPower);
}

// The pull gives the direction but not the force. Unlike createFireBall there is no minimum, so a
// launch with no pull at all still leaves at full power.
int BulletCreator::createWaterBall(CharaData* owner, float angle, float power) {
    (void)power;
    return launchOne(CHARA_WATER_BALL, owner, 6.0f, 2.0f, ARROW_ANGLE_FRONT, angle, kFullPower);
}

int BulletCreator::createAirBall(CharaData* owner, float angle, float power) {
    return launchOne(CHARA_AIR_BALL, owner, 8.0f, 10.0f, ARROW_ANGLE_FRONT, angle, power);
}

int BulletCreator::createElecBall(CharaData* owner, float angle, float power) {
    // Falls from the top of the field, ahead of the owner by the pull.
    const float theta = static_cast<float>(static_cast<double>(angle) * kPi / 180.0);
    // The pull sets how far from the owner the ball drops. Power 40 at 60 degrees gives 100 * 0.5
    // * 0.5, or 25 points to the right; a full pull at 180 degrees gives 100 to the left. The
    // height does not depend on the owner, and x is not limited to the field here.
    const float x = owner->pos.x + 100.0f * (power / kFullPower) * PortableMath::cos(theta);
    return one(launch(CHARA_ELEC_BALL, owner, x, 204.0f, Facing::OWNER, ARROW_ANGLE_FRONT, angle,
                      kFullPower));
}

int BulletCreator::createIceBall(CharaData* owner, float angle, float power) {
    (void)power;
    return launchOne(CHARA_ICE_BALL, owner, 6.0f, 16.0f, ARROW_ANGLE_FRONT, angle, kFullPower);
}

int BulletCreator::createBeam(CharaData* owner, float angle, float power) {
    (void)power;
    return launchOne(CHARA_BEAM, owner, 6.0f, 4.0f, ARROW_ANGLE_FRONT, angle, kFullPower);
}

int BulletCreator::createIronBall(CharaData* owner, float angle, float power) {
    return launchOne(CHARA_IRON_BALL, owner, 16.0f, 10.0f, ARROW_ANGLE_FRONT, angle, power);
}

int BulletCreator::createElecWave(CharaData* owner, float angle, float power) {
    // The owner's height chooses the kind: darts in the air, starting 4 points below the owner, or
    // a wave on the ground, starting at the owner's own height.
    if (aboveGround(owner)) {
        return launchOne(CHARA_ELEC_DARTS, owner, 14.0f, -4.0f, ARROW_ANGLE_FRONT, angle, power);
    }
    return launchOne(CHARA_ELEC_WAVE, owner, 10.0f, 0.0f, ARROW_ANGLE_FRONT, angle, power);
}

int BulletCreator::createSpore(CharaData* owner, float angle, float power) {
    return launchOne(CHARA_SPORE, owner, 0.0f, 10.0f, ARROW_ANGLE_FRONT, angle, power);
}

int BulletCreator::createBom(CharaData* owner, float angle, float power) {
    return launchOne(CHARA_BOM, owner, 0.0f, 2.0f, ARROW_ANGLE_FRONT, angle, power);
}

int BulletCreator::createBlast(CharaData* owner, float angle, float power) {
    return launchOne(CHARA_BLAST, owner, 0.0f, 0.0f, ARROW_ANGLE_FRONT, angle, power);
}

int BulletCreator::createSparks(CharaData* owner, float angle, float power) {
    // The negative offset starts it behind the owner: at x 100 that is 94 when facing right and
    // 106 when facing left.
    return launchOne(CHARA_SPARKS, owner, -6.0f, 6.0f, ARROW_ANGLE_FRONT, angle, power);
}

int BulletCreator::createTyphoon(CharaData* owner, float angle, float power) {
    // The band is chosen here and not worked out from the angle, so the downward band is used
    // whichever way the pull pointed.
    return launchOne(CHARA_TYPHOON, owner, 0.0f, 0.0f, ARROW_ANGLE_DOWN, angle, power);
}

// Two balls spread around the pull, 15 degrees to one side and 35 to the other, with the spread
// mirrored by the owner's facing. Facing right at angle 0 gives 15 and -35; facing left at 180
// gives 165 and 215, the exact mirror image. Each ball then faces the way its own angle points.
int BulletCreator::createEnergyBallS(CharaData* owner, float angle, float power, bool second) {
    const CHARA_ID kind = second ? CHARA_ENERGY_BALL_S_2 : CHARA_ENERGY_BALL_S;
    const float y = owner->pos.y + 4.0f;
    int n = 0;
    n += one(launch(kind, owner, owner->pos.x + front(owner, 14.0f), y, Facing::BY_ANGLE,
                    ARROW_ANGLE_FRONT, angle + front(owner, 15.0f), power));
    n += one(launch(kind, owner, owner->pos.x + front(owner, 10.0f), y, Facing::BY_ANGLE,
                    ARROW_ANGLE_FRONT, angle - front(owner, 35.0f), power));
    return n > 0 ? 1 : 0;
}

int BulletCreator::createEnergyBallM(CharaData* owner, float angle, float power, bool second) {
    (void)power;
    (void)second;  // the family has one form
    return launchOne(CHARA_ENERGY_BALL_M, owner, 6.0f, 4.0f, ARROW_ANGLE_FRONT, angle, kFullPower);
}

int BulletCreator::createEnergyBallL(CharaData* owner, float angle, float power, bool second) {
    // The floor is applied before the factor, so the lowest launch power is 40 * 1.5 = 60. A pull
    // of 80 becomes 120, above kFullPower.
    return launchOne(second ? CHARA_ENERGY_BALL_L_2 : CHARA_ENERGY_BALL_L, owner, 14.0f, 8.0f,
                     ARROW_ANGLE_FRONT, angle, atLeast(power, 40.0f) * 1.5f);
}

int BulletCreator::createEnergyBallXL(CharaData* owner, float angle, float power, bool second) {
    // Starts 14 points below the owner, so from an owner on the ground the start lies at height
    // -14.
    return launchOne(second ? CHARA_ENERGY_BALL_XL_2 : CHARA_ENERGY_BALL_XL, owner, 1.0f, -14.0f,
                     ARROW_ANGLE_FRONT, angle, power);
}

int BulletCreator::createArrow(CharaData* owner, float angle, float power, BULLET_ID arrow) {
    // Must come before the arithmetic below, which would turn another id into an unrelated
    // character kind.
    if (arrow < BULLET_ARROW_1 || arrow > BULLET_ARROW_5) return 0;
    // A pull below 1 looses nothing, but one of 5 is raised to 40 further down, so there is no
    // weak shot between the two.
    if (power < 1.0f) return 0;
    // Needs the five arrows to stand in the same unbroken order in both enumerations:
    // BULLET_ARROW_3 is 2 past the first and gives the kind 2 past CHARA_ARROW_1. Inserting a
    // value into one run alone breaks the match.
    const CHARA_ID kind = static_cast<CHARA_ID>(CHARA_ARROW_1 + (arrow - BULLET_ARROW_1));
    return launchOne(kind, owner, 0.0f, 6.0f, ARROW_ANGLE_FRONT, angle, atLeast(power, 40.0f));
}

int BulletCreator::createMakibishi(CharaData* owner, float angle, float power) {
    return launchOne(CHARA_MAKIBISHI, owner, 0.0f, 0.0f, ARROW_ANGLE_FRONT, angle, power);
}

int BulletCreator::createKunai(CharaData* owner, float angle, float power) {
    return launchOne(CHARA_KUNAI, owner, 0.0f, 0.0f, ARROW_ANGLE_FRONT, angle, power);
}

int BulletCreator::createRocket(CharaData* owner, float angle, float power) {
    return launchOne(CHARA_ROCKET, owner, 0.0f, 0.0f, ARROW_ANGLE_FRONT, angle,
                     atLeast(power, 40.0f));
}

int BulletCreator::createGun(CharaData* owner, float angle, float power) {
    (void)power;
    // The exact comparison works because createBullet passes the literal 90.0f, which a float
    // holds exactly. An angle that was calculated and only comes close to 90 would get the front
    // band.
    const ARROW_ANGLE band = angle == 90.0f ? ARROW_ANGLE_UP : ARROW_ANGLE_FRONT;
    return launchOne(CHARA_GUN, owner, 0.0f, 10.0f, band, angle, kFullPower);
}

int BulletCreator::createSupportCannon(CharaData* owner, float angle, float power) {
    // Fired in from the field's edge behind the owner, a little off the
    // pull's direction (turned away from straight down).
    const float x = owner->leftFlg ? 200.0f : 0.0f;
    // For example -60 becomes -50 and -120 becomes -130. Straight down, -90, falls in the first
    // case and becomes -80.
    const float a = angle >= -90.0f ? angle + 10.0f : angle - 10.0f;
    return one(
        launch(CHARA_IRON_BALL, owner, x, 144.0f, Facing::OWNER, ARROW_ANGLE_FRONT, a, power));
}

int BulletCreator::createNecroShadow(CharaData* owner, float angle, float power) {
    // The shadow crawls on the ground; in the air the ghost goes instead.
    if (owner->jumpFlg) return createNecroGhost(owner, angle, power);
    // The choice above goes by the owner's jump flag, not by its height as in the launches that
    // call aboveGround. Shadow and ghost share the same offsets and the same floor of 40, so only
    // the kind changes between them.
    return launchOne(CHARA_NECRO_SHADOW, owner, 10.0f, 2.0f, ARROW_ANGLE_FRONT, angle,
                     atLeast(power, 40.0f));
}

int BulletCreator::createNecroGhost(CharaData* owner, float angle, float power) {
    return launchOne(CHARA_NECRO_GHOST, owner, 10.0f, 2.0f, ARROW_ANGLE_FRONT, angle,
                     atLeast(power, 40.0f));
}

int BulletCreator::createNecroFrame(CharaData* owner, float angle, float power) {
    return launchOne(CHARA_NECRO_FRAME, owner, 6.0f, 2.0f, ARROW_ANGLE_FRONT, angle,
                     atLeast(power, 40.0f));
}

int BulletCreator::createGomBall(CharaData* owner, float angle, float power) {
    return launchOne(CHARA_GOM_BALL, owner, 6.0f, 2.0f, ARROW_ANGLE_FRONT, angle,
                     atLeast(power, 40.0f));
}

int BulletCreator::createHoly(CharaData* owner, float angle, float power) {
    // A pull under 26 is refused before a slot is taken. One of 26 or more leaves at full power,
    // so its exact strength no longer matters.
    if (power < 26.0f) return 0;
    return launchOne(CHARA_HOLY, owner, 0.0f, 2.0f, ARROW_ANGLE_FRONT, angle, kFullPower);
}

int BulletCreator::createSlimeBall(CharaData* owner, float angle, float power, bool second) {
    if (!second) {
        // Spat backwards, over the owner's shoulder.
        const float x = owner->pos.x + front(owner, -6.0f);
        // Adding 180 degrees turns the pull round, and the facing is turned to match. An owner at
        // x 100 facing right with a pull of 30 spits from 94 at 210 degrees.
        return one(launch(CHARA_SLIME_BALL, owner, x, owner->pos.y + 2.0f, Facing::OPPOSITE,
                          ARROW_ANGLE_FRONT, angle + 180.0f, atLeast(power, 26.0f)));
    }
    // The second form needs the ground; the first, handled above, can also be spat in the air.
    if (aboveGround(owner)) return 0;
    // The floor comes before the factor, so the result is at least 48, and a pull of 80 gives 96.
    const float p = atLeast(power, 40.0f) * 1.2f;
    const float y = owner->pos.y;
    int n = 0;
    // The pair ignores the pull's angle and the owner's facing. One ball starts 14 points to the
    // right and rises at 60 degrees, the other 14 to the left at 120, and BY_ANGLE turns them away
    // from each other.
    n += one(launch(CHARA_SLIME_BALL, owner, owner->pos.x + 14.0f, y, Facing::BY_ANGLE,
                    ARROW_ANGLE_FRONT, 60.0f, p));
    n += one(launch(CHARA_SLIME_BALL, owner, owner->pos.x - 14.0f, y, Facing::BY_ANGLE,
                    ARROW_ANGLE_FRONT, 120.0f, p));
    return n > 0 ? 1 : 0;
}

int BulletCreator::createElecCross(CharaData* owner, float angle, float power, bool second) {
    (void)angle;
    (void)power;
    static constexpr float kStraight[4] = {90.0f, 0.0f, -90.0f, -180.0f};
    static constexpr float kDiagonal[4] = {135.0f, 45.0f, -45.0f, -135.0f};
    // Both tables hold four directions a quarter turn apart; the second form is the first turned
    // by 45 degrees.
    const float* angles = second ? kDiagonal : kStraight;
    int n = 0;
    // All four directions are tried even when one finds no slot.
    for (int i = 0; i < 4; ++i) {
        n += one(launch(CHARA_ELEC_CROSS, owner, owner->pos.x, owner->pos.y + 2.0f, Facing::OWNER,
                        ARROW_ANGLE_FRONT, angles[i], kFullPower));
    }
    return n > 0 ? 1 : 0;
}

int BulletCreator::createPigeon(CharaData* owner, float angle, float power) {
    // The upward band is fixed while the angle still comes from the pull. The power is raised to
    // at least 40.
    return launchOne(CHARA_PIGEON, owner, 0.0f, 14.0f, ARROW_ANGLE_UP, angle,
                     atLeast(power, 40.0f));
}

int BulletCreator::createRose(CharaData* owner, float angle, float power) {
    return launchOne(CHARA_ROSE, owner, 6.0f, 2.0f, ARROW_ANGLE_DOWN_FRONT, angle,
                     atLeast(power, 40.0f));
}

int BulletCreator::createRandomBlast(CharaData* owner, float angle, float power) {
    // Somewhere ahead of the owner up to the field's edge. Against the edge
    // the range is empty and getRand answers its upper bound. The place is
    // drawn only once there is a slot to put the blast in, so that a launch
    // with no room leaves the random sequence (and so a replay) untouched.
    if (manager == nullptr || manager->getFreeBullet() == nullptr) return 0;
    // Facing right at x 100 the range is 104 to 196, and facing left it is 4 to 96. At x 195
    // facing right it would be 199 to 196, the empty range, and the answer is 196.
    const int x = owner->leftFlg ? MyUtil::getRand(4, truncToInt(owner->pos.x - 4.0f))
                                 : MyUtil::getRand(truncToInt(owner->pos.x + 4.0f), 196);
    // The height of -2 is measured from the ground and not from the owner, so the blast starts
    // there even when the owner is in the air.
    return one(launch(CHARA_BLAST, owner, static_cast<float>(x), -2.0f, Facing::OWNER,
                      ARROW_ANGLE_FRONT, angle, power));
}

// Leaves from the ground only, like createSingleStoneBall, but follows the pull's own angle
// without mirroring it and keeps the whole power.
int BulletCreator::createMoleStone(CharaData* owner, float angle, float power) {
    if (aboveGround(owner)) return 0;
    const float x = owner->pos.x + front(owner, 10.0f);
    return one(launch(CHARA_MOLE_STONE, owner, x, owner->pos.y, Facing::BY_ANGLE, ARROW_ANGLE_FRONT,
                      angle, power));
}

int BulletCreator::createFireworksBall(CharaData* owner, float angle, float power, bool second) {
    CharaData* ball = nullptr;
    if (second) {
        // The second form goes up from above the owner with at least 20 * 1.2 = 24 power; the
        // first leaves from the owner's own height with at least 20.
        ball = launch(CHARA_FIREWORKS_BALL, owner, owner->pos.x + front(owner, 7.0f),
                      owner->pos.y + 16.0f, Facing::OWNER, ARROW_ANGLE_UP, angle,
                      atLeast(power, 20.0f) * 1.2f);
    } else {
        ball = launch(CHARA_FIREWORKS_BALL, owner, owner->pos.x + front(owner, 6.0f), owner->pos.y,
                      Facing::OWNER, ARROW_ANGLE_FRONT, angle, atLeast(power, 20.0f));
    }
    // Must come before the fields below are written, since there is no ball to write to. It also
    // keeps the fuse's random draw from being made for a ball that never left.
    if (ball == nullptr) return 0;
    // The fuse and the burst pattern its CPU behaviour reads.
    ball->cpuWork = second ? 1.0f : -1.0f;
    // Set after launch, because the slot is reset inside it and a value written earlier would be
    // lost. The second form draws from 40 to 80, the first from 30 to 60.
    ball->cpuWaitCnt = second ? MyUtil::getRand(40, 80) : MyUtil::getRand(30, 60);
    return 1;
}

int BulletCreator::createFireworksBlast(CharaData* owner, float angle, float power) {
    return launchOne(CHARA_FIREWORKS_BLAST, owner, 0.0f, 2.0f, ARROW_ANGLE_FRONT, angle, power);
}

int BulletCreator::createCrackerBall(CharaData* owner, float angle, float power) {
    // Same start, band and power floor as the first form of createFireworksBall. Here only the
    // fuse is set and cpuWork keeps the value launch left in it.
    CharaData* ball =
        launch(CHARA_CRACKER_BALL, owner, owner->pos.x + front(owner, 6.0f), owner->pos.y,
               Facing::OWNER, ARROW_ANGLE_FRONT, angle, atLeast(power, 20.0f));
    if (ball == nullptr) return 0;
    ball->cpuWaitCnt = MyUtil::getRand(30, 60);  // the fuse
    return 1;
}

int BulletCreator::createCrackerBlast(CharaData* owner, float angle, float power) {
    (void)angle;
    (void)power;
    const float x = owner->pos.x;
    const float y = owner->pos.y + 2.0f;
    int n = 0;
    // Both blasts share one starting point, an angle of 0 and no power, so the band and the facing
    // are what tell them apart. The facings must be named outright: BY_ANGLE would turn both to
    // the right, since 0 degrees points there.
    n +=
        one(launch(CHARA_CRACKER_BLAST, owner, x, y, Facing::RIGHT, ARROW_ANGLE_FRONT, 0.0f, 0.0f));
    n += one(
        launch(CHARA_CRACKER_BLAST, owner, x, y, Facing::LEFT, ARROW_ANGLE_DOWN_FRONT, 0.0f, 0.0f));
    return n > 0 ? 1 : 0;
}

int BulletCreator::createRain(CharaData* owner, float angle, float power) {
    (void)angle;
    (void)power;
    // Eight drops scattered across the field, each a little higher than the
    // last; the owner's position plays no part. The drop of column 8 starts
    // beyond the field's edge and vanishes at its first update.
    static constexpr int kColumn[8] = {4, 2, 7, 1, 6, 8, 3, 5};
    // One draw shifts the whole pattern sideways, so the drops keep their spacing of 30 points
    // between columns. With r at 10, column 4 lands at x 130 and column 1 at 40.
    const int r = MyUtil::getRand(5, 15);
    int n = 0;
    for (int i = 0; i < 8; ++i) {
        const float x = static_cast<float>(30 * kColumn[i] + r);
        // Heights run from 134 for the first drop to 274 for the last, so the drops arrive one
        // after another.
        const float y = static_cast<float>(134 + 20 * i);
        if (launch(CHARA_RAIN, owner, x, y, Facing::RIGHT, ARROW_ANGLE_FRONT, -120.0f,
                   kFullPower) == nullptr) {
            // Without a free slot the rest of the shower is given up. Drops already launched stay
            // in flight, and one of them is enough for the launch to count.
            break;
        }
        ++n;
    }
    return n > 0 ? 1 : 0;
}

int BulletCreator::createRabbit(CharaData* owner, float angle, float power) {
    (void)angle;
    (void)power;
    // The angle is mirrored here because launchOne passes it on unchanged: 60 to the right and 120
    // to the left are the same hop seen from either side.
    return launchOne(CHARA_RABBIT, owner, 10.0f, 0.0f, ARROW_ANGLE_UP_FRONT,
                     owner->leftFlg ? 120.0f : 60.0f, kFullPower);
}

int BulletCreator::createAlienBeam(CharaData* owner, float angle, float power) {
    CharaData* beam = launch(CHARA_ALIEN_BEAM, owner, owner->pos.x + front(owner, 6.0f),
                             owner->pos.y + 6.0f, Facing::OWNER, ARROW_ANGLE_FRONT, angle, power);
    if (beam == nullptr) return 0;
    // Written after launch for the same reason as the fuses above: the reset inside it comes
    // first. The wait is fixed, so no random number is drawn.
    beam->cpuWaitCnt = 40;
    return 1;
}

int BulletCreator::createAlienSpore(CharaData* owner, float angle, float power) {
    const float x = owner->pos.x;
    const float y = owner->pos.y + 18.0f;
    int n = 0;
    for (int i = -1; i <= 1; ++i) {
        // The three spores fan out 10 degrees apart around the pull, so an angle of 30 gives 20,
        // 30 and 40. They leave in that order, and with a single free slot only the one at 20
        // goes.
        if (launch(CHARA_ALIEN_SPORE, owner, x, y, Facing::OWNER, ARROW_ANGLE_FRONT,
                   angle + 10.0f * static_cast<float>(i), power) == nullptr) {
            break;  // stops at the first spore that finds no slot
        }
        ++n;
    }
    return n > 0 ? 1 : 0;
}

int BulletCreator::createBottomBeam(CharaData* owner, float angle, float power) {
    (void)angle;
    (void)power;
    // Straight down from 4 points below the owner. The downward band and the angle of -90 agree,
    // and the pull has no influence.
    return launchOne(CHARA_BOTTOM_BEAM, owner, 0.0f, -4.0f, ARROW_ANGLE_DOWN, -90.0f, kFullPower);
}
