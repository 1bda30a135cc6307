/*
 * Checks the finger that demonstrates the sling: its hidden start state, the timed run of one
 * demonstration, and what stopping or restarting does to it. Each test puts the demo into a
 * running scene and moves time on in fixed steps, then reads position, opacity and picture from
 * the finger. The order of the steps matters, as each check belongs to one moment of the run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "support/SceneTest.h"
#include "util/MySprite.h"
#include "widgets/SlingDemo.h"

namespace {

class SlingDemoTest : public SceneTest {
protected:
    // A running scene holding one demo, so that its actions are stepped.
    SlingDemo* startDemo() {
        engine::Scene* scene = engine::Scene::create();
        SlingDemo* demo = SlingDemo::create();
        scene->addChild(demo);
        engine::Director::getInstance()->runWithScene(scene);
        // A step of zero seconds runs a frame without using up any time of a later demonstration.
        platform.step(0.0f);
        return demo;
    }
    // Quarter seconds are exact in binary, so the action boundaries fall on
    // frame boundaries.
    void advance(float seconds) {
        // Time is rounded up to whole quarters: 0.6 would run three steps, 0.75 s.
        for (float t = 0; t < seconds; t += 0.25f) platform.step(0.25f);
    }
};

}  // namespace

TEST_F(SlingDemoTest, theFingerStartsHiddenAndTurned) {
    SlingDemo* demo = startDemo();
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(demo->getChildrenCount(), 1u);
    MySprite* finger = demo->getFinger();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(demo->getChildByTag(2), finger);
    EXPECT_EQ(finger->getLocalZOrder(), 2);
    EXPECT_EQ(finger->getPosition(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(finger->getRotation(), -45.0f);
    EXPECT_EQ(finger->getOpacity(), 0);
    EXPECT_EQ(finger->getPicNo(), SlingDemo::kPicPress);
    EXPECT_EQ(finger->getCellWidth(), 17);
    EXPECT_EQ(finger->getCellHeight(), 20);
    EXPECT_EQ(finger->getColumns(), 2);
    EXPECT_FLOAT_EQ(finger->getScale(), 2.0f);
}

TEST_F(SlingDemoTest, aDemonstrationPressesPullsAlongTheAngleAndLifts) {
    const struct {
        float angle;
        float length;
        float endX;
        float endY;
    } cases[] = {
        {180, 60, -60, 0},
        {0, 60, 60, 0},
        {-90, 100, 0, -100},
        {45, 80, 56.5685f, 56.5685f},
    };
    SlingDemo* demo = startDemo();
    MySprite* finger = demo->getFinger();
    // The end point is length x (cos angle, sin angle) with the angle in degrees: 45 and 80 give
    // 80 x 0.7071 = 56.5685 on both axes, -90 and 100 give (0, -100).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        finger->setPicNo(SlingDemo::kPicLift);  // a lifted finger from an earlier run
        demo->startDemoAction(c.angle, c.length);
        // Position and picture are reset by the call itself, before any frame runs.
        EXPECT_EQ(finger->getPosition(), engine::Vec2(10, -10));
        EXPECT_EQ(finger->getPicNo(), SlingDemo::kPicPress);

        // The run in seconds: fade in until 0.5, wait until 1.5, pull until 2.5, hold until 3.0,
        // stay lifted until 3.5, fade out until 4.5.
        advance(0.5f);  // faded in while moving to the start point
        EXPECT_EQ(finger->getOpacity(), 255);
        EXPECT_NEAR(finger->getPositionX(), 0, 1e-4);
        EXPECT_NEAR(finger->getPositionY(), 0, 1e-4);

        advance(1.0f);  // it waits, pressed
        EXPECT_NEAR(finger->getPositionX(), 0, 1e-4);
        advance(0.5f);  // half of the pull
        EXPECT_NEAR(finger->getPositionX(), c.endX / 2, 1e-3);
        EXPECT_NEAR(finger->getPositionY(), c.endY / 2, 1e-3);
        advance(0.5f);
        EXPECT_NEAR(finger->getPositionX(), c.endX, 1e-3);
        EXPECT_NEAR(finger->getPositionY(), c.endY, 1e-3);

        advance(0.25f);  // still held at the end point
        EXPECT_EQ(finger->getPicNo(), SlingDemo::kPicPress);
        advance(0.25f);  // 0.5 s later it lets go
        EXPECT_EQ(finger->getPicNo(), SlingDemo::kPicLift);
        EXPECT_EQ(finger->getOpacity(), 255);

        advance(0.5f);  // lifted for half a second, then a fade of one
        advance(0.5f);
        EXPECT_GT(finger->getOpacity(), 0);
        EXPECT_LT(finger->getOpacity(), 255);
        advance(0.5f);
        EXPECT_EQ(finger->getOpacity(), 0);
        // A leftover action would still drive the finger when the next case starts on the same
        // demo.
        EXPECT_EQ(finger->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(SlingDemoTest, stoppingHidesTheFingerWhereItIs) {
    SlingDemo* demo = startDemo();
    MySprite* finger = demo->getFinger();
    demo->startDemoAction(0, 60);
    advance(2.0f);  // half-way through the pull
    const engine::Vec2 where = finger->getPosition();
    demo->stopDemoAction();
    EXPECT_EQ(finger->getOpacity(), 0);
    // This reaches 5 s, past the lift at 3.0 s and the end at 4.5 s, so a run that was not really
    // stopped would show.
    advance(3.0f);
    EXPECT_EQ(finger->getPosition(), where);
    EXPECT_EQ(finger->getOpacity(), 0);
    EXPECT_EQ(finger->getPicNo(), SlingDemo::kPicPress);  // the call-back never came
}

TEST_F(SlingDemoTest, aNewDemonstrationRestartsARunningOne) {
    SlingDemo* demo = startDemo();
    MySprite* finger = demo->getFinger();
    demo->startDemoAction(0, 60);
    // 3.25 s lies between the lift at 3.0 s and the fade that begins at 3.5 s.
    advance(3.25f);  // lifted already
    ASSERT_EQ(finger->getPicNo(), SlingDemo::kPicLift);
    demo->startDemoAction(-90, 100);
    EXPECT_EQ(finger->getPosition(), engine::Vec2(10, -10));
    EXPECT_EQ(finger->getPicNo(), SlingDemo::kPicPress);
    // The second pull ended half a second earlier, so the finger rests at (0, -100) and not at the
    // first run's (60, 0).
    advance(3.0f);
    EXPECT_NEAR(finger->getPositionY(), -100, 1e-3);
    EXPECT_NEAR(finger->getPositionX(), 0, 1e-3);
}
