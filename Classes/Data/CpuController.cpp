// The CPU behaviours of every kind, and the dispatcher that picks one by kind.
// The words the behaviours are written in (dx and Dx, aim, release, act, fwd,
// tow, in, ready, wait, busy, airborne, edge turn, the aim-and-release cycle)
// live once in `Cpu` below.
// Must not keep state of its own, allocate, or draw random numbers other than
// through MyUtil, in the order each behaviour names them.

#include "Data/CpuController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Data/ActionInfoData.h"
#include "Data/BulletCreator.h"
#include "Data/CharaData.h"
#include "engine/Log.h"
#include "util/MyUtil.h"
#include "util/PortableMath.h"

namespace {

constexpr double kPi = 3.14159265359;
constexpr float kFull = 80.0f;       // a full pull
constexpr float kFieldMid = 100.0f;  // the middle of the 200-point field

// Truncation toward zero to a whole number. The field is a few hundred
// points wide; a value that is not a finite number (a damaged entity) reads as
// far away instead of being cast, which would be undefined.
int truncated(float v) {
    constexpr float kFar = 1000000.0f;
    // The comparison is written negated so that NaN, for which it is false, takes this branch too;
    // NaN then reads as 1000000, since it is not below 0.
    if (!(std::fabs(v) < kFar)) return v < 0.0f ? -1000000 : 1000000;
    return static_cast<int>(v);
}

bool finite(const engine::Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// What keeps an aim-and-release character from choosing a new aim while it acts.
enum class Guard {
    NONE,    // it re-aims even in the middle of an action
    GROUND,  // an action on the ground is not interrupted; in the air it is
    BUSY,    // no new aim while any action runs
};

// How a charged character lets go in its aim-and-release cycle: with a full
// pull, or mixed (its aimed power with chance p, else a full pull); then it
// waits rand(lo, hi) steps.
struct Release {
    float aimedChance;  // below 0: always a full pull
    int lo, hi;
    // The -1 is a mark, not a chance: cycleOwnAim() tests for it and skips the draw, so a full
    // release draws only its wait, while a mixed one draws the chance and then the wait.
    static Release full(int lo, int hi) { return {-1.0f, lo, hi}; }
    static Release mixed(float p, int lo, int hi) { return {p, lo, hi}; }
};

// The terms of one decision of one entity: self is the entity being driven,
// target the one it plays against. Every behaviour is written in these words.
class Cpu {
public:
    // Both pointers are dereferenced at once, so the caller has to rule out null, as controlCpu()
    // does. The words work on the entity itself, so each aim or action shows in the next question
    // asked of it.
    Cpu(CharaData* self_, CharaData* target_, BulletCreator* creator_)
        : self(*self_), target(*target_), creator(creator_) {}

    // Where the target stands. Distance tests use Dx and Dy: the differences
    // truncated toward zero, without sign.
    float dx() const { return target.pos.x - self.pos.x; }
    float dy() const { return target.pos.y - self.pos.y; }
    // Truncation widens a limit by almost a point: a gap of 80.9 reads as 80 and still passes a
    // test for at most 80.
    int Dx() const { return std::abs(truncated(dx())); }
    int Dy() const { return std::abs(truncated(dy())); }

    // Random draws: rand() in [0, 1), rand(a, b) in [a, b).
    static float rand() { return MyUtil::getRand(); }
    static int rand(int a, int b) { return MyUtil::getRand(a, b); }
    static bool chance(float p) { return rand() <= p; }

    // Aiming and acting, through the same two operations a touch uses.
    void aim(float vx, float vy) { self.setPower(vx, vy); }
    // An aim replaces STATE_ACTION with an aiming state. Aiming in the middle of an action
    // therefore makes busy() false and stops its damage circles, which checkDamage() reads only in
    // STATE_ACTION.
    void aimAtTarget() { aim(dx(), dy()); }
    ARROW_ANGLE band() const { return self.getChargeAngle(); }
    // Band and angle come from the last aim, so the release has to follow it. If the aiming state
    // has been lost meanwhile, band() falls back to the front while the angle keeps its old value.
    void release(float power) { self.doArrowAction(band(), self.angle, power, creator); }
    // The aimed power with chance p, else a full pull.
    void releaseMixed(float p) { release(chance(p) ? self.power : kFull); }
    // Acts without an aim: band, angle and power are given directly and need not agree with each
    // other. A pull still held is cleared by doArrowAction().
    void act(ARROW_ANGLE a, float theta, float power) {
        self.doArrowAction(a, theta, power, creator);
    }

    // Facing, and directions taken relative to it.
    void faceAim() { self.leftFlg = std::abs(truncated(self.angle)) > 90; }
    void faceTarget() { self.leftFlg = self.pos.x > target.pos.x; }
    void faceLeftWhen(bool left) { self.leftFlg = left; }
    void edgeTurn(float a, float b) {
        if (self.pos.x < a) self.leftFlg = false;
        if (self.pos.x > b) self.leftFlg = true;
    }
    float fwd(float v) const { return self.leftFlg ? -v : v; }
    float tow(float v) const { return target.pos.x < self.pos.x ? -v : v; }
    float in(float v) const { return self.pos.x < kFieldMid ? v : -v; }
    // `left` when facing left, else `right`; frontOrBack() is F/B: 180 or 0.
    float byFacing(float left, float right) const { return self.leftFlg ? left : right; }
    float frontOrBack() const { return byFacing(180.0f, 0.0f); }

    // Timing and state.
    bool ready() const { return self.cpuWaitCnt <= 0; }
    void wait(int n) { self.cpuWaitCnt = n; }
    // aim(0, 0) leaves a power of 0, so it counts as uncharged and the next free turn chooses a
    // new aim.
    bool charged() const { return self.power > 0.0f; }
    bool busy() const { return self.state == CharaData::STATE_ACTION; }
    bool airborne() const { return self.jumpFlg; }
    int airOrGround(int air, int ground) const { return airborne() ? air : ground; }

    // The two turns of the aim-and-release cycle: a ready, charged entity
    // releases; a ready, uncharged one past its guard chooses a new aim.
    bool releaseTurn() const { return ready() && charged(); }
    bool aimTurn(Guard guard) const { return ready() && !charged() && !guarded(guard); }

    // The aim-and-release cycle most characters play: a ready, charged one
    // lets go as `how` says; a ready, uncharged one past its guard aims at the
    // target, faces its aim and goes on with `then` (its own choice of aim
    // and wait).
    template <class Then>
    void cycle(Release how, Guard guard, Then then) {
        // The aim is set before `then` runs, so `then` can read band() and fwd() as they stand
        // toward the target and replace the aim when it wants another. It also has to set the
        // wait, or the release comes on the next decision.
        cycleOwnAim(how, guard, [&] {
            aimAtTarget();
            // The whole-degree angle decides the side here: 90.6 truncates to 90 and faces right,
            // although setPower() had just turned the entity left.
            faceAim();
            then();
        });
    }
    // The same cycle for a character that chooses its whole aim itself.
    template <class Aim>
    void cycleOwnAim(Release how, Guard guard, Aim aim) {
        if (releaseTurn()) {
            if (how.aimedChance < 0.0f) {
                release(kFull);
            } else {
                releaseMixed(how.aimedChance);
            }
            // The wait is drawn after the release, so the chance of a mixed release takes the
            // earlier random number. The upper bound is not reached: 10 to 30 gives 10 to 29.
            wait(rand(how.lo, how.hi));
        } else if (aimTurn(guard)) {
            aim();
        }
    }

    // A step counter kept in cpuWork. True when it has run out (the caller
    // acts and sets it again); otherwise it is held at cap or counts down.
    bool counterRunsOut(float cap) {
        // Returns false as many times as the value set: after 3, three calls count down to 0 and
        // the fourth returns true. A value above the cap is first cut to it, and that call does
        // not count down.
        if (self.cpuWork <= 0.0f) return true;
        if (self.cpuWork > cap) {
            self.cpuWork = cap;
        } else {
            self.cpuWork -= 1.0f;
        }
        return false;
    }
    void setCounter(float n) { self.cpuWork = n; }

private:
    bool guarded(Guard guard) const {
        switch (guard) {
            case Guard::GROUND:
                // An airborne action can hold its last steps until landing, so this guard lets go
                // in the air; otherwise the character could be left without a new aim until it is
                // down.
                return busy() && !airborne();
            case Guard::BUSY:
                return busy();
            case Guard::NONE:
                break;
        }
        return false;
    }

    CharaData& self;
    CharaData& target;
    BulletCreator* creator;
};

// The launch direction of the flying eyes: 80 degrees when the target is to
// the right and far, or to the left and near; 100 otherwise.
float flyeyeAngle(const CharaData* self, const CharaData* target, int Dx) {
    // Keeps the flyer about 40 points from the target: when far it leans toward it, when near it
    // leans away. With the target 60 to the right the answer is 80, with it 20 to the right 100.
    const bool right = self->pos.x <= target->pos.x;
    return (right && Dx >= 40) || (!right && Dx < 40) ? 80.0f : 100.0f;
}

// Both lucifers: release on one decision, aim at the target on the next.
// Answers the band the charged aim had, or -1 when nothing was released.
int luciferDecision(Cpu& c, CharaData* self) {
    if (!c.ready()) return -1;
    c.faceTarget();
    if (!c.charged()) {
        c.aimAtTarget();
        c.wait(10);
        return -1;
    }
    // The band is read before anything changes it. The branches below aim again or act, and both
    // replace the state that band() looks at, while the caller wants the band the charge had.
    const ARROW_ANGLE before = c.band();
    if (!c.airborne() && before == ARROW_ANGLE_FRONT) {
        // The vertical part alone is 200, so setPower() caps the power at 80 and this leap has
        // full strength, leaning at most about 27 degrees to either side.
        c.aim(static_cast<float>(c.rand(-100, 100)), 200.0f);
        c.release(self->power);
    } else if (c.airborne() && c.Dx() > 60) {
        c.act(ARROW_ANGLE_FRONT, c.frontOrBack(), kFull);
    } else if (self->pos.y > 90.0f) {
        const bool rightHalf = self->pos.x > kFieldMid;
        c.faceLeftWhen(rightHalf);
        c.act(ARROW_ANGLE_UP_FRONT, rightHalf ? 135.0f : 45.0f, 40.0f);
    } else {
        c.release(self->power);
    }
    // Each level above the first takes 10 steps off the wait: 50 at level 1, 20 at level 4. The
    // max() keeps level 0 at 50 instead of 60.
    c.wait(50 - std::max(0, 10 * (self->cpuLevel - 1)));
    return before;
}

// Flap power and wall margin of each griffon kind.
struct GriffonKind {
    // flap is the pull used for an upward beat and for the frontal move away from a wall; margin
    // is the distance from either end of the 200-point field that counts as near the wall.
    float flap;
    float margin;
};

GriffonKind griffonKind(CHARA_ID kind) {
    switch (kind) {
        case CHARA_GRIFFON:
            return {26.0f, 80.0f};
        case CHARA_GRIFFON_2:
            return {40.0f, 50.0f};
        case CHARA_GRIFFON_3:
            return {26.0f, 15.0f};
        default:
            return {80.0f, 15.0f};
    }
}

}  // namespace

// ------------------------------------------------------------------ dispatch

void CpuController::controlCpu(CharaData* self, CharaData* target, BulletCreator* creator) {
    if (self == nullptr || target == nullptr) {
        engine::logLine("controlCpu needs an entity and a target; nothing done.");
        return;
    }
    // A damaged position would spread into every aim and action taken from it.
    if (!finite(self->pos) || !finite(target->pos)) {
        engine::logLine(
            "controlCpu: kind %d or its target is at a position that is not a number; "
            "nothing done.",
            static_cast<int>(self->charaId));
        return;
    }
    // One row per behaviour, with the kinds that share it.
    // clang-format off
    switch (self->charaId) {
        case CHARA_KNIGHT: return controlKnight(self, target, creator);
        case CHARA_WIZARD: return controlWizard(self, target, creator);
        case CHARA_SAMURAI: return controlSamurai(self, target, creator);
        case CHARA_DRAGOON: return controlDragoon(self, target, creator);
        case CHARA_HUNTER: return controlHunter(self, target, creator);
        case CHARA_FIGHTER: return controlFighter(self, target, creator);
        case CHARA_ROBOT: return controlRobo(self, target, creator);
        case CHARA_NINJA: return controlNinja(self, target, creator);
        case CHARA_OGRE: return controlOgre(self, target, creator);
        case CHARA_SCIENTIST: return controlScientist(self, target, creator);
        case CHARA_LUCIFER: return controlLucifer(self, target, creator);
        case CHARA_MONK: return controlMonk(self, target, creator);
        case CHARA_GUNMAN: return controlGunman(self, target, creator);
        case CHARA_NECROMANCER: return controlNecromancer(self, target, creator);
        case CHARA_PIRATES: return controlPirates(self, target, creator);
        case CHARA_BIRDMAN: return controlBirdman(self, target, creator);
        case CHARA_PRIEST: return controlPriest(self, target, creator);
        case CHARA_CATS: return controlCats(self, target, creator);
        case CHARA_SWORDSMAN: return controlSwordsman(self, target, creator);
        case CHARA_SLIMEKING: return controlSlimeking(self, target, creator);
        case CHARA_OGRE2: return controlOgre2(self, target, creator);
        case CHARA_SCIENTIST2: return controlScientist2(self, target, creator);
        case CHARA_LUCIFER2: return controlLucifer2(self, target, creator);
        case CHARA_GENTLEMAN: return controlGentleman(self, target, creator);
        case CHARA_MOLE: return controlMole(self, target, creator);
        case CHARA_ANGEL: return controlAngel(self, target, creator);
        case CHARA_PYROTECHNIST: return controlPyrotechnist(self, target, creator);
        case CHARA_FROGMAN: return controlFrogman(self, target, creator);
        case CHARA_PRINCESS: return controlPrincess(self, target, creator);
        case CHARA_ALIEN: return controlAlien(self, target, creator);
        case CHARA_BUSHI: return controlBushi(self, target, creator);

        case CHARA_TARGET: return controlTarget(self, target, creator);
        case CHARA_SLIME: case CHARA_SKELETON: case CHARA_OSTRICH: case CHARA_STONE_MAN:
        case CHARA_SKELETON_2: return controlSlime(self, target, creator);
        // Kinds on one row need not play alike: controlBat(), controlGriffon(), controlFlyeye()
        // and controlGhost() read charaId again to pick a strength, a margin or an extra move.
        case CHARA_BAT: case CHARA_BAT_2: case CHARA_BAT_3:
            return controlBat(self, target, creator);
        case CHARA_EYE: return controlEye(self, target, creator);
        case CHARA_HELL_HARE: return controlHellHare(self, target, creator);
        case CHARA_MUSH: return controlMush(self, target, creator);
        case CHARA_HOT_STUFF: return controlHotStuff(self, target, creator);
        case CHARA_TORNADO: return controlTornado(self, target, creator);
        case CHARA_GRIFFON: case CHARA_GRIFFON_2: case CHARA_GRIFFON_3: case CHARA_GRIFFON_4:
            return controlGriffon(self, target, creator);
        case CHARA_SABO: return controlSabo(self, target, creator);
        case CHARA_BALLER: case CHARA_BALLER_2: return controlBaller(self, target, creator);
        case CHARA_MERMAID: return controlMermaid(self, target, creator);
        case CHARA_PIERROT: return controlPierrot(self, target, creator);
        case CHARA_STONE_BABY: return controlStoneBaby(self, target, creator);
        case CHARA_BALLOON: return controlBalloon(self, target, creator);
        case CHARA_TREX: return controlTrex(self, target, creator);
        case CHARA_JELLYFISH: return controlJellyfish(self, target, creator);
        case CHARA_SHELLSHOULDER: return controlShellshoulder(self, target, creator);
        case CHARA_DARKKNIGHT: return controlDarkknight(self, target, creator);
        case CHARA_GHOSTKNIGHT: return controlGhostknight(self, target, creator);
        case CHARA_FLYEYE: case CHARA_FLYEYE_2: return controlFlyeye(self, target, creator);
        case CHARA_AHRIMAN: return controlAhriman(self, target, creator);
        case CHARA_SALAMANDER: return controlSalamander(self, target, creator);
        case CHARA_PHOENIX: return controlPhoenix(self, target, creator);
        case CHARA_DEATH: case CHARA_SKYDRAGON: case CHARA_UFO_GRAY:
            return controlDeath(self, target, creator);
        case CHARA_SPIDER: return controlSpider(self, target, creator);
        case CHARA_DEADBODY: return controlDeadbody(self, target, creator);
        case CHARA_GHOST: case CHARA_GHOST_2: return controlGhost(self, target, creator);
        case CHARA_DRAGON: return controlDragon(self, target, creator);
        case CHARA_BEHEMOTH: return controlBehemoth(self, target, creator);
        case CHARA_UFO: return controlUfo(self, target, creator);

        case CHARA_WATER_BALL: case CHARA_GOM_BALL: case CHARA_SLIME_BALL:
            return controlWaterBall(self, target, creator);
        case CHARA_ELEC_DARTS: return controlElecDarts(self, target, creator);
        case CHARA_BOM: return controlBom(self, target, creator);
        case CHARA_TYPHOON: return controlTyphoon(self, target, creator);
        case CHARA_ENERGY_BALL_L: case CHARA_ENERGY_BALL_L_2:
            return controlEnergyBallL(self, target, creator);
        case CHARA_ROCKET: return controlRocket(self, target, creator);
        case CHARA_NECRO_SHADOW: return controlNecroShadow(self, target, creator);
        case CHARA_NECRO_GHOST: case CHARA_NECRO_FRAME:
            return controlNecroFrame(self, target, creator);
        case CHARA_ELEC_CROSS: return controlElecCross(self, target, creator);
        case CHARA_PIGEON: return controlPigeon(self, target, creator);
        case CHARA_ROSE: return controlRose(self, target, creator);
        case CHARA_FIREWORKS_BALL: return controlFireworksBall(self, target, creator);
        case CHARA_CRACKER_BALL: return controlCrackerBall(self, target, creator);
        case CHARA_CRACKER_BLAST: return controlCrackerBlast(self, target, creator);
        case CHARA_RABBIT: return controlRabbit(self, target, creator);
        case CHARA_ALIEN_BEAM: return controlAlienBeam(self, target, creator);

        default:
            // Free slots and plain projectiles have no behaviour. A kind
            // outside the table was already reported when its slot took it;
            // reporting it again every step would only bury that line.
            return;
    }
    // clang-format on
}

// --------------------------------------------------------- player characters

void CpuController::controlKnight(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.cycle(Release::full(10, 30), Guard::GROUND, [&] {
        // Now and then a low forward aim instead of the target; a new knight
        // starts with the counter run out, so its first aim is the low one.
        if (c.counterRunsOut(5.0f)) {
            // Released at full pull, so only the direction counts: near the target about 68
            // degrees down, farther off 45. A counter of 2 to 4 then gives that many aims at the
            // target before the next low one.
            c.aim(c.fwd(c.Dx() <= 80 ? 40.0f : 100.0f), -100.0f);
            c.setCounter(static_cast<float>(c.rand(2, 5)));
        }
        c.wait(c.airOrGround(10, 20));
    });
}

void CpuController::controlWizard(CharaData* self, CharaData* target, BulletCreator* creator) {
    // Plays by distance: beyond 140 points it acts level and forward, within 70 it keeps the aim
    // at the target, and between them it draws. The release is at full pull, so the small 10 in
    // the far case sets a direction and not a strength.
    Cpu c(self, target, creator);
    c.cycle(Release::full(15, 30), Guard::GROUND, [&] {
        if (c.Dx() >= 141) {
            c.aim(c.fwd(10.0f), 0.0f);
            c.wait(25);
        } else if (c.Dx() <= 70) {
            c.wait(25);
        } else if (c.chance(0.6f)) {
            const int v = c.rand(70, 130);
            // One draw gives both the slope and the side: 71 pulls right, 72 pulls left.
            c.aim(static_cast<float>(v % 2 == 1 ? v : -v), 100.0f);
            c.wait(32);
        } else {
            const int v = c.rand(70, 130);
            c.aim(c.fwd(static_cast<float>(v)), -100.0f);
            c.wait(20);
        }
    });
}

void CpuController::controlSamurai(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.cycle(Release::mixed(0.5f, 10, 30), Guard::NONE, [&] {
        // The counter is asked only when the first branch is not taken, so the upward aims do not
        // use it up. With 3 to 5 set, that many aims at the target pass before the next one
        // straight down.
        int w = c.airOrGround(15, 30);
        if (c.band() == ARROW_ANGLE_FRONT && c.chance(0.4f)) {
            c.aim(c.fwd(100.0f), 100.0f);
            w = 40;
        } else if (c.counterRunsOut(5.0f)) {
            c.aim(0.0f, -100.0f);
            c.setCounter(static_cast<float>(c.rand(3, 6)));
            w = 5;
        }
        c.wait(w);
    });
}

void CpuController::controlDragoon(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.cycle(Release::full(10, 20), Guard::GROUND, [&] {
        const ARROW_ANGLE b = c.band();
        if ((c.airborne() || b == ARROW_ANGLE_FRONT || b == ARROW_ANGLE_DOWN_FRONT) &&
            c.chance(0.5f)) {
            c.aim(c.fwd(100.0f), 100.0f);
        }
        c.faceAim();
        c.wait(10);
    });
    // Right over the target and high enough: come straight down on it.
    if (c.airborne() && self->pos.y > 61.6f && c.Dx() <= 10) {
        // Asked on each call, also while the cycle waits. As long as the test holds, the wait
        // starts again at 5, so the release comes once it no longer holds and the wait has run
        // out.
        c.aim(0.0f, -100.0f);
        c.wait(5);
    }
}

void CpuController::controlHunter(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.releaseTurn()) {
        c.release(kFull);
        c.wait(50);
    } else if (c.aimTurn(Guard::NONE)) {
        // The low aim needs an air jump in reserve. The count is compared with < because the
        // coming jump adds 1, and doArrowAction() allows a count up to and including airJumpMax.
        if (c.airborne() && self->jumpCnt < self->param.airJumpMax && c.chance(0.2f)) {
            c.aim(c.tow(20.0f), -100.0f);
        } else if (!c.airborne() && !target->jumpFlg && c.Dx() < 70) {
            c.aim(self->pos.x < kFieldMid ? -50.0f : 50.0f, -100.0f);
        } else {
            c.aimAtTarget();
        }
        c.faceAim();
        c.wait(c.band() == ARROW_ANGLE_UP ? 2 : 15);
    }
}

void CpuController::controlFighter(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    // The bare cycle: aim at the target, wait 10 in the air or 25 on the ground, release at full
    // pull. Without a guard it re-aims in mid-action, which takes it out of the action state.
    c.cycle(Release::full(15, 20), Guard::NONE, [&] { c.wait(c.airOrGround(10, 25)); });
}

void CpuController::controlRobo(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.releaseTurn()) {
        // Only the upper front band gets a full pull; the others keep the aimed power, which is
        // the distance to the target capped at 80 when the aim was the target itself.
        c.release(c.band() == ARROW_ANGLE_UP_FRONT ? kFull : self->power);
        c.wait(c.rand(20, 40));
    } else if (c.aimTurn(Guard::GROUND)) {
        c.aimAtTarget();
        c.faceAim();
        const float ex = self->pos.x - target->pos.x;
        const float ey = self->pos.y - target->pos.y;
        // The chance is asked first, so the draw is made at any distance. The second test uses the
        // straight distance without truncation: 900 is 30 points squared.
        if (c.chance(0.4f) && c.Dx() > 100) {
            c.aim(c.fwd(static_cast<float>(c.rand(70, 130))), 100.0f);
        } else if (ex * ex + ey * ey <= 900.0f) {
            c.aim(0.0f, -100.0f);
        }
        c.wait(c.airOrGround(10, 20));
    }
}

void CpuController::controlNinja(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.cycleOwnAim(Release::mixed(0.3f, 10, 30), Guard::NONE, [&] {
        if (c.chance(0.3f) && self->pos.y <= 77.0f) {
            c.aim(c.in(static_cast<float>(c.rand(0, 40))), 100.0f);
        } else {
            c.aimAtTarget();
        }
        c.faceAim();
        c.wait(20);
    });
}

void CpuController::controlOgre(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    // Stronger levels decide sooner and, charged, sometimes leap straight up.
    const int r = std::max(0, 12 * (self->cpuLevel - 1));
    // Decides on the one step where the wait reads 1, not when it has run out; at 0 nothing
    // happens until it is on the ground and the wait is set again. At level 4, r is 36, so the
    // waits are 14 and 4 steps.
    if (self->cpuWaitCnt == 1) {
        if (c.charged()) {
            if (r >= 24 && c.chance(0.25f)) {
                c.act(ARROW_ANGLE_UP, 90.0f, kFull);
            } else {
                c.release(kFull);
            }
            c.wait(50 - r);
        } else {
            if (c.airborne()) {
                c.act(ARROW_ANGLE_FRONT, c.frontOrBack(), kFull);
            } else {
                c.aimAtTarget();
            }
            c.wait(40 - r);
        }
    }
    // It never decides in the air with the wait run out; landed, it waits 10.
    if (self->cpuWaitCnt < 1 && !c.airborne()) c.wait(10);
}

void CpuController::controlScientist(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    // The stomp on a target right below is only for the stronger levels.
    if (self->cpuLevel >= CharaData::CPU_LEVEL_HARD && c.Dx() <= 20 &&
        self->pos.y > target->pos.y + 40.0f) {
        // Bypasses the wait and any charge held. The wait of 10 set after it makes the ready test
        // below fail, so the stomp is not followed by a second decision in the same step.
        c.act(ARROW_ANGLE_DOWN, -90.0f, kFull);
        c.wait(10);
    }
    if (!c.ready()) return;
    if (c.charged()) {
        c.release(self->power);
        c.wait(50);
        return;
    }
    c.faceTarget();
    // One draw is split into four shares: half of the time straight up from the ground or at the
    // target in the air, then 25 percent level, 10 percent up and 15 percent down, these three
    // forward.
    const float r = c.rand();
    if (r >= 0.5f) {
        if (c.airborne()) {
            c.aimAtTarget();
            c.wait(3);
        } else {
            c.aim(0.0f, 100.0f);
            c.wait(10);
        }
    } else if (r < 0.25f) {
        c.aim(c.fwd(100.0f), 0.0f);
        c.wait(15);
    } else if (r < 0.35f) {
        c.aim(c.fwd(100.0f), 100.0f);
        c.wait(5);
    } else {
        c.aim(c.fwd(100.0f), -100.0f);
        c.wait(5);
    }
}

void CpuController::controlLucifer(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    luciferDecision(c, self);
}

void CpuController::controlMonk(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.releaseTurn()) {
        if (c.chance(0.25f)) {
            c.release(self->power);
            c.wait(5);
        } else {
            c.release(kFull);
            c.wait(15);
        }
    } else if (c.aimTurn(Guard::NONE)) {
        c.aimAtTarget();
        c.faceAim();
        c.wait(c.airOrGround(10, 20));
        // Runs after the wait was chosen, so replacing a level aim by one of about 56 degrees does
        // not change the wait.
        if (c.band() == ARROW_ANGLE_FRONT && c.chance(0.7f)) c.aim(c.fwd(100.0f), 150.0f);
    }
}

void CpuController::controlGunman(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.releaseTurn()) {
        c.releaseMixed(0.5f);
        c.wait(20);
    } else if (c.aimTurn(Guard::GROUND)) {
        c.aimAtTarget();
        c.faceAim();
        if (c.Dx() < 60) {
            // Near a wall the low pull is flatter. At x = 45 the middle is 55 points off, so it is
            // 140 wide and about 36 degrees down; at x = 80 it is 50 wide and about 63 down.
            const bool nearWall = std::abs(truncated(self->pos.x - kFieldMid)) >= 50;
            c.aim(c.fwd(nearWall ? 140.0f : 50.0f), -100.0f);
        }
        int w = 15;
        // The band is read after the possible new aim. A level aim is kept only with the target at
        // least 120 away and within 30 in height; otherwise it turns up and is let go after 1
        // step.
        if (c.band() == ARROW_ANGLE_FRONT) {
            if (c.Dy() <= 30 && c.Dx() >= 120) {
                w = 30;
            } else {
                c.aim(c.fwd(100.0f), 140.0f);
                w = 1;
            }
        }
        c.wait(w);
    }
    // A target jumping right above: shoot straight up.
    if (self->angle != 0.0f && target->pos.y > self->pos.y + 40.0f && c.Dx() < 20) {
        // A release sets the angle back to 0, so this redirects an aim still held and does not
        // start one from nothing. With a wait of 1 the cycle can release it almost at once.
        c.aim(0.0f, 100.0f);
        c.wait(1);
    }
}

void CpuController::controlNecromancer(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.cycle(Release::mixed(0.5f, 10, 40), Guard::GROUND, [&] {
        // The downward bands are not kept by this cycle: a target below turns into a random aim
        // upward, between 45 and 135 degrees. The downward aim comes from the counter after it.
        const ARROW_ANGLE b = c.band();
        if (b == ARROW_ANGLE_DOWN_FRONT || b == ARROW_ANGLE_DOWN) {
            c.aim(static_cast<float>(c.rand(-100, 100)), 100.0f);
        }
        c.faceAim();
        c.wait(20);
    });
    // Every 160 steps a random downward aim, whatever it was doing.
    if (c.counterRunsOut(160.0f)) {
        // Stands outside the cycle, so it counts calls and not aims; steps spent in damage do not
        // reach it. The counter starts at 0, so a new entity does this on its first call.
        c.aim(static_cast<float>(c.rand(-200, 200)), -100.0f);
        c.wait(1);
        c.setCounter(160.0f);
    }
}

void CpuController::controlPirates(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.cycle(Release::mixed(0.5f, 20, 30), Guard::GROUND, [&] {
        if (c.band() == ARROW_ANGLE_FRONT) {
            if (c.Dx() < 80) {
                c.aim(c.fwd(80.0f), -200.0f);
            } else if (c.chance(0.7f)) {
                c.aim(c.fwd(100.0f), 100.0f);
            }
        }
        // Inside the cycle the counter counts aims, so 50 aims lie between two of these; the first
        // aim of a new entity is one of them.
        if (c.counterRunsOut(50.0f)) {
            // A vector built from the target's position itself, not from the
            // difference: a long side aim.
            const float vx =
                self->pos.x < kFieldMid ? target->pos.x + 40.0f : target->pos.x - 240.0f;
            // From x = 60 with the target at (150, 0) this is (190, -154), about 39 degrees down
            // to the right; from x = 140 with the target at (50, 0) it is (-190, -154).
            c.aim(vx, target->pos.y - 154.0f);
            c.setCounter(50.0f);
        }
        c.wait(c.band() == ARROW_ANGLE_UP ? 1 : 15);
    });
}

void CpuController::controlBirdman(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (!c.ready()) return;
    if (c.charged()) {
        c.release(kFull);
        c.wait(16);
        return;
    }
    if (c.airborne() && self->speed.y >= 0.0f) return;  // still rising or level
    const float dx = c.dx();
    const float dy = c.dy();
    if (target->pos.y > self->pos.y - 20.0f && std::sqrt(dx * dx + dy * dy) < 60.0f) {
        c.aim(c.in(static_cast<float>(c.rand(20, 100))), 200.0f);  // a steep leap away
    } else {
        // On the ground it aims 100 points over the target, which gives an upward aim even when
        // the target is level; in the air it aims straight at it.
        c.aim(dx, c.airborne() ? dy : dy + 100.0f);
    }
    c.faceAim();
    c.wait(4);
}

void CpuController::controlPriest(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.cycle(Release::mixed(0.5f, 20, 35), Guard::GROUND, [&] { c.wait(c.airOrGround(15, 40)); });
}

void CpuController::controlCats(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.releaseTurn()) {
        c.release(c.band() == ARROW_ANGLE_UP ? 64.0f : kFull);
        c.wait(c.rand(20, 30));
    } else if (c.aimTurn(Guard::GROUND)) {
        if (self->pos.y <= 40.0f) {
            c.aim(c.dx(), c.airborne() ? c.dy() + 60.0f : c.dy());
        } else if (c.chance(0.5f)) {
            c.aim(c.tow(100.0f), 0.0f);
        } else {
            c.aim(c.in(100.0f), 100.0f);
        }
        c.faceAim();
        c.wait(c.airOrGround(15, 25));
    }
    // Checked after the cycle and on each call, so it overrides the aim just made. With the wait
    // set to 0 the cycle releases the new aim on its next turn.
    if (!c.airborne() && c.Dx() >= 35 && c.Dx() <= 45 && c.Dy() <= 30) {
        c.aim(0.0f, 100.0f);
        c.wait(0);
    } else if (self->pos.y > 50.0f && self->speed.y > -10.0f) {
        if (c.Dx() < 16) {
            c.aim(0.0f, -100.0f);
            c.wait(0);
        } else {
            // No wait is set here: the aim follows the target while the wait already running
            // counts down.
            c.aim(c.tow(80.0f), -100.0f);
        }
    }
}

void CpuController::controlSwordsman(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.cycleOwnAim(Release::full(20, 25), Guard::GROUND, [&] {
        if (c.chance(0.7f)) {
            c.aim(c.dx(), c.dy() + 50.0f);
        } else {
            c.aimAtTarget();
        }
        c.faceAim();
        c.wait(c.airOrGround(10, 20));
    });
    // High over the target and not yet falling fast: cut straight down.
    if (self->pos.y > 50.0f && self->speed.y > -10.0f && c.Dx() <= 15) {
        // Limited by the falling speed: once it drops by 10 or more per step the aim is left as it
        // is. The 0 wait lets the cycle release the cut on its next turn.
        c.aim(0.0f, -100.0f);
        c.wait(0);
    }
}

void CpuController::controlSlimeking(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.cycleOwnAim(Release::mixed(0.5f, 20, 30), Guard::GROUND, [&] {
        // This counter steps before it is read, so a 1 runs out at once.
        if (self->cpuWork > 0.0f) {
            if (self->cpuWork > 50.0f) {
                c.setCounter(50.0f);
            } else {
                self->cpuWork -= 1.0f;
            }
        }
        if (c.airborne()) {
            c.aimAtTarget();
        } else if (self->cpuWork <= 0.0f) {
            // A counter of 3 runs out on the third aim after it, one sooner than with
            // counterRunsOut(). It also steps on aims in the air, which do not use it, so the low
            // pull then comes with the first aim on the ground.
            c.faceTarget();
            // The 5 points sideways keep the facing: 0 would turn it right, while -5 gives about
            // -93 degrees, which faceAim() still counts as left.
            c.aim(c.byFacing(-5.0f, 5.0f), -100.0f);
            c.setCounter(static_cast<float>(c.rand(3, 6)));
        } else {
            c.aim(c.dx(), c.dy() + 100.0f);
        }
        c.faceAim();
        c.wait(c.airOrGround(5, 15));
    });
}

void CpuController::controlOgre2(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.cycleOwnAim(Release::mixed(0.3f, 15, 20), Guard::GROUND, [&] {
        // While the projectile wait runs, doArrowAction() launches nothing, so it plays moves
        // toward the target: a low front aim is levelled, and a level one sometimes raised.
        // Otherwise it pulls forward and down at 45 degrees, whatever the target's height.
        if (self->bulletWaitCnt > 0) {
            c.aimAtTarget();
            c.faceAim();
            if (c.band() == ARROW_ANGLE_DOWN_FRONT) {
                c.aim(c.fwd(100.0f), 0.0f);
            } else if (c.band() == ARROW_ANGLE_FRONT && c.chance(0.4f)) {
                c.aim(c.fwd(100.0f), 120.0f);
            }
        } else {
            // A projectile may leave: face the target and aim low at it.
            c.faceTarget();
            c.aim(c.fwd(100.0f), -100.0f);
        }
        c.wait(c.airOrGround(5, 10));
    });
}

void CpuController::controlScientist2(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (!c.ready()) return;
    if (c.charged()) {
        // The aimed power is cut to a whole number before the release: a pull of (30, 40) gives
        // 50, and one of (10, 10) gives 14.
        c.release(std::trunc(self->power));
        c.wait(c.rand(20, 80));
        c.faceTarget();
        return;
    }
    const int h = c.rand(10, 100);
    const int v = c.rand(10, 100);
    // The target is not used for the aim: the pull goes toward the middle, up below a height of 67
    // and down from there on, with both parts drawn from 10 to 99.
    c.aim(c.in(static_cast<float>(h)), static_cast<float>(self->pos.y < 67.0f ? v : -v));
    c.faceAim();
    c.wait(25);
}

void CpuController::controlLucifer2(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    // Only a release that began with a front aim gives this answer; -1 stands for no release. The
    // facing is corrected afterwards because the new aim inside the decision may have turned it
    // away.
    if (luciferDecision(c, self) == ARROW_ANGLE_FRONT) c.faceTarget();
    // Right under the target: slip aside toward the middle.
    if (c.Dx() <= 7 && self->pos.y < target->pos.y) {
        // Runs on each call, also when the decision above only waited, and replaces any charge
        // held. The sign points to the middle: from x = 130 the pull is -60.
        c.aim(self->pos.x > kFieldMid ? -60.0f : 60.0f, 0.0f);
        c.wait(1);
    }
}

void CpuController::controlGentleman(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.releaseTurn()) {
        c.release(c.band() == ARROW_ANGLE_UP ? self->power : kFull);
        c.wait(c.rand(20, 30));
    } else if (c.aimTurn(Guard::NONE)) {
        c.aimAtTarget();
        c.faceAim();
        if (c.band() == ARROW_ANGLE_DOWN) c.aim(c.fwd(100.0f), 0.0f);
        int w = 10;
        // With the counter out it picks a special aim by where the target is: within 14 points
        // sideways, lower down, or neither. The 42 set afterwards falls by 1 on each call at the
        // end of the method, so it counts calls and not aims.
        if (self->cpuWork <= 0.0f) {
            w = 4;
            if (c.Dx() <= 14) {
                // The length of 1 does not weaken it: outside the upper band the release is at
                // full pull, so this is a full move straight down.
                c.aim(0.0f, -1.0f);
            } else if (target->pos.y < self->pos.y) {
                c.aim(c.fwd(100.0f), -100.0f);
            } else if (c.chance(0.5f)) {
                const float f = c.rand() * 50.0f + 0.1f;
                // The factor f scales both parts, so it changes the power and not the angle, which
                // stays within about 19 degrees of vertical. It counts when the band is up, where
                // the release keeps the aimed power: f = 2 gives a vertical part of 30.
                c.aim(static_cast<float>(c.rand(-5, 5)) * f, 15.0f * f);
            } else {
                const float r = c.rand();
                w = 6;
                if (r <= 0.4f) {
                    c.aim(c.fwd(20.0f), -100.0f);
                } else {
                    c.aim(c.fwd(100.0f), 120.0f);
                }
            }
            c.setCounter(42.0f);
        }
        if (self->cpuWork > 42.0f) c.setCounter(42.0f);
        c.wait(w);
    }
    if (self->cpuWork > 0.0f) self->cpuWork -= 1.0f;
}

void CpuController::controlMole(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.cycle(Release::full(15, 25), Guard::BUSY, [&] {
        const ARROW_ANGLE b = c.band();
        if (b == ARROW_ANGLE_UP) {
            c.aim(self->pos.x > kFieldMid ? -70.0f : 70.0f, -100.0f);
        } else if ((b == ARROW_ANGLE_FRONT && c.Dx() > 60) ||
                   (b == ARROW_ANGLE_UP_FRONT && self->bulletWaitCnt > 0)) {
            const float r = c.rand();
            // r is drawn even when the projectile wait decides: while that runs, the first branch
            // is taken whatever the draw. Otherwise the shares are 60, 15 and 25 percent.
            if (r < 0.6f || self->bulletWaitCnt > 0) {
                c.aim(c.dx(), -100.0f);
            } else if (r < 0.75f) {
                c.aim(c.tow(100.0f), 100.0f);
            } else {
                c.aim(c.fwd(10.0f), -100.0f);
            }
        }
        c.wait(15);
    });
}

void CpuController::controlAngel(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.cycle(Release::mixed(0.4f, 10, 35), Guard::GROUND, [&] {
        const ARROW_ANGLE b = c.band();
        const bool down = b == ARROW_ANGLE_DOWN_FRONT || b == ARROW_ANGLE_DOWN;
        if (self->pos.y > 154.0f) {
            c.aim(0.0f, 0.0f);  // too high: drop the aim
        } else if ((b == ARROW_ANGLE_FRONT && c.Dx() > 80) || c.rand() < 0.3f) {
            c.aim(c.fwd(static_cast<float>(c.rand(0, 100))), 100.0f);
        } else if (down && self->bulletWaitCnt > 0) {
            c.aim(c.fwd(100.0f), 0.0f);
        }
        // The band is asked again because the aim may have been replaced; a downward one is
        // released after 2 steps.
        const ARROW_ANGLE now = c.band();
        c.wait(now == ARROW_ANGLE_DOWN_FRONT || now == ARROW_ANGLE_DOWN ? 2 : 10);
    });
}

void CpuController::controlPyrotechnist(CharaData* self, CharaData* target,
                                        BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.releaseTurn()) {
        if (c.band() == ARROW_ANGLE_UP) {
            // An upward release gets one of six strengths, 32 to 72 in steps of 8.
            c.release(8.0f * static_cast<float>(c.rand(4, 10)));
        } else {
            c.releaseMixed(0.4f);
        }
        c.wait(c.rand(10, 30));
    } else if (c.aimTurn(Guard::GROUND)) {
        c.aimAtTarget();
        c.faceAim();
        if (c.Dx() >= 60 || c.Dy() >= 50) {
            if (self->pos.x > 170.0f) {
                c.aim(100.0f, -100.0f);
            } else if (self->pos.x < 30.0f) {
                c.aim(-100.0f, -100.0f);
            } else if (c.band() == ARROW_ANGLE_FRONT) {
                // Raises a level aim by half the distance: 80 points away adds 40, about 27
                // degrees for a target at the same height.
                c.aim(c.dx(), c.dy() + static_cast<float>(c.Dx()) * 0.5f);
            }
        } else {
            c.aim(self->pos.x > kFieldMid ? 100.0f : -100.0f,
                  static_cast<float>(c.rand(-120, -80)));
        }
        c.wait(12);
    }
}

void CpuController::controlFrogman(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.releaseTurn()) {
        c.release(c.chance(0.9f) ? self->power : kFull);
        c.wait(c.rand(20, 40));
    } else if (c.aimTurn(Guard::GROUND)) {
        c.aimAtTarget();
        c.faceAim();
        const ARROW_ANGLE b = c.band();
        // The target has to be more than 60 away, the projectile ready and the aim not downward.
        // The draw then gives 65 percent steeply down, 20 percent down at 45 degrees, and leaves
        // the aim at the target for the rest.
        if (c.Dx() > 60 && self->bulletWaitCnt <= 0 && b != ARROW_ANGLE_DOWN_FRONT &&
            b != ARROW_ANGLE_DOWN) {
            const float r = c.rand();
            if (r < 0.65f) {
                c.aim(c.fwd(10.0f), -100.0f);
            } else if (r < 0.85f) {
                c.aim(c.fwd(100.0f), -100.0f);
            }
        } else if (c.airborne() && (b == ARROW_ANGLE_UP || b == ARROW_ANGLE_UP_FRONT)) {
            // An upward aim in the air is dropped: the power becomes 0, so after the wait it aims
            // again instead of releasing.
            c.aim(0.0f, 0.0f);
        }
        c.wait(10);
    }
}

void CpuController::controlPrincess(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.cycle(Release::mixed(0.3f, 20, 25), Guard::GROUND, [&] {
        if (c.band() == ARROW_ANGLE_DOWN_FRONT && self->bulletWaitCnt > 0) {
            c.aim(c.fwd(100.0f), 0.0f);
        }
        // Read again: a level aim just made counts as the front band.
        if (c.band() == ARROW_ANGLE_FRONT) {
            // With the projectile wait running, two aims in five go forward and up and the rest
            // stay level; with the projectile ready the pull is 45 degrees down.
            if (self->bulletWaitCnt > 0) {
                if (c.rand() < 0.4f) c.aim(c.fwd(static_cast<float>(c.rand(80, 120))), 100.0f);
            } else {
                c.aim(c.fwd(100.0f), -100.0f);
            }
        }
        c.wait(c.airOrGround(8, 14));
    });
}

void CpuController::controlAlien(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.cycle(Release::mixed(0.6f, 20, 30), Guard::GROUND, [&] {
        const ARROW_ANGLE b = c.band();
        // A bulletWaitCnt above 0 means doArrowAction() will not launch, so the up and front bands
        // are given up for an aim of about 40 to 51 degrees forward.
        if ((b == ARROW_ANGLE_UP || b == ARROW_ANGLE_FRONT) && self->bulletWaitCnt > 0) {
            c.aim(c.fwd(static_cast<float>(c.rand(80, 120))), 100.0f);
        }
        c.wait(c.airOrGround(6, 12));
    });
}

void CpuController::controlBushi(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.cycle(Release::full(20, 30), Guard::BUSY, [&] {
        // A target overhead is met with a level aim instead. Of the aims that were level from the
        // start, four in ten become an upward one, from about 39 to 59 degrees.
        if (c.band() == ARROW_ANGLE_UP) {
            c.aim(c.fwd(100.0f), 0.0f);
        } else if (c.band() == ARROW_ANGLE_FRONT && c.chance(0.4f)) {
            c.aim(c.fwd(100.0f), static_cast<float>(c.rand(80, 170)));
        }
        c.faceAim();
        c.wait(15);
    });
    // Leapt up and over the target: cut straight down.
    if (self->actionAngle > 0.0f && c.airborne() && target->pos.y < self->pos.y - 30.0f &&
        c.Dx() <= 14) {
        // actionAngle still holds the direction of the last action, so a positive one means it
        // went up. A wait of 1 lets the cycle release the cut almost at once.
        c.aim(0.0f, -100.0f);
        c.wait(1);
    }
}

// ------------------------------------------ practice target, enemies, bosses

void CpuController::controlTarget(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.faceLeftWhen(self->pos.x > kFieldMid);
    // An action of power 0 has a zero vector and gives no push, so the target stays where it is.
    // It is started again when the last one has ended.
    if (!c.busy()) c.act(ARROW_ANGLE_FRONT, 0.0f, 0.0f);
}

void CpuController::controlSlime(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    // Acts only when idle and on the ground, so one move follows the other without a wait. The
    // direction changes only past 30 or 170; in between it keeps going the way it faces.
    if (c.busy() || c.airborne()) return;
    c.edgeTurn(30.0f, 170.0f);
    c.act(ARROW_ANGLE_FRONT, c.frontOrBack(), kFull);
}

void CpuController::controlBat(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    const int a = c.rand(10, 50);  // drawn every step, flapping or not
    if (self->pos.y >= 20.0f) return;
    c.faceTarget();
    // For CHARA_BAT_3 the beat has 40 to 70 percent of a full pull, 32 to 56. The angle lies 10 to
    // 49 degrees off vertical, toward the target.
    const float p = self->charaId == CHARA_BAT_3 ? (c.rand() * 0.3f + 0.4f) * kFull : kFull;
    c.act(ARROW_ANGLE_UP_FRONT, static_cast<float>(self->leftFlg ? 90 + a : 90 - a), p);
}

void CpuController::controlEye(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.faceTarget();
    // The wait is a clock of 100 steps here. While it runs, a random beat lifts the eye when it is
    // below 10, and on the step that reads 1 it acts forward at full pull and the clock starts
    // again. The last branch starts the clock for a new entity.
    if (self->cpuWaitCnt > 1) {
        if (self->pos.y < 10.0f) c.act(ARROW_ANGLE_UP, 90.0f, static_cast<float>(c.rand(40, 80)));
    } else if (self->cpuWaitCnt == 1) {
        c.act(ARROW_ANGLE_FRONT, c.frontOrBack(), kFull);
        c.wait(100);
    } else {
        c.wait(100);
    }
}

void CpuController::controlHellHare(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.busy()) return;
    c.edgeTurn(30.0f, 170.0f);
    // cpuWork is a two-way switch: above 0 it leaps forward at 45 degrees, otherwise it plays the
    // front action. A new entity has 0 and starts with the front one.
    if (self->cpuWork > 0.0f) {
        self->cpuWork = -1.0f;
        c.act(ARROW_ANGLE_UP_FRONT, c.byFacing(135.0f, 45.0f), kFull);
    } else {
        self->cpuWork = 1.0f;
        c.act(ARROW_ANGLE_FRONT, 0.0f, kFull);
    }
}

void CpuController::controlMush(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.busy()) return;
    c.faceTarget();
    if (self->cpuWork > 0.0f) {
        self->cpuWork = -1.0f;
        const int a = self->leftFlg ? c.rand(90, 135) : c.rand(45, 90);
        c.act(ARROW_ANGLE_UP, static_cast<float>(a), kFull);
    } else {
        self->cpuWork = 1.0f;
        c.act(ARROW_ANGLE_FRONT, 0.0f, kFull);
    }
}

void CpuController::controlHotStuff(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    bool turned = false;
    // The facing is part of the test, so it turns once per wall and not on each step spent near
    // it.
    if (self->leftFlg && self->pos.x <= 14.0f) {
        c.faceLeftWhen(false);
        turned = true;
    } else if (!self->leftFlg && self->pos.x >= 186.0f) {
        c.faceLeftWhen(true);
        turned = true;
    }
    if (turned || self->pos.y < 30.0f) {
        const int a = c.rand(30, 50);
        c.act(ARROW_ANGLE_UP_FRONT, static_cast<float>(self->leftFlg ? 90 + a : 90 - a), kFull);
    }
    // Comes after the upward beat, so on a step where both apply the dive has the last word.
    // Facing right it points -60 to -21 degrees, facing left the mirror image, -120 to -159.
    if (self->cpuWaitCnt == 1) {
        const int b = c.rand(30, 70);
        c.act(ARROW_ANGLE_DOWN, static_cast<float>(self->leftFlg ? -90 - b : b - 90), kFull);
    }
    if (self->cpuWaitCnt < 1) c.wait(150);
}

void CpuController::controlTornado(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    c.faceLeftWhen(self->pos.x >= target->pos.x);
    // Within 10 points of the target it rises with 64, elsewhere with 80 up to a height of 20. The
    // frontal move needs more distance, a height between 20 and 30 and an ended wait, so it starts
    // from a low hover.
    if (c.Dx() <= 10 && self->pos.y <= 30.0f) {
        c.act(ARROW_ANGLE_UP, 90.0f, 64.0f);
    } else if (self->pos.y <= 20.0f) {
        c.act(ARROW_ANGLE_UP, 90.0f, kFull);
    } else if (self->pos.y <= 30.0f && c.ready()) {
        c.wait(100);
        c.act(ARROW_ANGLE_FRONT, c.frontOrBack(), kFull);
    }
}

void CpuController::controlGriffon(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    const GriffonKind k = griffonKind(self->charaId);
    const float x = self->pos.x;
    const float y = self->pos.y;
    // A dash runs its course; only the wait below still counts.
    if (self->actionInfo.actionType != ActionInfoData::ACTION_DASH) {
        const bool nearWall = x <= k.margin || x >= 200.0f - k.margin;
        // Falling low near a wall comes first: it turns and moves off the wall before the random
        // flight or a beat is considered.
        if (y >= 5.0f && y <= 40.0f && self->speed.y < 0.0f && nearWall) {
            c.faceLeftWhen(x >= kFieldMid);  // away from the nearer wall
            c.act(ARROW_ANGLE_FRONT, c.frontOrBack(), k.flap);
        } else if (self->cpuWaitCnt == 1) {
            // The flight goes off at 20 to 159 degrees with a strength of 32 to 56; the facing
            // follows the angle, and exactly 90 counts as left.
            const int g = c.rand(20, 160);
            const int h = c.rand(4, 8);
            c.faceLeftWhen(g >= 90);
            c.act(ARROW_ANGLE_UP_FRONT, static_cast<float>(g), static_cast<float>(h * 8));
        } else if (y <= 40.0f && self->speed.y <= 0.0f) {
            c.act(ARROW_ANGLE_UP, 90.0f, k.flap);
        }
    }
    if (c.ready()) c.wait(c.rand(60, 80));
}

void CpuController::controlSabo(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    // The resting action below starts again whenever it ends, so nearness and the wait have to be
    // tested before busy(); the attack may cut into the rest.
    if (c.Dx() <= 40 && c.ready()) {
        c.act(ARROW_ANGLE_UP, 90.0f, kFull);
        c.wait(30);
    } else if (!c.busy()) {
        c.faceLeftWhen(c.dx() < 0.0f);
        c.act(ARROW_ANGLE_FRONT, 0.0f, 0.0f);
    }
}

void CpuController::controlBaller(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (!c.busy()) c.act(ARROW_ANGLE_UP_FRONT, c.byFacing(110.0f, 70.0f), kFull);
}

void CpuController::controlMermaid(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.ready() && !c.busy()) {
        c.faceTarget();
        c.act(ARROW_ANGLE_UP_FRONT, c.byFacing(110.0f, 70.0f), kFull);
        c.wait(70);
    }
    if (c.airborne() || c.busy()) return;
    const int d = truncated(c.dx());
    // The sign of the gap matters, because the target has to be in front: facing left, -25 starts
    // the move and 25 does not. The wait of 0 allows a leap as soon as the move has ended.
    if (self->leftFlg && d >= -40 && d <= -10) {
        c.act(ARROW_ANGLE_FRONT, 180.0f, kFull);
        c.wait(0);
    } else if (!self->leftFlg && d >= 10 && d <= 40) {
        c.act(ARROW_ANGLE_FRONT, 0.0f, kFull);
        c.wait(0);
    }
}

void CpuController::controlPierrot(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.busy() || c.airborne()) return;
    c.edgeTurn(20.0f, 180.0f);
    const int b = c.rand(20, 85);
    c.act(ARROW_ANGLE_FRONT, static_cast<float>(self->leftFlg ? 90 + b : 90 - b), kFull);
}

void CpuController::controlStoneBaby(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.ready()) {
        const int a = c.rand(60, 120);
        c.faceLeftWhen(a > 90);
        c.act(ARROW_ANGLE_UP_FRONT, static_cast<float>(a), kFull);
        c.wait(110);
    }
    // Not held by the wait or by the leap's own action: it may cut in once the entity is over the
    // target, more than 30 points higher and still moving sideways.
    if (c.airborne() && self->speed.x != 0.0f && self->pos.y > target->pos.y + 30.0f &&
        c.Dx() <= 9) {
        c.act(ARROW_ANGLE_DOWN, -90.0f, kFull);
    }
}

void CpuController::controlBalloon(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (self->pos.y >= 55.0f) return;
    c.faceTarget();
    c.act(ARROW_ANGLE_UP_FRONT, target->pos.x < self->pos.x ? 120.0f : 60.0f, 25.0f);
}

void CpuController::controlTrex(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (!c.ready()) return;
    if (c.Dx() > 59) {
        // Far from the target it heads for the middle and not for the target, with a strength of
        // 24 to 72 in steps of 8. Within 59 points it leaps at the target at 45 degrees.
        const bool rightHalf = self->pos.x > kFieldMid;
        c.faceLeftWhen(rightHalf);
        c.act(ARROW_ANGLE_FRONT, rightHalf ? 180.0f : 0.0f,
              8.0f * static_cast<float>(c.rand(3, 10)));
    } else {
        const bool toLeft = c.dx() < 0.0f;
        c.faceLeftWhen(toLeft);
        c.act(ARROW_ANGLE_UP_FRONT, toLeft ? 135.0f : 45.0f, kFull);
    }
    c.wait(60);
}

void CpuController::controlJellyfish(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (!c.ready() && self->pos.y >= 10.0f) return;
    // Four directions are possible: 45, 75, 105 and 135 degrees. At a height of 60 the wait that
    // follows is 90 steps, but below 10 the wait is ignored and it beats again.
    const int a = 30 * c.rand(0, 4);
    c.faceLeftWhen(a + 45 > 90);
    c.act(ARROW_ANGLE_UP_FRONT, static_cast<float>(a + 45), kFull);
    c.wait(truncated(self->pos.y * 1.5f));  // the higher it is, the longer it drifts
}

void CpuController::controlShellshoulder(CharaData* self, CharaData* target,
                                         BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.busy() || c.airborne()) return;
    c.edgeTurn(20.0f, 180.0f);
    // Here 0 counts as the first side of the switch, so a new entity begins with the downward
    // action, unlike controlHellHare(), which tests for above 0.
    if (self->cpuWork >= 0.0f) {
        c.act(ARROW_ANGLE_DOWN, -90.0f, kFull);
        self->cpuWork = -1.0f;
    } else {
        c.act(ARROW_ANGLE_FRONT, c.frontOrBack(), kFull);
        self->cpuWork = 1.0f;
    }
}

void CpuController::controlDarkknight(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.ready() && !c.airborne()) {
        // A target in the air counts as far. The far move heads for the middle with 24 to 72; the
        // near one turns to the target and acts in the lower front band with 64.
        if (c.Dx() > 69 || target->jumpFlg) {
            const bool rightHalf = self->pos.x > kFieldMid;
            c.faceLeftWhen(rightHalf);
            c.act(ARROW_ANGLE_FRONT, rightHalf ? 180.0f : 0.0f,
                  8.0f * static_cast<float>(c.rand(3, 10)));
        } else {
            const bool toLeft = c.dx() < 0.0f;
            c.faceLeftWhen(toLeft);
            c.act(ARROW_ANGLE_DOWN_FRONT, toLeft ? 180.0f : 0.0f, 64.0f);
        }
        c.wait(60);
    }
    // Fills the time between moves with the downward action. If a move was just started the entity
    // is busy, so this does not replace it.
    if (!c.busy()) c.act(ARROW_ANGLE_DOWN, -90.0f, kFull);
}

void CpuController::controlGhostknight(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (!c.ready()) return;
    // Only the dive sets a wait. The beats below a height of 60 set none, so they repeat on each
    // ready step until it has climbed out.
    if (c.Dx() <= 5 && self->pos.y > 50.0f) {
        c.act(ARROW_ANGLE_DOWN, -90.0f, kFull);
        c.wait(20);
    } else if (self->pos.y < 60.0f) {
        c.act(ARROW_ANGLE_UP_FRONT, c.byFacing(135.0f, 45.0f), kFull);
    }
}

void CpuController::controlFlyeye(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (self->pos.y >= 40.0f || !c.ready()) return;
    c.faceTarget();
    if (target->jumpFlg && c.Dy() <= 9) {
        c.act(ARROW_ANGLE_FRONT, c.frontOrBack(), kFull);
        c.wait(20);
    } else {
        const float p = self->charaId == CHARA_FLYEYE_2 ? 64.0f : 40.0f;
        c.act(ARROW_ANGLE_UP_FRONT, flyeyeAngle(self, target, c.Dx()), p);
    }
}

void CpuController::controlAhriman(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (self->pos.y >= 80.0f || !c.ready()) return;
    c.faceTarget();
    // Outside this range the beat uses flyeyeAngle(), which closes or opens the gap toward 40
    // points, the middle of the range where it dives at 45 degrees.
    if (c.Dx() >= 34 && c.Dx() <= 46) {
        c.act(ARROW_ANGLE_DOWN_FRONT, c.byFacing(-135.0f, -45.0f), kFull);
        c.wait(20);
    } else {
        c.act(ARROW_ANGLE_UP_FRONT, flyeyeAngle(self, target, c.Dx()), 40.0f);
    }
}

void CpuController::controlSalamander(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (self->pos.y >= 10.0f) return;
    const bool toLeft = c.dx() < 0.0f;
    c.faceLeftWhen(toLeft);
    // Within 100 points it makes a small hop straight up with 16; farther off it takes a flat leap
    // at 30 degrees toward the target with 72.
    if (c.Dx() <= 100) {
        c.act(ARROW_ANGLE_UP, 90.0f, 16.0f);
    } else {
        c.act(ARROW_ANGLE_UP_FRONT, toLeft ? 150.0f : 30.0f, 72.0f);
    }
}

void CpuController::controlPhoenix(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    // updateData() takes 1 from the wait each step, so adding 2 makes it grow by 1 for each step
    // spent above 114.
    if (self->pos.y > 114.0f) self->cpuWaitCnt += 2;  // high up, it glides longer
    if (self->cpuWaitCnt < 1 || self->pos.y < 10.0f) {
        // Two actions in one step: the second replaces the state, vector and circles of the first,
        // so what remains of the first is its projectile, if it left, and the counts it used. That
        // launch starts the projectile wait, which can keep the second from launching.
        c.act(ARROW_ANGLE_DOWN_FRONT, c.byFacing(-120.0f, -60.0f), kFull);
        c.act(ARROW_ANGLE_UP_FRONT, c.byFacing(120.0f, 60.0f), kFull);
        c.wait(50);
    }
}

void CpuController::controlDeath(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (!c.ready()) return;
    if (self->cpuWork < 0.0f) {
        c.faceLeftWhen(c.dx() < 0.0f);
        // Aims at where the target is now; the angle is fixed for the whole action, so the target
        // can move out of the way. cpuWork is the switch, and with 0 a new entity starts with the
        // gentle rise.
        const double toTarget =
            PortableMath::atan2(static_cast<double>(c.dy()), static_cast<double>(c.dx()));
        c.act(ARROW_ANGLE_FRONT, static_cast<float>(toTarget * 180.0 / kPi), 64.0f);
        self->cpuWork = 1.0f;
    } else {
        c.act(ARROW_ANGLE_UP_FRONT, 90.0f, 20.0f);
        self->cpuWork = -1.0f;
    }
    c.wait(50);
}

void CpuController::controlSpider(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.busy() || c.airborne()) return;
    // Between 10 and 50 points it does neither and stays where it is until the target comes closer
    // or moves away.
    if (c.Dx() <= 9) {
        c.act(ARROW_ANGLE_UP, 90.0f, kFull);
    } else if (c.Dx() > 50) {
        c.edgeTurn(20.0f, 180.0f);
        c.act(ARROW_ANGLE_FRONT, c.frontOrBack(), kFull);
    }
}

void CpuController::controlDeadbody(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (!c.ready()) return;
    c.faceTarget();
    c.act(ARROW_ANGLE_FRONT, c.frontOrBack(), kFull);
    c.wait(10);
}

void CpuController::controlGhost(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (!c.ready()) return;
    // Acts when low, or when falling with the target within 19 points. From a height of 70 up only
    // CHARA_GHOST_2 has an answer, a downward action of power 0. The wait of 10 is set either way.
    if (self->pos.y < 30.0f || (c.Dx() <= 19 && self->speed.y < 0.0f)) {
        if (self->pos.y < 70.0f) {
            c.faceLeftWhen(c.dx() < 0.0f);
            c.act(ARROW_ANGLE_UP_FRONT, c.byFacing(120.0f, 60.0f), 56.0f);
        } else if (self->charaId == CHARA_GHOST_2) {
            c.act(ARROW_ANGLE_DOWN, -90.0f, 0.0f);
        }
    }
    c.wait(10);
}

void CpuController::controlDragon(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (!c.ready()) return;
    // Turned away from the target: the next move is the frontal one.
    if ((self->pos.x > target->pos.x) != self->leftFlg) self->cpuWork = -1.0f;
    if (self->cpuWork < 0.0f) {
        c.faceTarget();
        c.act(ARROW_ANGLE_FRONT, c.frontOrBack(), kFull);
        self->cpuWork = 1.0f;
    } else {
        // In the air this move is skipped, but the switch turns all the same, so after the wait
        // the frontal move is next.
        if (!c.airborne()) c.act(ARROW_ANGLE_DOWN_FRONT, c.byFacing(-135.0f, -45.0f), kFull);
        self->cpuWork = -1.0f;
    }
    c.wait(80);
}

void CpuController::controlBehemoth(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (!c.ready()) return;
    if (c.Dx() >= 80) {
        c.faceLeftWhen(self->pos.x > kFieldMid);
        // With power 0 it gets no push: it performs the downward action facing the middle. Nearer
        // than 80 it leaps at the target at half power.
        c.act(ARROW_ANGLE_DOWN, -90.0f, 0.0f);
        c.wait(60);
    } else {
        const bool toLeft = c.dx() < 0.0f;
        c.faceLeftWhen(toLeft);
        c.act(ARROW_ANGLE_UP_FRONT, toLeft ? 135.0f : 45.0f, 40.0f);
        c.wait(20);
    }
}

void CpuController::controlUfo(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    // Height comes before everything: below 60 it climbs even while the wait runs.
    if (self->pos.y < 60.0f) {
        c.act(ARROW_ANGLE_UP, 90.0f, kFull);
        c.wait(14);
    } else if (c.ready()) {
        if (self->bulletWaitCnt <= 0 && c.Dx() <= 13) {
            // This move is made only with the projectile ready and the target within 13 points
            // sideways; the target's height is not tested.
            c.act(ARROW_ANGLE_DOWN, -90.0f, 8.0f);
            c.wait(10);
        } else {
            c.act(ARROW_ANGLE_FRONT, c.frontOrBack(), kFull);
            c.wait(15);
        }
    }
}

// ----------------------------------------------------- self-driven projectiles

void CpuController::controlWaterBall(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    // Remember the falling speed, squared, to bounce back with it.
    if (self->speed.y < 0.0f) {
        // Kept while falling because landing sets the speed to 0: when the bounce starts, cpuWork
        // still has it.
        self->cpuWork = self->speed.x * self->speed.x + self->speed.y * self->speed.y;
    }
    if (c.busy()) return;
    const float theta = std::fabs(self->actionAngle);
    // Raises the bounce: 120 becomes 110, 40 becomes 60. The absolute value turns a downward
    // launch of -30 into an upward 50. A landing speed of 2 gives a power of 60; a speed of 3
    // gives 90, which doArrowAction() does not cap at 80.
    c.act(ARROW_ANGLE_UP_FRONT, theta > 90.0f ? theta - 10.0f : theta + 20.0f,
          30.0f * std::sqrt(self->cpuWork));
}

void CpuController::controlEnergyBallL(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (self->speed.y < 0.0f) {
        self->cpuWork = self->speed.x * self->speed.x + self->speed.y * self->speed.y;
    }
    if (c.busy()) return;
    // Unlike controlWaterBall() it keeps the angle of the last action, sign included, so an angle
    // mirrored by a wall bounce in applyFieldLimits() carries over into the next hop.
    c.act(ARROW_ANGLE_UP_FRONT, self->actionAngle, 30.0f * std::sqrt(self->cpuWork));
}

void CpuController::controlElecDarts(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.busy()) return;
    // Has to come before act(), which stores 0 in actionAngle and actionPower; the wave needs the
    // values of the last action.
    if (creator != nullptr) creator->createElecWave(self, self->actionAngle, self->actionPower);
    c.act(ARROW_ANGLE_FRONT, 0.0f, 0.0f);
}

void CpuController::controlBom(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.busy()) return;
    if (creator != nullptr) creator->createBlast(self, 0.0f, 0.0f);
    // The action spends one of the actions left. Where their number is limited, updateCpuData()
    // removes the entity once none is left and the last one has ended.
    c.act(ARROW_ANGLE_DOWN, 0.0f, 0.0f);
}

void CpuController::controlTyphoon(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (!c.busy()) c.act(ARROW_ANGLE_DOWN_FRONT, 0.0f, 0.0f);
}

void CpuController::controlRocket(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    // About to hit the ground: fire the next stage now.
    if (self->pos.y < 4.0f && self->speed.y < -1.0f) self->cpuWaitCnt = 1;
    // A stage fires when the wait reads 1, so every 30 steps or early near the ground, as long as
    // jumpCnt is under the limit. It repeats the angle and power of the last action, so the stages
    // push the same way.
    if (self->cpuWaitCnt == 1 && self->jumpCnt < self->param.airJumpMax) {
        c.act(ARROW_ANGLE_UP_FRONT, self->actionAngle, self->actionPower);
    }
    if (self->cpuWaitCnt < 1) c.wait(30);
}

void CpuController::controlNecroShadow(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.busy() || c.airborne()) return;
    float theta = self->actionAngle;
    if (self->pos.x < 20.0f || self->pos.x > 180.0f) {
        // Near a wall it turns inward and the sideways part is reversed while the vertical part
        // stays: 150 becomes 30, and -150 becomes -30. act() stores the new angle, so the next
        // moves keep it.
        c.faceLeftWhen(self->pos.x > 180.0f);
        theta = (theta >= 0.0f ? 180.0f : -180.0f) - theta;  // mirrored off the wall
    }
    c.act(ARROW_ANGLE_FRONT, theta, self->actionPower);
}

void CpuController::controlNecroFrame(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    // Each landing starts the next hop with the same angle and power, as act() stores back what it
    // was given.
    if (!c.airborne()) c.act(ARROW_ANGLE_UP, self->actionAngle, self->actionPower);
}

void CpuController::controlElecCross(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.busy()) return;
    const float x = self->pos.x;
    const float y = self->pos.y;
    // Tested between actions only, so it may pass the edge a little before it vanishes.
    if (x <= 11.0f || x >= 189.0f || y <= 1.0f || y >= 119.0f) {
        self->setDeathState();  // it has reached the edge of its box
        return;
    }
    c.act(ARROW_ANGLE_UP, self->actionAngle, self->actionPower);
}

void CpuController::controlPigeon(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    // actionPower serves as a height here: with 30 stored, it turns toward the middle once above
    // 50. act() then stores 80, so another turn needs a height above 100 and an air jump left.
    if (self->pos.y > self->actionPower + 20.0f && self->jumpCnt < self->param.airJumpMax) {
        c.faceLeftWhen(self->pos.x > kFieldMid);
        c.act(ARROW_ANGLE_FRONT, c.frontOrBack(), kFull);
    }
}

void CpuController::controlRose(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (!c.airborne() && !c.busy()) c.act(ARROW_ANGLE_DOWN, -90.0f, kFull);
}

void CpuController::controlFireworksBall(CharaData* self, CharaData* target,
                                         BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.ready()) {
        // The fuse has burnt down: burst, in three where the launch said so.
        if (creator != nullptr) {
            // The blasts are placed relative to this entity, so they have to be launched before
            // setDeathState() puts its y at 0.
            creator->createFireworksBlast(self, 0.0f, 0.0f);
            if (self->cpuWork > 0.0f) {
                const engine::Vec2 at = self->pos;
                // The ball itself is moved to place the other two: from (100, 90) it launches them
                // at (84, 66) and (116, 66). It is not moved back, since it vanishes right after.
                self->setPostion(at.x - 16.0f, at.y - 24.0f);
                creator->createFireworksBlast(self, 0.0f, 0.0f);
                self->setPostion(at.x + 16.0f, at.y - 24.0f);
                creator->createFireworksBlast(self, 0.0f, 0.0f);
            }
        }
        self->setDeathState();
    } else if (!c.airborne()) {
        c.act(ARROW_ANGLE_DOWN, 0.0f, 0.0f);
    }
}

void CpuController::controlCrackerBall(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.ready()) {
        // The blast comes first, as in controlFireworksBall(), because setDeathState() moves the
        // ball down to y = 0.
        if (creator != nullptr) creator->createCrackerBlast(self, 0.0f, 0.0f);
        self->setDeathState();
    } else if (!c.airborne()) {
        c.act(ARROW_ANGLE_DOWN, 0.0f, 0.0f);
    }
}

void CpuController::controlCrackerBlast(CharaData* self, CharaData* target,
                                        BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.busy()) return;
    // The band alternates with the actions left: up on even, down on odd.
    const ARROW_ANGLE band = self->actionRest % 2 == 0 ? ARROW_ANGLE_UP : ARROW_ANGLE_DOWN;
    // act() itself takes one from a limited actionRest, so each call flips the parity and with it
    // the next band: with 4 left it goes up, down, up, down.
    c.act(band, c.frontOrBack(), kFull);
}

void CpuController::controlRabbit(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (c.busy()) return;
    // A switch as in controlHellHare(): a value above 0 leaps at 60 degrees to the side it faces,
    // otherwise it plays the downward action with power 0.
    if (self->cpuWork > 0.0f) {
        c.act(ARROW_ANGLE_UP_FRONT, c.byFacing(120.0f, 60.0f), kFull);
        self->cpuWork = -1.0f;
    } else {
        c.act(ARROW_ANGLE_DOWN, 0.0f, 0.0f);
        self->cpuWork = 1.0f;
    }
}

void CpuController::controlAlienBeam(CharaData* self, CharaData* target, BulletCreator* creator) {
    Cpu c(self, target, creator);
    if (!c.ready()) return;
    // The beam takes the place of this entity: it is launched from the current position, level to
    // the side it faces, and the entity vanishes even when no slot was free.
    if (creator != nullptr) creator->createBeam(self, c.frontOrBack(), 0.0f);
    self->setDeathState();
}
