// The per-frame update pass, with nodes that change the schedule or the tree
// while it runs.

#include "EngineFixture.h"
#include "engine/Scheduler.h"

namespace enginetest {
namespace {

// The children are added a first and b second but scheduled the other way round, so the expected
// order can come only from the schedule and not from the tree.
TEST_F(EngineTest, ScheduledNodesUpdateOncePerFrameInTheOrderTheyAsked) {
    ProbeScene* scene = runScene();
    ProbeNode* b = ProbeNode::create("b");
    ProbeNode* a = ProbeNode::create("a");
    scene->addChild(a);
    scene->addChild(b);
    b->scheduleUpdate();
    a->scheduleUpdate();
    a->scheduleUpdate();  // twice is once
    // Drops what was logged while the scene was set up, leaving just the two steps.
    probes().events.clear();
    step(2);
    EXPECT_EQ(probes().events,
              (std::vector<std::string>{"b.update", "a.update", "b.update", "a.update"}));
    a->unscheduleUpdate();
    step();
    // Two frames for a, which then left the schedule; b ran in the third as well.
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(b->updates, 3);
}

TEST_F(EngineTest, NodeRemovedByAnEarlierUpdateIsNotUpdatedAgain) {
    ProbeScene* scene = runScene();
    ProbeNode* killer = ProbeNode::create("killer");
    ProbeNode* victim = ProbeNode::create("victim");
    scene->addChild(killer);
    scene->addChild(victim);
    killer->scheduleUpdate();
    victim->scheduleUpdate();
    killer->onUpdate = [&] {
        if (victim) {
            victim->removeFromParent();
            // The removal frees the node, so the pointer is cleared to keep the later frames from
            // using it again.
            victim = nullptr;
        }
    };
    step(3);
    EXPECT_EQ(killer->updates, 3);
    // The two left are the scene and the killer.
    EXPECT_EQ(probes().alive, 2);  // the victim was freed mid-pass without harm
    EXPECT_EQ(director()->getScheduler()->size(), 1u);
}

TEST_F(EngineTest, NodeScheduledDuringThePassStartsNextFrame) {
    ProbeScene* scene = runScene();
    ProbeNode* starter = ProbeNode::create("starter");
    ProbeNode* late = ProbeNode::create("late");
    scene->addChild(starter);
    scene->addChild(late);
    starter->scheduleUpdate();
    // Asks again in each frame; the repeats add no entry, so the second step still counts one
    // update.
    starter->onUpdate = [&] { late->scheduleUpdate(); };
    step();
    EXPECT_EQ(late->updates, 0);
    step();
    EXPECT_EQ(late->updates, 1);
}

TEST_F(EngineTest, UnscheduleAndRescheduleInOnePassKeepsOneEntry) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create();
    scene->addChild(node);
    node->scheduleUpdate();
    node->onUpdate = [node] {
        node->unscheduleUpdate();
        node->scheduleUpdate();
    };
    step(3);
    // Three updates in three frames: the new entry neither ran again in the same pass nor missed
    // the next one.
    EXPECT_EQ(node->updates, 3);
    EXPECT_EQ(director()->getScheduler()->size(), 1u);
}

TEST_F(EngineTest, NodesOutsideTheRunningSceneAreNotUpdated) {
    runScene();
    ProbeNode* loose = ProbeNode::create();
    // No parent owns the node, so the test holds it through the steps and gives it back below.
    loose->retain();
    loose->scheduleUpdate();
    step(2);
    EXPECT_EQ(loose->updates, 0);
    loose->release();  // deleting it takes it off the schedule
    EXPECT_EQ(director()->getScheduler()->size(), 0u);
}

}  // namespace
}  // namespace enginetest
