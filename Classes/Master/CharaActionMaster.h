#pragma once
// The action table: what an entity of each kind does when it acts in each aim
// band (motion, poses, time, speeds, hit circles, projectile, sounds). A
// stateless switch; it keeps nothing, allocates nothing and copies no string.

#include "Data/ActionInfoData.h"
#include "Data/GameIds.h"

class CharaActionMaster {
public:
    // Resets `out` to the normal action, then lets the action set of `id` write
    // the action of `band`. Ids outside 1..127 (CHARA_NONE included) and bands
    // a set does not define keep the normal action; neither is reported, since
    // an entity that rests in the normal action is a valid state.
    static void setActionInfoData(CHARA_ID id, ARROW_ANGLE band, ActionInfoData* out);

    // One action set per character; each defines all five bands. Scientist2
    // warps for any band value and adds its projectile for bands 0 to 4 only.
    static void setAidKnight(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidWizard(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidSamurai(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidDragoon(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidHunter(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidFighter(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidRobot(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidNinja(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidOgre(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidScientist(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidLucifer(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidMonk(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidGunman(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidNecromancer(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidPirates(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidBirdman(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidPriest(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidCats(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidSwordsman(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidSlimeking(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidOgre2(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidScientist2(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidLucifer2(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidGentleman(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidMole(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidAngel(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidPyrotechnist(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidFrogman(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidPrincess(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidAlien(ARROW_ANGLE band, ActionInfoData* out);

    // Enemy sets, some shared by several kinds. A set with a single action does
    // not look at the band, so it answers every band value alike.
    static void setAidTarget(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidSlime(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidBat(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidEye(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidHellHare(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidSkeleton(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidMush(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidOstrich(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidHotStuff(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidTornado(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidGriffon(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidSabo(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidBaller(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidStoneMan(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidMermaid(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidPierrot(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidStoneBaby(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidTrex(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidShellshoulder(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidDeath(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidFlyeye(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidSpider(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidGhost(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidDragon(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidBushi(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidSkydragon(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidUfoGray(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidUfo(ARROW_ANGLE band, ActionInfoData* out);

    // Projectile sets: a projectile's flight is an action chosen by its launcher.
    static void setAidStoneBall(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidEarthWave(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidFireBall(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidWaterBall(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidAirBall(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidElecBall(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidIceBall(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidBeam(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidIronBall(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidElecWave(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidElecDarts(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidSpore(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidBom(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidBlast(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidSparks(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidTyphoon(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidEnergyBallS(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidEnergyBallM(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidEnergyBallL(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidEnergyBallXL(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidArrow(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidMakibishi(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidKunai(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidRocket(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidGun(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidNecroShadow(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidNecroGhost(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidNecroFrame(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidGomBall(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidHoly(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidSlimeBall(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidElecCross(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidPigeon(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidRose(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidMoleStone(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidFireworksBall(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidFireworksBlast(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidCrackerBall(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidCrackerBlast(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidRain(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidRabbit(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidAlienBeam(ARROW_ANGLE band, ActionInfoData* out);
    static void setAidBottomBeam(ARROW_ANGLE band, ActionInfoData* out);
};
