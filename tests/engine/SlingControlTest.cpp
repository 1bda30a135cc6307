// The sling without a touch screen: held keys and a stick's deflection as
// the single finger (down at the anchor, drag, lift), the pull's cap, fine
// steps, the stick's spring-back and the latch after a button let go.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/SlingControl.h"

namespace {

using engine::SlingControl;
using engine::Vec2;
using Dir = SlingControl::Direction;

struct Finger {
    SlingControl::Phase phase;
    Vec2 at;
};

class SlingControlTest : public ::testing::Test {
protected:
    std::vector<Finger> events;
    std::optional<Vec2> anchorAt = Vec2(100, 170);
    SlingControl sling{[this](SlingControl::Phase p, const Vec2& at) {
                           events.push_back({p, at});
                       },
                       [this] { return anchorAt; }};
    Vec2 last() const { return events.back().at; }
};

TEST_F(SlingControlTest, heldKeysDragTheFingerFromTheAnchorAndReleaseLetsGo) {
    ASSERT_TRUE(sling.grab());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, SlingControl::Phase::Began);
    EXPECT_EQ(events[0].at, Vec2(100, 170));

    sling.setHeld(Dir::Down, true);
    for (int i = 0; i < 5; ++i) sling.update();
    // Speeds up while held: 2, 3, 4, 5, 6.
    EXPECT_FLOAT_EQ(SlingControl::travel(5), 20.0f);
    EXPECT_EQ(last(), Vec2(100, 150));
    sling.setHeld(Dir::Down, false);
    sling.setHeld(Dir::Left, true);
    sling.update();  // a new hold starts slow again
    EXPECT_EQ(last(), Vec2(98, 150));
    sling.setHeld(Dir::Left, false);
    const size_t moves = events.size();
    sling.update();  // nothing held: the finger rests
    EXPECT_EQ(events.size(), moves);

    sling.letGo();
    EXPECT_EQ(events.back().phase, SlingControl::Phase::Ended);
    EXPECT_EQ(last(), Vec2(98, 150));
    EXPECT_FALSE(sling.isDown());
}

TEST_F(SlingControlTest, thePullStopsAtTheCapAndOppositeKeysCancel) {
    sling.grab();
    sling.setHeld(Dir::Right, true);
    sling.setHeld(Dir::Up, true);
    for (int i = 0; i < 60; ++i) sling.update();
    const Vec2 p = sling.pull();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), SlingControl::kMaxPull, 1e-3);
    EXPECT_NEAR(p.x, p.y, 1e-3);  // still diagonal
    sling.setHeld(Dir::Left, true);
    sling.setHeld(Dir::Down, true);
    const size_t moves = events.size();
    sling.update();
    EXPECT_EQ(events.size(), moves);
}

TEST_F(SlingControlTest, shiftMakesFineSteps) {
    sling.grab();
    sling.setFine(true);
    sling.setHeld(Dir::Right, true);
    for (int i = 0; i < 8; ++i) sling.update();
    EXPECT_FLOAT_EQ(sling.pull().x, 8 * SlingControl::kFineStep);
}

TEST_F(SlingControlTest, noAnchorNoFinger) {
    anchorAt.reset();
    EXPECT_FALSE(sling.grab());
    sling.setStick(1, 0);
    sling.update();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sling.isDown());
}

TEST_F(SlingControlTest, theStickIsTheDragAndSpringingBackLetsGoAtTheStrongestPull) {
    sling.setStick(0.2f, 0);  // inside the dead zone
    sling.update();
    EXPECT_TRUE(events.empty());

    sling.setStick(0, 1);  // full down (pads report y down)
    sling.update();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, SlingControl::Phase::Began);
    EXPECT_EQ(events[1].at, Vec2(100, 170 - 80));
    // Springs back through smaller deflections...
    for (float y : {0.7f, 0.4f, 0.1f}) {
        sling.setStick(0, y);
        sling.update();
    }
    // ...and lets go with the full pull it held a moment ago.
    EXPECT_FALSE(sling.isDown());
    EXPECT_EQ(events.back().phase, SlingControl::Phase::Ended);
    EXPECT_EQ(last(), Vec2(100, 90));
}

TEST_F(SlingControlTest, aStickLetGoByAButtonWaitsForTheStickToCentre) {
    sling.setStick(-0.5f, 0);
    sling.update();
    ASSERT_TRUE(sling.isStickPull());
    sling.letGo();
    EXPECT_EQ(last(), Vec2(60, 170));
    const size_t count = events.size();
    sling.setStick(-0.9f, 0);
    sling.update();
    EXPECT_EQ(events.size(), count);  // still latched
    sling.setStick(0, 0);
    sling.update();
    sling.setStick(0.9f, 0);
    sling.update();
    EXPECT_TRUE(sling.isDown());
}

TEST_F(SlingControlTest, badStickValuesAndReleaseAllLeaveNothingHeld) {
    sling.setStick(NAN, INFINITY);  // NaN reads as centred, infinity as full
    sling.update();
    ASSERT_TRUE(sling.isDown());
    EXPECT_EQ(last(), Vec2(100, 90));
    sling.releaseAll();
    EXPECT_FALSE(sling.isDown());
    EXPECT_EQ(events.back().phase, SlingControl::Phase::Ended);
    sling.update();
    EXPECT_FALSE(sling.isDown());
}

}  // namespace
