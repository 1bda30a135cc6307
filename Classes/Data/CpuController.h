#pragma once
// Decides, once per battle step, what an entity that no finger drives does:
// player characters and bosses as an aim-and-release player, minor enemies and
// the practice target by direct actions, and the projectiles that bounce, burst
// or split by themselves. Holds no state and never allocates: a behaviour reads
// the entity and its target and writes only the entity (and, for a bursting
// projectile, the slots the projectile factory fills), through the same
// setPower/doArrowAction a touch uses. Every random draw goes through MyUtil.

class BulletCreator;
class CharaData;

class CpuController {
public:
    CpuController() = delete;

    // Calls the behaviour of self's kind; kinds without one do nothing. A
    // missing entity or target is logged and ignored. The behaviours below
    // take the same arguments and expect both entities (the creator may be
    // null: nothing is launched then).
    static void controlCpu(CharaData* self, CharaData* target, BulletCreator* creator);

    // The player characters, in CHARA_ID order, and the samurai boss: they aim
    // on one decision and release on a later one, like a player would.
    static void controlKnight(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlWizard(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlSamurai(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlDragoon(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlHunter(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlFighter(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlRobo(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlNinja(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlOgre(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlScientist(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlLucifer(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlMonk(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlGunman(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlNecromancer(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlPirates(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlBirdman(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlPriest(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlCats(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlSwordsman(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlSlimeking(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlOgre2(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlScientist2(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlLucifer2(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlGentleman(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlMole(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlAngel(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlPyrotechnist(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlFrogman(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlPrincess(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlAlien(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlBushi(CharaData* self, CharaData* target, BulletCreator* creator);

    // The practice target, the minor enemies and the other bosses: fixed
    // actions chosen by height, distance and the side walls.
    static void controlTarget(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlSlime(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlBat(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlEye(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlHellHare(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlMush(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlHotStuff(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlTornado(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlGriffon(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlSabo(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlBaller(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlMermaid(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlPierrot(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlStoneBaby(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlBalloon(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlTrex(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlJellyfish(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlShellshoulder(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlDarkknight(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlGhostknight(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlFlyeye(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlAhriman(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlSalamander(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlPhoenix(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlDeath(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlSpider(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlDeadbody(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlGhost(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlDragon(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlBehemoth(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlUfo(CharaData* self, CharaData* target, BulletCreator* creator);

    // Projectiles that act again by themselves; they never look at the target.
    static void controlWaterBall(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlElecDarts(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlBom(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlTyphoon(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlEnergyBallL(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlRocket(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlNecroShadow(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlNecroFrame(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlElecCross(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlPigeon(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlRose(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlFireworksBall(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlCrackerBall(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlCrackerBlast(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlRabbit(CharaData* self, CharaData* target, BulletCreator* creator);
    static void controlAlienBeam(CharaData* self, CharaData* target, BulletCreator* creator);
};
