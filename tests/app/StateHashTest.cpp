// The state hash sees every field that can change the next step: each row of
// the tables changes one field (of an entity slot, its records, the manager,
// the screen or the generator) and the hash must move with it.
#include "app/StateHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Data/BattleDataManager.h"
#include "Data/Global.h"
#include "scenes/BattleBossRush.h"
#include "scenes/BattleEndless.h"
#include "scenes/BattleStage.h"
#include "scenes/BattleTutorial.h"
#include "scenes/Title.h"
#include "support/SceneTest.h"
#include "util/MyUtil.h"

namespace {

// Shows that the state hash reacts to a change in single fields. Tables of named changes drive the
// loops: hash, apply one change, hash again, and take the new hash as the base for the next row.
// The changes pile up in one object, and each row is compared with the state just before it.
// Battle data is hashed directly with ofBattle(), while the screen tests start a real screen,
// reach its protected counters through the Poke structs and hash the running game. The last test
// pins the sizes of the entity and the manager, as a reminder to extend the hash and the tables.
struct CharaField {
    const char* name;
    std::function<void(CharaData&)> change;
};

// Each row must leave its field with a value it didn't have, or the test fails though the field is
// hashed. Flags are toggled and numbers added to for that reason; a row that assigns a constant,
// such as TEAM_ENEMY, relies on the slot holding something else, here TEAM_PLAYER from initData.
// The position rows use nextafter to move by the smallest float step, so a hash of rounded values
// would fail them.
const std::vector<CharaField>& charaFields() {
    // Built on the first call and shared by the later ones, since the table is walked once for
    // each slot tested.
    static const std::vector<CharaField> fields = {
        {"charaId", [](CharaData& c) { c.charaId = CHARA_SLIME; }},
        {"cpuLevel", [](CharaData& c) { c.cpuLevel = CharaData::CPU_LEVEL_HARD; }},
        {"state", [](CharaData& c) { c.state = CharaData::STATE_DAMAGE; }},
        {"param.picFile", [](CharaData& c) { c.param.picFile = "img/other.png"; }},
        {"param.picSize", [](CharaData& c) { c.param.picSize += 1; }},
        {"param.picColumns", [](CharaData& c) { c.param.picColumns += 1; }},
        {"param.picNo", [](CharaData& c) { c.param.picNo += 1; }},
        {"param.damagePicOffset", [](CharaData& c) { c.param.damagePicOffset += 1; }},
        {"param.deathPicOffset", [](CharaData& c) { c.param.deathPicOffset += 1; }},
        {"param.useAimPoses", [](CharaData& c) { c.param.useAimPoses = !c.param.useAimPoses; }},
        {"param.actionLimit", [](CharaData& c) { c.param.actionLimit += 1; }},
        {"param.maxLife", [](CharaData& c) { c.param.maxLife += 1; }},
        {"param.bodySize", [](CharaData& c) { c.param.bodySize += 1; }},
        {"param.bodyHeight", [](CharaData& c) { c.param.bodyHeight += 1; }},
        {"param.startInAir", [](CharaData& c) { c.param.startInAir = !c.param.startInAir; }},
        {"param.gravity", [](CharaData& c) { c.param.gravity += 0.01f; }},
        {"param.airJumpMax", [](CharaData& c) { c.param.airJumpMax += 1; }},
        {"param.bulletInterval", [](CharaData& c) { c.param.bulletInterval += 1; }},
        {"param.bounceOnWall", [](CharaData& c) { c.param.bounceOnWall = !c.param.bounceOnWall; }},
        {"param.hitSound", [](CharaData& c) { c.param.hitSound = "snd_ogg/other.ogg"; }},
        {"param.startAngle[0]", [](CharaData& c) { c.param.startAngle[0] += 1; }},
        {"param.startAngle[3]", [](CharaData& c) { c.param.startAngle[3] += 1; }},
        {"actionInfo.actionType",
         [](CharaData& c) { c.actionInfo.actionType = ActionInfoData::ACTION_WARP; }},
        {"actionInfo.poseNo", [](CharaData& c) { c.actionInfo.poseNo += 1; }},
        {"actionInfo.poseNo2", [](CharaData& c) { c.actionInfo.poseNo2 += 1; }},
        {"actionInfo.damageCircles[0].damage",
         [](CharaData& c) { c.actionInfo.damageCircles[0].damage += 1; }},
        {"actionInfo.damageCircles[1].radius",
         [](CharaData& c) { c.actionInfo.damageCircles[1].radius += 1.0f; }},
        {"actionInfo.damageCircles[2].offsetX",
         [](CharaData& c) { c.actionInfo.damageCircles[2].offsetX += 1.0f; }},
        {"actionInfo.damageCircles[2].offsetY",
         [](CharaData& c) { c.actionInfo.damageCircles[2].offsetY += 1.0f; }},
        {"actionInfo.actionTime", [](CharaData& c) { c.actionInfo.actionTime += 1; }},
        {"actionInfo.speedX", [](CharaData& c) { c.actionInfo.speedX += 0.5f; }},
        {"actionInfo.speedY", [](CharaData& c) { c.actionInfo.speedY += 0.5f; }},
        {"actionInfo.bulletId", [](CharaData& c) { c.actionInfo.bulletId = BULLET_FIRE_BALL; }},
        {"actionInfo.actionSound", [](CharaData& c) { c.actionInfo.actionSound = "snd_ogg/a.ogg"; }},
        {"actionInfo.hitSound", [](CharaData& c) { c.actionInfo.hitSound = "snd_ogg/h.ogg"; }},
        {"team", [](CharaData& c) { c.team = TEAM_ENEMY; }},
        {"actionRest", [](CharaData& c) { c.actionRest += 1; }},
        {"life", [](CharaData& c) { c.life += 1; }},
        {"lifeMax", [](CharaData& c) { c.lifeMax += 1; }},
        {"noDamageFlg", [](CharaData& c) { c.noDamageFlg = !c.noDamageFlg; }},
        {"mutekiCnt", [](CharaData& c) { c.mutekiCnt += 1; }},
        {"bulletWaitCnt", [](CharaData& c) { c.bulletWaitCnt += 1; }},
        {"cpuWaitCnt", [](CharaData& c) { c.cpuWaitCnt += 1; }},
        {"cpuWork", [](CharaData& c) { c.cpuWork += 0.25f; }},
        {"pos.x", [](CharaData& c) { c.pos.x = std::nextafter(c.pos.x, 1000.0f); }},
        {"pos.y", [](CharaData& c) { c.pos.y = std::nextafter(c.pos.y, 1000.0f); }},
        {"jumpFlg", [](CharaData& c) { c.jumpFlg = !c.jumpFlg; }},
        {"jumpCnt", [](CharaData& c) { c.jumpCnt += 1; }},
        {"speed.x", [](CharaData& c) { c.speed.x += 0.5f; }},
        {"speed.y", [](CharaData& c) { c.speed.y += 0.5f; }},
        {"power", [](CharaData& c) { c.power += 1.0f; }},
        {"angle", [](CharaData& c) { c.angle += 1.0f; }},
        {"actionPower", [](CharaData& c) { c.actionPower += 1.0f; }},
        {"actionAngle", [](CharaData& c) { c.actionAngle += 1.0f; }},
        {"leftFlg", [](CharaData& c) { c.leftFlg = !c.leftFlg; }},
        {"actionCnt", [](CharaData& c) { c.actionCnt += 1; }},
        {"actionVecX", [](CharaData& c) { c.actionVecX = std::nextafter(c.actionVecX, 2.0f); }},
        {"actionVecY", [](CharaData& c) { c.actionVecY = std::nextafter(c.actionVecY, 2.0f); }},
    };
    return fields;
}

}  // namespace

TEST(StateHashTest, everyFieldOfEveryKindOfSlotCounts) {
    // The player's slot, a minor enemy's, a projectile's and a free one: a
    // free slot's leftovers are state too (a reused slot may keep them).
    for (int slot : {BattleDataManager::PLAYER_INDEX, 0, 9, BattleDataManager::BULLET_LAST}) {
        // A new manager for each slot, so the changes made to one slot are not in the base hash of
        // the next.
        BattleDataManager m;
        // BULLET_LAST plays the free slot and stays as the constructor left it. The others are
        // filled by initData, slot 0 as a bat and the rest as a knight.
        if (slot != BattleDataManager::BULLET_LAST) {
            m.charaData[slot].initData(slot == 0 ? CHARA_BAT : CHARA_KNIGHT, TEAM_PLAYER,
                                       CharaData::CPU_LEVEL_NONE);
        }
        uint64_t last = StateHash::ofBattle(m);
        for (const CharaField& f : charaFields()) {
            f.change(m.charaData[slot]);
            const uint64_t now = StateHash::ofBattle(m);
            EXPECT_NE(now, last) << "slot " << slot << ": " << f.name << " is not in the hash";
            // The base moves along with the changes. Compared with the first hash instead, a field
            // that isn't hashed would still seem to count, because the rows before it had already
            // changed the result.
            last = now;
        }
    }
}

TEST(StateHashTest, theSameValueInAnotherSlotIsAnotherState) {
    BattleDataManager a;
    BattleDataManager b;
    // Both managers hold the same values and differ only in which slot has the 5. A hash that
    // added up the slots without regard to their order would give the same result for both.
    a.charaData[3].life = 5;
    b.charaData[4].life = 5;
    EXPECT_NE(StateHash::ofBattle(a), StateHash::ofBattle(b));
}

TEST(StateHashTest, everyFieldOfTheManagerCounts) {
    // Order matters in this table. The lastTarget rows point at slot 2 and then at slot 3, so a
    // hash that noted only whether there is a target would fail the second. The last row ignores
    // its manager: the twin pose flag belongs to the class, not to an object, so it outlives m and
    // has to be switched back after the loop.
    const struct {
        const char* name;
        std::function<void(BattleDataManager&)> change;
    } fields[] = {
        {"touchPos.x", [](BattleDataManager& m) { m.touchPos.x = 12.0f; }},
        {"touchPos.y", [](BattleDataManager& m) { m.touchPos.y = 34.0f; }},
        {"mode", [](BattleDataManager& m) { m.mode = MODE_HARD; }},
        {"killNum", [](BattleDataManager& m) { m.killNum += 1; }},
        {"hitStopCnt", [](BattleDataManager& m) { m.hitStopCnt += 1; }},
        {"twinPoseCnt", [](BattleDataManager& m) { m.twinPoseCnt += 1; }},
        {"lastTargetCnt", [](BattleDataManager& m) { m.lastTargetCnt += 1; }},
        {"lastTarget", [](BattleDataManager& m) { m.lastTarget = &m.charaData[2]; }},
        {"lastTarget slot", [](BattleDataManager& m) { m.lastTarget = &m.charaData[3]; }},
        {"the shared twin pose flag", [](BattleDataManager&) { CharaData::switchTwinPose(); }},
    };
    BattleDataManager m;
    uint64_t last = StateHash::ofBattle(m);
    for (const auto& f : fields) {
        f.change(m);
        const uint64_t now = StateHash::ofBattle(m);
        // EXPECT and not ASSERT: the remaining rows are still tried, and the loop goes on to the
        // switch back below.
        EXPECT_NE(now, last) << f.name << " is not in the hash";
        last = now;
    }
    CharaData::switchTwinPose();  // as it was
}

TEST(StateHashTest, aNaNCountsTheSameWhateverItsBits) {
    // Processors make NaNs with different sign and payload bits; a NaN in the
    // state must not make builds disagree.
    BattleDataManager a;
    BattleDataManager b;
    a.charaData[1].speed.x = std::numeric_limits<float>::quiet_NaN();
    // Negating a NaN flips its sign bit, so the two managers differ in their bytes while both hold
    // a NaN.
    b.charaData[1].speed.x = -std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(StateHash::ofBattle(a), StateHash::ofBattle(b));
    // The other half of the rule: a NaN must not be left out or hashed as if it were zero.
    b.charaData[1].speed.x = 0.0f;
    EXPECT_NE(StateHash::ofBattle(a), StateHash::ofBattle(b));
}

namespace {

// Reaches the protected counters of the mode screens through member pointers.
struct StagePoke : BattleStage {
    // C++ lets a derived class name a protected member only through its own type, so s.stage would
    // not compile here. &StagePoke::stage does, and it yields a pointer to a member of the class
    // that declares it, which can then be applied to a plain BattleStage. No StagePoke object is
    // needed. The "battle" row goes through the public getDataManager() and shows that the battle
    // data is part of the running game's hash.
    static std::vector<std::pair<const char*, std::function<void(BattleStage&)>>> fields() {
        return {
            {"stageState", [](BattleStage& s) { s.*(&StagePoke::stageState) += 1; }},
            {"stage", [](BattleStage& s) { s.*(&StagePoke::stage) = EncountMaster::STAGE_3; }},
            {"isLost", [](BattleStage& s) { s.*(&StagePoke::isLost) = true; }},
            {"playSec", [](BattleStage& s) { s.*(&StagePoke::playSec) += 1; }},
            {"zakoNum", [](BattleStage& s) { s.*(&StagePoke::zakoNum) += 1; }},
            {"restZakoNum", [](BattleStage& s) { s.*(&StagePoke::restZakoNum) += 1; }},
            {"isAdvertised", [](BattleStage& s) { s.*(&StagePoke::isAdvertised) = true; }},
            {"stopFlg", [](BattleStage& s) { s.*(&StagePoke::stopFlg) = !(s.*(&StagePoke::stopFlg)); }},
            {"charaSelectSec", [](BattleStage& s) { s.*(&StagePoke::charaSelectSec) += 1; }},
            {"selectFreshFlg", [](BattleStage& s) { s.*(&StagePoke::selectFreshFlg) = true; }},
            {"reservedCharaId", [](BattleStage& s) { s.*(&StagePoke::reservedCharaId) = CHARA_BAT; }},
            {"battle", [](BattleStage& s) { s.getDataManager().killNum += 1; }},
        };
    }
};

struct EndlessPoke : BattleEndless {
    static std::vector<std::pair<const char*, std::function<void(BattleEndless&)>>> fields() {
        // The zakoList row makes the list longer by one entry, so the hash has to take in the list
        // and not just the plain counters.
        return {
            {"rankingWaitSec", [](BattleEndless& s) { s.*(&EndlessPoke::rankingWaitSec) += 1; }},
            {"isLost", [](BattleEndless& s) { s.*(&EndlessPoke::isLost) = true; }},
            {"zakoList", [](BattleEndless& s) { (s.*(&EndlessPoke::zakoList)).push_back(CHARA_BAT); }},
        };
    }
};

struct BossRushPoke : BattleBossRush {
    static std::vector<std::pair<const char*, std::function<void(BattleBossRush&)>>> fields() {
        // isClear and isLost are set one after the other, so each needs its own place in the hash:
        // one shared "it is over" bit would fail the isLost row.
        return {
            {"rankingWaitSec", [](BattleBossRush& s) { s.*(&BossRushPoke::rankingWaitSec) += 1; }},
            {"isClear", [](BattleBossRush& s) { s.*(&BossRushPoke::isClear) = true; }},
            {"isLost", [](BattleBossRush& s) { s.*(&BossRushPoke::isLost) = true; }},
            {"zakoList",
             [](BattleBossRush& s) { (s.*(&BossRushPoke::zakoList)).push_back(CHARA_KNIGHT); }},
        };
    }
};

class StateHashScreenTest : public SceneTest {
protected:
    // T is deduced from both arguments, so passing the table of another screen class doesn't
    // compile.
    template <class T>
    void expectEveryFieldCounts(
        T* screen, const std::vector<std::pair<const char*, std::function<void(T&)>>>& fields) {
        // Ends only this helper when the screen did not start; the tests that use it do nothing
        // after the call.
        ASSERT_NE(screen, nullptr);
        // The hash is of the running game and not of the screen passed in, so a change made
        // through the pointer shows only if that screen is the one running. No frame is stepped
        // from here on, which leaves the row's change as the only difference between two hashes.
        uint64_t last = StateHash::ofRunningGame();
        // Two hashes of an unchanged screen must agree. If hashing itself altered the state or the
        // result, the checks below would pass for fields that aren't hashed.
        EXPECT_EQ(StateHash::ofScreen(*screen), StateHash::ofScreen(*screen)) << "reads only";
        for (const auto& [name, change] : fields) {
            change(*screen);
            const uint64_t now = StateHash::ofRunningGame();
            EXPECT_NE(now, last) << name << " is not in the hash";
            last = now;
        }
    }
};

}  // namespace

TEST_F(StateHashScreenTest, everyCounterOfTheStageScreenCounts) {
    // Started on STAGE_1 so that the "stage" row, which sets STAGE_3, is a real change.
    expectEveryFieldCounts(start<BattleStage>(BattleStage::scene(EncountMaster::STAGE_1)),
                           StagePoke::fields());
}

TEST_F(StateHashScreenTest, everyCounterOfTheEndlessScreenCounts) {
    expectEveryFieldCounts(start<BattleEndless>(BattleEndless::scene()), EndlessPoke::fields());
}

TEST_F(StateHashScreenTest, everyCounterOfTheBossRushScreenCounts) {
    expectEveryFieldCounts(start<BattleBossRush>(BattleBossRush::scene()), BossRushPoke::fields());
}

TEST_F(StateHashScreenTest, theTutorialPhaseCounts) {
    auto* tutorial = start<BattleTutorial>(BattleTutorial::scene());
    ASSERT_NE(tutorial, nullptr);
    const uint64_t before = StateHash::ofRunningGame();
    // No frame passes between the two hashes, so the difference comes from changePhase() alone.
    tutorial->changePhase(BattleTutorial::PHASE_FREE_PLAY);
    EXPECT_NE(StateHash::ofRunningGame(), before);
}

TEST_F(StateHashScreenTest, theFrameTimersOfAnyScreenAndTheGeneratorCount) {
    // On the title nothing of a battle moves: what changes from one frame to
    // the next is the second timer and the every-other-frame flag.
    start<Title>(Title::scene());
    const uint64_t first = StateHash::ofRunningGame();
    // One frame of a 60th of a second is enough to move the hash on a screen without a battle.
    platform.step(1.0f / 60.0f);
    const uint64_t second = StateHash::ofRunningGame();
    EXPECT_NE(second, first);
    EXPECT_EQ(StateHash::ofRunningGame(), second) << "hashing twice changes nothing";
    (void)MyUtil::getRand(0, 10);
    // The number drawn just above is thrown away: the call serves only to move the generator on.
    // The comparison is with the second hash, which was just seen to stay the same when nothing
    // happens.
    EXPECT_NE(StateHash::ofRunningGame(), second) << "the generator's position is not in the hash";
}

TEST(StateHashTest, aNewFieldOfAnEntityMustBeAddedToTheHash) {
    // CharaData's size with the fields above on a 64-bit build: a new field
    // changes it, and then it belongs in StateHash and in the table above.
    if constexpr (sizeof(void*) == 8) {
        EXPECT_EQ(sizeof(CharaData), 304u)
            << "CharaData changed: hash its new field in app/StateHash.cpp and add it above";
        // Counted in units of CharaData, which makes 22 * 304 + 48 = 6736 bytes. When an entity
        // grows, both sides grow with it and only the check above fails; this one reports a change
        // in the manager's own fields or in its number of slots.
        EXPECT_EQ(sizeof(BattleDataManager), 22 * sizeof(CharaData) + 48u)
            << "BattleDataManager changed: hash its new field in app/StateHash.cpp and add it above";
    }
}
