/*
 * Checks the aiming widget, a ring of coloured ticks and an arrow that hang in one inner node.
 * initCircle builds the ticks from four angle bounds, and updateCircle scales ring and arrow
 * together and turns the arrow. The tests read colours and shapes from the drawn triangles, so
 * they check what is shown and not stored settings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/DrawNode.h"
#include "scenes/WidgetSceneTest.h"
#include "widgets/ArrowCircle.h"

namespace {

class ArrowCircleTest : public WidgetSceneTest {
protected:
    void SetUp() override { circle = show(ArrowCircle::create()); }

    // The leading :: calls the free helper of the same name. Without it the name would resolve to
    // this member, which takes no circle.
    engine::Color4B tickColour(int degrees) const { return ::tickColour(*circle, degrees); }

    ArrowCircle* circle = nullptr;
};

const engine::Color4B kRed{255, 0, 0, 153};
const engine::Color4B kYellow{255, 255, 0, 153};
const engine::Color4B kGreen{0, 255, 0, 153};
const engine::Color4B kBlue{0, 0, 255, 153};
const engine::Color4B kMagenta{255, 0, 255, 153};

}  // namespace

TEST_F(ArrowCircleTest, ringAndArrowHangInTheInnerNodeAboveTheFeet) {
    ASSERT_NE(circle, nullptr);
    engine::Node* inner = circle->getChildByTag(1);
    ASSERT_EQ(inner, circle->getCircleNode());
    EXPECT_EQ(inner->getPosition(), engine::Vec2(0, 16));
    EXPECT_EQ(circle->getRingNode(), inner->getChildByTag(2));
    EXPECT_EQ(circle->getRingNode()->getLocalZOrder(), 2);
    EXPECT_EQ(circle->getArrowNode(), inner->getChildByTag(3));
    EXPECT_EQ(circle->getArrowNode()->getLocalZOrder(), 3);

    // The arrow points along +x, 60 long, in grey with a white border.
    float tip = 0;
    bool grey = false;
    // The furthest x over the arrow's vertices gives its length. The tolerance of 1 leaves room
    // for the drawn border.
    for (const engine::Vertex& v : circle->getArrowNode()->getTriangles()) {
        tip = std::max(tip, v.pos.x);
        grey |= v.color == engine::Color4B{128, 128, 128, 153};
    }
    EXPECT_NEAR(tip, 60.0f, 1.0f);
    EXPECT_TRUE(grey);
}

TEST_F(ArrowCircleTest, ticksTakeTheColourOfTheirAimBand) {
    // The four bounds run from top to bottom and divide the right half into five bands. 68 lies
    // above 67 and is red, 48 lies between 67 and 23 and is yellow, and 20 lies within 23 and -23
    // and is green.
    circle->initCircle(67, 23, -23, -67);
    const struct {
        int degrees;
        engine::Color4B colour;
    } cases[] = {
        {88, kRed},     {92, kRed},    {68, kRed},   {48, kYellow},   {0, kGreen},
        {-180, kGreen}, {176, kGreen}, {-48, kBlue}, {-88, kMagenta}, {-92, kMagenta},
        {132, kYellow}, {-132, kBlue}, {20, kGreen}, {-20, kGreen},
    };
    for (const auto& c : cases) EXPECT_EQ(tickColour(c.degrees), c.colour) << c.degrees;
    // The left half mirrors the right one.
    for (int a = -88; a <= 88; a += 4) {
        // Mirroring keeps the height and swaps left and right: 48 pairs with 180 - 48 = 132, and
        // -48 with -180 + 48 = -132. The step of 4 degrees matches 90 ticks around 360 degrees.
        EXPECT_EQ(tickColour(a), tickColour(a >= 0 ? 180 - a : -180 - a)) << a;
    }
}

TEST_F(ArrowCircleTest, rebuildingReplacesTheTicksForNewBounds) {
    circle->initCircle(67, 23, -23, -67);
    EXPECT_EQ(tickColour(32), kYellow);
    EXPECT_EQ(tickColour(68), kRed);
    const size_t vertices = circle->getRingNode()->getTriangles().size();
    EXPECT_EQ(vertices % 90, 0u) << "90 ticks of the same shape";
    circle->initCircle(70, 38, 10, -67);  // the dragoon's bands
    // 32 now lies between 38 and 10 and turns from yellow to green. 68 falls just below the new
    // top bound of 70 and turns from red to yellow.
    EXPECT_EQ(tickColour(32), kGreen);
    EXPECT_EQ(tickColour(68), kYellow);
    EXPECT_EQ(circle->getRingNode()->getTriangles().size(), vertices);
    int rings = 0;
    // Counts the children with the ring's tag, since a rebuild that left the old ring in place
    // would show as 2.
    for (engine::Node* child : circle->getCircleNode()->getChildren())
        rings += child->getTag() == 2;
    EXPECT_EQ(rings, 1);
}

TEST_F(ArrowCircleTest, updateScalesBothAndTurnsTheArrowToThePull) {
    const struct {
        float scale;
        float angle;
        float shownScale;
        float rotation;  // clockwise, as the engine turns
    } cases[] = {
        {0.1f, 30, 0.0f, -30}, {1.5f, 30, 1.0f, -30}, {0.5f, -120, 0.5f, 120},
        {0.2f, 90, 0.2f, -90}, {0.0f, 0, 0.0f, 0},
    };
    for (const auto& c : cases) {
        // A scale of 0.1 is hidden and 0.2 is shown, so the cut lies between them. 1.5 is held at
        // 1. The angle is counted anticlockwise while the engine turns clockwise, hence the
        // changed sign.
        circle->updateCircle(c.scale, c.angle);
        EXPECT_FLOAT_EQ(circle->getRingNode()->getScale(), c.shownScale) << c.scale;
        EXPECT_FLOAT_EQ(circle->getArrowNode()->getScale(), c.shownScale) << c.scale;
        EXPECT_FLOAT_EQ(circle->getArrowNode()->getRotation(), c.rotation) << c.angle;
    }
    // On screen the arrow's tip lies along the pull: 30 degrees above +x.
    circle->updateCircle(1.0f, 30);
    const engine::Vec2 tip = circle->getArrowNode()->convertToWorldSpace({60, 0});
    // Subtracting the arrow's origin from its tip cancels the widget's place on screen and leaves
    // only the direction.
    const engine::Vec2 base = circle->getArrowNode()->convertToWorldSpace({0, 0});
    EXPECT_NEAR(std::atan2(tip.y - base.y, tip.x - base.x) * 180 / 3.14159265, 30.0, 0.01);
}
