/*
 * Checks the hole that enemies come out of, by timing its opening in frames of 1/60 s. openHole()
 * shrinks the closed picture away, swaps it for the open one, lets that grow and only then sets
 * openFlg, while the node around the picture spins. closeHole() and setInvisible() must both stop
 * this sequence, the first with a fade and the second at once.
 */
#include <gtest/gtest.h>

#include "scenes/WidgetSceneTest.h"
#include "util/MySprite.h"
#include "widgets/EnemyHole.h"

namespace {

class EnemyHoleTest : public WidgetSceneTest {
protected:
    void SetUp() override { hole = show(EnemyHole::create(), {100, 0}); }
    MySprite* picture() const { return hole->getHoleSprite(); }
    EnemyHole* hole = nullptr;
};

// Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
// one: 0.25 s gives 15.5 and thus 15.
int framesOf(float seconds) {
    return static_cast<int>(seconds * 60.0f + 0.5f);
}

}  // namespace

TEST_F(EnemyHoleTest, startsInvisibleAndClosed) {
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->getHoleNode(), hole->getChildByTag(1));
    EXPECT_EQ(picture(), hole->getHoleNode()->getChildByTag(2));
    EXPECT_EQ(picture()->getOpacity(), 0);
    EXPECT_EQ(picture()->getPicNo(), 0);
    EXPECT_EQ(picture()->getCellWidth(), 24);
    EXPECT_EQ(picture()->getColumns(), 2);
    EXPECT_FLOAT_EQ(picture()->getScale(), 2.0f);
    EXPECT_FALSE(hole->isOpenFlg());
    EXPECT_FALSE(hole->isBossFlg());
    // The offset moves the inner node, not the widget itself.
    hole->setOffsetY(146);
    EXPECT_EQ(hole->getHoleNode()->getPosition(), engine::Vec2(0, 146));
}

TEST_F(EnemyHoleTest, opensAfterShrinkingAndGrowingForItsTime) {
    // Shrinking takes 0.6 of the time, growing the other 0.4, or 1.2 s for the boss. With time 1
    // that opens at 1.0 s or at 0.6 + 1.2 = 1.8 s; with time 0, taken as 0.25, the boss opens at
    // 0.15 + 1.2 = 1.35 s.
    const struct {
        bool boss;
        float time;
        float shrink;  // seconds until the open picture shows
        float open;    // seconds until openFlg
        float finalScale;
    } cases[] = {
        {false, 0.1f, 0.15f, 0.25f, 2.0f},  // a time below 0.25 s is taken as 0.25 s
        {false, 1.0f, 0.6f, 1.0f, 2.0f},
        {true, 1.0f, 0.6f, 1.8f, 4.0f},  // the boss's hole always grows for 1.2 s
        {true, 0.0f, 0.15f, 1.35f, 4.0f},
    };
    // The same hole serves all cases, so each one also starts from the open state the previous one
    // left.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss << " time " << c.time);
        hole->openHole(c.boss, c.time);
        EXPECT_EQ(hole->isBossFlg(), c.boss);
        EXPECT_FALSE(hole->isOpenFlg());
        EXPECT_EQ(picture()->getOpacity(), 255);
        EXPECT_EQ(picture()->getPicNo(), 0);

        // Each change is bracketed by two frames on either side. For time 1 the checks fall on
        // frames 34 and 38 around the swap at 36, and on 58 and 62 around the opening at 60.
        platform.run(framesOf(c.shrink) - 2);
        EXPECT_EQ(picture()->getPicNo(), 0);
        EXPECT_LT(picture()->getScale(), 1.0f) << "it shrinks away first";
        platform.run(4);
        EXPECT_EQ(picture()->getPicNo(), 1);

        platform.run(framesOf(c.open) - framesOf(c.shrink) - 4);
        EXPECT_FALSE(hole->isOpenFlg());
        platform.run(4);
        EXPECT_TRUE(hole->isOpenFlg());
        EXPECT_FLOAT_EQ(picture()->getScale(), c.finalScale);
    }
}

TEST_F(EnemyHoleTest, spinsOnceASecondWhileOpening) {
    hole->openHole(false, 1.0f);
    platform.run(30);
    EXPECT_NEAR(hole->getHoleNode()->getRotation(), 180.0f, 8.0f);
    // After 90 frames the hole has been open for half a second and still spins. The angle adds up
    // to 540 instead of starting again at 360.
    platform.run(60);
    EXPECT_NEAR(hole->getHoleNode()->getRotation(), 540.0f, 8.0f);
}

TEST_F(EnemyHoleTest, reopeningRestartsTheSequence) {
    hole->openHole(false, 1.0f);
    platform.run(framesOf(1.0f) + 2);
    ASSERT_TRUE(hole->isOpenFlg());
    hole->openHole(true, 1.0f);
    EXPECT_FALSE(hole->isOpenFlg());
    // A minor enemy's hole would be open after this second, but the boss's needs 1.8 s, which the
    // last run completes.
    platform.run(framesOf(1.0f));
    EXPECT_FALSE(hole->isOpenFlg()) << "the old minor-enemy timing must not carry over";
    platform.run(framesOf(0.8f) + 2);
    EXPECT_TRUE(hole->isOpenFlg());
}

TEST_F(EnemyHoleTest, closeFadesOutAndStopsTheOpening) {
    hole->openHole(false, 1.0f);
    platform.run(10);
    hole->closeHole();
    platform.run(framesOf(0.5f) + 2);
    EXPECT_EQ(picture()->getOpacity(), 0);
    // In all 102 frames have passed since openHole(), well beyond the 60 at which it would have
    // opened.
    platform.run(framesOf(1.0f));
    EXPECT_FALSE(hole->isOpenFlg()) << "a closed hole never finishes opening";
}

TEST_F(EnemyHoleTest, setInvisibleStopsBothPartsAtOnce) {
    hole->openHole(true, 1.0f);
    platform.run(5);
    hole->setInvisible();
    EXPECT_EQ(picture()->getOpacity(), 0);
    EXPECT_EQ(picture()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hole->getHoleNode()->getNumberOfRunningActions(), 0u);
    // The spin stops where it is, so the angle after five frames must still be there ten frames
    // later.
    const float turned = hole->getHoleNode()->getRotation();
    platform.run(10);
    EXPECT_FLOAT_EQ(hole->getHoleNode()->getRotation(), turned);
}
