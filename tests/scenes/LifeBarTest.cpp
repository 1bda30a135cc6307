/*
 * Checks the small life bar: a fixed frame with a coloured fill that is stretched sideways by the
 * life ratio. SetUp() shows a new bar for each test, which then sets a ratio and reads the fill
 * sprite's scale. Ratios outside 0 to 1 are held at the nearer end and logged.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/DrawNode.h"
#include "engine/Sprite.h"
#include "scenes/WidgetSceneTest.h"
#include "widgets/LifeBar.h"

namespace {

class LifeBarTest : public WidgetSceneTest {
protected:
    void SetUp() override { bar = show(LifeBar::create()); }
    LifeBar* bar = nullptr;
};

}  // namespace

TEST_F(LifeBarTest, frameAndFillStandWhereTheBarIsDrawn) {
    ASSERT_NE(bar, nullptr);
    // The ratio is -1 until one is set, a value that no held ratio can have.
    EXPECT_FLOAT_EQ(bar->getRatio(), -1.0f);
    engine::Node* barNode = bar->getChildByTag(1);
    ASSERT_EQ(barNode, bar->getBarNode());
    // Half of the frame's width of 30, so the bar is centred sideways on its node.
    EXPECT_EQ(barNode->getPosition(), engine::Vec2(-15, 0));

    auto* frame = dynamic_cast<engine::DrawNode*>(barNode->getChildByTag(2));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getLocalZOrder(), 2);
    // The frame's fill covers (0, 0)-(30, 6); its border reaches 0.4 beyond.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    bool whiteFill = false;
    for (const engine::Vertex& v : frame->getTriangles()) {
        minX = std::min(minX, v.pos.x);
        maxX = std::max(maxX, v.pos.x);
        minY = std::min(minY, v.pos.y);
        maxY = std::max(maxY, v.pos.y);
        // One vertex in the translucent white is enough, as the border's vertices have to pass
        // too.
        whiteFill |= v.color == engine::Color4B{255, 255, 255, 77};
    }
    EXPECT_NEAR(minX, -0.4f, 0.01f);
    EXPECT_NEAR(maxX, 30.4f, 0.01f);
    EXPECT_NEAR(minY, -0.4f, 0.01f);
    EXPECT_NEAR(maxY, 6.4f, 0.01f);
    EXPECT_TRUE(whiteFill);

    engine::Sprite* fill = bar->getFillSprite();
    ASSERT_EQ(fill, barNode->getChildByTag(3));
    EXPECT_EQ(fill->getLocalZOrder(), 3);
    // 27 by 3 placed at 1.5, 1.5 leaves a margin of 1.5 on each side within the 30 by 6 frame.
    EXPECT_EQ(fill->getTextureRect(), engine::Rect(0, 0, 27, 3));
    EXPECT_EQ(fill->getColor(), (engine::Color3B{128, 0, 255}));
    EXPECT_EQ(fill->getOpacity(), 76);
    EXPECT_EQ(fill->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(fill->getPosition(), engine::Vec2(1.5f, 1.5f));
}

TEST_F(LifeBarTest, fillIsScaledByTheRatioFromItsLeftEnd) {
    const struct {
        float given;
        float shown;
    } cases[] = {{0.5f, 0.5f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        bar->setLifeRatio(c.given);
        EXPECT_FLOAT_EQ(bar->getRatio(), c.shown);
        EXPECT_FLOAT_EQ(bar->getFillSprite()->getScaleX(), c.shown) << c.given;
        EXPECT_FLOAT_EQ(bar->getFillSprite()->getScaleY(), 1.0f);
    }
    platform.step();
    // Anchored at its left end: a quarter bar keeps its left edge at 1.5.
    const engine::Rect box = bar->getFillSprite()->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 1.5f);
    // The last case left the ratio at 0.25, so the width is 6.75. Scaling about the centre would
    // have moved the left edge.
    EXPECT_FLOAT_EQ(box.size.width, 27 * 0.25f);
}

TEST_F(LifeBarTest, ratioOutsideZeroToOneIsHeldAndLogged) {
    const struct {
        float given;
        float shown;
    } cases[] = {{-0.5f, 0.0f}, {2.0f, 1.0f}};
    for (const auto& c : cases) {
        // Starts from a valid ratio and clears the log after it, so the one line counted belongs
        // to the bad value.
        bar->setLifeRatio(0.5f);
        env.log.clear();
        bar->setLifeRatio(c.given);
        EXPECT_FLOAT_EQ(bar->getFillSprite()->getScaleX(), c.shown) << c.given;
        EXPECT_EQ(logLinesWith(env.log, "LifeBar"), 1) << c.given;
    }
}
