// The battle step must not touch the heap: this suite replaces the global
// allocation functions with counting ones and plays a full battle (touches,
// launches, hits, kills, slot refills) while counting.

#include <gtest/gtest.h>

#include "BattleTestEnv.h"
#include "Data/BattleDataManager.h"
#include "support/CountingAllocator.h"
#include "support/CountingAudio.h"
#include "support/FullBattleScript.h"

namespace {

using countingAllocator::allocations;
using countingAllocator::counting;

class BattleStepAllocationTest : public BattleTestEnv {};

TEST_F(BattleStepAllocationTest, counterSeesAnAllocation) {
    // The counter itself must work, or a zero below would prove nothing.
    allocations = 0;
    counting = true;
    int* p = new int(7);
    counting = false;
    delete p;
    EXPECT_EQ(allocations.load(), 1);
}

TEST_F(BattleStepAllocationTest, fullBattleStepsAllocateNothing) {
    // Sounds stay on: the step hands constant paths to the audio service as
    // views, which a non-recording service takes without allocating.
    CountingAudio silent;
    engine::Services s = engine::services();
    s.audio = &silent;
    engine::installServices(s);

    BattleDataManager mgr;
    FullBattleScript script(mgr);
    script.start(7);
    for (int i = 0; i < 200; ++i) {  // warm up: the singleton and any first-use state
        script.refill();
        script.step();
    }
    const int killsBefore = mgr.killNum;
    allocations = 0;
    counting = true;
    for (int i = 0; i < 3000; ++i) {
        script.refill();
        script.step();
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(mgr.killNum, killsBefore) << "the measured steps should include hits and kills";
    EXPECT_GT(silent.effects, 0) << "the measured steps should play sounds";
    env.install();
}

}  // namespace
