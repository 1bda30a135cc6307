// Action timing on the frame clock: exact end states, leftover time handed
// on inside a Sequence, Spawn, RepeatForever and the order of calls.

#include <functional>

#include "EngineFixture.h"
#include "engine/ActionManager.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FadeTo.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"

namespace enginetest {
namespace {

using engine::Action;
using engine::CallFunc;
using engine::DelayTime;
using engine::MoveBy;
using engine::Node;
using engine::Sequence;
using engine::Vec2;

// Each action runs 0.5 s from the same start state: position (10, 20),
// scale 1, rotation 30, opacity 100. `value` reads the property it changes.
struct TimingCase {
    const char* name;
    std::function<Action*()> make;
    std::function<float(Node*)> value;
    // A quarter of a second, so halfway through the 0.5 s run: MoveTo from x 10 to 30.3 stands at
    // 20.15.
    float atQuarter;  // after 15 frames of 1/60 s
    // Compared for equality, so the last frame has to set the target itself and not a value that
    // is merely close to it.
    float atEnd;      // after 30 frames, exactly
};

// The name of a case also becomes the gtest suffix, so it may hold only letters, digits and
// underscores.
class ActionTimingTest : public EngineTest, public ::testing::WithParamInterface<TimingCase> {};

// The start state is set before runAction, since relative actions and fades work from what the
// node holds when they start. The action is built here by make(), inside the running fixture, and
// not when the table of cases is filled.
TEST_P(ActionTimingTest, ReachesTheExactEndStateInTheFrameItEnds) {
    const TimingCase& c = GetParam();
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create();
    node->setPosition(10, 20);
    node->setRotation(30);
    node->setOpacity(100);
    scene->addChild(node);
    node->runAction(c.make());
    step(15);
    // The tolerance leaves room for opacity, which is a whole number: FadeIn from 100 to 255 is at
    // 177.5 halfway, and the node can only hold 177 or 178.
    EXPECT_NEAR(c.value(node), c.atQuarter, 0.51f) << c.name;
    // Frame 29 is at about 0.483 s, so the action must still be running.
    step(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.name << " ended a frame early";
    // Frame 30 has to count as 0.5 s although 1/60 has no exact binary form; a rounding error in
    // the summed time must not cost one more frame.
    step(1);
    EXPECT_EQ(c.value(node), c.atEnd) << c.name;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name << " did not end on time";
    step(5);
    EXPECT_EQ(c.value(node), c.atEnd) << c.name << " moved after its end";
}

// Each case reads one property. ScaleToUniform reads the y scale, to show that a single factor
// reaches that axis too, while ScaleToXY reads x, whose target differs from that of y. RotateBy
// ends at 30 + 360 = 390, so the angle is not wrapped. DelayTime reads a position that has to stay
// at 10.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionTimingTest,
    ::testing::Values(TimingCase{"MoveTo",
                                 [] {
                                     return engine::MoveTo::create(0.5f, {30.3f, 0});
                                 },
                                 [](Node* n) { return n->getPositionX(); }, 20.15f, 30.3f},
                      TimingCase{"MoveBy",
                                 [] {
                                     return MoveBy::create(0.5f, {0, -7.7f});
                                 },
                                 [](Node* n) { return n->getPositionY(); }, 16.15f, 20 - 7.7f},
                      TimingCase{"ScaleToUniform",
                                 [] { return engine::ScaleTo::create(0.5f, 0.3f); },
                                 [](Node* n) { return n->getScaleY(); }, 0.65f, 0.3f},
                      TimingCase{"ScaleToXY",
                                 [] { return engine::ScaleTo::create(0.5f, 2.2f, 2.0f); },
                                 [](Node* n) { return n->getScaleX(); }, 1.6f, 2.2f},
                      TimingCase{"RotateBy", [] { return engine::RotateBy::create(0.5f, 360.0f); },
                                 [](Node* n) { return n->getRotation(); }, 210.0f, 390.0f},
                      TimingCase{"FadeIn", [] { return engine::FadeIn::create(0.5f); },
                                 [](Node* n) { return float(n->getOpacity()); }, 177.5f, 255.0f},
                      TimingCase{"FadeOut", [] { return engine::FadeOut::create(0.5f); },
                                 [](Node* n) { return float(n->getOpacity()); }, 50.0f, 0.0f},
                      TimingCase{"FadeTo", [] { return engine::FadeTo::create(0.5f, 20); },
                                 [](Node* n) { return float(n->getOpacity()); }, 60.0f, 20.0f},
                      TimingCase{"DelayTime", [] { return DelayTime::create(0.5f); },
                                 [](Node* n) { return n->getPositionX(); }, 10.0f, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, SequenceHandsTheRestOfTheFrameToTheNextAction) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create();
    scene->addChild(node);
    // These times and distances are exact in binary, so the positions can be compared without a
    // tolerance. With 0.25 s of its 0.5 s, the second move covers half of 8, which gives y 4.
    node->runAction(Sequence::create(MoveBy::create(0.5f, {8, 0}), MoveBy::create(0.5f, {0, 8})));
    step(1, 0.75f);  // the first ends after 0.5 s; the second gets 0.25 s
    EXPECT_EQ(node->getPosition(), Vec2(8, 4));
    step(1, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(8, 8));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EngineTest, OneLongFrameRunsAWholeSequenceInOrder) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create();
    scene->addChild(node);
    std::vector<Vec2> seen;
    // Each callback must see the node as the move before it left it. If the moves ran to their
    // ends first, both entries would be (4, 4).
    node->runAction(Sequence::create(MoveBy::create(0.25f, {4, 0}),
                                     CallFunc::create([&] { seen.push_back(node->getPosition()); }),
                                     MoveBy::create(0.25f, {0, 4}), CallFunc::create([&] {
                                         seen.push_back(node->getPosition());
                                     })));
    // The two moves need only 0.5 s of this frame; the rest goes unused.
    step(1, 2.0f);
    EXPECT_EQ(seen, (std::vector<Vec2>{{4, 0}, {4, 4}}));
}

TEST_F(EngineTest, CallbacksFireInOrderAtTheirTime) {
    ProbeScene* scene = runScene();
    ProbeNode* a = ProbeNode::create();
    ProbeNode* b = ProbeNode::create();
    scene->addChild(a);
    scene->addChild(b);
    std::vector<std::string> calls;
    // The callback keeps a reference to calls and a copy of the pointer, so the text passed in has
    // to outlive the action, as a literal does.
    auto note = [&calls](const char* what) {
        return CallFunc::create([&calls, what] { calls.push_back(what); });
    };
    a->runAction(Sequence::create(DelayTime::create(0.5f), note("a1"), note("a2"),
                                  DelayTime::create(0.25f), note("a3")));
    // b1 falls due at 0.5 s like a1 and a2, but comes after both: the sequence of the first node
    // runs as far as the frame allows before the second node has its turn.
    b->runAction(Sequence::create(DelayTime::create(0.5f), note("b1")));
    step(1, 0.25f);
    EXPECT_TRUE(calls.empty());
    step(1, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b1"}));
    step(1, 0.25f);
    EXPECT_EQ(calls.back(), "a3");
}

TEST_F(EngineTest, SpawnEndsWithItsLongestMember) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create();
    node->setOpacity(255);
    scene->addChild(node);
    // -1 stays if the callback never runs, so that failure can't pass for a time.
    float doneAt = -1;
    float clock = 0;
    node->runAction(Sequence::create(engine::Spawn::create(engine::MoveTo::create(0.25f, {10, 0}),
                                                           engine::FadeOut::create(0.5f)),
                                     CallFunc::create([&] { doneAt = clock; })));
    for (int i = 0; i < 4; ++i) {
        // The clock moves before the step, so the callback reads the time at the end of its frame.
        // Raised afterwards, it would give 0.375 instead of 0.5.
        clock += 0.125f;
        step(1, 0.125f);
        // At 0.25 s the shorter move is done while the fade still runs, so the sequence has to
        // wait.
        if (i == 1) {
            EXPECT_EQ(node->getPosition(), Vec2(10, 0));
        }
    }
    EXPECT_EQ(doneAt, 0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(EngineTest, SpawnPassesOnWhatItsLongestMemberDidNotNeed) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create();
    scene->addChild(node);
    node->runAction(
        Sequence::create(engine::Spawn::create(DelayTime::create(0.25f), DelayTime::create(0.5f)),
                         MoveBy::create(1.0f, {8, 0})));
    // The longest member ends at 0.5 s and leaves 0.25 s, which moves the node by 8 * 0.25 = 2.
    // Handing on what the shorter member left, 0.5 s, would give 4.
    step(1, 0.75f);
    EXPECT_EQ(node->getPositionX(), 2.0f);
}

TEST_F(EngineTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRound) {
    ProbeScene* scene = runScene();
    ProbeNode* spinner = ProbeNode::create();
    ProbeNode* ticker = ProbeNode::create();
    scene->addChild(spinner);
    scene->addChild(ticker);
    int ticks = 0;
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 90)));
    ticker->runAction(engine::RepeatForever::create(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&ticks] { ++ticks; }))));
    // One full round of 90 degrees and half of the next make 135; the ticker has finished one
    // round.
    step(1, 0.75f);
    EXPECT_EQ(spinner->getRotation(), 135.0f);
    EXPECT_EQ(ticks, 1);
    // This one frame finishes the second round and runs two more, so the callback fires three
    // times in it, the last time right at its end.
    step(1, 1.25f);  // 2.0 s in all
    EXPECT_EQ(spinner->getRotation(), 360.0f);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 1u);
}

// An instant action uses up no time, so repeating it until the frame's time is spent would never
// return. One round per frame is the limit.
TEST_F(EngineTest, RepeatForeverOfAnInstantActionRunsOncePerFrame) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create();
    scene->addChild(node);
    int calls = 0;
    node->runAction(engine::RepeatForever::create(CallFunc::create([&calls] { ++calls; })));
    step(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(EngineTest, StopAllActionsFromACallbackEndsTheSequence) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create();
    scene->addChild(node);
    bool after = false;
    // The callback removes the sequence that is calling it, along with the move started below,
    // which must not take even its first step.
    node->runAction(Sequence::create(CallFunc::create([node] { node->stopAllActions(); }),
                                     CallFunc::create([&after] { after = true; })));
    node->runAction(MoveBy::create(1.0f, {5, 0}));
    step(2);
    EXPECT_FALSE(after);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPositionX(), 0.0f);
}

TEST_F(EngineTest, ActionStartedDuringAFrameAdvancesFromTheNextFrame) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create();
    scene->addChild(node);
    node->scheduleUpdate();
    node->onUpdate = [node] {
        // The check on the update count starts the move once; without it, every frame would add
        // another.
        if (node->updates == 1) node->runAction(MoveBy::create(1.0f, {8, 0}));
    };
    step(1, 0.25f);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    step(1, 0.25f);
    EXPECT_EQ(node->getPositionX(), 2.0f);
}

TEST_F(EngineTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create();
    // No parent holds the node during the first step, so the test keeps its own reference until
    // the scene has taken it.
    node->retain();
    node->runAction(MoveBy::create(1.0f, {8, 0}));
    step(1, 0.25f);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    scene->addChild(node);
    node->release();
    // The time spent outside is not made up: x is 2 after this step, not 4.
    step(1, 0.25f);
    EXPECT_EQ(node->getPositionX(), 2.0f);
}

TEST_F(EngineTest, ActionsAreFoundAndStoppedByTag) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create();
    scene->addChild(node);
    Action* move = MoveBy::create(1.0f, {8, 0});
    move->setTag(3);
    node->runAction(move);
    node->runAction(engine::RotateBy::create(1.0f, 90));
    EXPECT_EQ(node->getActionByTag(3), move);
    // Only the tagged move stops; the rotation goes on and reaches 45, half of its 90 degrees, at
    // 0.5 s. The move pointer is not used after this, since the node may have held the last
    // reference.
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    step(1, 0.5f);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getRotation(), 45.0f);
}

TEST_F(EngineTest, NegativeDurationIsTakenAsZero) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create();
    scene->addChild(node);
    node->runAction(engine::MoveTo::create(-1.0f, {5, 5}));
    // With a duration of zero, one ordinary frame is enough to land on the target.
    step();
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_TRUE(
        platform->log.contains("ActionInterval: duration -1.000000 is not usable; 0 is taken"));
}

}  // namespace
}  // namespace enginetest
