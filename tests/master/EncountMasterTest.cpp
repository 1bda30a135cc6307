/*
 * Checks the tables that decide which enemies and which boss each stage sends out. The tests go
 * through getZakoNum, getEncountZako and getBoss: the count gives the valid index range 0 to count
 * - 1, and the boss is asked for separately. Known stages are pinned by exact ends, one full run
 * and rules over the whole table, while values outside the enum are cast in to check the fallback
 * answers. Where logging matters, a TableLogCapture is created before the call, so that it sees
 * what the call reports.
 */
#include <gtest/gtest.h>

#include <map>

#include "Master/EncountMaster.h"
#include "master/TableLogCapture.h"

namespace {

using STAGE = EncountMaster::STAGE;

// STAGE_DEBUG is left out because its run is empty; debugStageHasOnlyItsBoss covers it.
constexpr STAGE kPlayable[] = {EncountMaster::STAGE_ENDLESS, EncountMaster::STAGE_1,
                               EncountMaster::STAGE_2, EncountMaster::STAGE_3};

// A plain range check on the enum, so it holds only while the enemy kinds stay contiguous from
// CHARA_SLIME to CHARA_SKELETON_2. CHARA_NONE falls outside it, so a hole in a run fails the
// check.
bool isEnemyKind(CHARA_ID id) {
    return id >= CHARA_SLIME && id <= CHARA_SKELETON_2;
}

}  // namespace

// The values fill 1 to 5 without a gap. The tests of unknown stages rely on this, since they use 0
// and 6 as the nearest values outside.
TEST(EncountMasterTest, stageValuesAreFixed) {
    EXPECT_EQ(EncountMaster::STAGE_DEBUG, 1);
    EXPECT_EQ(EncountMaster::STAGE_ENDLESS, 2);
    EXPECT_EQ(EncountMaster::STAGE_1, 3);
    EXPECT_EQ(EncountMaster::STAGE_2, 4);
    EXPECT_EQ(EncountMaster::STAGE_3, 5);
}

TEST(EncountMasterTest, zakoCountsPerStage) {
    TableLogCapture capture;
    // Zero is a regular answer here and must stay silent. An unknown stage also answers 0, but
    // with a log entry, so only the capture tells the two apart.
    EXPECT_EQ(EncountMaster::getZakoNum(EncountMaster::STAGE_DEBUG), 0);
    EXPECT_EQ(EncountMaster::getZakoNum(EncountMaster::STAGE_ENDLESS), 39);
    EXPECT_EQ(EncountMaster::getZakoNum(EncountMaster::STAGE_1), 10);
    EXPECT_EQ(EncountMaster::getZakoNum(EncountMaster::STAGE_2), 10);
    EXPECT_EQ(EncountMaster::getZakoNum(EncountMaster::STAGE_3), 10);
    EXPECT_TRUE(capture.empty());
}

TEST(EncountMasterTest, stageRunsInCallingOrder) {
    struct Case {
        STAGE stage;
        CHARA_ID first, last, boss;
    };
    const Case cases[] = {
        {EncountMaster::STAGE_1, CHARA_SKELETON, CHARA_TREX, CHARA_OGRE},
        {EncountMaster::STAGE_2, CHARA_SHELLSHOULDER, CHARA_GRIFFON_2, CHARA_SCIENTIST},
        {EncountMaster::STAGE_3, CHARA_GRIFFON, CHARA_DRAGON, CHARA_LUCIFER},
        {EncountMaster::STAGE_ENDLESS, CHARA_SLIME, CHARA_BEHEMOTH, CHARA_OGRE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        // With n = 10 for STAGE_1, index 9 must give CHARA_TREX and index 10 already CHARA_NONE.
        const int n = EncountMaster::getZakoNum(c.stage);
        EXPECT_EQ(EncountMaster::getEncountZako(c.stage, 0), c.first);
        EXPECT_EQ(EncountMaster::getEncountZako(c.stage, n - 1), c.last);
        EXPECT_EQ(EncountMaster::getBoss(c.stage), c.boss);
        // One past the last zako is out of range, not the boss.
        EXPECT_EQ(EncountMaster::getEncountZako(c.stage, n), CHARA_NONE);
        EXPECT_EQ(EncountMaster::getEncountZako(c.stage, -1), CHARA_NONE);
    }
}

TEST(EncountMasterTest, stageOneIsTheListedRun) {
    const CHARA_ID expected[] = {CHARA_SKELETON,  CHARA_BALLOON, CHARA_TORNADO,   CHARA_STONE_MAN,
                                 CHARA_GRIFFON_3, CHARA_OSTRICH, CHARA_JELLYFISH, CHARA_SABO,
                                 CHARA_HOT_STUFF, CHARA_TREX};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(EncountMaster::getEncountZako(EncountMaster::STAGE_1, i), expected[i]) << i;
    }
}

// Invariants of the whole table rather than a second copy of it.
TEST(EncountMasterTest, everyZakoIsAnEnemyKind) {
    for (STAGE stage : kPlayable) {
        const int n = EncountMaster::getZakoNum(stage);
        for (int i = 0; i < n; ++i) {
            const CHARA_ID id = EncountMaster::getEncountZako(stage, i);
            EXPECT_TRUE(isEnemyKind(id)) << "stage " << stage << " index " << i << " is " << id;
        }
        // Bosses come from the player character range, not from the enemy kinds, so isEnemyKind
        // would reject them.
        const CHARA_ID boss = EncountMaster::getBoss(stage);
        EXPECT_GE(boss, CHARA_KNIGHT);
        EXPECT_LE(boss, CHARA_ALIEN);
    }
}

TEST(EncountMasterTest, stageRunsHaveNoRepeatsAndAreDisjoint) {
    std::map<CHARA_ID, int> seen;
    for (STAGE stage : {EncountMaster::STAGE_1, EncountMaster::STAGE_2, EncountMaster::STAGE_3}) {
        // Three runs of ten make 30 lookups, so 30 keys mean that no kind came up twice, within a
        // stage or across stages. The counts themselves are not read. A single CHARA_NONE would
        // also count as a key; everyZakoIsAnEnemyKind rules that out.
        for (int i = 0; i < 10; ++i) ++seen[EncountMaster::getEncountZako(stage, i)];
    }
    EXPECT_EQ(seen.size(), 30u);
}

TEST(EncountMasterTest, endlessPoolWeightsSlimeBatAndEye) {
    std::map<CHARA_ID, int> count;
    for (int i = 0; i < 39; ++i)
        ++count[EncountMaster::getEncountZako(EncountMaster::STAGE_ENDLESS, i)];
    EXPECT_EQ(count[CHARA_SLIME], 3);
    EXPECT_EQ(count[CHARA_BAT], 2);
    EXPECT_EQ(count[CHARA_EYE], 2);
    // Each extra copy takes one kind away from the 39 entries: two for the slime, one each for the
    // bat and the eye. That leaves 35 kinds, and 3 + 2 + 2 + 32 single ones add up to 39 again.
    EXPECT_EQ(count.size(), 39u - 2 - 1 - 1);
    for (const auto& [id, n] : count) {
        if (id != CHARA_SLIME && id != CHARA_BAT && id != CHARA_EYE) {
            EXPECT_EQ(n, 1) << id;
        }
    }
    // Every stage zako also appears in the endless pool.
    for (STAGE stage : {EncountMaster::STAGE_1, EncountMaster::STAGE_2, EncountMaster::STAGE_3}) {
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(count.count(EncountMaster::getEncountZako(stage, i)), 1u);
        }
    }
}

TEST(EncountMasterTest, debugStageHasOnlyItsBoss) {
    TableLogCapture capture;
    // With a count of 0, even index 0 is past the end.
    EXPECT_EQ(EncountMaster::getEncountZako(EncountMaster::STAGE_DEBUG, 0), CHARA_NONE);
    EXPECT_EQ(EncountMaster::getBoss(EncountMaster::STAGE_DEBUG), CHARA_ALIEN);
    EXPECT_TRUE(capture.empty());
}

TEST(EncountMasterTest, unknownStageCountLogsAndAnswersZero) {
    // A new stage with the value 6 would make that entry a known stage, so this list and the one
    // in the boss test would have to move with it.
    for (int value : {0, 6, -1, 1000}) {
        SCOPED_TRACE(value);
        TableLogCapture capture;
        EXPECT_EQ(EncountMaster::getZakoNum(static_cast<STAGE>(value)), 0);
        capture.expectUndefined("stage(" + std::to_string(value) + ") is undefined.", "getZakoNum",
                                "EncountMaster.cpp");
    }
}

TEST(EncountMasterTest, unknownStageZakoIsNoneWhateverTheIndex) {
    for (int index : {0, 5, 9}) {
        TableLogCapture capture;
        EXPECT_EQ(EncountMaster::getEncountZako(static_cast<STAGE>(0), index), CHARA_NONE);
        // The report carries the name getZakoNum although getEncountZako was called: the stage is
        // rejected while its count is looked up, before the index matters.
        capture.expectUndefined("stage(0) is undefined.", "getZakoNum", "EncountMaster.cpp");
    }
}

TEST(EncountMasterTest, unknownStageBossLogsOnceAndAnswersSlime) {
    for (int value : {0, 6, -3}) {
        SCOPED_TRACE(value);
        TableLogCapture capture;
        // Unlike the zako lookup, the boss lookup falls back to a real kind instead of CHARA_NONE,
        // and it reports under its own name.
        EXPECT_EQ(EncountMaster::getBoss(static_cast<STAGE>(value)), CHARA_SLIME);
        capture.expectUndefined("stage(" + std::to_string(value) + ") is undefined.", "getBoss",
                                "EncountMaster.cpp");
    }
}
