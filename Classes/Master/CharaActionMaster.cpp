// The action table. The set functions write into a record the dispatcher has
// already reset to the normal action, so a band a set leaves out stays normal.
// No state, no allocation, no string copies: every action start comes here.
#include "Master/CharaActionMaster.h"

#include "engine/Log.h"

namespace {

// The table hands these paths out by pointer: a string literal lives for the whole run, so a
// record can hold one without owning or copying it. The names follow the asset files, not the use
// a move makes of them: kSndHitNormal4, for one, is set only as an actionSound.
const char* const kSndAirKamaitati = "snd_ogg/air_kamaitati.ogg";
const char* const kSndBattleMonsterdisappear = "snd_ogg/battle_monsterdisappear.ogg";
const char* const kSndElecElec = "snd_ogg/elec_elec.ogg";
const char* const kSndFireFireball = "snd_ogg/fire_fireball.ogg";
// Goes with BULLET_WATER_BALL (wizard and frogman) and BULLET_GOM_BALL (cats), in the down-front
// band each time.
const char* const kSndGuardMagicbarrir = "snd_ogg/guard_magicbarrir.ogg";
const char* const kSndHandSupon = "snd_ogg/hand_supon.ogg";
// Serves in two fields: as the hitSound of blows such as the front band of setAidOgre, and as the
// actionSound of the bands that name BULLET_DOUBLE_STONE_BALL, BULLET_SINGLE_STONE_BALL or
// BULLET_MOLE_STONE. Another path here changes both uses at once.
const char* const kSndHitNormal = "snd_ogg/hit_normal.ogg";
const char* const kSndHitNormal2 = "snd_ogg/hit_normal2.ogg";
// Belongs to BULLET_GUN and BULLET_GUN_UP, in the sets of the gunman and the pirates. No blow has
// it as its hitSound.
const char* const kSndHitNormal4 = "snd_ogg/hit_normal4.ogg";
const char* const kSndHitNormal5 = "snd_ogg/hit_normal5.ogg";
const char* const kSndIceIce = "snd_ogg/ice_ice.ogg";
const char* const kSndLandRock2 = "snd_ogg/land_rock2.ogg";
const char* const kSndMonsterNail2 = "snd_ogg/monster_nail2.ogg";
// Used both with a bullet (slime king, princess) and without one: the two upper jumps of
// setAidFrogman carry it for the jump itself.
const char* const kSndMonsterPuyon = "snd_ogg/monster_puyon.ogg";
const char* const kSndShootingShot = "snd_ogg/shooting_shot.ogg";
const char* const kSndShootingShot2 = "snd_ogg/shooting_shot2.ogg";
const char* const kSndSoulCurse = "snd_ogg/soul_curse.ogg";
const char* const kSndSpiritPhantom = "snd_ogg/spirit_phantom.ogg";
// Shared by the bands that set something off and by the explosions: setAidBlast and
// setAidFireworksBlast carry it, and so do the robot's down band and the rocket's up-front band,
// which both name BULLET_BLAST.
const char* const kSndTrapBom = "snd_ogg/trap_bom.ogg";
const char* const kSndWeaponArrow = "snd_ogg/weapon_arrow.ogg";
const char* const kSndWeaponSwing = "snd_ogg/weapon_swing.ogg";

}  // namespace

// Turns a character id and an angle band into one complete action. The record is reset, the id
// picks a setAid function, and that function picks the band and writes the fields that differ from
// the reset. The caller owns the record and can use the same one for action after action, because
// the reset comes before any field is written.
void CharaActionMaster::setActionInfoData(CHARA_ID id, ARROW_ANGLE band, ActionInfoData* out) {
    // The one null test on this path. The setAid functions write through out without looking, so
    // calling one of them directly needs a valid record.
    if (out == nullptr) {
        // A caller bug, not a table case: say so and leave everything untouched.
        engine::logError("%s: no record to fill for CHARA_ID (%d) band (%d); nothing written.",
                         __func__, static_cast<int>(id), static_cast<int>(band));
        // Returning before the switch matters: going on would write through the null pointer at
        // the reset below.
        return;
    }
    // Has to stay ahead of the switch. A set with no case for the band returns without writing,
    // and an id without a set ends in default; both then hand back this normal action. Without the
    // reset the record would still hold the action of its previous use.
    out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
    switch (id) {
        // From here to CHARA_ALIEN each id has a set of its own. A new playable character needs a
        // case here and also an id between CHARA_KNIGHT and CHARA_ALIEN, since SaveData::doLoad
        // and QuestData::isBoss tell playable ids by that range.
        case CHARA_KNIGHT:
            setAidKnight(band, out);
            break;
        case CHARA_WIZARD:
            setAidWizard(band, out);
            break;
        case CHARA_SAMURAI:
            setAidSamurai(band, out);
            break;
        case CHARA_DRAGOON:
            setAidDragoon(band, out);
            break;
        case CHARA_HUNTER:
            setAidHunter(band, out);
            break;
        case CHARA_FIGHTER:
            setAidFighter(band, out);
            break;
        case CHARA_ROBOT:
            setAidRobot(band, out);
            break;
        case CHARA_NINJA:
            setAidNinja(band, out);
            break;
        case CHARA_OGRE:
            setAidOgre(band, out);
            break;
        case CHARA_SCIENTIST:
            setAidScientist(band, out);
            break;
        case CHARA_LUCIFER:
            setAidLucifer(band, out);
            break;
        case CHARA_MONK:
            setAidMonk(band, out);
            break;
        case CHARA_GUNMAN:
            setAidGunman(band, out);
            break;
        case CHARA_NECROMANCER:
            setAidNecromancer(band, out);
            break;
        case CHARA_PIRATES:
            setAidPirates(band, out);
            break;
        case CHARA_BIRDMAN:
            setAidBirdman(band, out);
            break;
        case CHARA_PRIEST:
            setAidPriest(band, out);
            break;
        case CHARA_CATS:
            setAidCats(band, out);
            break;
        case CHARA_SWORDSMAN:
            setAidSwordsman(band, out);
            break;
        case CHARA_SLIMEKING:
            setAidSlimeking(band, out);
            break;
        // The three playable ids ending in 2 don't borrow the set of their namesake, unlike the
        // numbered enemies further down. setAidOgre and setAidOgre2 are separate tables, so a
        // change to one leaves the other alone; the same holds for the scientist and the lucifer.
        case CHARA_OGRE2:
            setAidOgre2(band, out);
            break;
        case CHARA_SCIENTIST2:
            setAidScientist2(band, out);
            break;
        case CHARA_LUCIFER2:
            setAidLucifer2(band, out);
            break;
        case CHARA_GENTLEMAN:
            setAidGentleman(band, out);
            break;
        case CHARA_MOLE:
            setAidMole(band, out);
            break;
        case CHARA_ANGEL:
            setAidAngel(band, out);
            break;
        case CHARA_PYROTECHNIST:
            setAidPyrotechnist(band, out);
            break;
        case CHARA_FROGMAN:
            setAidFrogman(band, out);
            break;
        case CHARA_PRINCESS:
            setAidPrincess(band, out);
            break;
        case CHARA_ALIEN:
            setAidAlien(band, out);
            break;
        case CHARA_TARGET:
            setAidTarget(band, out);
            break;
        // Ids stacked on one set get the same action in every band. CHARA_SLIME is also what
        // QuestData::getFrontEnemy gives for an empty queue, so its case can be reached without a
        // slime having been queued.
        case CHARA_SLIME:
        case CHARA_DEADBODY:
            setAidSlime(band, out);
            break;
        // Six ids, one table: a speed changed in setAidBat changes it for each of them. To give
        // one its own motion, take its case out of the stack and add a set for it.
        case CHARA_BAT:
        case CHARA_BALLOON:
        case CHARA_JELLYFISH:
        case CHARA_SALAMANDER:
        case CHARA_BAT_2:
        case CHARA_BAT_3:
            setAidBat(band, out);
            break;
        case CHARA_EYE:
            setAidEye(band, out);
            break;
        case CHARA_HELL_HARE:
            setAidHellHare(band, out);
            break;
        case CHARA_SKELETON:
        case CHARA_SKELETON_2:
            setAidSkeleton(band, out);
            break;
        case CHARA_MUSH:
            setAidMush(band, out);
            break;
        case CHARA_OSTRICH:
            setAidOstrich(band, out);
            break;
        case CHARA_HOT_STUFF:
        case CHARA_PHOENIX:
            setAidHotStuff(band, out);
            break;
        case CHARA_TORNADO:
            setAidTornado(band, out);
            break;
        // The four griffon ids differ in nothing this table holds. Whatever sets them apart has to
        // come from outside the action record.
        case CHARA_GRIFFON:
        case CHARA_GRIFFON_2:
        case CHARA_GRIFFON_3:
        case CHARA_GRIFFON_4:
            setAidGriffon(band, out);
            break;
        case CHARA_SABO:
            setAidSabo(band, out);
            break;
        case CHARA_BALLER:
        case CHARA_BALLER_2:
            setAidBaller(band, out);
            break;
        case CHARA_STONE_MAN:
            setAidStoneMan(band, out);
            break;
        case CHARA_MERMAID:
            setAidMermaid(band, out);
            break;
        case CHARA_PIERROT:
            setAidPierrot(band, out);
            break;
        case CHARA_STONE_BABY:
            setAidStoneBaby(band, out);
            break;
        // Three ids with unrelated names share the set of the first one. Look here before tuning
        // setAidTrex, as the dark knight and the behemoth move with it.
        case CHARA_TREX:
        case CHARA_DARKKNIGHT:
        case CHARA_BEHEMOTH:
            setAidTrex(band, out);
            break;
        case CHARA_SHELLSHOULDER:
            setAidShellshoulder(band, out);
            break;
        // The set is named after the second id, not the first: CHARA_GHOSTKNIGHT has no function
        // of its own and isn't served by setAidGhost.
        case CHARA_GHOSTKNIGHT:
        case CHARA_DEATH:
            setAidDeath(band, out);
            break;
        case CHARA_FLYEYE:
        case CHARA_AHRIMAN:
        case CHARA_FLYEYE_2:
            setAidFlyeye(band, out);
            break;
        case CHARA_SPIDER:
            setAidSpider(band, out);
            break;
        case CHARA_GHOST:
        case CHARA_GHOST_2:
            setAidGhost(band, out);
            break;
        case CHARA_DRAGON:
            setAidDragon(band, out);
            break;
        case CHARA_BUSHI:
            setAidBushi(band, out);
            break;
        case CHARA_SKYDRAGON:
            setAidSkydragon(band, out);
            break;
        case CHARA_UFO_GRAY:
            setAidUfoGray(band, out);
            break;
        case CHARA_UFO:
            setAidUfo(band, out);
            break;
        // From here on most ids are named like the bullets that moves ask for, CHARA_FIRE_BALL
        // beside BULLET_FIRE_BALL. They go through the same reset and the same band choice as the
        // fighters. A bulletId picks nothing in this switch; only a CHARA_ID does.
        case CHARA_STONE_BALL:
            setAidStoneBall(band, out);
            break;
        case CHARA_EARTH_WAVE:
            setAidEarthWave(band, out);
            break;
        case CHARA_FIRE_BALL:
            setAidFireBall(band, out);
            break;
        case CHARA_WATER_BALL:
            setAidWaterBall(band, out);
            break;
        case CHARA_AIR_BALL:
            setAidAirBall(band, out);
            break;
        case CHARA_ELEC_BALL:
            setAidElecBall(band, out);
            break;
        case CHARA_ICE_BALL:
            setAidIceBall(band, out);
            break;
        case CHARA_BEAM:
            setAidBeam(band, out);
            break;
        case CHARA_IRON_BALL:
            setAidIronBall(band, out);
            break;
        case CHARA_ELEC_WAVE:
            setAidElecWave(band, out);
            break;
        case CHARA_ELEC_DARTS:
            setAidElecDarts(band, out);
            break;
        case CHARA_SPORE:
        case CHARA_ALIEN_SPORE:
            setAidSpore(band, out);
            break;
        case CHARA_BOM:
            setAidBom(band, out);
            break;
        case CHARA_BLAST:
            setAidBlast(band, out);
            break;
        case CHARA_SPARKS:
            setAidSparks(band, out);
            break;
        case CHARA_TYPHOON:
            setAidTyphoon(band, out);
            break;
        // The energy balls are tuned by size, not by version: the ids ending in 2 share the set of
        // their size, although setAidLucifer2 asks for bullets of its own. Different flights for
        // the two versions need the stacked cases split here.
        case CHARA_ENERGY_BALL_S:
        case CHARA_ENERGY_BALL_S_2:
            setAidEnergyBallS(band, out);
            break;
        case CHARA_ENERGY_BALL_M:
            setAidEnergyBallM(band, out);
            break;
        case CHARA_ENERGY_BALL_L:
        case CHARA_ENERGY_BALL_L_2:
            setAidEnergyBallL(band, out);
            break;
        case CHARA_ENERGY_BALL_XL:
        case CHARA_ENERGY_BALL_XL_2:
            setAidEnergyBallXL(band, out);
            break;
        // Five ids, one set: the record says nothing about which way an arrow points. What tells
        // the hunter's five shots apart is the bullet id that setAidHunter names in each band.
        case CHARA_ARROW_1:
        case CHARA_ARROW_2:
        case CHARA_ARROW_3:
        case CHARA_ARROW_4:
        case CHARA_ARROW_5:
            setAidArrow(band, out);
            break;
        case CHARA_MAKIBISHI:
            setAidMakibishi(band, out);
            break;
        case CHARA_KUNAI:
            setAidKunai(band, out);
            break;
        case CHARA_ROCKET:
            setAidRocket(band, out);
            break;
        case CHARA_GUN:
            setAidGun(band, out);
            break;
        case CHARA_NECRO_SHADOW:
            setAidNecroShadow(band, out);
            break;
        case CHARA_NECRO_GHOST:
            setAidNecroGhost(band, out);
            break;
        case CHARA_NECRO_FRAME:
            setAidNecroFrame(band, out);
            break;
        case CHARA_GOM_BALL:
            setAidGomBall(band, out);
            break;
        case CHARA_HOLY:
            setAidHoly(band, out);
            break;
        case CHARA_SLIME_BALL:
            setAidSlimeBall(band, out);
            break;
        case CHARA_ELEC_CROSS:
            setAidElecCross(band, out);
            break;
        case CHARA_PIGEON:
            setAidPigeon(band, out);
            break;
        case CHARA_ROSE:
            setAidRose(band, out);
            break;
        case CHARA_MOLE_STONE:
            setAidMoleStone(band, out);
            break;
        case CHARA_FIREWORKS_BALL:
            setAidFireworksBall(band, out);
            break;
        case CHARA_FIREWORKS_BLAST:
            setAidFireworksBlast(band, out);
            break;
        case CHARA_CRACKER_BALL:
            setAidCrackerBall(band, out);
            break;
        case CHARA_CRACKER_BLAST:
            setAidCrackerBlast(band, out);
            break;
        case CHARA_RAIN:
            setAidRain(band, out);
            break;
        case CHARA_RABBIT:
            setAidRabbit(band, out);
            break;
        case CHARA_ALIEN_BEAM:
            setAidAlienBeam(band, out);
            break;
        case CHARA_BOTTOM_BEAM:
            setAidBottomBeam(band, out);
            break;
        default:
            // No action set: the normal action stands.
            break;
    }
}

// Shows the pattern most playable sets follow: one case for each of the five bands, the kind
// first, then pose, time, speeds, damage circles, bullet and sounds. The kind has to come first,
// since initActionInfoData starts the record afresh and would wipe fields written before it. Poses
// run from 9 to 13 in band order, up to down. A band outside the five leaves the record as the
// dispatcher reset it.
void CharaActionMaster::setAidKnight(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 2.0f;
            out->speedY = 5.0f;
            // Circles are filled from index 0 without a gap, and index 2 is the highest the table
            // uses. A circle the move doesn't need is simply not touched and keeps what the reset
            // gave it.
            out->getDamageCircle(0).initDamageCircleDataData(2, 4.0f, 6.0f, 26.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, 2.0f, 17.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 4.0f;
            out->speedY = 5.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 4.0f, 12.0f, 18.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 6.0f, 10.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            // A time is needed here: every dash and every stand in the table sets an actionTime,
            // while a jump may leave it out, as the two jumps above do. Keep to that when adding a
            // band.
            out->actionTime = 20;
            out->speedX = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 4.0f, 14.0f, 7.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 8.0f, 7.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 20;
            out->speedX = 4.0f;
            out->speedY = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 7.0f, 7.0f, 5.0f);
            // Blow and bullet don't exclude each other. This band fills a damage circle as well as
            // a bullet, and so it sets both sound fields, actionSound and hitSound.
            out->bulletId = BULLET_EARTH_WAVE;
            out->actionSound = kSndAirKamaitati;
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN:
            // No speed goes with a stand, neither here nor in any other set; speedX and speedY
            // stay as the reset leaves them.
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(13, -1);
            out->actionTime = 20;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 0.0f, 2.0f);
            out->bulletId = BULLET_DOUBLE_STONE_BALL;
            out->actionSound = kSndHitNormal;
            out->hitSound = kSndHitNormal2;
            break;
        default:
            break;
    }
}

// Works through bullets alone. Each band names a different bullet with a different actionSound; no
// damage circle is filled, and so no hitSound is set either. A blow added to one of these bands
// would need both.
void CharaActionMaster::setAidWizard(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 3.0f;
            out->speedY = 3.0f;
            out->bulletId = BULLET_ICE_BALL;
            out->actionSound = kSndIceIce;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 2.0f;
            out->speedY = 3.0f;
            out->bulletId = BULLET_AIR_BALL;
            out->actionSound = kSndAirKamaitati;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 10;
            out->speedX = 2.0f;
            out->bulletId = BULLET_FIRE_BALL;
            out->actionSound = kSndFireFireball;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 20;
            // Both speeds are negative, as in many jumps that name a bullet. The signs are part of
            // the move: when its numbers are copied to another band, -1.0 must not become 1.0.
            out->speedX = -1.0f;
            out->speedY = -1.0f;
            out->bulletId = BULLET_WATER_BALL;
            out->actionSound = kSndGuardMagicbarrir;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(13, -1);
            out->actionTime = 20;
            out->bulletId = BULLET_ELEC_BALL;
            out->actionSound = kSndElecElec;
            break;
        default:
            break;
    }
}

// Strikes in four bands and leaves the down band to a bullet. The two upper jumps use three
// circles whose first number is 2; the dash and the down-front jump make do with two, but give
// them a 3 instead.
void CharaActionMaster::setAidSamurai(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 2.0f;
            out->speedY = 5.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, -9.0f, 28.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, 0.0f, 26.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 6.0f, 9.0f, 24.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 5.5f;
            out->speedY = 5.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 14.0f, 26.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, 12.0f, 16.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 8.0f, 6.0f, 6.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 15;
            // The same 5.5 as the up-front jump, and the highest dash speed among the sets apart
            // from the 15.0 in the down band of setAidPirates.
            out->speedX = 5.5f;
            out->getDamageCircle(0).initDamageCircleDataData(3, 4.0f, 20.0f, 10.0f);
            out->getDamageCircle(1).initDamageCircleDataData(3, 4.0f, 12.0f, 10.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 10;
            out->speedX = 5.0f;
            out->speedY = 5.0f;
            out->getDamageCircle(0).initDamageCircleDataData(3, 4.0f, 16.0f, 2.0f);
            out->getDamageCircle(1).initDamageCircleDataData(3, 6.0f, 8.0f, 6.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(13, -1);
            out->actionTime = 20;
            // No actionSound goes with this bullet, so the field stays as reset. BULLET_ROCKET in
            // setAidRobot and BULLET_RANDOM_BLAST in setAidMole are named without one too.
            out->bulletId = BULLET_BOM;
            break;
        default:
            break;
    }
}

// Fights with damage circles alone; no band names a bullet. The kinds are placed unlike in most
// playable sets: the front band is a jump and the dash sits in the down-front band. Tuning "the
// dash" here therefore means the fourth case, not the third.
void CharaActionMaster::setAidDragoon(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 2.0f;
            out->speedY = 5.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 3.0f, 30.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, 2.0f, 18.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 4.0f;
            out->speedY = 5.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 15.0f, 22.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 8.0f, 14.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(11, -1);
            out->speedX = 5.0f;
            out->speedY = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 16.0f, 6.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 6.0f, 8.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(12, -1);
            out->actionTime = 15;
            // A dash sets speedX only. None of the dashes in the table gives a speedY, so the
            // value from the reset stands.
            out->speedX = 3.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 8.0f, 5.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->speedX = 2.0f;
            out->speedY = 5.0f;
            // One circle instead of two, but with a first number of 3 and a second of 10.0, both
            // above what the other bands of this set use.
            out->getDamageCircle(0).initDamageCircleDataData(3, 10.0f, 0.0f, 5.0f);
            out->hitSound = kSndHitNormal2;
            break;
        default:
            break;
    }
}

// Band and arrow number run in step: up names BULLET_ARROW_1, down BULLET_ARROW_5. The first three
// bands stand for a time of 10; the lower two are jumps without an actionTime. Reordering the
// bands means moving the bullet ids along, or the pose and the arrow no longer belong together.
void CharaActionMaster::setAidHunter(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(9, -1);
            out->actionTime = 10;
            out->bulletId = BULLET_ARROW_1;
            out->actionSound = kSndWeaponArrow;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(10, -1);
            out->actionTime = 10;
            out->bulletId = BULLET_ARROW_2;
            out->actionSound = kSndWeaponArrow;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(11, -1);
            out->actionTime = 10;
            out->bulletId = BULLET_ARROW_3;
            out->actionSound = kSndWeaponArrow;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            // Speeds of -4.0 on both axes are shared by the two lower bands. setAidAngel names the
            // same two arrows in the same bands, but with -2.0.
            out->speedX = -4.0f;
            out->speedY = -4.0f;
            out->bulletId = BULLET_ARROW_4;
            out->actionSound = kSndWeaponArrow;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->speedX = -4.0f;
            out->speedY = -4.0f;
            out->bulletId = BULLET_ARROW_5;
            out->actionSound = kSndWeaponArrow;
            break;
        default:
            break;
    }
}

// Each band has a single damage circle whose second number is 10.0, where other playable sets
// often spread two or three smaller ones. No bullet is named, so hitSound is the only sound the
// set gives.
void CharaActionMaster::setAidFighter(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 2.0f;
            out->speedY = 5.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 10.0f, 2.0f, 28.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 4.0f;
            out->speedY = 5.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 10.0f, 16.0f, 16.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 14;
            out->speedX = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 10.0f, 16.0f, 12.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 20;
            out->speedX = 4.0f;
            out->speedY = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 10.0f, 14.0f, 4.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->actionTime = 10;
            out->speedX = 1.0f;
            out->speedY = 4.0f;
            // The first number is 4 here, against 2 in the other bands of this set. Only the
            // ogre's front and down-front bands go as high.
            out->getDamageCircle(0).initDamageCircleDataData(4, 10.0f, 20.0f, 8.0f);
            out->hitSound = kSndHitNormal2;
            break;
        default:
            break;
    }
}

// The up and front bands pass setPose a second index, 14 and 15, which lies past the 9 to 13 that
// the bands use as their first. The other three pass -1 there. Strikes and bullets are split by
// band: up-front and down name a bullet and have no circle.
void CharaActionMaster::setAidRobot(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, 14);
            out->speedX = 1.0f;
            out->speedY = 5.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 4.0f, -3.0f, 42.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, -2.0f, 28.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 6.0f, -2.0f, 6.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->actionTime = 15;
            out->speedX = -1.0f;
            out->speedY = -1.0f;
            // This band has neither a circle nor a sound; pose, time and speeds aside, the rocket
            // is all it gives.
            out->bulletId = BULLET_ROCKET;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, 15);
            out->actionTime = 16;
            out->speedX = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 16.0f, 8.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 4.0f, -12.0f, 8.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 20;
            out->speedX = 1.0f;
            // The axes are set one by one and their signs need not agree: speedX is 1.0 while
            // speedY is -4.0. The down band below does the same with -5.0.
            out->speedY = -4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(3, 10.0f, 22.0f, 10.0f);
            out->hitSound = kSndHitNormal;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->actionTime = 10;
            out->speedX = 1.0f;
            out->speedY = -5.0f;
            // The same bullet and sound as in the up-front band of setAidRocket. A new sound for
            // that explosion has to be entered in both places.
            out->bulletId = BULLET_BLAST;
            out->actionSound = kSndTrapBom;
            break;
        default:
            break;
    }
}

// The three upper bands strike with three circles each. The two lower ones fill two circles and
// also name a bullet, so they set an actionSound for the throw besides the hitSound of the blow.
void CharaActionMaster::setAidNinja(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 4.0f;
            out->speedY = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 10.0f, 0.0f, 24.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 4.0f, -10.0f, 12.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 4.0f, -18.0f, 8.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 4.0f;
            out->speedY = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 10.0f, 2.0f, 18.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 4.0f, 14.0f, 12.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 4.0f, 8.0f, 6.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 15;
            out->speedX = 3.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 24.0f, 10.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 4.0f, 14.0f, 6.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 4.0f, 8.0f, 6.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 20;
            out->speedX = -2.0f;
            out->speedY = -2.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, -2.0f, 24.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, -6.0f, 16.0f);
            out->bulletId = BULLET_MAKIBISHI;
            out->actionSound = kSndWeaponSwing;
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->actionTime = 20;
            out->speedX = -2.0f;
            out->speedY = -2.0f;
            // Mirrors the down-front band: the circles are the same but for the sign of the third
            // number, -2.0 and -6.0 there, 2.0 and 6.0 here. Change the two bands together to keep
            // the mirror.
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 2.0f, 24.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, 6.0f, 16.0f);
            out->bulletId = BULLET_KUNAI;
            out->actionSound = kSndWeaponSwing;
            out->hitSound = kSndHitNormal2;
            break;
        default:
            break;
    }
}

// The first number of its circles is 3, and 4 in the front and down-front bands, so no circle here
// goes as low as the 2 that most playable sets use. The down-front band is the only one with a
// bullet, and it has just one circle beside it.
void CharaActionMaster::setAidOgre(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 2.0f;
            out->speedY = 6.0f;
            out->getDamageCircle(0).initDamageCircleDataData(3, 6.0f, -10.0f, 24.0f);
            out->getDamageCircle(1).initDamageCircleDataData(3, 6.0f, 0.0f, 28.0f);
            out->getDamageCircle(2).initDamageCircleDataData(3, 6.0f, 10.0f, 24.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 3.0f;
            out->speedY = 5.0f;
            out->getDamageCircle(0).initDamageCircleDataData(3, 8.0f, 7.0f, 32.0f);
            out->getDamageCircle(1).initDamageCircleDataData(3, 6.0f, -2.0f, 25.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 12;
            out->speedX = 3.0f;
            // Three circles with the highest first number in the table make this its heaviest set
            // of values. The actionTime of 12 is shorter than in many other dashes.
            out->getDamageCircle(0).initDamageCircleDataData(4, 8.0f, 4.0f, 24.0f);
            out->getDamageCircle(1).initDamageCircleDataData(4, 8.0f, 7.0f, 15.0f);
            out->getDamageCircle(2).initDamageCircleDataData(4, 8.0f, 4.0f, 6.0f);
            out->hitSound = kSndHitNormal;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 10;
            out->speedX = 5.0f;
            out->speedY = 5.0f;
            out->getDamageCircle(0).initDamageCircleDataData(4, 8.0f, 12.0f, 4.0f);
            out->bulletId = BULLET_SINGLE_STONE_BALL;
            // The one band in the table where actionSound and hitSound are the same path. They are
            // still separate fields: leaving out one doesn't make the other stand in for it.
            out->actionSound = kSndHitNormal;
            out->hitSound = kSndHitNormal;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->speedX = 3.0f;
            out->speedY = -3.0f;
            out->getDamageCircle(0).initDamageCircleDataData(3, 6.0f, -12.0f, 6.0f);
            out->getDamageCircle(1).initDamageCircleDataData(3, 6.0f, -2.0f, 2.0f);
            out->getDamageCircle(2).initDamageCircleDataData(3, 6.0f, 10.0f, 4.0f);
            out->hitSound = kSndHitNormal2;
            break;
        default:
            break;
    }
}

// Leaves the usual pose row of 9 to 13. The up band takes the pair 9 and 10, which moves front to
// 11 and down to 12, while the two bands that name a bullet go back to the lower poses 5 and 7.
// Pose numbers copied from another set would pick the wrong frames here.
void CharaActionMaster::setAidScientist(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, 10);
            out->speedX = 2.0f;
            out->speedY = 3.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, -8.0f, 8.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, 8.0f, 8.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            // A low pose, not a slip in the row: pose 10 is already the second one of the up band.
            out->setPose(5, -1);
            out->speedX = -2.0f;
            out->speedY = -2.0f;
            out->bulletId = BULLET_IRON_BALL;
            out->actionSound = kSndLandRock2;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 25;
            out->speedX = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 4.0f, 20.0f, 10.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, 8.0f, 10.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 4.0f, -14.0f, 8.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(7, -1);
            out->actionTime = 15;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 14.0f, 8.0f);
            out->bulletId = BULLET_ELEC_WAVE;
            out->actionSound = kSndShootingShot;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 15;
            out->speedX = 1.0f;
            // The half step matters only for this band: the up jump of the set has 3.0, so the
            // down band has the higher speedY of the two.
            out->speedY = 4.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 10.0f, -12.0f, 6.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 10.0f, 10.0f, 6.0f);
            out->hitSound = kSndHitNormal;
            break;
        default:
            break;
    }
}

// Leans on energy balls: size L in the up-front band, S in down-front, XL in down. Only the front
// dash strikes. setAidLucifer2 keeps the same order of sizes with bullets of its own, so a change
// of order here isn't followed there.
void CharaActionMaster::setAidLucifer(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 2.0f;
            // Nothing follows the speeds: the up band has no circle, no bullet and no sound, and
            // so is movement only.
            out->speedY = 3.0f;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->actionTime = 20;
            // Opposite signs on purpose of the move's numbers: speedX is below zero and speedY
            // above it, while the down-front band has both below.
            out->speedX = -0.5f;
            out->speedY = 1.0f;
            out->bulletId = BULLET_ENERGY_BALL_L;
            out->actionSound = kSndHandSupon;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 25;
            out->speedX = 2.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 15.0f, 15.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 20;
            out->speedX = -1.0f;
            out->speedY = -1.5f;
            out->bulletId = BULLET_ENERGY_BALL_S;
            out->actionSound = kSndHandSupon;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->speedX = 1.0f;
            out->speedY = -2.0f;
            out->bulletId = BULLET_ENERGY_BALL_XL;
            out->actionSound = kSndShootingShot2;
            break;
        default:
            break;
    }
}

// Uses one speed throughout, 4.4 on every axis that a band sets. The dash sets one axis and the
// four jumps two, so retuning the character means changing nine values together. Each band has a
// single circle, the same hitSound and no bullet.
void CharaActionMaster::setAidMonk(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 4.4f;
            out->speedY = 4.4f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 0.0f, 20.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 4.4f;
            out->speedY = 4.4f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 4.0f, 12.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 15;
            out->speedX = 4.4f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 5.0f, 10.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->speedX = 4.4f;
            out->speedY = 4.4f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 4.0f, 4.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->speedX = 4.4f;
            out->speedY = 4.4f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 0.0f, 4.0f);
            out->hitSound = kSndHitNormal5;
            break;
        default:
            break;
    }
}

// Splits into three sorts of band. Up and front stand for 20 and name a gun bullet, up-front and
// down-front strike with one circle, and down only moves. As front is a stand, the dash has its
// place in the down-front band.
void CharaActionMaster::setAidGunman(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(9, -1);
            out->actionTime = 20;
            // A bullet id of its own for the upward shot, while the front band uses BULLET_GUN;
            // the sound is the same for both.
            out->bulletId = BULLET_GUN_UP;
            out->actionSound = kSndHitNormal4;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 4.0f;
            out->speedY = 5.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 6.0f, 16.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(11, -1);
            out->actionTime = 20;
            out->bulletId = BULLET_GUN;
            out->actionSound = kSndHitNormal4;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(12, -1);
            out->actionTime = 20;
            out->speedX = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 8.0f, 4.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            // The lowest speedX in the table. With speedY at -1.5 and neither circle, bullet nor
            // sound, the band is a pure change of place.
            out->speedX = -8.0f;
            out->speedY = -1.5f;
            break;
        default:
            break;
    }
}

// Strikes in the three upper bands and stands in the two lower ones, where each names a different
// bullet with the same actionSound. The strikes keep to modest speeds, 2.5 on the x axis in all
// three.
void CharaActionMaster::setAidNecromancer(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 2.5f;
            out->speedY = 3.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 10.0f, 1.0f, 32.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 2.5f;
            out->speedY = 2.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 20.0f, 16.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 4.0f, 10.0f, 10.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 20;
            out->speedX = 2.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 10.0f, 18.0f, 12.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            // The two lower bands share kind, time and sound; the pose and the bullet are what
            // tell them apart.
            out->setPose(12, -1);
            out->actionTime = 20;
            out->bulletId = BULLET_NECRO_SHADOW;
            out->actionSound = kSndSoulCurse;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(13, -1);
            out->actionTime = 20;
            out->bulletId = BULLET_NECRO_FRAME;
            out->actionSound = kSndSoulCurse;
            break;
        default:
            break;
    }
}

// Mixes blows and shots. Front and down-front are stands that name a bullet, so the dash has moved
// to the down band, and blows come from the other three. BULLET_GUN is the bullet the gunman uses
// in the same band, with the same time and sound.
void CharaActionMaster::setAidPirates(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 1.5f;
            out->speedY = 4.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 4.0f, 2.0f, 32.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 3.0f, 24.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 3.5f;
            out->speedY = 4.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 4.0f, 14.0f, 20.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 8.0f, 14.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(11, -1);
            out->actionTime = 20;
            out->bulletId = BULLET_GUN;
            out->actionSound = kSndHitNormal4;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(12, -1);
            out->actionTime = 20;
            out->bulletId = BULLET_SUPPORT_CANNON;
            out->actionSound = kSndLandRock2;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(13, -1);
            out->actionTime = 10;
            // By far the highest speed of any dash; the next is the samurai's 5.5. It goes with a
            // short actionTime of 10, so weigh both numbers before changing either.
            out->speedX = 15.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 4.0f, 14.0f, 4.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 4.0f, 8.0f, 6.0f);
            out->hitSound = kSndHitNormal2;
            break;
        default:
            break;
    }
}

// Fights at close range only: circles in every band and no bullet in any. The times are short, 8
// for the dash and 10 for the two lower jumps, while the upper jumps leave theirs to the reset.
void CharaActionMaster::setAidBirdman(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 3.5f;
            out->speedY = 3.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 2.0f, 8.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 4.0f, -6.0f, 2.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 4.0f;
            out->speedY = 3.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 10.0f, 16.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 4.0f, 4.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 8;
            out->speedX = 4.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 6.0f, 8.0f);
            // One larger circle takes the place of the pairs the other four bands use; its second
            // number is 8.0, against 6.0 or 4.0 there.
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 10;
            out->speedX = 4.0f;
            out->speedY = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 8.0f, 10.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 0.0f, 4.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->actionTime = 10;
            out->speedX = 3.0f;
            out->speedY = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, -4.0f, 2.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 4.0f, 6.0f);
            out->hitSound = kSndHitNormal5;
            break;
        default:
            break;
    }
}

// Names BULLET_HOLY with the same actionSound in every band. The three upper bands add a blow,
// with one circle and a hitSound. The two lower ones drop both and turn the speeds to -2.0. As the
// bullet is the same everywhere, the bands differ only in pose, movement and blow.
void CharaActionMaster::setAidPriest(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 3.5f;
            out->speedY = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 2.0f, 26.0f);
            out->bulletId = BULLET_HOLY;
            out->actionSound = kSndIceIce;
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 3.5f;
            out->speedY = 3.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 10.0f, 12.0f);
            out->bulletId = BULLET_HOLY;
            out->actionSound = kSndIceIce;
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 18;
            out->speedX = 3.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 10.0f, 10.0f);
            out->bulletId = BULLET_HOLY;
            out->actionSound = kSndIceIce;
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 10;
            // From here the down-front and down bands are alike but for the pose: time 10 and -2.0
            // on both axes. Retune them as a pair.
            out->speedX = -2.0f;
            out->speedY = -2.0f;
            out->bulletId = BULLET_HOLY;
            out->actionSound = kSndIceIce;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->actionTime = 10;
            out->speedX = -2.0f;
            out->speedY = -2.0f;
            out->bulletId = BULLET_HOLY;
            out->actionSound = kSndIceIce;
            break;
        default:
            break;
    }
}

// Strikes in four bands and names a bullet in the down-front one. The hitSound isn't the same
// throughout: the dash has kSndHitNormal5, the three striking jumps kSndHitNormal2.
void CharaActionMaster::setAidCats(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 3.0f;
            // High for a jump: among the playable sets only the up-front band of setAidFrogman
            // reaches 7.0 as well.
            out->speedY = 7.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 8.0f, 26.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, -10.0f, 12.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 6.0f;
            out->speedY = 6.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 12.0f, 14.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 8.0f, 6.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 22;
            out->speedX = 4.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 10.0f, 6.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 10;
            // The two speeds differ a little, -2.5 and -3.0, where several other bands with a
            // bullet use one value for both.
            out->speedX = -2.5f;
            out->speedY = -3.0f;
            out->bulletId = BULLET_GOM_BALL;
            out->actionSound = kSndGuardMagicbarrir;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->speedX = 1.0f;
            out->speedY = 3.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 10.0f, 8.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, -10.0f, 2.0f);
            out->hitSound = kSndHitNormal2;
            break;
        default:
            break;
    }
}

// The only playable set that fills all three circles in each of its bands. No bullet is named and
// no actionSound set. The last two numbers change step by step from circle to circle, as in the up
// band: 6 and 18, 2 and 28, 0 and 36. Moving one circle alone breaks that row.
void CharaActionMaster::setAidSwordsman(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 2.0f;
            out->speedY = 4.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 6.0f, 18.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 2.0f, 28.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 4.0f, 0.0f, 36.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 3.5f;
            out->speedY = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 6.0f, 12.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, 6.0f, 22.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 4.0f, 2.0f, 30.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 15;
            out->speedX = 4.0f;
            // The order of the circles follows the last number upward here, from 6.0 to 14.0 to
            // 22.0, as in the up, up-front and down-front bands. The down band runs the other way.
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 6.0f, 6.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 10.0f, 14.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 6.0f, 12.0f, 22.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->speedX = 3.5f;
            out->speedY = 3.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 4.0f, 4.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 8.0f, 12.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 6.0f, 10.0f, 20.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->actionTime = 10;
            out->speedX = 1.0f;
            out->speedY = 3.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 6.0f, 8.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 0.0f, 4.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 6.0f, -6.0f, 2.0f);
            out->hitSound = kSndHitNormal2;
            break;
        default:
            break;
    }
}

// Combines wide blows with bullets in the two lower bands, which name BULLET_SLIME_BALL and
// BULLET_SLIME_BALL_2. Four bands fill three circles and down-front two. All five have the same
// hitSound, and the bands with a bullet add the same actionSound.
void CharaActionMaster::setAidSlimeking(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 2.0f;
            out->speedY = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, -1.0f, 28.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 10.0f, 4.0f, 10.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 8.0f, -8.0f, 8.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 2.5f;
            out->speedY = 3.8f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 0.0f, 28.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, 6.0f, 20.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 10.0f, 4.0f, 8.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 15;
            out->speedX = 3.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 6.0f, 22.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, 8.0f, 12.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 6.0f, 4.0f, 4.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->speedX = 2.0f;
            out->speedY = -3.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 10.0f, 12.0f);
            // A second number of 12.0 is the largest that any circle in the table has.
            out->getDamageCircle(1).initDamageCircleDataData(2, 12.0f, 0.0f, 10.0f);
            out->bulletId = BULLET_SLIME_BALL;
            out->actionSound = kSndMonsterPuyon;
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN:
            // A dash that sets no speedX, so the value from the reset stands for its time of 14.
            // The up band of setAidAlien and the down band of setAidBushi are dashes of that sort
            // too.
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(13, -1);
            out->actionTime = 14;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 12.0f, 6.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, 0.0f, 6.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 8.0f, -14.0f, 6.0f);
            out->bulletId = BULLET_SLIME_BALL_2;
            out->actionSound = kSndMonsterPuyon;
            out->hitSound = kSndHitNormal5;
            break;
        default:
            break;
    }
}

// A table of its own rather than a variation on setAidOgre. The first number of its circles is 3
// throughout, never 4, and the down-front band names a fire ball where the first ogre strikes and
// names a stone.
void CharaActionMaster::setAidOgre2(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 2.0f;
            out->speedY = 5.0f;
            out->getDamageCircle(0).initDamageCircleDataData(3, 8.0f, 2.0f, 32.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 3.8f;
            out->speedY = 4.5f;
            // These two circles have the same numbers as the up-front band of setAidOgre; only the
            // speeds of the two moves differ. If the reach of both ogres should stay equal, change
            // both places.
            out->getDamageCircle(0).initDamageCircleDataData(3, 8.0f, 7.0f, 32.0f);
            out->getDamageCircle(1).initDamageCircleDataData(3, 6.0f, -2.0f, 25.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 10;
            out->speedX = 3.6f;
            out->getDamageCircle(0).initDamageCircleDataData(3, 8.0f, 7.0f, 15.0f);
            out->getDamageCircle(1).initDamageCircleDataData(3, 6.0f, 6.0f, 8.0f);
            out->hitSound = kSndHitNormal;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 15;
            // The band with the bullet has no circle, and -1.0 on both axes, the same speeds the
            // wizard uses when naming the water ball.
            out->speedX = -1.0f;
            out->speedY = -1.0f;
            out->bulletId = BULLET_FIRE_BALL;
            out->actionSound = kSndFireFireball;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->speedX = 3.8f;
            out->speedY = -3.0f;
            out->getDamageCircle(0).initDamageCircleDataData(3, 8.0f, -2.0f, 6.0f);
            out->hitSound = kSndHitNormal5;
            break;
        default:
            break;
    }
}

// The straight bands (up, front, down) ask for one cross and the two diagonal ones for the other.
// No case calls initActionInfoData again: a second reset there would wipe the pose and speeds set
// above the switch. A band outside the five gives a warp without a bullet, not the normal action
// that other playable sets leave.
void CharaActionMaster::setAidScientist2(ARROW_ANGLE band, ActionInfoData* out) {
    // The warp is the same whatever the band; only a real band adds a cross.
    out->initActionInfoData(ActionInfoData::ACTION_WARP);
    out->setPose(1, -1);
    // A warp of a fighter works with far larger numbers than a jump, whose speeds stay at 8.0 or
    // below in this table: 100.0 here, 80.0 in setAidLucifer2 and 140.0 in setAidMole. Changing a
    // band's kind without its speeds would mix up the two scales.
    out->speedX = 100.0f;
    out->speedY = 100.0f;
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN:
            out->bulletId = BULLET_ELEC_CROSS_2;
            out->actionSound = kSndElecElec;
            break;
        case ARROW_ANGLE_UP_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
            out->bulletId = BULLET_ELEC_CROSS;
            out->actionSound = kSndElecElec;
            break;
        default:
            break;
    }
}

// Follows setAidLucifer band by band in its poses and in the order L, S and XL, but asks for the
// bullets ending in 2. The main difference is the front band, a warp instead of a dash.
void CharaActionMaster::setAidLucifer2(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 1.0f;
            out->speedY = 2.2f;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->actionTime = 20;
            out->speedX = -0.5f;
            out->speedY = 1.0f;
            out->bulletId = BULLET_ENERGY_BALL_L_2;
            out->actionSound = kSndHandSupon;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_WARP);
            out->setPose(11, -1);
            out->actionTime = 20;
            out->speedX = 80.0f;
            // The same circle as in the front dash of setAidLucifer. What changes around it is the
            // way of getting there: a warp of 80.0 for a time of 20.
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 15.0f, 15.0f);
            // The warp has an actionSound although it names no bullet; the first lucifer's dash
            // sets a hitSound only.
            out->actionSound = kSndBattleMonsterdisappear;
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 20;
            out->speedX = -0.8f;
            out->speedY = -0.8f;
            out->bulletId = BULLET_ENERGY_BALL_S_2;
            out->actionSound = kSndHandSupon;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->speedX = 1.0f;
            // Almost level, yet not zero: the value stays positive. The lower bands of
            // setAidPigeon use the same 0.01.
            out->speedY = 0.01f;
            out->bulletId = BULLET_ENERGY_BALL_XL_2;
            out->actionSound = kSndShootingShot2;
            break;
        default:
            break;
    }
}

// Names a bullet in the up band, standing, and in the down-front band, jumping. The other three
// strike with one circle each and the same hitSound. CHARA_PIGEON and CHARA_ROSE have sets that
// look at the band again, so each has more than one way to move.
void CharaActionMaster::setAidGentleman(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(9, -1);
            // Longer than the 10 or 20 that most other playable stands use.
            out->actionTime = 25;
            out->bulletId = BULLET_PIGEON;
            out->actionSound = kSndAirKamaitati;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->actionTime = 10;
            out->speedX = 4.0f;
            out->speedY = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 10.0f, 16.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 20;
            out->speedX = 3.3f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 12.0f, 8.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->speedX = -2.0f;
            out->speedY = -2.0f;
            out->bulletId = BULLET_ROSE;
            out->actionSound = kSndWeaponSwing;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->speedX = -1.0f;
            // Both speeds are negative although the band strikes; such signs aren't kept for moves
            // that name a bullet.
            out->speedY = -5.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 0.0f, 2.0f);
            out->hitSound = kSndHitNormal5;
            break;
        default:
            break;
    }
}

// Uses four kinds, more than any other set: two jumps, a dash, a warp and a stand. Fields
// therefore differ from band to band, and a block copied from one to another needs its kind, time
// and speeds checked together.
void CharaActionMaster::setAidMole(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 2.0f;
            out->speedY = 2.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 10.0f, -1.0f, 22.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 1.0f;
            out->speedY = 2.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 8.0f, 14.0f);
            // Here the bullet comes with a blow, so both sounds are set: the first for the stone,
            // the second for the circle.
            out->bulletId = BULLET_MOLE_STONE;
            out->actionSound = kSndHitNormal;
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 12;
            out->speedX = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 10.0f, 10.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_WARP);
            out->setPose(12, -1);
            out->actionTime = 20;
            // The largest speed in the table, for the warp kind. Its two circles have third
            // numbers of 10.0 and -8.0, one on each side of zero.
            out->speedX = 140.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 10.0f, 6.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, -8.0f, 6.0f);
            out->actionSound = kSndMonsterNail2;
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(13, -1);
            out->actionTime = 20;
            // Stands without circle or sound, so the bullet is all that comes of this band.
            out->bulletId = BULLET_RANDOM_BLAST;
            break;
        default:
            break;
    }
}

// Strikes with two circles in the three upper bands. The lower two take over the hunter's arrows
// for the same bands, BULLET_ARROW_4 and BULLET_ARROW_5, with the same sound but half the speed,
// -2.0 instead of -4.0.
void CharaActionMaster::setAidAngel(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 1.0f;
            out->speedY = 3.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 4.0f, -6.0f, 30.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, -4.0f, 24.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 3.0f;
            out->speedY = 3.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 4.0f, 12.0f, 20.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 6.0f, 12.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            // The dash has the same speedX as the knight's, 4.0, and the same time of 20.
            out->actionTime = 20;
            out->speedX = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 4.0f, 14.0f, 8.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 6.0f, 8.0f);
            out->hitSound = kSndHitNormal2;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->speedX = -2.0f;
            out->speedY = -2.0f;
            out->bulletId = BULLET_ARROW_4;
            out->actionSound = kSndWeaponArrow;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->speedX = -2.0f;
            out->speedY = -2.0f;
            out->bulletId = BULLET_ARROW_5;
            out->actionSound = kSndWeaponArrow;
            break;
        default:
            break;
    }
}

// Five jumps, each with an actionTime and a bullet and none with a circle, so hitSound is never
// set. Up has a fireworks bullet of its own, the next two bands share BULLET_FIREWORKS_BALL and
// the lower two BULLET_CRACKER_BALL. Only pose and movement separate the bands that share a
// bullet.
void CharaActionMaster::setAidPyrotechnist(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->actionTime = 20;
            // Only the y axis is set; speedX keeps the value from the reset. The up band is also
            // the one with a time of 20, the others having 15.
            out->speedY = -1.0f;
            out->bulletId = BULLET_FIREWORKS_BALL_2;
            out->actionSound = kSndTrapBom;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->actionTime = 15;
            out->speedX = -0.5f;
            out->speedY = 1.0f;
            out->bulletId = BULLET_FIREWORKS_BALL;
            out->actionSound = kSndWeaponSwing;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(11, -1);
            out->actionTime = 15;
            out->speedX = -1.0f;
            out->speedY = -1.0f;
            out->bulletId = BULLET_FIREWORKS_BALL;
            out->actionSound = kSndWeaponSwing;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 15;
            out->speedX = -3.0f;
            out->speedY = -4.0f;
            out->bulletId = BULLET_CRACKER_BALL;
            out->actionSound = kSndWeaponSwing;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->actionTime = 15;
            out->speedX = -3.0f;
            // Half a step below the down-front band, which has -4.0; apart from the pose, that is
            // the whole difference between the two.
            out->speedY = -4.5f;
            out->bulletId = BULLET_CRACKER_BALL;
            out->actionSound = kSndWeaponSwing;
            break;
        default:
            break;
    }
}

// Strikes in the upper three bands, names the water ball in down-front, and in the down band does
// both at once, with a circle and BULLET_RAIN. The jumps here are high, with a speedY of 6.6 and
// 7.0 in the two upper bands.
void CharaActionMaster::setAidFrogman(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 2.0f;
            out->speedY = 6.6f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 4.0f, 30.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, -6.0f, 28.0f);
            // A sound without a bullet: actionSound isn't tied to bulletId, and here it goes with
            // the jump itself. The front dash has none.
            out->actionSound = kSndMonsterPuyon;
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 4.5f;
            out->speedY = 7.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 14.0f, 20.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, -2.0f, 26.0f);
            out->actionSound = kSndMonsterPuyon;
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 15;
            out->speedX = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 4.0f, 16.0f, 8.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 6.0f, 6.0f, 8.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 20;
            out->speedX = -3.0f;
            out->speedY = -3.0f;
            out->bulletId = BULLET_WATER_BALL;
            out->actionSound = kSndGuardMagicbarrir;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(13, 14);
            // The longest time of any playable character's action; the next is 25. The pose pair
            // 13 and 14 goes with it, where most other bands pass -1 as the second pose.
            out->actionTime = 60;
            out->getDamageCircle(0).initDamageCircleDataData(2, 10.0f, 0.0f, 8.0f);
            out->bulletId = BULLET_RAIN;
            out->actionSound = kSndSpiritPhantom;
            out->hitSound = kSndHitNormal2;
            break;
        default:
            break;
    }
}

// Strikes in four bands and names BULLET_RABBIT in the down-front one. Three circles go with the
// up, up-front and down bands and only one with the dash.
void CharaActionMaster::setAidPrincess(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(9, -1);
            out->speedX = 2.0f;
            out->speedY = 4.5f;
            // The circles lie evenly about zero in their third number: 10.0, 0.0 and -10.0. The
            // down band repeats these three values and, like this one, gives the middle circle the
            // larger second number.
            out->getDamageCircle(0).initDamageCircleDataData(2, 4.0f, 10.0f, 32.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, 0.0f, 34.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 4.0f, -10.0f, 32.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 3.0f;
            out->speedY = 4.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 4.0f, 20.0f, 24.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, 14.0f, 28.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 6.0f, 4.0f, 30.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(11, -1);
            out->actionTime = 14;
            out->speedX = 3.2f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 6.0f, 8.0f, 10.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 20;
            out->speedX = -1.0f;
            // Slow jump with a bullet and no circle. CHARA_RABBIT has two ways to move, a jump for
            // the upper two bands and the normal action for the rest.
            out->speedY = -1.0f;
            out->bulletId = BULLET_RABBIT;
            out->actionSound = kSndMonsterPuyon;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->speedX = 1.0f;
            out->speedY = -2.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 4.0f, 10.0f, 6.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, 0.0f, 6.0f);
            out->getDamageCircle(2).initDamageCircleDataData(2, 4.0f, -10.0f, 6.0f);
            out->hitSound = kSndHitNormal5;
            break;
        default:
            break;
    }
}

// The kinds fall unlike in other sets: up is a dash that sets no speed, front a jump that sets
// only speedX. Those two bands name the bullets. The other three strike with circles whose third
// number is 16.0 or -16.0, further out than in many other sets.
void CharaActionMaster::setAidAlien(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(9, -1);
            out->actionTime = 20;
            // The up band ends with its bullet and sound; no circle is filled, and as a dash it
            // leaves speedX at the reset value for its time of 20.
            out->bulletId = BULLET_ALIEN_SPORE;
            out->actionSound = kSndHandSupon;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(10, -1);
            out->speedX = 3.5f;
            out->speedY = 4.0f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 10.0f, 16.0f, 28.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(11, -1);
            out->actionTime = 20;
            // speedY isn't set, although this is a jump, so the value from the reset holds for
            // that axis.
            out->speedX = -0.5f;
            out->bulletId = BULLET_ALIEN_BEAM;
            out->actionSound = kSndBattleMonsterdisappear;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(12, -1);
            out->actionTime = 20;
            out->speedX = 5.0f;
            out->speedY = 3.5f;
            out->getDamageCircle(0).initDamageCircleDataData(2, 10.0f, 16.0f, 12.0f);
            out->hitSound = kSndHitNormal5;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(13, -1);
            out->speedX = 0.5f;
            out->speedY = 4.0f;
            // Two equal circles with third numbers of 16.0 and -16.0: a blow on both sides.
            // Changing one sign or number alone makes the move lopsided.
            out->getDamageCircle(0).initDamageCircleDataData(2, 8.0f, 16.0f, 6.0f);
            out->getDamageCircle(1).initDamageCircleDataData(2, 8.0f, -16.0f, 6.0f);
            out->hitSound = kSndHitNormal5;
            break;
        default:
            break;
    }
}

// Ignores the band, whose name is commented out so that it isn't reported as an unused parameter.
// From this set on, no function fills a damage circle or sets a hitSound; the sets give pose,
// time, movement, and in places a bullet and an actionSound.
void CharaActionMaster::setAidTarget(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
    out->setPose(0, 1);
    // The highest time in the table by far; the next is 1000, in the sets of the fireworks ball
    // and the cracker ball. The normal action so lasts practically without end.
    out->actionTime = 999999999;
}

// The plain walker: one dash for any band, with poses 0 and 1, a time and a speedX.
// setAidSkeleton, setAidOstrich, setAidStoneMan and setAidPierrot have the same shape and differ
// only in time and speed.
void CharaActionMaster::setAidSlime(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_DASH);
    out->setPose(0, 1);
    out->actionTime = 50;
    out->speedX = 0.25f;
}

// Folds the bands into two actions: the upper three jump, the rest keep the normal action. Unlike
// in the playable sets, default writes something too, so a band outside the five gets the same as
// the two lower ones.
void CharaActionMaster::setAidBat(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedX = 1.0f;
            out->speedY = 2.0f;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            // Sets the normal action once more although the dispatcher has done so. Each case is
            // then complete by itself and can be read or moved without the reset in mind.
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            break;
    }
}

// Three outcomes: a low jump for the upper two bands, a shot for front, the normal action for the
// rest. The jump is slow on both axes, 0.5 and 0.8.
void CharaActionMaster::setAidEye(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, -1);
            out->speedX = 0.5f;
            out->speedY = 0.8f;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(1, -1);
            // The shortest time of any stand; the others have 10 or more. Pose 1 is therefore held
            // only briefly.
            out->actionTime = 3;
            out->bulletId = BULLET_BEAM;
            out->actionSound = kSndShootingShot;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            break;
    }
}

// Only up-front jumps; every other value ends in the first block. The default label stands ahead
// of the last case, which changes nothing, since a switch looks at all its case labels before it
// takes default.
void CharaActionMaster::setAidHellHare(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(1, 0);
            // A normal action may carry a time of its own, here 50. In sets such as setAidBat the
            // normal action leaves it at the reset value.
            out->actionTime = 50;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(2, -1);
            out->speedX = 3.0f;
            out->speedY = 4.0f;
            break;
    }
}

// Same dash and same time as setAidSlime, but at 1.0 instead of 0.25, four times the speed.
// CHARA_SKELETON_2 uses it as well.
void CharaActionMaster::setAidSkeleton(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_DASH);
    out->setPose(0, 1);
    out->actionTime = 50;
    out->speedX = 1.0f;
}

// The upper two bands stand and name BULLET_SPORE; all others wait in the normal action for a time
// of 100. No band sets a speed, so the set gives no movement.
void CharaActionMaster::setAidMush(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_STAND);
            out->setPose(2, -1);
            out->actionTime = 20;
            out->bulletId = BULLET_SPORE;
            out->actionSound = kSndHandSupon;
            break;
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            // The order is 1 then 0, the reverse of the 0 and 1 that many other sets pass.
            // setAidHellHare does the same in its normal action.
            out->setPose(1, 0);
            out->actionTime = 100;
            break;
    }
}

// A short, quick version of the walker: time 20 at 2.0. setAidPierrot has the same speed but a
// time of 30.
void CharaActionMaster::setAidOstrich(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_DASH);
    out->setPose(0, 1);
    out->actionTime = 20;
    out->speedX = 2.0f;
}

// Three outcomes, and here default is not the same as the lower bands. Down-front and down name
// BULLET_SPARKS, while a band outside the five gets the normal action without a bullet and without
// a second pose.
void CharaActionMaster::setAidHotStuff(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedX = 0.5f;
            out->speedY = 0.5f;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, 1);
            // A bullet needs no particular kind: this one goes with a normal action that doesn't
            // set a speed or a time. The down band of setAidGhost names the same bullet in that
            // way.
            out->bulletId = BULLET_SPARKS;
            break;
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            break;
    }
}

void CharaActionMaster::setAidTornado(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedX = 0.5f;
            out->speedY = 1.2f;
            out->bulletId = BULLET_TYPHOON;
            break;
        case ARROW_ANGLE_UP_FRONT:
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedX = 2.0f;
            out->speedY = 1.0f;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            break;
    }
}

// Jump for the upper two bands, dash for front, normal action for the rest. CHARA_GRIFFON and its
// three numbered ids all read these numbers.
void CharaActionMaster::setAidGriffon(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedX = 3.5f;
            out->speedY = 3.5f;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            // The dash has a single pose, 2, while the jump above passes 0 and 1.
            out->setPose(2, -1);
            out->actionTime = 30;
            out->speedX = 4.0f;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            break;
    }
}

// Only the up band acts. Its jump sets speedY and leaves speedX to the reset; every other band,
// default included, keeps the normal action for a time of 30.
void CharaActionMaster::setAidSabo(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(2, -1);
            out->speedY = 5.0f;
            break;
        case ARROW_ANGLE_UP_FRONT:
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, 1);
            out->actionTime = 30;
            break;
    }
}

// The jump is the same whatever the band, 2.0 on both axes, and the two baller ids share it. No
// actionTime is set.
void CharaActionMaster::setAidBaller(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedX = 2.0f;
    out->speedY = 2.0f;
}

// The slowest dash that sets a speed, 0.15, with a long time of 100. For comparison, setAidSlime
// has 0.25 for 50.
void CharaActionMaster::setAidStoneMan(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_DASH);
    out->setPose(0, 1);
    out->actionTime = 100;
    out->speedX = 0.15f;
}

// Has the same layout as setAidGriffon, with the same jump of 3.5 on both axes. The dash is half
// as fast, 2.0 against 4.0, and takes 40 instead of 30; the poses differ too.
void CharaActionMaster::setAidMermaid(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(1, -1);
            out->speedX = 3.5f;
            out->speedY = 3.5f;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(2, -1);
            out->actionTime = 40;
            out->speedX = 2.0f;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            break;
    }
}

// One dash for any band, with the ostrich's speed of 2.0 and half as much time again, 30 against
// 20.
void CharaActionMaster::setAidPierrot(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_DASH);
    out->setPose(0, 1);
    out->actionTime = 30;
    out->speedX = 2.0f;
}

// Both the upper bands and the down band jump, and what lies between keeps the normal action. As
// default stands before the down case, a reader can miss that the list goes on after it.
void CharaActionMaster::setAidStoneBaby(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(1, -1);
            out->speedX = 3.5f;
            out->speedY = 4.0f;
            break;
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(2, -1);
            // Hardly any speed: 0.1 on the y axis and the reset value on the x axis. The up and
            // up-front bands jump with 3.5 and 4.0 instead.
            out->speedY = 0.1f;
            break;
    }
}

// Serves CHARA_TREX, CHARA_DARKKNIGHT and CHARA_BEHEMOTH. Apart from the upper two, each band has
// an action of its own: two dashes of different pace and a timed normal action. Only a band
// outside the five gets the untimed one.
void CharaActionMaster::setAidTrex(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(2, -1);
            out->speedX = 4.0f;
            out->speedY = 4.0f;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(0, 1);
            out->actionTime = 80;
            out->speedX = 1.0f;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(2, -1);
            out->actionTime = 35;
            // Twice the speed of the front dash for less than half its time: 2.0 for 35 against
            // 1.0 for 80.
            out->speedX = 2.0f;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, 1);
            // This time and the second pose are what separate the down band from default, which is
            // a normal action as well.
            out->actionTime = 100;
            break;
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            break;
    }
}

// Acts in two bands: front dashes at 2.0 for a short 15, down stays in the normal action for 40
// with poses 0 and 1. All else, default included, is the untimed normal action with pose 0.
void CharaActionMaster::setAidShellshoulder(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(0, 1);
            out->actionTime = 15;
            out->speedX = 2.0f;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, 1);
            out->actionTime = 40;
            break;
    }
}

// Always in motion: default jumps too, so no band gives the normal action. Up-front is the slow
// one, with 1.0 on both axes and pose 0; everything else jumps with 2.0 and pose 1.
void CharaActionMaster::setAidDeath(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(1, -1);
            out->speedX = 2.0f;
            out->speedY = 2.0f;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, -1);
            out->speedX = 1.0f;
            out->speedY = 1.0f;
            break;
    }
}

// Gives each of its three ids a jump, a dash, a shot and a rest. The resting action goes to the
// down band and to any value outside the five.
void CharaActionMaster::setAidFlyeye(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedX = 2.0f;
            out->speedY = 2.0f;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(2, -1);
            out->actionTime = 50;
            out->speedX = 2.0f;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(2, -1);
            out->actionTime = 20;
            // Negative speeds go with the bullet, much as in the down-front band of setAidLucifer,
            // which names the same BULLET_ENERGY_BALL_S with the same time and sound but -1.0 and
            // -1.5.
            out->speedX = -1.5f;
            out->speedY = -2.0f;
            out->bulletId = BULLET_ENERGY_BALL_S;
            out->actionSound = kSndHandSupon;
            break;
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            break;
    }
}

// Jumps steeply in the upper two bands, with a speedY six times the speedX, and creeps at 0.5 in
// front. The lower bands and default rest in the normal action.
void CharaActionMaster::setAidSpider(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(2, -1);
            out->speedX = 1.0f;
            out->speedY = 6.0f;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(0, 1);
            out->actionTime = 30;
            out->speedX = 0.5f;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            break;
    }
}

// The front band jumps too, with twice the speed of up-front and another pose, so this set has no
// dash. Up and down-front rest like default; down rests as well, but adds a bullet.
void CharaActionMaster::setAidGhost(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_DOWN_FRONT:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedX = 2.0f;
            out->speedY = 2.0f;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(2, -1);
            out->speedX = 4.0f;
            out->speedY = 4.0f;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            // The bullet is the sole difference from the first block, which has the same kind and
            // pose. Merging the two cases would lose it.
            out->bulletId = BULLET_SPARKS;
            break;
    }
}

// Slow and mostly still: only front moves, at 0.5 for a time of 50. Down-front names the fire ball
// from the normal action, where most other shooters use a stand or a jump.
void CharaActionMaster::setAidDragon(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(0, 1);
            out->actionTime = 50;
            out->speedX = 0.5f;
            break;
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(2, -1);
            // Needed beside the kind, as the normal action of the first block sets no time. The
            // fire ball itself comes with the sound that the wizard and the second ogre use for
            // it.
            out->actionTime = 20;
            out->bulletId = BULLET_FIRE_BALL;
            out->actionSound = kSndFireFireball;
            break;
    }
}

// The upper two bands jump, the next two dash, and down has a short dash without a speed. No
// bullet and no sound is set anywhere in it.
void CharaActionMaster::setAidBushi(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(3, -1);
            out->speedX = 3.0f;
            out->speedY = 4.0f;
            break;
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(2, -1);
            out->actionTime = 30;
            out->speedX = 3.0f;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_DASH);
            out->setPose(4, -1);
            // The shortest time of any dash. No speedX follows, so the reset value holds while
            // pose 4 is shown.
            out->actionTime = 5;
            break;
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            break;
    }
}

// Built like setAidDeath: only up-front differs, with a slower jump, 1.0 against 2.5 on both axes,
// and with the pose pair 0 and 1 instead of pose 2. As default jumps too, no band leaves it
// resting.
void CharaActionMaster::setAidSkydragon(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(2, -1);
            out->speedX = 2.5f;
            out->speedY = 2.5f;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedX = 1.0f;
            out->speedY = 1.0f;
            break;
    }
}

// Jumps in every band with the same pose pair, so the speeds are all that tells the two blocks
// apart: 1.0 and 2.0 for up-front, 2.9 on both axes otherwise.
void CharaActionMaster::setAidUfoGray(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedX = 2.9f;
            out->speedY = 2.9f;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedX = 1.0f;
            out->speedY = 2.0f;
            break;
    }
}

// Sets one axis at a time: up and down give only speedY, front only speedX, and the other axis
// stays at the reset value. The two diagonal bands and default keep the normal action.
void CharaActionMaster::setAidUfo(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedY = 3.0f;
            break;
        case ARROW_ANGLE_UP_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedX = 1.5f;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(1, -1);
            // Negative, where up has 3.0. This band is also the only one of the set with a bullet
            // and a sound, and the only one that uses pose 1.
            out->speedY = -1.0f;
            out->bulletId = BULLET_BOTTOM_BEAM;
            out->actionSound = kSndShootingShot;
            break;
    }
}

// The first of the sets for things that fly or roll rather than fight. The band plays no part, and
// no actionTime is given. setAidIronBall has almost the same flight, with a speedY of 5.0 instead
// of 4.5.
void CharaActionMaster::setAidStoneBall(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, -1);
    out->speedX = 5.0f;
    out->speedY = 4.5f;
}

// Has the same numbers as setAidBeam and setAidElecWave: a dash at 5.0 for a time of 50. They are
// three functions, so each can be tuned without touching the others.
void CharaActionMaster::setAidEarthWave(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_DASH);
    out->setPose(0, 1);
    out->actionTime = 50;
    out->speedX = 5.0f;
}

// Slower than the other projectile dashes of 5.0, at 3.5, but with twice their time, 100 instead
// of 50.
void CharaActionMaster::setAidFireBall(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_DASH);
    out->setPose(0, 1);
    out->actionTime = 100;
    out->speedX = 3.5f;
}

// One jump for every band, with 2.0 on both axes, as in setAidEnergyBallL. Which character named
// the bullet makes no difference here.
void CharaActionMaster::setAidWaterBall(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedX = 2.0f;
    out->speedY = 2.0f;
}

// The water ball's jump with 3.0 instead of 2.0 on each axis; pose pair and kind are the same.
void CharaActionMaster::setAidAirBall(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedX = 3.0f;
    out->speedY = 3.0f;
}

// Only speedY is set, so the x axis keeps the reset value. setAidIceBall does likewise with 4.0 in
// place of 5.0.
void CharaActionMaster::setAidElecBall(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedY = 5.0f;
}

// A jump on the y axis alone, one step slower than the elec ball. The set of the bottom beam has
// the same numbers.
void CharaActionMaster::setAidIceBall(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedY = 4.0f;
}

// A fast dash for any band. The eye, whose front band names BULLET_BEAM, stands for only 3 at that
// moment, while the dash here has a time of 50.
void CharaActionMaster::setAidBeam(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_DASH);
    out->setPose(0, 1);
    out->actionTime = 50;
    out->speedX = 5.0f;
}

// Equal speeds of 5.0 on both axes and -1 as the second pose, as with the stone ball, instead of
// the pair that many projectiles pass.
void CharaActionMaster::setAidIronBall(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, -1);
    out->speedX = 5.0f;
    out->speedY = 5.0f;
}

// The same dash as the earth wave. Its sound isn't set here but comes with the move that names
// BULLET_ELEC_WAVE, in setAidScientist.
void CharaActionMaster::setAidElecWave(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_DASH);
    out->setPose(0, 1);
    out->actionTime = 50;
    out->speedX = 5.0f;
}

// A jump that is faster on the x axis than on the y axis, 4.5 against 3.0, for whatever band is
// given.
void CharaActionMaster::setAidElecDarts(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedX = 4.5f;
    out->speedY = 3.0f;
}

// Serves CHARA_SPORE and CHARA_ALIEN_SPORE. Both get the same slow jump, though the moves that
// name the spore bullets differ in kind: the mush stands, the alien dashes.
void CharaActionMaster::setAidSpore(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedX = 1.5f;
    out->speedY = 2.0f;
}

// The band works as a switch between two lengths of the normal action. Front waits for 80 with the
// pose pair 0 and 1; any other value has a time of 1 and a single pose.
void CharaActionMaster::setAidBom(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            // Not zero but the smallest time the table gives, so the action is still a timed one.
            out->actionTime = 1;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, 1);
            out->actionTime = 80;
            break;
    }
}

// Stays in the normal action for 15 and brings its own sound, whatever the band. A move that names
// BULLET_BLAST and sets the same sound, like the robot's down band, does so in a record of its
// own.
void CharaActionMaster::setAidBlast(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
    out->setPose(0, 1);
    out->actionTime = 15;
    out->actionSound = kSndTrapBom;
}

// Both speeds are negative, -0.5 and -2.0. The moves that name BULLET_SPARKS, in setAidHotStuff
// and setAidGhost, are normal actions without a sound, and none is added here.
void CharaActionMaster::setAidSparks(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedX = -0.5f;
    out->speedY = -2.0f;
}

// Rests for a time of 60 in all bands but down, which is a slow jump on the y axis. Default
// belongs to the resting block, although it stands before the last case.
void CharaActionMaster::setAidTyphoon(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, 1);
            out->actionTime = 60;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedY = 0.5f;
            break;
    }
}

// For the two ids of size S. It has twice the speedX of sizes M and XL, and also a speedY of 1.0,
// which those two leave to the reset.
void CharaActionMaster::setAidEnergyBallS(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedX = 2.0f;
    out->speedY = 1.0f;
}

// Sets speedX alone, so the y axis keeps the reset value. The numbers are the same as for size XL.
void CharaActionMaster::setAidEnergyBallM(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedX = 1.0f;
}

// Faster than the other sizes taken together on both axes: 2.0 and 2.0. It serves the L bullets of
// both lucifers' ids.
void CharaActionMaster::setAidEnergyBallL(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedX = 2.0f;
    out->speedY = 2.0f;
}

// The slow one for the two XL ids: 1.0 on the x axis and nothing set for the y axis. Size doesn't
// mean speed in this group, as L has 2.0.
void CharaActionMaster::setAidEnergyBallXL(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedX = 1.0f;
}

// One flight for the five arrow ids, 5.5 on both axes with a single pose. A change here reaches
// the hunter's five shots and the two arrows the angel names.
void CharaActionMaster::setAidArrow(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, -1);
    out->speedX = 5.5f;
    out->speedY = 5.5f;
}

// Among the projectile jumps this is the one with an actionTime. The others leave the field to the
// reset.
void CharaActionMaster::setAidMakibishi(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, -1);
    // Long for the table: only the 1000 of the fireworks and cracker balls and the target's value
    // are higher.
    out->actionTime = 200;
    out->speedX = 3.0f;
    out->speedY = 3.0f;
}

void CharaActionMaster::setAidKunai(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, -1);
    out->speedX = 1.0f;
    out->speedY = 4.0f;
}

// Flies the same way in every band; up-front differs by adding a bullet and a sound. The speeds
// and the pose stand in both blocks, so a change to the flight has to be made twice.
void CharaActionMaster::setAidRocket(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, -1);
            out->speedX = 3.0f;
            out->speedY = 5.0f;
            break;
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, -1);
            out->speedX = 3.0f;
            out->speedY = 5.0f;
            // What up-front is there for: the blast is named from this band alone, with the sound
            // that goes with it elsewhere. Moving these two lines to the shared block would give a
            // blast for every band.
            out->bulletId = BULLET_BLAST;
            out->actionSound = kSndTrapBom;
            break;
    }
}

// The speeds are the same in both blocks, 8.0 on each axis, the highest that any jump has. Only
// the pose depends on the band: 0 for up, 2 for everything else.
void CharaActionMaster::setAidGun(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, -1);
            out->speedX = 8.0f;
            out->speedY = 8.0f;
            break;
        case ARROW_ANGLE_UP_FRONT:
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            // The pose for all values but up, default included; a wrong one here shows on level
            // and downward shots at once.
            out->setPose(2, -1);
            out->speedX = 8.0f;
            out->speedY = 8.0f;
            break;
    }
}

// A walker's dash in shape, with a time of 30 and 1.0 on the x axis. It is the only one of the
// three necro sets that isn't a jump.
void CharaActionMaster::setAidNecroShadow(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_DASH);
    out->setPose(0, 1);
    out->actionTime = 30;
    out->speedX = 1.0f;
}

// The speedY is below zero and small, -0.6, while speedX stays positive. setAidNecroFrame has the
// same x value with -1.5.
void CharaActionMaster::setAidNecroGhost(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedX = 1.0f;
    out->speedY = -0.6f;
}

// Like the necro ghost in kind, pose pair and speedX; the lower speedY of -1.5 is the difference
// between them.
void CharaActionMaster::setAidNecroFrame(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedX = 1.0f;
    out->speedY = -1.5f;
}

// The water ball's speeds, 2.0 on both axes, but with -1 as the second pose. The cats name it in
// the down-front band.
void CharaActionMaster::setAidGomBall(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, -1);
    out->speedX = 2.0f;
    out->speedY = 2.0f;
}

// Since setAidPriest names this bullet in all five bands, a change to 1.5 here touches the
// priest's whole set. The band could tell the cases apart but isn't used.
void CharaActionMaster::setAidHoly(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedX = 1.5f;
    out->speedY = 1.5f;
}

// Twice as fast on the y axis as on the x axis. The band is ignored, so the slime king's two
// bullets get no difference in flight from this set.
void CharaActionMaster::setAidSlimeBall(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedX = 1.0f;
    out->speedY = 2.0f;
}

// The warp kind with small numbers: 3.2 on both axes and a time of 3, where the warps of fighters
// go from 80.0 to 140.0. Both speeds are set, as in setAidScientist2, which names the cross
// bullets.
void CharaActionMaster::setAidElecCross(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_WARP);
    out->setPose(0, 1);
    out->actionTime = 3;
    out->speedX = 3.2f;
    out->speedY = 3.2f;
}

void CharaActionMaster::setAidPigeon(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedX = 2.0f;
            out->speedY = 1.0f;
            break;
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedX = 1.2f;
            // A small positive value in place of zero, like the one in the down band of
            // setAidLucifer2.
            out->speedY = 0.01f;
            break;
    }
}

// Flies in four bands and lies still in the down one. The flight is also the answer for a band
// outside the five.
void CharaActionMaster::setAidRose(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, -1);
            out->speedX = 2.0f;
            out->speedY = 1.5f;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(1, -1);
            // Goes with pose 1 and the normal action: no speed is set, so the rose has a time of
            // 120 without movement of its own.
            out->actionTime = 120;
            break;
    }
}

// High rather than far: the speedY of 6.0 is twice the speedX. The mole names the stone in the
// up-front band, together with a blow.
void CharaActionMaster::setAidMoleStone(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, -1);
    out->speedX = 3.0f;
    out->speedY = 6.0f;
}

// Three states by band: up rises on the y axis alone, the middle bands and default fly on both
// axes, and down holds still. setAidPyrotechnist uses two bullet ids for this ball,
// BULLET_FIREWORKS_BALL and BULLET_FIREWORKS_BALL_2.
void CharaActionMaster::setAidFireworksBall(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedY = 4.1f;
            break;
        case ARROW_ANGLE_UP_FRONT:
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedX = 3.0f;
            out->speedY = 4.0f;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, 1);
            // A very long wait compared with the times of 100 or less that most other sets give.
            // The cracker ball has the same value in its down band.
            out->actionTime = 1000;
            break;
    }
}

// Has the same make-up as setAidBlast, normal action, pose pair and sound, but a time of 40
// instead of 15.
void CharaActionMaster::setAidFireworksBlast(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
    out->setPose(0, 1);
    out->actionTime = 40;
    out->actionSound = kSndTrapBom;
}

// Like the fireworks ball without its special up band: everything but down flies at 2.0 on both
// axes, and down holds the normal action.
void CharaActionMaster::setAidCrackerBall(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(0, 1);
            out->speedX = 2.0f;
            out->speedY = 2.0f;
            break;
        case ARROW_ANGLE_DOWN:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, 1);
            // Has to stay a normal action with a time; the flying block above sets no time at all.
            out->actionTime = 1000;
            break;
    }
}

// A warp with a time of 6 and a speedX of 6.0 in every band. The blocks differ in two details: up
// uses pose 0 instead of 1, and front alone sets a sound. A change to time or speed has to be made
// three times.
void CharaActionMaster::setAidCrackerBlast(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
            out->initActionInfoData(ActionInfoData::ACTION_WARP);
            out->setPose(0, -1);
            out->actionTime = 6;
            out->speedX = 6.0f;
            break;
        case ARROW_ANGLE_UP_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_WARP);
            out->setPose(1, -1);
            out->actionTime = 6;
            out->speedX = 6.0f;
            break;
        case ARROW_ANGLE_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_WARP);
            out->setPose(1, -1);
            out->actionTime = 6;
            out->speedX = 6.0f;
            // Set in one band only, so the blast pieces that start in other bands add no sound of
            // their own from this table.
            out->actionSound = kSndTrapBom;
            break;
    }
}

// Slow and even, 1.0 on both axes. The frogman's record has a time of 60 when it names the rain,
// but no time is passed on or set here.
void CharaActionMaster::setAidRain(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, -1);
    out->speedX = 1.0f;
    out->speedY = 1.0f;
}

// Hops in the upper two bands with 3.0 on both axes and rests for the others. Default rests as
// well.
void CharaActionMaster::setAidRabbit(ARROW_ANGLE band, ActionInfoData* out) {
    switch (band) {
        case ARROW_ANGLE_UP:
        case ARROW_ANGLE_UP_FRONT:
            out->initActionInfoData(ActionInfoData::ACTION_JUMP);
            out->setPose(1, -1);
            out->speedX = 3.0f;
            out->speedY = 3.0f;
            break;
        case ARROW_ANGLE_FRONT:
        case ARROW_ANGLE_DOWN_FRONT:
        case ARROW_ANGLE_DOWN:
        default:
            out->initActionInfoData(ActionInfoData::ACTION_NORMAL);
            out->setPose(0, -1);
            // A short rest, against the 50 in setAidHellHare, whose layout is otherwise close to
            // this one.
            out->actionTime = 10;
            break;
    }
}

// Slower than the other beam by far, 0.5 against 5.0 on the x axis, and a jump instead of a dash.
// The speeds are those of the tornado's up band.
void CharaActionMaster::setAidAlienBeam(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedX = 0.5f;
    out->speedY = 1.2f;
}

// Sets the y axis only, with a positive 4.0, although setAidUfo has a negative speedY when it
// names this bullet. The two records are independent of each other.
void CharaActionMaster::setAidBottomBeam(ARROW_ANGLE /*band*/, ActionInfoData* out) {
    out->initActionInfoData(ActionInfoData::ACTION_JUMP);
    out->setPose(0, 1);
    out->speedY = 4.0f;
}
