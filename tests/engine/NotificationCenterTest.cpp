// Named events to observers, including observers that go away.

#include "EngineFixture.h"
#include "engine/NotificationCenter.h"

namespace enginetest {
namespace {

using engine::NotificationCenter;

// Registers callbacks for nodes under event names, posts those names and counts which callbacks
// run. The center is one shared instance and observers leave it when their node is deleted, so
// every test must have freed its nodes by its end. TearDown checks this by expecting an empty
// list.
class NotificationTest : public EngineTest {
protected:
    void TearDown() override {
        EXPECT_EQ(center()->size(), 0u) << "observers outlived their nodes";
        EngineTest::TearDown();
    }
    NotificationCenter* center() { return NotificationCenter::getInstance(); }
};

TEST_F(NotificationTest, PostReachesTheObserversOfThatName) {
    ProbeNode* a = ProbeNode::create();
    ProbeNode* b = ProbeNode::create();
    std::vector<std::string> heard;
    center()->addObserver(a, "event_come_to_foreground",
                          [&](engine::Ref*) { heard.push_back("a"); });
    center()->addObserver(b, "event_come_to_foreground",
                          [&](engine::Ref*) { heard.push_back("b"); });
    center()->addObserver(b, "other", [&](engine::Ref*) { heard.push_back("b-other"); });
    center()->postNotification("event_come_to_foreground");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    center()->removeObserver(a, "event_come_to_foreground");
    center()->postNotification("event_come_to_foreground");
    EXPECT_EQ(heard.back(), "b");
    // Two calls from the first post and one from the second, where only b was still listening.
    EXPECT_EQ(heard.size(), 3u);
    step();  // frees both nodes, which takes them off the list
}

TEST_F(NotificationTest, DeletedObserversAreForgotten) {
    int calls = 0;
    center()->addObserver(ProbeNode::create(), "ping", [&](engine::Ref*) { ++calls; });
    step();  // the observer is freed with the frame
    center()->postNotification("ping");
    EXPECT_EQ(calls, 0);
}

TEST_F(NotificationTest, ObjectFilterAndRemovalDuringAPost) {
    ProbeNode* first = ProbeNode::create();
    ProbeNode* second = ProbeNode::create();
    ProbeNode* sender = ProbeNode::create();
    int secondCalls = 0;
    first->retain();
    sender->retain();
    // The first observer deletes the second one while the post runs.
    second->retain();
    center()->addObserver(first, "ping", [&](engine::Ref*) {
        if (second) {
            second->release();
            // Cleared so that another "ping" would not release the node twice.
            second = nullptr;
        }
    });
    center()->addObserver(second, "ping", [&](engine::Ref*) { ++secondCalls; });
    step();
    int filtered = 0;
    center()->addObserver(
        first, "pong", [&](engine::Ref*) { ++filtered; }, sender);
    center()->postNotification("ping");
    // The second observer was on the list when the post began, but it was deleted before its turn
    // and must not be called.
    EXPECT_EQ(secondCalls, 0);
    center()->postNotification("pong");  // another object: not for it
    center()->postNotification("pong", sender);
    EXPECT_EQ(filtered, 1);
    // These are the last references. Letting them go frees the nodes and clears the list for the
    // check in TearDown.
    first->release();
    sender->release();
}

}  // namespace
}  // namespace enginetest
