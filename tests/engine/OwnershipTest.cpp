// Reference counting across the node tree, the autorelease pool, actions and
// scene changes. The sanitizer build is the final judge of leaks and
// use-after-free; these tests also check the counts the rules promise.

#include "EngineFixture.h"
#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/MoveBy.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"

namespace enginetest {
namespace {

using engine::AutoreleasePool;

// Follows reference counts through creation, the node tree, running actions and scene changes.
// Probe nodes keep a shared count of living objects, which drops as soon as the last reference
// goes, so the tests can tell when something was freed as well as whether it was. A new object
// belongs to the autorelease pool until step() ends the frame, while parents and actions hold
// references of their own. Most checks therefore step once first, to leave only the references
// under test.
class FailingNode : public engine::Node {
public:
    FailingNode() { ++probes().alive; }
    ~FailingNode() override { --probes().alive; }
    bool init() override {
        addChild(ProbeNode::create("orphan"));  // must not leak when init fails
        return false;
    }
};

TEST_F(EngineTest, CreateAnswersAnAutoreleasedObjectThatTheFrameFrees) {
    ProbeNode* node = ProbeNode::create();
    // The single reference is the pool's, so the object lasts until the frame ends unless
    // something retains it.
    EXPECT_EQ(node->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(node));
    EXPECT_EQ(probes().alive, 1);
    step();
    EXPECT_EQ(probes().alive, 0);
}

TEST_F(EngineTest, CreateAnswersNullAndLeaksNothingWhenInitFails) {
    EXPECT_EQ(engine::createWithInit<FailingNode>(), nullptr);
    step();
    // Both the failed node and its child add to this count, so zero means that neither was left
    // behind.
    EXPECT_EQ(probes().alive, 0);
}

TEST_F(EngineTest, AddChildRetainsAndRemovalReleases) {
    ProbeScene* scene = runScene();
    ProbeNode* child = ProbeNode::create("child");
    scene->addChild(child, 1, 7);
    // One reference from the pool and one from the parent. The step below takes the pool's away.
    EXPECT_EQ(child->getReferenceCount(), 2u);
    step();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), scene);
    // The parent held the last reference, so the child is freed inside this call and no frame is
    // needed.
    scene->removeChildByTag(7);
    EXPECT_EQ(probes().alive, 1);  // only the scene
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
}

TEST_F(EngineTest, RemovedSubtreeIsFreedWithItsGrandchildren) {
    ProbeScene* scene = runScene();
    ProbeNode* parent = ProbeNode::create("parent");
    parent->addChild(ProbeNode::create("a"));
    parent->addChild(ProbeNode::create("b"));
    scene->addChild(parent);
    step();
    // The scene, the parent and its two children.
    EXPECT_EQ(probes().alive, 4);
    parent->removeFromParent();
    EXPECT_EQ(probes().alive, 1);
}

TEST_F(EngineTest, RunningActionKeepsItsTargetAliveUntilItEnds) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create("mover");
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(0.5f, {10, 0}));
    step();
    // Taken out of the tree without cleanup: only the action holds it now.
    node->retain();
    node->removeFromParentAndCleanup(false);
    // The action's reference and the one just taken above. The pool gave its own up in the step
    // before.
    EXPECT_EQ(node->getReferenceCount(), 2u);
    node->release();
    // The scene and the node, which is now held by its action alone.
    EXPECT_EQ(probes().alive, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(probes().alive, 1);
}

TEST_F(EngineTest, ActionOnANodeOutsideTheSceneWaitsAndKeepsTheNode) {
    ProbeNode* node = ProbeNode::create();
    // With a length of zero this would end in its first step, so finding it afterwards proves that
    // it was never stepped.
    node->runAction(engine::DelayTime::create(0.0f));
    step();  // not running: the action waits, and holds the node
    EXPECT_EQ(probes().alive, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(probes().alive, 0);
}

TEST_F(EngineTest, FinishedActionReleasesItsTarget) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create("n");
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(0.25f, {4, 0}));
    // The order matters: the node leaves the running state, is taken out with its action kept, and
    // is then set running again outside the tree. Otherwise the action would wait, as in the test
    // above, and never finish.
    node->onExit();  // detach by hand so the action alone keeps it
    node->retain();
    node->removeFromParentAndCleanup(false);
    node->onEnter();  // stepping needs a running target
    node->release();
    step();
    // This step emptied the pool, so the node now lives only through its unfinished move.
    EXPECT_EQ(probes().alive, 2);
    // Enough frames to take the 0.25 second move past its end, where the action drops the last
    // reference to the node.
    step(15);
    EXPECT_EQ(probes().alive, 1);
}

TEST_F(EngineTest, RemovingANodeStopsItsActionsAndFreesIt) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create("n");
    scene->addChild(node, 0, 5);
    // Far longer than one step, so the action can only be gone later because the removal stopped
    // it.
    node->runAction(engine::MoveBy::create(10.0f, {10, 0}));
    step();
    scene->removeChildByTag(5);
    EXPECT_EQ(probes().alive, 1);
    EXPECT_EQ(director()->getActionManager()->getNumberOfTargets(), 0u);
}

TEST_F(EngineTest, CallbackThatRemovesItsOwnTargetMidSequenceIsSafe) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create("n");
    scene->addChild(node);
    int after = 0;
    // Neither call takes any time, so both would run in the same step if the removal did not cut
    // the sequence short.
    node->runAction(
        engine::Sequence::create(engine::CallFunc::create([node] { node->removeFromParent(); }),
                                 engine::CallFunc::create([&after] { ++after; })));
    step();
    EXPECT_EQ(after, 0);  // removal stopped the rest of the sequence
    EXPECT_EQ(probes().alive, 1);
}

TEST_F(EngineTest, NodeThatRemovesItselfInItsUpdateIsFreedSafely) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create("self");
    // The node goes while the scheduler is still in the middle of calling it, so the scheduler
    // must cope with an entry that vanishes under its hands.
    node->onUpdate = [node] { node->removeFromParent(); };
    node->scheduleUpdate();
    scene->addChild(node);
    step();
    EXPECT_EQ(probes().alive, 1);
    step();
    EXPECT_EQ(director()->getScheduler()->size(), 0u);
}

TEST_F(EngineTest, ReplacingTheSceneFreesTheOldSceneAndItsChildren) {
    ProbeScene* first = runScene("first");
    first->addChild(ProbeNode::create("child"));
    ProbeNode* mover = ProbeNode::create("mover");
    first->addChild(mover);
    // An action and a scheduled update on the same node: both have to be dropped with the old
    // scene, or the mover would stay alive or be called again.
    mover->runAction(engine::MoveBy::create(5.0f, {1, 1}));
    mover->scheduleUpdate();
    step();
    director()->replaceScene(ProbeScene::create("second"));
    step();
    // The first scene, its child and the mover are all gone, although the move had most of its
    // five seconds left.
    EXPECT_EQ(probes().alive, 1);  // only the new scene
    EXPECT_EQ(director()->getScheduler()->size(), 0u);
    EXPECT_EQ(director()->getActionManager()->getNumberOfTargets(), 0u);
}

}  // namespace
}  // namespace enginetest
