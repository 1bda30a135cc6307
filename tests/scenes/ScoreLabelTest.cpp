/*
 * Checks the score label, which shows a number with nine digit sprites. The fixture turns the
 * sprites' picture numbers back into a string, so clamping, blank leading places and the clearing
 * of old digits can be compared as text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/SpriteBatchNode.h"
#include "scenes/WidgetSceneTest.h"
#include "util/MySprite.h"
#include "widgets/ScoreLabel.h"

namespace {

class ScoreLabelTest : public WidgetSceneTest {
protected:
    void SetUp() override { label = show(ScoreLabel::create()); }
    MySprite* digit(int i) const {
        return static_cast<MySprite*>(label->getDigitBatch()->getChildByTag(i));
    }
    // The digits as shown, most significant first; a blank is a space.
    std::string shown() const {
        std::string text;
        // A digit's tag is its power of ten, so tag 8 is the leftmost place.
        for (int i = 8; i >= 0; --i) {
            const int pic = digit(i)->getPicNo();
            // Picture 0 is the blank and the digits start at picture 16: picture 23 gives '0' + 7,
            // which is '7'.
            text += pic == 0 ? ' ' : static_cast<char>('0' + pic - 16);
        }
        return text;
    }
    ScoreLabel* label = nullptr;
};

}  // namespace

TEST_F(ScoreLabelTest, nineBlankDigitsGrowingToTheLeft) {
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getScore(), -1);
    EXPECT_EQ(label->getDigitBatch(), label->getChildByTag(2));
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(digit(i), nullptr);
        EXPECT_FLOAT_EQ(digit(i)->getPositionX(), -12.0f * i);
        EXPECT_FLOAT_EQ(digit(i)->getScale(), 1.5f);
        EXPECT_EQ(digit(i)->getCellWidth(), 8);
        EXPECT_EQ(digit(i)->getCellHeight(), 12);
        EXPECT_EQ(digit(i)->getColumns(), 16);
        EXPECT_EQ(digit(i)->getPicNo(), 0);
    }
    EXPECT_EQ(shown(), "         ");
}

TEST_F(ScoreLabelTest, showsTheNumberWithBlankLeadingZeros) {
    const struct {
        int n;
        int held;
        const char* text;
    } cases[] = {
        {0, 0, "        0"},
        {-5, 0, "        0"},
        {120, 120, "      120"},
        {7, 7, "        7"},
        {100000000, 100000000, "100000000"},
        {1234567890, 999999999, "999999999"},
        {999999999, 999999999, "999999999"},
    };
    for (const auto& c : cases) {
        // The same label serves all cases, so 7 after 120 must also blank two places. The held
        // score is clamped to 0 and 999999999.
        label->updateScore(c.n);
        EXPECT_EQ(label->getScore(), c.held) << c.n;
        EXPECT_EQ(shown(), c.text) << c.n;
    }
}

TEST_F(ScoreLabelTest, goingDownBlanksTheDigitsNoLongerNeeded) {
    label->updateScore(4321);
    // Places 1 to 3 held 4, 3 and 2 and must go blank, not 0.
    label->updateScore(5);
    EXPECT_EQ(shown(), "        5");
}
