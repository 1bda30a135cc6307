/*
 * Checks the row of hearts that shows life, two points to a heart. The meter holds five hearts
 * from the start; setMaxLife() decides how many are visible and centres them, and setNowLife()
 * chooses each one's picture. SetUp() makes a new meter for each test, and heart() finds a heart
 * by its index from the left.
 */
#include <gtest/gtest.h>

#include "engine/SpriteBatchNode.h"
#include "scenes/WidgetSceneTest.h"
#include "util/MySprite.h"
#include "widgets/LifeMeter.h"

namespace {

class LifeMeterTest : public WidgetSceneTest {
protected:
    void SetUp() override { meter = show(LifeMeter::create()); }
    MySprite* heart(int i) const {
        return static_cast<MySprite*>(meter->getHeartBatch()->getChildByTag(i));
    }
    LifeMeter* meter = nullptr;
};

}  // namespace

TEST_F(LifeMeterTest, fiveHeartsOfTheHeartSheetAtScaleTwo) {
    ASSERT_NE(meter, nullptr);
    engine::SpriteBatchNode* batch = meter->getHeartBatch();
    EXPECT_EQ(batch, meter->getChildByTag(2));
    EXPECT_EQ(batch->getLocalZOrder(), 2);
    EXPECT_EQ(batch->getChildrenCount(), 5u);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(heart(i), nullptr) << i;
        EXPECT_EQ(heart(i)->getCellWidth(), 13);
        EXPECT_EQ(heart(i)->getCellHeight(), 12);
        EXPECT_EQ(heart(i)->getColumns(), 3);
        EXPECT_FLOAT_EQ(heart(i)->getScale(), 2.0f);
        EXPECT_FALSE(heart(i)->isLeft());
    }
    EXPECT_EQ(meter->getMaxLife(), 2);
    EXPECT_EQ(meter->getNowLife(), -1);
}

// An odd maximum rounds up, so 5 points need 3 hearts. Hearts are 13 wide at scale 2, hence the
// step of 26, and the first stands at -13 for each heart after it: 3 hearts start at -26 and 5 at
// -52.
TEST_F(LifeMeterTest, maxLifeShowsHalfAsManyHeartsCentred) {
    const struct {
        int maxLife;
        int shown;
        float firstX;
    } cases[] = {
        {5, 3, -26}, {2, 1, 0}, {1, 1, 0}, {6, 3, -26}, {8, 4, -39}, {10, 5, -52}, {0, 0, 13},
    };
    for (const auto& c : cases) {
        meter->setMaxLife(c.maxLife);
        EXPECT_EQ(meter->getMaxLife(), c.maxLife);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(heart(i)->getOpacity(), i < c.shown ? 255 : 0) << c.maxLife << " heart " << i;
            if (i < c.shown) {
                EXPECT_FLOAT_EQ(heart(i)->getPositionX(), c.firstX + 26.0f * i) << c.maxLife;
            }
        }
    }
}

TEST_F(LifeMeterTest, moreLifeThanFiveHeartsShowsFiveCentredAndSaysSo) {
    env.log.clear();
    // 14 points would need seven hearts; the row stops at five and is centred for five.
    meter->setMaxLife(14);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(heart(i)->getOpacity(), 255);
        EXPECT_FLOAT_EQ(heart(i)->getPositionX(), -52.0f + 26.0f * i);
    }
    EXPECT_EQ(logLinesWith(env.log, "LifeMeter"), 1);
}

// Picture 2 is a full heart, 1 a half and 0 an empty one, so 3 points give 2, 1, 0. A negative
// life draws as empty but is stored as given.
TEST_F(LifeMeterTest, nowLifeFillsTwoPointsPerHeartFromTheLeft) {
    const struct {
        int life;
        int pics[5];
    } cases[] = {
        {3, {2, 1, 0, 0, 0}}, {0, {0, 0, 0, 0, 0}},  {1, {1, 0, 0, 0, 0}},
        {6, {2, 2, 2, 0, 0}}, {10, {2, 2, 2, 2, 2}}, {-4, {0, 0, 0, 0, 0}},
    };
    meter->setMaxLife(10);
    for (const auto& c : cases) {
        meter->setNowLife(c.life);
        EXPECT_EQ(meter->getNowLife(), c.life);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(heart(i)->getPicNo(), c.pics[i]) << c.life << " " << i;
    }
}

TEST_F(LifeMeterTest, sameLifeAgainChangesNothing) {
    meter->setNowLife(4);
    heart(0)->setPicNo(1);  // a stray change the meter must not repaint
    meter->setNowLife(4);
    EXPECT_EQ(heart(0)->getPicNo(), 1);
    // A different value repaints the row, and the stray picture gives way to a full heart.
    meter->setNowLife(5);
    EXPECT_EQ(heart(0)->getPicNo(), 2);
}
