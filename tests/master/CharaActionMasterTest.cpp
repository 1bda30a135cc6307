// Tests of the action table: the normal action for ids without a set, the
// reset before every fill, the shape every action must have, the special
// cases of band handling and set sharing, and the rows the battle rules lean
// on. The big table is checked by invariants, not by a second copy of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Master/CharaActionMaster.h"
#include "Master/CharaParamMaster.h"
#include "master/TableLogCapture.h"

namespace {

using AI = ActionInfoData;

// The sound assets the actions may name; nothing else is shipped.
const std::set<std::string> kSoundAssets = {
    "snd_ogg/air_kamaitati.ogg",     "snd_ogg/battle_monsterdisappear.ogg",
    "snd_ogg/elec_elec.ogg",         "snd_ogg/fire_fireball.ogg",
    "snd_ogg/guard_magicbarrir.ogg", "snd_ogg/hand_supon.ogg",
    "snd_ogg/hit_normal.ogg",        "snd_ogg/hit_normal2.ogg",
    "snd_ogg/hit_normal4.ogg",       "snd_ogg/hit_normal5.ogg",
    "snd_ogg/ice_ice.ogg",           "snd_ogg/land_rock2.ogg",
    "snd_ogg/monster_nail2.ogg",     "snd_ogg/monster_puyon.ogg",
    "snd_ogg/shooting_shot.ogg",     "snd_ogg/shooting_shot2.ogg",
    "snd_ogg/soul_curse.ogg",        "snd_ogg/spirit_phantom.ogg",
    "snd_ogg/trap_bom.ogg",          "snd_ogg/weapon_arrow.ogg",
    "snd_ogg/weapon_swing.ogg",
};

// Every band value, and a few that no pull produces.
const int kAllBands[] = {INT_MIN, -1, 0, 1, 2, 3, 4, 5, 99};
// The values -1 and 5 lie directly beside the real bands 0 to 4, where a wrong range check would
// show first.
const int kOutsideBands[] = {INT_MIN, -1, 5, 99};

// Takes plain ints and casts them, so the tests can loop over ids and bands and also pass values
// that have no enum name. The record is a fresh one on each call; tests about leftovers fill a
// used record themselves.
ActionInfoData actionOf(int id, int band) {
    ActionInfoData a;
    CharaActionMaster::setActionInfoData(static_cast<CHARA_ID>(id), static_cast<ARROW_ANGLE>(band),
                                         &a);
    return a;
}

// A std::string must not be built from a null pointer, and a missing sound is a normal value here.
// Going through strings also makes two sounds equal by their text and not by their address.
std::string str(const char* s) {
    return s == nullptr ? std::string("(none)") : std::string(s);
}

// Prints each field that sameAction compares, so a failure message always shows the difference. A
// field added to one belongs in the other as well.
std::string describe(const ActionInfoData& a) {
    std::string s = "type " + std::to_string(a.actionType) + " pose " + std::to_string(a.poseNo) +
                    "/" + std::to_string(a.poseNo2) + " time " + std::to_string(a.actionTime) +
                    " speed " + std::to_string(a.speedX) + "," + std::to_string(a.speedY) +
                    " bullet " + std::to_string(a.bulletId) + " sound " + str(a.actionSound) +
                    " hit " + str(a.hitSound);
    for (const DamageCircleData& c : a.damageCircles) {
        s += " circle " + std::to_string(c.damage) + "/" + std::to_string(c.radius) + "(" +
             std::to_string(c.offsetX) + "," + std::to_string(c.offsetY) + ")";
    }
    return s;
}

// The floats are compared exactly, with no tolerance, so an expected value has to be written just
// as the table has it.
bool sameCircle(const DamageCircleData& a, const DamageCircleData& b) {
    return a.damage == b.damage && a.radius == b.radius && a.offsetX == b.offsetX &&
           a.offsetY == b.offsetY;
}

::testing::AssertionResult sameAction(const ActionInfoData& a, const ActionInfoData& b) {
    // All fields are gathered into one result before returning, and a mismatch prints both records
    // in full. That helps in loops over many ids, where the failing line alone says little.
    bool same = a.actionType == b.actionType && a.poseNo == b.poseNo && a.poseNo2 == b.poseNo2 &&
                a.actionTime == b.actionTime && a.speedX == b.speedX && a.speedY == b.speedY &&
                a.bulletId == b.bulletId && str(a.actionSound) == str(b.actionSound) &&
                str(a.hitSound) == str(b.hitSound);
    for (int i = 0; i < AI::kCircleCount; ++i) {
        same = same && sameCircle(a.damageCircles[i], b.damageCircles[i]);
    }
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(a) << "\n  differs from\n" << describe(b);
}

// This is the yardstick for "nothing defined here": unknown ids, and bands that a set leaves out,
// are compared with it.
ActionInfoData normalAction() {
    ActionInfoData a;
    a.actionType = AI::ACTION_NORMAL;  // every other field as constructed: zero or none
    return a;
}

// Both ends of the range belong to the players. The other ids have to keep to the stricter rule
// about damage circles and hit sounds.
bool isPlayer(int id) {
    return id >= CHARA_PLAYABLE_FIRST && id <= CHARA_PLAYABLE_LAST;
}

}  // namespace

TEST(CharaActionMasterTest, idsWithoutASetGiveTheNormalActionSilently) {
    TableLogCapture capture;
    for (int id : {0, -1, -1000, 128, 100000}) {
        for (int band : kAllBands) {
            SCOPED_TRACE("id " + std::to_string(id) + " band " + std::to_string(band));
            // Start from a record full of another action: nothing of it may stay.
            ActionInfoData a = actionOf(CHARA_SAMURAI, ARROW_ANGLE_UP);
            // Makes sure the record really is full beforehand. If this action lost its circles,
            // the test would go on passing without proving that anything was cleared.
            ASSERT_EQ(a.getDamageCircleNum(), 3);
            CharaActionMaster::setActionInfoData(static_cast<CHARA_ID>(id),
                                                 static_cast<ARROW_ANGLE>(band), &a);
            EXPECT_TRUE(sameAction(a, normalAction()));
        }
    }
    // Checked once after the loops: five ids times nine bands, 45 fills in all, must not leave a
    // single log line. An unknown id is a normal case and not an error.
    EXPECT_TRUE(capture.empty());
}

TEST(CharaActionMasterTest, everyFillStartsFromTheNormalAction) {
    // Three circles, then an action with one: the two left over must be gone.
    ActionInfoData a = actionOf(CHARA_SAMURAI, ARROW_ANGLE_UP);
    CharaActionMaster::setActionInfoData(CHARA_FIGHTER, ARROW_ANGLE_UP, &a);
    // The new action fills only the first slot. Slots 1 and 2 still held the samurai's circles
    // before the call, so they show whether the reset reaches the whole array.
    EXPECT_EQ(a.getDamageCircleNum(), 1);
    EXPECT_TRUE(sameCircle(a.damageCircles[1], DamageCircleData()));
    EXPECT_TRUE(sameCircle(a.damageCircles[2], DamageCircleData()));

    // A launch and sounds, then a band the bat does not define.
    a = actionOf(CHARA_KNIGHT, ARROW_ANGLE_DOWN);
    CharaActionMaster::setActionInfoData(CHARA_BAT, ARROW_ANGLE_DOWN_FRONT, &a);
    EXPECT_TRUE(sameAction(a, normalAction()));
}

TEST(CharaActionMasterTest, nullRecordIsReportedAndIgnored) {
    TableLogCapture capture;
    // The id and the band are valid, so the null record is the only thing that can be reported.
    // The message gives both as numbers: 2 for the wizard and 4 for the downward band.
    CharaActionMaster::setActionInfoData(CHARA_WIZARD, ARROW_ANGLE_DOWN, nullptr);
    const auto& e = capture.log.entries();
    // Stops the test here if the log is empty, because the lines below read element 0.
    ASSERT_EQ(e.size(), 1u);
    EXPECT_TRUE(e[0].error);
    EXPECT_EQ(e[0].text,
              "setActionInfoData: no record to fill for CHARA_ID (2) band (4); nothing written.");
}

// Runs through each id and band value and checks what holds for all actions. New rows in the table
// are covered without a change here, while a new action type or sound has to be added to the
// allowed sets first.
TEST(CharaActionMasterTest, everyActionIsWellFormed) {
    const std::set<int> types = {AI::ACTION_NORMAL, AI::ACTION_JUMP, AI::ACTION_DASH,
                                 AI::ACTION_STAND, AI::ACTION_WARP};
    for (int id = CHARA_KNIGHT; id <= CHARA_ID_LAST; ++id) {
        for (int band : kAllBands) {
            SCOPED_TRACE("id " + std::to_string(id) + " band " + std::to_string(band));
            const ActionInfoData a = actionOf(id, band);
            EXPECT_EQ(types.count(a.actionType), 1u) << a.actionType;
            EXPECT_GE(a.poseNo, 0);
            EXPECT_GE(a.poseNo2, 0);
            EXPECT_GE(a.actionTime, 0);
            // The bullet may be BULLET_NONE, which is the lowest value allowed, up to and
            // including the last id.
            EXPECT_GE(a.bulletId, BULLET_NONE);
            EXPECT_LE(a.bulletId, BULLET_ID_LAST);
            if (a.actionSound != nullptr) {
                // A mistyped file name would otherwise stay unnoticed until the action is played,
                // since the table holds sounds as plain text.
                EXPECT_EQ(kSoundAssets.count(a.actionSound), 1u) << a.actionSound;
            }
            if (a.hitSound != nullptr) {
                EXPECT_EQ(kSoundAssets.count(a.hitSound), 1u) << a.hitSound;
            }
            // Circles are a leading run: once one is empty, all after it are.
            bool ended = false;
            // Goes through the slots in order and remembers the first empty one. Damages of 2, 2,
            // 0 pass; 2, 0, 2 fail at the third slot, because a real circle follows an empty one.
            for (const DamageCircleData& c : a.damageCircles) {
                if (c.damage > 0) {
                    EXPECT_FALSE(ended) << describe(a);
                    EXPECT_GT(c.radius, 0.0f);
                } else {
                    ended = true;
                    // An empty slot must be empty in all its fields. A radius or an offset without
                    // damage points to a half written row.
                    EXPECT_TRUE(sameCircle(c, DamageCircleData())) << describe(a);
                }
            }
            // Enemies and projectiles strike with their bodies only.
            if (!isPlayer(id)) {
                // Players are exempt from this check; for all others a circle in the table is a
                // mistake, and so is a hit sound, even one without a circle.
                EXPECT_EQ(a.getDamageCircleNum(), 0) << describe(a);
                EXPECT_EQ(a.hitSound, nullptr);
            }
        }
    }
}

TEST(CharaActionMasterTest, playerCharactersActInEveryBandAndRestOutsideThem) {
    for (int id = CHARA_PLAYABLE_FIRST; id <= CHARA_PLAYABLE_LAST; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        std::vector<ActionInfoData> bands;
        for (int band = ARROW_ANGLE_UP; band <= ARROW_ANGLE_DOWN; ++band) {
            const ActionInfoData a = actionOf(id, band);
            EXPECT_NE(a.actionType, AI::ACTION_NORMAL) << "band " << band;
            EXPECT_GE(a.poseNo, 1) << "band " << band;  // cell 0 of a character sheet is no pose
            bands.push_back(a);
        }
        // Five bands that all do the same would make aiming pointless.
        const bool allSame = std::all_of(bands.begin(), bands.end(), [&](const ActionInfoData& a) {
            // The cast makes the lambda return a plain bool and not the assertion result with its
            // message.
            return static_cast<bool>(sameAction(a, bands[0]));
        });
        EXPECT_FALSE(allSame);
        if (id == CHARA_SCIENTIST2) continue;  // warps for any band value, checked below
        for (int band : kOutsideBands) {
            // Players have no action of their own outside the five bands: the record must be
            // exactly the normal action there, with no pose, launch or sound.
            EXPECT_TRUE(sameAction(actionOf(id, band), normalAction())) << "band " << band;
        }
    }
}

// The type, poses and speeds are the same for any band value; only the bullet and its sound depend
// on the band. Bands 0, 2 and 4 launch BULLET_ELEC_CROSS_2, and bands 1 and 3 launch
// BULLET_ELEC_CROSS. The outside values include odd ones and an even one, so a rule that looked
// only at odd and even would be caught.
TEST(CharaActionMasterTest, scientist2WarpsForAnyBandButLaunchesOnlyInRealOnes) {
    struct Case {
        int band;
        BULLET_ID bullet;
        const char* sound;
    };
    const char* elec = "snd_ogg/elec_elec.ogg";
    const Case cases[] = {
        {ARROW_ANGLE_UP, BULLET_ELEC_CROSS_2, elec},
        {ARROW_ANGLE_UP_FRONT, BULLET_ELEC_CROSS, elec},
        {ARROW_ANGLE_FRONT, BULLET_ELEC_CROSS_2, elec},
        {ARROW_ANGLE_DOWN_FRONT, BULLET_ELEC_CROSS, elec},
        {ARROW_ANGLE_DOWN, BULLET_ELEC_CROSS_2, elec},
        {-1, BULLET_NONE, nullptr},
        {5, BULLET_NONE, nullptr},
        {INT_MIN, BULLET_NONE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("band " + std::to_string(c.band));
        const ActionInfoData a = actionOf(CHARA_SCIENTIST2, c.band);
        EXPECT_EQ(a.actionType, AI::ACTION_WARP);
        EXPECT_EQ(a.poseNo, 1);
        EXPECT_EQ(a.poseNo2, 1);
        EXPECT_EQ(a.actionTime, 0);
        EXPECT_FLOAT_EQ(a.speedX, 100.0f);
        EXPECT_FLOAT_EQ(a.speedY, 100.0f);
        EXPECT_EQ(a.bulletId, c.bullet);
        // Both sides go through str, so that two missing sounds compare as equal and a failure
        // prints readable text.
        EXPECT_EQ(str(a.actionSound), str(c.sound));
        EXPECT_EQ(a.getDamageCircleNum(), 0);
        EXPECT_EQ(a.hitSound, nullptr);
    }
}

TEST(CharaActionMasterTest, enemiesAndProjectilesTreatEveryOutsideBandAlike) {
    for (int id = CHARA_TARGET; id <= CHARA_ID_LAST; ++id) {
        // The action for -1 is the reference, whatever it may be. It need not be the normal
        // action: the rocket, for example, still flies at speed 3, 5 in band -1. What matters is
        // that the other outside values give the same.
        const ActionInfoData outside = actionOf(id, -1);
        for (int band : kOutsideBands) {
            EXPECT_TRUE(sameAction(actionOf(id, band), outside)) << "id " << id << " band " << band;
        }
    }
}

// Complements the test above: for these ids even the five real bands make no difference. An id
// whose action comes to depend on the band has to leave this list.
TEST(CharaActionMasterTest, setsThatIgnoreTheBandGiveOneActionForAnyValue) {
    const CHARA_ID ids[] = {
        CHARA_TARGET,        CHARA_SLIME,          CHARA_DEADBODY,
        CHARA_SKELETON,      CHARA_SKELETON_2,     CHARA_OSTRICH,
        CHARA_BALLER,        CHARA_BALLER_2,       CHARA_STONE_MAN,
        CHARA_PIERROT,       CHARA_STONE_BALL,     CHARA_EARTH_WAVE,
        CHARA_FIRE_BALL,     CHARA_WATER_BALL,     CHARA_AIR_BALL,
        CHARA_ELEC_BALL,     CHARA_ICE_BALL,       CHARA_BEAM,
        CHARA_IRON_BALL,     CHARA_ELEC_WAVE,      CHARA_ELEC_DARTS,
        CHARA_SPORE,         CHARA_ALIEN_SPORE,    CHARA_BLAST,
        CHARA_SPARKS,        CHARA_ENERGY_BALL_S,  CHARA_ENERGY_BALL_M,
        CHARA_ENERGY_BALL_L, CHARA_ENERGY_BALL_XL, CHARA_ARROW_1,
        CHARA_ARROW_5,       CHARA_MAKIBISHI,      CHARA_KUNAI,
        CHARA_NECRO_SHADOW,  CHARA_NECRO_GHOST,    CHARA_NECRO_FRAME,
        CHARA_GOM_BALL,      CHARA_HOLY,           CHARA_SLIME_BALL,
        CHARA_ELEC_CROSS,    CHARA_MOLE_STONE,     CHARA_FIREWORKS_BLAST,
        CHARA_RAIN,          CHARA_ALIEN_BEAM,     CHARA_BOTTOM_BEAM,
    };
    for (CHARA_ID id : ids) {
        // Band 0 is the reference, and the loop then compares all nine band values with it.
        const ActionInfoData first = actionOf(id, ARROW_ANGLE_UP);
        // The one action is a real one, not the reset left standing.
        EXPECT_FALSE(sameAction(first, normalAction())) << "id " << id;
        for (int band : kAllBands) {
            EXPECT_TRUE(sameAction(actionOf(id, band), first)) << "id " << id << " band " << band;
        }
    }
}

// The first id of a group is the reference for the rest. If each member equals the first one in a
// band, all members equal each other, so comparing further pairs is not needed.
TEST(CharaActionMasterTest, kindsSharingASetActAlike) {
    const std::vector<std::vector<CHARA_ID>> groups = {
        {CHARA_SLIME, CHARA_DEADBODY},
        {CHARA_BAT, CHARA_BALLOON, CHARA_JELLYFISH, CHARA_SALAMANDER, CHARA_BAT_2, CHARA_BAT_3},
        {CHARA_SKELETON, CHARA_SKELETON_2},
        {CHARA_HOT_STUFF, CHARA_PHOENIX},
        {CHARA_GRIFFON, CHARA_GRIFFON_2, CHARA_GRIFFON_3, CHARA_GRIFFON_4},
        {CHARA_BALLER, CHARA_BALLER_2},
        {CHARA_TREX, CHARA_DARKKNIGHT, CHARA_BEHEMOTH},
        {CHARA_GHOSTKNIGHT, CHARA_DEATH},
        {CHARA_FLYEYE, CHARA_AHRIMAN, CHARA_FLYEYE_2},
        {CHARA_GHOST, CHARA_GHOST_2},
        {CHARA_SPORE, CHARA_ALIEN_SPORE},
        {CHARA_ENERGY_BALL_S, CHARA_ENERGY_BALL_S_2},
        {CHARA_ENERGY_BALL_L, CHARA_ENERGY_BALL_L_2},
        {CHARA_ENERGY_BALL_XL, CHARA_ENERGY_BALL_XL_2},
        {CHARA_ARROW_1, CHARA_ARROW_2, CHARA_ARROW_3, CHARA_ARROW_4, CHARA_ARROW_5},
    };
    for (const auto& group : groups) {
        for (CHARA_ID id : group) {
            for (int band : kAllBands) {
                // The comparison goes band by band, since a shared set may still act differently
                // from one band to the next, as the bat's does.
                EXPECT_TRUE(sameAction(actionOf(id, band), actionOf(group[0], band)))
                    << "id " << id << " band " << band;
            }
        }
    }
    // Sharing is by set, not by look: the dragon has a set of its own.
    EXPECT_FALSE(sameAction(actionOf(CHARA_DRAGON, ARROW_ANGLE_DOWN_FRONT),
                            actionOf(CHARA_TREX, ARROW_ANGLE_DOWN_FRONT)));
}

TEST(CharaActionMasterTest, rowsTheBattleRulesDependOn) {
    struct Circle {
        int damage;
        float radius, x, y;
    };
    // The rows below are filled by position, so the order of these members must not change without
    // changing the rows. Neighbours such as pose, pose2 and time are all ints, and a swap would
    // compile without a word.
    struct Row {
        CHARA_ID id;
        // An int and not the enum, so that a row can name a value outside the bands, such as -1
        // for the rocket and 7 for the cracker's blast.
        int band;
        AI::ACTION_TYPE type;
        int pose, pose2, time;
        float speedX, speedY;
        BULLET_ID bullet;
        const char* sound;
        const char* hit;
        // Circles that a row leaves out become zero, so {} stands for an action that strikes with
        // none.
        Circle circles[3];
    };
    const char* hitNormal = "snd_ogg/hit_normal.ogg";
    const char* hitNormal2 = "snd_ogg/hit_normal2.ogg";
    const char* arrow = "snd_ogg/weapon_arrow.ogg";
    const char* bom = "snd_ogg/trap_bom.ogg";
    // These rows are a deliberate second copy of a few table entries, so a change to one of them
    // in the table has to be repeated here. The rocket and the cracker's blast take several rows
    // each, because their single special band is proved only by the bands around it.
    const Row rows[] = {
        // The stone throw: strikes and sounds only together with its launch.
        {CHARA_KNIGHT,
         ARROW_ANGLE_DOWN,
         AI::ACTION_STAND,
         13,
         13,
         20,
         0,
         0,
         BULLET_DOUBLE_STONE_BALL,
         hitNormal,
         hitNormal2,
         {{2, 8, 0, 2}}},
        {CHARA_SAMURAI,
         ARROW_ANGLE_UP_FRONT,
         AI::ACTION_JUMP,
         10,
         10,
         0,
         5.5f,
         5,
         BULLET_NONE,
         nullptr,
         hitNormal2,
         {{2, 8, 14, 26}, {2, 8, 12, 16}, {2, 8, 6, 6}}},
        // The hunter recoils against the flight of its arrow.
        {CHARA_HUNTER,
         ARROW_ANGLE_DOWN_FRONT,
         AI::ACTION_JUMP,
         12,
         12,
         0,
         -4,
         -4,
         BULLET_ARROW_4,
         arrow,
         nullptr,
         {}},
        {CHARA_HUNTER,
         ARROW_ANGLE_DOWN,
         AI::ACTION_JUMP,
         13,
         13,
         0,
         -4,
         -4,
         BULLET_ARROW_5,
         arrow,
         nullptr,
         {}},
        {CHARA_ROBOT,
         ARROW_ANGLE_UP,
         AI::ACTION_JUMP,
         9,
         14,
         0,
         1,
         5,
         BULLET_NONE,
         nullptr,
         "snd_ogg/hit_normal5.ogg",
         {{2, 4, -3, 42}, {2, 8, -2, 28}, {2, 6, -2, 6}}},
        {CHARA_MOLE,
         ARROW_ANGLE_DOWN_FRONT,
         AI::ACTION_WARP,
         12,
         12,
         20,
         140,
         0,
         BULLET_NONE,
         "snd_ogg/monster_nail2.ogg",
         hitNormal2,
         {{2, 8, 10, 6}, {2, 8, -8, 6}}},
        {CHARA_FROGMAN,
         ARROW_ANGLE_DOWN,
         AI::ACTION_STAND,
         13,
         14,
         60,
         0,
         0,
         BULLET_RAIN,
         "snd_ogg/spirit_phantom.ogg",
         hitNormal2,
         {{2, 10, 0, 8}}},
        // The target never ends its action by time.
        {CHARA_TARGET,
         ARROW_ANGLE_FRONT,
         AI::ACTION_NORMAL,
         0,
         1,
         999999999,
         0,
         0,
         BULLET_NONE,
         nullptr,
         nullptr,
         {}},
        // A band the bat leaves out: the normal action, held until the next one.
        {CHARA_BAT,
         ARROW_ANGLE_DOWN_FRONT,
         AI::ACTION_NORMAL,
         0,
         0,
         0,
         0,
         0,
         BULLET_NONE,
         nullptr,
         nullptr,
         {}},
        {CHARA_EYE,
         ARROW_ANGLE_FRONT,
         AI::ACTION_STAND,
         1,
         1,
         3,
         0,
         0,
         BULLET_BEAM,
         "snd_ogg/shooting_shot.ogg",
         nullptr,
         {}},
        {CHARA_UFO,
         ARROW_ANGLE_DOWN,
         AI::ACTION_JUMP,
         1,
         1,
         0,
         0,
         -1,
         BULLET_BOTTOM_BEAM,
         "snd_ogg/shooting_shot.ogg",
         nullptr,
         {}},
        // The rocket blasts only in band 1; every band flies alike otherwise.
        {CHARA_ROCKET,
         ARROW_ANGLE_UP_FRONT,
         AI::ACTION_JUMP,
         0,
         0,
         0,
         3,
         5,
         BULLET_BLAST,
         bom,
         nullptr,
         {}},
        {CHARA_ROCKET,
         ARROW_ANGLE_UP,
         AI::ACTION_JUMP,
         0,
         0,
         0,
         3,
         5,
         BULLET_NONE,
         nullptr,
         nullptr,
         {}},
        {CHARA_ROCKET, -1, AI::ACTION_JUMP, 0, 0, 0, 3, 5, BULLET_NONE, nullptr, nullptr, {}},
        // The cracker's blast sounds in band 2 only.
        {CHARA_CRACKER_BLAST,
         ARROW_ANGLE_FRONT,
         AI::ACTION_WARP,
         1,
         1,
         6,
         6,
         0,
         BULLET_NONE,
         bom,
         nullptr,
         {}},
        {CHARA_CRACKER_BLAST,
         ARROW_ANGLE_UP,
         AI::ACTION_WARP,
         0,
         0,
         6,
         6,
         0,
         BULLET_NONE,
         nullptr,
         nullptr,
         {}},
        {CHARA_CRACKER_BLAST,
         ARROW_ANGLE_DOWN,
         AI::ACTION_WARP,
         1,
         1,
         6,
         6,
         0,
         BULLET_NONE,
         nullptr,
         nullptr,
         {}},
        {CHARA_CRACKER_BLAST, 7, AI::ACTION_WARP, 1, 1, 6, 6, 0, BULLET_NONE, nullptr, nullptr, {}},
        {CHARA_FIREWORKS_BALL,
         ARROW_ANGLE_DOWN,
         AI::ACTION_NORMAL,
         0,
         1,
         1000,
         0,
         0,
         BULLET_NONE,
         nullptr,
         nullptr,
         {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("id " + std::to_string(r.id) + " band " + std::to_string(r.band));
        // Each field is set from the row, so nothing in the expected record rests on a default.
        ActionInfoData want;
        want.actionType = r.type;
        want.poseNo = r.pose;
        want.poseNo2 = r.pose2;
        want.actionTime = r.time;
        want.speedX = r.speedX;
        want.speedY = r.speedY;
        want.bulletId = r.bullet;
        want.actionSound = r.sound;
        want.hitSound = r.hit;
        for (int i = 0; i < 3; ++i) {
            const Circle& c = r.circles[i];
            // All three slots are written, also the unused ones, which get zeros. For the knight's
            // row that gives one circle of damage 2 and radius 8 at 0, 2, followed by two empty
            // ones, just what the reset must have left in the table's answer.
            want.damageCircles[i].initDamageCircleDataData(c.damage, c.radius, c.x, c.y);
        }
        EXPECT_TRUE(sameAction(actionOf(r.id, r.band), want));
    }
}

TEST(CharaActionMasterTest, enemyPosesStayInsideTheirOwnCells) {
    // Enemies share one sheet; a kind's cells run from its picNo to the
    // farthest of its pose offsets and action poses, and must not reach the
    // cells of the next kind on the sheet.
    struct Span {
        // Both ends are inclusive cell numbers on the sheet. The id is kept only for the failure
        // message, since sorting loses the order in which the kinds were read.
        int first, last, id;
    };
    std::vector<Span> spans;
    // Stops at the last enemy, while the loops over enemies and projectiles above go on to
    // CHARA_ID_LAST.
    for (int id = CHARA_TARGET; id <= CHARA_ENEMY_LAST; ++id) {
        CharaParamData p;
        CharaParamMaster::setCharaParamData(static_cast<CHARA_ID>(id), &p);
        // The offsets count from picNo, as the poses do. The farthest one starts as the larger of
        // the damage and death pictures and grows with the poses below.
        int far = std::max(p.damagePicOffset, p.deathPicOffset);
        for (int band : kAllBands) {
            const ActionInfoData a = actionOf(id, band);
            // Values outside the five bands are included, as a set may show another pose there.
            // The braces are needed because std::max takes more than two values only as a list.
            far = std::max({far, a.poseNo, a.poseNo2});
        }
        // With a picNo of 40 and a farthest offset of 3, for example, the span is 40 to 43, and
        // the next kind may begin at 44 at the earliest.
        spans.push_back({p.picNo, p.picNo + far, id});
    }
    // The ids need not follow the order of the sheet. Once the spans are sorted by their first
    // cell, comparing neighbours is enough: if each span begins after the one before it has ended,
    // no two of them overlap.
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.first < b.first; });
    for (size_t i = 1; i < spans.size(); ++i) {
        // Strictly greater, so two kinds with the same picNo fail as well. Sharing a set of
        // actions, as the bats do, does not allow sharing cells.
        EXPECT_GT(spans[i].first, spans[i - 1].last)
            << "id " << spans[i - 1].id << " reaches into the cells of id " << spans[i].id;
    }
}
