#pragma once
// The projectile factory: turns a BULLET_ID into one or more projectile
// entities in the battle manager's free projectile slots (6 to 19), placed and
// aimed relative to their owner. Keeps no state between launches and never
// allocates: a launch that finds no free slot simply launches nothing.

#include "Data/GameIds.h"

class BattleDataManager;
class CharaData;

class BulletCreator {
public:
    BattleDataManager* manager = nullptr;  // set by the manager that embeds this creator

    // Every operation answers 1 when at least one projectile left, 0 when
    // none did (refused, no free slot, unknown id).
    int createBullet(BULLET_ID id, CharaData* owner, float angle, float power);

    int createSingleStoneBall(CharaData* owner, float angle, float power);
    int createDoubleStoneBall(CharaData* owner, float angle, float power);
    int createEarthWave(CharaData* owner, float angle, float power);
    int createFireBall(CharaData* owner, float angle, float power);
    int createWaterBall(CharaData* owner, float angle, float power);
    int createAirBall(CharaData* owner, float angle, float power);
    int createElecBall(CharaData* owner, float angle, float power);
    int createIceBall(CharaData* owner, float angle, float power);
    int createBeam(CharaData* owner, float angle, float power);
    int createIronBall(CharaData* owner, float angle, float power);
    int createElecWave(CharaData* owner, float angle, float power);
    int createSpore(CharaData* owner, float angle, float power);
    int createBom(CharaData* owner, float angle, float power);
    int createBlast(CharaData* owner, float angle, float power);
    int createSparks(CharaData* owner, float angle, float power);
    int createTyphoon(CharaData* owner, float angle, float power);
    int createEnergyBallS(CharaData* owner, float angle, float power, bool second);
    int createEnergyBallM(CharaData* owner, float angle, float power, bool second);
    int createEnergyBallL(CharaData* owner, float angle, float power, bool second);
    int createEnergyBallXL(CharaData* owner, float angle, float power, bool second);
    int createArrow(CharaData* owner, float angle, float power, BULLET_ID arrow);
    int createMakibishi(CharaData* owner, float angle, float power);
    int createKunai(CharaData* owner, float angle, float power);
    int createRocket(CharaData* owner, float angle, float power);
    int createGun(CharaData* owner, float angle, float power);
    int createSupportCannon(CharaData* owner, float angle, float power);
    int createNecroShadow(CharaData* owner, float angle, float power);
    int createNecroGhost(CharaData* owner, float angle, float power);
    int createNecroFrame(CharaData* owner, float angle, float power);
    int createGomBall(CharaData* owner, float angle, float power);
    int createHoly(CharaData* owner, float angle, float power);
    int createSlimeBall(CharaData* owner, float angle, float power, bool second);
    int createElecCross(CharaData* owner, float angle, float power, bool second);
    int createPigeon(CharaData* owner, float angle, float power);
    int createRose(CharaData* owner, float angle, float power);
    int createRandomBlast(CharaData* owner, float angle, float power);
    int createMoleStone(CharaData* owner, float angle, float power);
    int createFireworksBall(CharaData* owner, float angle, float power, bool second);
    int createFireworksBlast(CharaData* owner, float angle, float power);
    int createCrackerBall(CharaData* owner, float angle, float power);
    int createCrackerBlast(CharaData* owner, float angle, float power);
    int createRain(CharaData* owner, float angle, float power);
    int createRabbit(CharaData* owner, float angle, float power);
    int createAlienBeam(CharaData* owner, float angle, float power);
    int createAlienSpore(CharaData* owner, float angle, float power);
    int createBottomBeam(CharaData* owner, float angle, float power);

private:
    // Which way a new projectile faces.
    enum class Facing {
        OWNER,     // the owner's facing
        OPPOSITE,  // the other way
        RIGHT,
        LEFT,
        BY_ANGLE,  // the side its launch angle points to
    };

    // Claims the first free slot and starts one projectile there; null (and
    // nothing changed) when every projectile slot is taken.
    CharaData* launch(CHARA_ID kind, const CharaData* owner, float x, float y, Facing facing,
                      ARROW_ANGLE band, float angle, float power);
    // launch() for the many families that differ only in kind, offsets and power.
    int launchOne(CHARA_ID kind, const CharaData* owner, float frontX, float upY, ARROW_ANGLE band,
                  float angle, float power);
};
