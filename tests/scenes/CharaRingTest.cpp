/*
 * Checks a ring of six character icons that turns by one place and names the character on top. The
 * ring's centre lies far below the widget, so only its upper arc matters. rotateRing() places the
 * icons, jumps the ring to -90 degrees and then turns it by 8 degrees, while hideRing() fades
 * everything out. The tests measure icons in world coordinates, where the turn of the ring is
 * included.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Data/Global.h"
#include "Master/LockInfoMaster.h"
#include "engine/Label.h"
#include "engine/SpriteBatchNode.h"
#include "scenes/WidgetSceneTest.h"
#include "util/MySprite.h"
#include "widgets/CharaRing.h"

namespace {

class CharaRingTest : public WidgetSceneTest {
protected:
    // The position enters the world coordinates below: with the ring at (4, -186) the centre lies
    // at (104, -36).
    void SetUp() override { ring = show(CharaRing::create(), {100, 150}); }
    MySprite* icon(int i) const {
        return static_cast<MySprite*>(ring->getIconBatch()->getChildByTag(i));
    }
    // Where an icon stands, seen from the ring centre, in degrees.
    float screenAngle(int i) const {
        const engine::Vec2 centre = ring->getRingNode()->convertToWorldSpace({0, 0});
        const engine::Vec2 at = icon(i)->getParent()->convertToWorldSpace(icon(i)->getPosition());
        return static_cast<float>(std::atan2(at.y - centre.y, at.x - centre.x) * 180 /
                                  3.14159265358979);
    }
    CharaRing* ring = nullptr;
};

// The order matters: index 3, the dragoon, is the one rotateRing() must bring to the top.
const CHARA_ID kSix[6] = {CHARA_KNIGHT,  CHARA_WIZARD, CHARA_SAMURAI,
                          CHARA_DRAGOON, CHARA_HUNTER, CHARA_FIGHTER};

}  // namespace

TEST_F(CharaRingTest, hiddenIconsOnARingBelowAndANameLabelAbove) {
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getRingNode(), ring->getChildByTag(1));
    EXPECT_EQ(ring->getRingNode()->getPosition(), engine::Vec2(4, -186));
    EXPECT_EQ(ring->getIconBatch(), ring->getRingNode()->getChildByTag(3));
    engine::Label* name = ring->getNameLabel();
    ASSERT_EQ(name, ring->getChildByTag(2));
    EXPECT_EQ(name->getPosition(), engine::Vec2(3, 72));
    EXPECT_EQ(name->getOpacity(), 0);
    EXPECT_FLOAT_EQ(name->getScale(), 0.35f);
    EXPECT_FLOAT_EQ(name->getFontSize(), 64);
    EXPECT_EQ(name->getColor(), (engine::Color3B{0, 0, 0}));
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(icon(i), nullptr);
        EXPECT_EQ(icon(i)->getOpacity(), 0);
        EXPECT_EQ(icon(i)->getPicNo(), 0);
        EXPECT_EQ(icon(i)->getColumns(), 12);
    }
}

TEST_F(CharaRingTest, rotateBringsTheFourthCharacterToTheTopEitherWay) {
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "backwards");
        ring->rotateRing(forward, kSix[0], kSix[1], kSix[2], kSix[3], kSix[4], kSix[5]);
        EXPECT_FLOAT_EQ(ring->getRingNode()->getRotation(), -90.0f);
        for (int i = 0; i < 6; ++i) {
            // Icons sit 8 degrees apart, with icon 2 at 0. Going forward icon 3 is at 8, backwards
            // at -8, so the order is mirrored.
            const int theta = (i - 2) * 8 * (forward ? 1 : -1);
            EXPECT_EQ(icon(i)->getPicNo(), LockInfoMaster::getCharaPicNo(kSix[i]) + 1);
            EXPECT_EQ(icon(i)->getOpacity(), 128);
            EXPECT_NEAR(icon(i)->getPositionX(), 294 * std::cos(theta * 3.14159265 / 180), 1e-3);
            EXPECT_NEAR(icon(i)->getPositionY(), 294 * std::sin(theta * 3.14159265 / 180), 1e-3);
            // Cancels the turn of the ring for the icon on top: forward, icon 3 has 90 - 8 = 82
            // and the ring ends at -82, which leaves it upright.
            EXPECT_FLOAT_EQ(icon(i)->getRotation(), 90.0f - theta);
            // A rotation of -90 turns the ring a quarter counterclockwise, so icon 2 starts on top
            // and icon 3 at 98 or 82.
            EXPECT_NEAR(screenAngle(i), theta + 90.0f, 1e-3) << "before the turn, icon " << i;
        }
        platform.run(8);  // the 0.1 s turn and a little more
        // Positive rotation is clockwise: from -90 to -82 brings icon 3 from 98 to 90, and from
        // -90 to -98 brings it from 82 to 90.
        EXPECT_FLOAT_EQ(ring->getRingNode()->getRotation(), forward ? -82.0f : -98.0f);
        EXPECT_NEAR(screenAngle(3), 90.0f, 1e-3) << "the new selection stands on top";
        const engine::Vec2 top = icon(3)->getParent()->convertToWorldSpace(icon(3)->getPosition());
        EXPECT_NEAR(top.x, 104.0f, 1e-3);
        EXPECT_NEAR(top.y, 150.0f - 186.0f + 294.0f, 1e-3);  // 108 above the widget
        EXPECT_EQ(ring->getNameLabel()->getString(), "DRAGOON");
        EXPECT_EQ(ring->getNameLabel()->getOpacity(), 128);
    }
}

TEST_F(CharaRingTest, nameFollowsTheLanguage) {
    // Changed after the ring was created, so the name has to be looked up when the ring turns.
    env.global()->englishFlg = false;
    ring->rotateRing(true, kSix[0], kSix[1], kSix[2], CHARA_SCIENTIST2, kSix[4], kSix[5]);
    EXPECT_EQ(ring->getNameLabel()->getString(), "ハカセマシン２ごう");
}

TEST_F(CharaRingTest, quickSecondTurnStartsFromMinusNinetyAgain) {
    ring->rotateRing(true, kSix[0], kSix[1], kSix[2], kSix[3], kSix[4], kSix[5]);
    // Three frames stop about halfway, near -86. A second turn that started there would end near
    // -78 instead of -82.
    platform.run(3);
    ring->rotateRing(true, kSix[1], kSix[2], kSix[3], kSix[4], kSix[5], kSix[0]);
    platform.run(12);
    EXPECT_FLOAT_EQ(ring->getRingNode()->getRotation(), -82.0f);
}

TEST_F(CharaRingTest, hideFadesIconsAndNameInAFifthOfASecond) {
    ring->rotateRing(true, kSix[0], kSix[1], kSix[2], kSix[3], kSix[4], kSix[5]);
    platform.run(8);
    ring->hideRing();
    // Six frames are about half of the 0.2 s fade, and the eight after them carry it past its end.
    platform.run(6);
    EXPECT_GT(icon(0)->getOpacity(), 0) << "still fading";
    platform.run(8);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(icon(i)->getOpacity(), 0) << i;
    EXPECT_EQ(ring->getNameLabel()->getOpacity(), 0);

    // Showing again right after a hide is not undone by the fade.
    ring->hideRing();
    platform.run(2);
    ring->rotateRing(false, kSix[0], kSix[1], kSix[2], kSix[3], kSix[4], kSix[5]);
    // Longer than the whole fade, so a fade still running from the hide would have brought the
    // opacity back to 0.
    platform.run(20);
    EXPECT_EQ(icon(3)->getOpacity(), 128);
    EXPECT_EQ(ring->getNameLabel()->getOpacity(), 128);
}
