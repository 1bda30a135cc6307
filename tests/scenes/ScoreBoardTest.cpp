/*
 * Checks the score board widget by its label and by the text each kind of board builds. The
 * fixture shows a new board before each test; the tests then call one of its setters and compare
 * getText() with the whole expected string, line ends and full-width characters included.
 */
#include <gtest/gtest.h>

#include "Data/Global.h"
#include "engine/Label.h"
#include "scenes/WidgetSceneTest.h"
#include "widgets/ScoreBoard.h"

namespace {

class ScoreBoardTest : public WidgetSceneTest {
protected:
    void SetUp() override { board = show(ScoreBoard::create()); }
    ScoreBoard* board = nullptr;
};

}  // namespace

TEST_F(ScoreBoardTest, labelIsACentredBoxOfBlackText) {
    ASSERT_NE(board, nullptr);
    engine::Label* label = board->getBoardLabel();
    ASSERT_EQ(label, board->getChildByTag(2));
    EXPECT_EQ(label->getLocalZOrder(), 2);
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(label->getFontFile(), "fonts/RE120v.ttf");
    EXPECT_FLOAT_EQ(label->getFontSize(), 32);
    EXPECT_FLOAT_EQ(label->getScale(), 0.4f);
    EXPECT_EQ(label->getColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(label->getOpacity(), 192);
    platform.step();
    bool boxed = false;
    for (const engine::TextRequest& r : platform.renderer.textRequests()) {
        // One matching request is enough, so other texts recorded beside the board do no harm.
        boxed |= r.boxWidth == 384 && r.boxHeight == 128 && r.align == engine::TextAlign::Center;
    }
    EXPECT_TRUE(boxed) << "the board text is laid out in a centred 384 x 128 box";
}

TEST_F(ScoreBoardTest, bestTimesAsMinutesAndSecondsWithFullWidthColons) {
    // 75 s gives 1 minute 15, 600 s gives 10 minutes, and 0 counts as no record and gives dashes.
    board->setScoreTime(75, 0, 600);
    EXPECT_EQ(board->getText(),
              "BEST TIME\n"
              "EASY\u3000\u3000\u300001\uFF1A15\n"
              "NORMAL\u3000--\uFF1A--\n"
              "HARD\u3000\u3000\u300010\uFF1A00\n");
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{-3, "--\uFF1A--"}, {1, "00\uFF1A01"}, {59, "00\uFF1A59"}, {3599, "59\uFF1A59"}};
    // A negative time reads like no record, and 3599 s is 59 x 60 + 59, the last second before a
    // full hour.
    for (const auto& c : cases) EXPECT_EQ(ScoreBoard::timeText(c.seconds), c.text) << c.seconds;
}

TEST_F(ScoreBoardTest, killNumbers) {
    board->setScoreKillNum(42, 1234);
    EXPECT_EQ(board->getText(), "BEST SCORE\n42\nTOTAL KILL\n1234\n");
}

TEST_F(ScoreBoardTest, questNameAndCharacterRuleInTheLanguage) {
    const struct {
        bool english;
        bool freeChara;
        const char* rule;
    } cases[] = {
        {true, true, "CHAR FREE"},
        {true, false, "CHAR FIX"},
        {false, true, "キャラじゆう"},
        {false, false, "キャラこてい"},
    };
    for (const auto& c : cases) {
        // The flag is set before setQuest() builds the text. The board is reused, so each pass
        // must replace the old text completely.
        env.global()->englishFlg = c.english;
        board->setQuest(12, "SLIME PARTY", c.freeChara);
        EXPECT_EQ(board->getText(), std::string("QUEST 12\nSLIME PARTY\n\n(") + c.rule + ")\n");
    }
}
