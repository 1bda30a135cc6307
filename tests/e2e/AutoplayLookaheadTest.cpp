// The autoplayer's look ahead must leave the game as it found it: the battle,
// the save data, the random sequence, the shared twin pose, the sounds and
// the log; and it must tell a release that hits from one that does not.

#include <gtest/gtest.h>

#include "Data/Global.h"
#include "app/AutoplayLookahead.h"
#include "app/StateHash.h"
#include "support/FullBattleScript.h"
#include "support/TestServices.h"
#include "util/MyUtil.h"

namespace {

class AutoplayLookaheadTest : public ServicesTest {
protected:
    // The knight on EASY with a slime just to its right, ready to be hit.
    void knightBesideSlime() {
        env.global()->saveData.nowCharaId = CHARA_KNIGHT;
        MyUtil::initRand(8);
        battle.mode = MODE_EASY;
        battle.initData();
        ASSERT_TRUE(battle.createZako(CHARA_SLIME, 130, 0));
        battle.charaData[0].mutekiCnt = 0;
    }

    struct Snapshot {
        uint64_t battle, save;
        bool twin;
        size_t sounds, lines;
        unsigned short random[3];
    };
    Snapshot snapshot() {
        Snapshot s{StateHash::ofBattle(battle), StateHash::ofSave(env.global()->saveData),
                   CharaData::isTwinPose(),     env.audio.effectsPlayed().size(),
                   env.log.entries().size(),    {}};
        unsigned short probe[3] = {1, 2, 3};
        const unsigned short* state = seed48(probe);
        for (int i = 0; i < 3; ++i) s.random[i] = state[i];
        seed48(s.random);
        return s;
    }
    void expectUnchanged(const Snapshot& before) {
        const Snapshot after = snapshot();
        EXPECT_EQ(after.battle, before.battle) << "the real battle moved";
        EXPECT_EQ(after.save, before.save) << "a kill in the copy reached the save";
        EXPECT_EQ(after.twin, before.twin);
        EXPECT_EQ(after.sounds, before.sounds) << "the copy played a sound";
        EXPECT_EQ(after.lines, before.lines) << "the copy wrote to the log";
        for (int i = 0; i < 3; ++i) EXPECT_EQ(after.random[i], before.random[i]) << i;
    }

    BattleDataManager battle;
    // Pulled back to the left, the knight goes right; to the right, left.
    const AutoplayLookahead::Release toward{{100, 200}, {20, 200}};
    const AutoplayLookahead::Release away{{100, 200}, {180, 200}};
};

}  // namespace

TEST_F(AutoplayLookaheadTest, aKillInTheCopyLeavesTheGameAsItWas) {
    knightBesideSlime();
    const Snapshot before = snapshot();
    const int kill = AutoplayLookahead::score(battle, false, &toward);
    EXPECT_GE(kill, 1000) << "the dash should beat the slime in the copy";
    expectUnchanged(before);
}

TEST_F(AutoplayLookaheadTest, aBusyFieldLeavesTheGameAsItWas) {
    FullBattleScript script(battle);
    script.start(404);
    for (int i = 0; i < 200; ++i) {
        script.refill();
        script.step();
    }
    const Snapshot before = snapshot();
    bool somethingHappened = false;
    for (float x : {20.0f, 100.0f, 180.0f}) {
        for (float y : {120.0f, 200.0f, 280.0f}) {
            const AutoplayLookahead::Release r{{100, 200}, {x, y}};
            somethingHappened |= AutoplayLookahead::score(battle, false, &r) != 0;
        }
    }
    EXPECT_TRUE(somethingHappened) << "a busy field where no release changes anything";
    expectUnchanged(before);
}

TEST_F(AutoplayLookaheadTest, scoresAHitAboveAMissAndAMissAsNothing) {
    knightBesideSlime();
    const int hit = AutoplayLookahead::score(battle, false, &toward);
    const int miss = AutoplayLookahead::score(battle, false, &away);
    const int wait = AutoplayLookahead::score(battle, false, nullptr);
    EXPECT_GT(hit, miss);
    EXPECT_EQ(miss, 0);
    EXPECT_EQ(wait, 0);
}
