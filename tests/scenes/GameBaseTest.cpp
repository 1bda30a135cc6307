/*
 * Checks the base screen's frame loop, its buttons and scrolling messages, and the clock widget
 * drawn behind it. HookCounter stands in for a real screen and counts the hooks, so a test starts
 * it, steps the platform by a chosen time and compares the counters. Starting already runs one
 * frame, which is why the counters begin at 1 and not at 0. The message tests fill the screen's
 * five lanes and step time until one comes free. Two clock tests need no screen: they build their
 * own platform and hold the clock themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Data/Global.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"
#include "scenes/GameBase.h"
#include "support/SceneTest.h"
#include "util/MySprite.h"
#include "util/MyUtil.h"
#include "widgets/Clock.h"

namespace {

// Counts the hooks the frame loop calls.
class HookCounter : public GameBase {
public:
    static HookCounter* create() { return createScreen<HookCounter>(); }
    static engine::Scene* scene() { return sceneWith<HookCounter>(); }

    // Calls the base version before counting, so the base's own work for each frame still happens.
    // The other three hooks only count and leave the base versions out.
    void updatePerFrame() override {
        GameBase::updatePerFrame();
        ++perFrame;
    }
    void updatePer2Frame() override { ++per2Frame; }
    void updatePerSec() override { ++perSec; }
    void actionBack() override { ++back; }

    int perFrame = 0;
    int per2Frame = 0;
    int perSec = 0;
    int back = 0;
};

class GameBaseTest : public SceneTest {};

}  // namespace

// The two-frame hook runs on frames 1 and 3, so its count goes 1, 1, 2 while the per-frame count
// goes 1, 2, 3.
TEST_F(GameBaseTest, firstFrameCallsEveryHookAndTheSecondOnlyPerFrame) {
    HookCounter* s = start<HookCounter>(HookCounter::scene());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->perFrame, 1);
    EXPECT_EQ(s->per2Frame, 1);
    EXPECT_EQ(s->perSec, 1);
    platform.step();
    EXPECT_EQ(s->perFrame, 2);
    EXPECT_EQ(s->per2Frame, 1);
    EXPECT_EQ(s->perSec, 1);
    platform.step();
    EXPECT_EQ(s->per2Frame, 2);
}

TEST_F(GameBaseTest, perSecondHookFollowsFrameTimeAndAddsPlayTime) {
    HookCounter* s = start<HookCounter>(HookCounter::scene());
    // Read after the first frame, when perSec is already 1. That first call is therefore taken off
    // again in the last check: a perSec of 3 means two seconds added. Play time rises although
    // HookCounter replaces updatePerSec without calling the base, so the counting does not depend
    // on that hook.
    const int playTime = env.global()->saveData.playTime;
    for (int i = 0; i < 120; ++i) platform.step(1.0f / 60.0f);
    // Float steps of 1/60 land within a frame of each second boundary.
    EXPECT_GE(s->perSec, 2);
    EXPECT_LE(s->perSec, 3);
    EXPECT_EQ(env.global()->saveData.playTime, playTime + s->perSec - 1);
}

// One frame pays back at most one second. The timer goes from 1.0 to -1.5 with the long frame and
// to -0.5 with its one call; the next frame lifts it to 0.5 with a second call, and then it rests.
TEST_F(GameBaseTest, longFrameSpreadsTheMissedSecondsOverTheNextFrames) {
    HookCounter* s = start<HookCounter>(HookCounter::scene());
    ASSERT_EQ(s->perSec, 1);
    const float before = s->getSecTimer();  // 1.0 after the first frame
    platform.step(2.5f);
    EXPECT_EQ(s->perSec, 2);  // once, not three times
    EXPECT_FLOAT_EQ(s->getSecTimer(), before - 2.5f + 1.0f);
    // A step of no time adds no new debt, so this call can only come from the time missed before.
    platform.step(0.0f);
    EXPECT_EQ(s->perSec, 3);
    platform.step(0.0f);
    EXPECT_EQ(s->perSec, 3);  // secTimer is positive again: the debt is paid
}

TEST_F(GameBaseTest, backgroundUsesTheSavedColourAndTheClockStandsBehind) {
    // Has to come before the start, because the scene takes its background colour from the save
    // data as it is built.
    env.global()->saveData.setBackColor(175, 195, 155);
    HookCounter* s = start<HookCounter>(HookCounter::scene());
    engine::LayerColor* background = nullptr;
    for (engine::Node* child : s->getChildren()) {
        if (auto* layer = dynamic_cast<engine::LayerColor*>(child)) background = layer;
    }
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getLocalZOrder(), 0);
    EXPECT_EQ(background->getColor(), (engine::Color3B{175, 195, 155}));
    Clock* clock = s->getClock();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->getTag(), 2);
    EXPECT_EQ(clock->getPosition(), engine::Vec2(100, 230));
    auto* back = dynamic_cast<engine::Menu*>(s->getChildByTag(3));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPosition(), engine::Vec2(18, 282));
    EXPECT_EQ(back->getOpacity(), 200);
}

TEST_F(GameBaseTest, backButtonCallsActionBack) {
    HookCounter* s = start<HookCounter>(HookCounter::scene());
    platform.tap(18, 282);
    platform.step();
    EXPECT_EQ(s->back, 1);
}

// An opacity of -1 lets the state choose: 0 when disabled and 200 when enabled. The 255 given with
// a disabled button shows as 200, and 120 with an enabled one is taken as it is. The cases run on
// the same button in turn, so each also shows that nothing of the last one lingers.
TEST_F(GameBaseTest, setButtonEnableOpacityRules) {
    HookCounter* s = start<HookCounter>(HookCounter::scene());
    const struct {
        bool enable;
        int opacity;
        int shown;
    } cases[] = {{false, -1, 0}, {true, -1, 200}, {false, 255, 200}, {true, 120, 120}};
    for (const auto& c : cases) {
        s->setButtonEnable(3, c.enable, c.opacity);
        auto* menu = dynamic_cast<engine::Menu*>(s->getChildByTag(3));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getOpacity(), c.shown) << c.enable << " " << c.opacity;
        EXPECT_EQ(menu->isEnabled(), c.enable);
    }
    s->setButtonEnable(777, true, -1);  // no such child: nothing happens

    // Visible but disabled: the tap lands on the button's place and still must not reach
    // actionBack().
    s->setButtonEnable(3, false, 255);
    platform.tap(18, 282);
    platform.step();
    EXPECT_EQ(s->back, 0);  // disabled, although visible
}

// Tag 3 belongs to the back button that the base screen made, so adding another button with that
// tag must take its place and its callback.
TEST_F(GameBaseTest, addButtonReplacesTheChildWithTheSameTag) {
    HookCounter* s = start<HookCounter>(HookCounter::scene());
    int pressed = 0;
    s->addButton(
        "img/btn_exit_on.png", "img/btn_exit_off.png", 60, 60,
        [&pressed](engine::Ref*) { ++pressed; }, 3);
    // Counts all children with the tag, since getChildByTag() would return one match and hide a
    // second.
    int withTag = 0;
    for (engine::Node* child : s->getChildren()) withTag += child->getTag() == 3;
    EXPECT_EQ(withTag, 1);
    platform.tap(60, 60);
    platform.step();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(s->back, 0);
}

// The height from 50 to 130 is shared by five lanes: 80 / 5 = 16, which gives 50, 66, 82, 98 and
// 114. With each lane busy, the sixth message is refused with false.
TEST_F(GameBaseTest, sixMessagesAtOnceFillFiveLanes) {
    HookCounter* s = start<HookCounter>(HookCounter::scene());
    // A fixed seed makes the run repeatable. The labels are then read by lane, so the order in
    // which the lanes were filled does not matter.
    MyUtil::initRand(5);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(s->addMessage("hello", 50, 130)) << i;
    EXPECT_FALSE(s->addMessage("one too many", 50, 130));
    const float expected[5] = {50, 66, 82, 98, 114};
    for (int lane = 0; lane < 5; ++lane) {
        engine::Label* label = s->getMessageLabel(lane);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->getPositionY(), expected[lane]);
        EXPECT_FLOAT_EQ(label->getPositionX(), 210);
        EXPECT_EQ(label->getTag(), 1001);
    }
}

TEST_F(GameBaseTest, aLaneFreesOnceItsMessageHasScrolledPastMinus200) {
    HookCounter* s = start<HookCounter>(HookCounter::scene());
    // With kUnlimited as the lower end the lanes are not spread, and each message stands at the
    // given height.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(s->addMessage("m", 100, GameBase::kUnlimited));
    for (int lane = 0; lane < 5; ++lane) {
        EXPECT_FLOAT_EQ(s->getMessageLabel(lane)->getPositionY(), 100);  // all lanes at yTop
    }
    // 210 -> -400 in 10 s: below -200 after a little more than 6.8 s.
    for (int i = 0; i < 60 * 6; ++i) platform.step();
    EXPECT_FALSE(s->addMessage("still busy", 100, GameBase::kUnlimited));
    for (int i = 0; i < 60; ++i) platform.step();
    EXPECT_TRUE(s->addMessage("reused", 100, GameBase::kUnlimited));
    int reused = 0;
    for (int lane = 0; lane < 5; ++lane)
        reused += s->getMessageLabel(lane)->getString() == "reused";
    // The new text must land in exactly one lane, with the other four keeping theirs.
    EXPECT_EQ(reused, 1);
}

TEST(ClockTest, digitsAndColonUseTheirCells) {
    // Made before the clock, as this test has no fixture to provide a platform.
    headless::HeadlessPlatform platform;
    Clock* clock = Clock::create(Clock::TYPE_TIMER);
    ASSERT_NE(clock, nullptr);
    // The clock has no parent to hold it, so the test keeps its own reference and gives it back
    // with release() at the end.
    clock->retain();
    clock->updateClock(7, 42);
    engine::Node* batch = clock->getChildByTag(2);
    ASSERT_NE(batch, nullptr);
    // Digits sit at cell 16 plus their value and the colon at 26. Tags count from the right: 0 and
    // 1 are the minutes, 2 the colon, 3 and 4 the hours, so 7 and 42 read as 07:42.
    auto pic = [batch](int tag) {
        return static_cast<MySprite*>(batch->getChildByTag(tag))->getPicNo();
    };
    EXPECT_EQ(pic(4), 16 + 0);
    EXPECT_EQ(pic(3), 16 + 7);
    EXPECT_EQ(pic(2), 26);
    EXPECT_EQ(pic(1), 16 + 4);
    EXPECT_EQ(pic(0), 16 + 2);
    // Tag 0 is rightmost: x = 2 x spacing - tag x spacing, spacing 12 for the timer.
    EXPECT_FLOAT_EQ(batch->getChildByTag(0)->getPositionX(), 24);
    EXPECT_FLOAT_EQ(batch->getChildByTag(4)->getPositionX(), -24);
    EXPECT_FLOAT_EQ(batch->getChildByTag(0)->getScale(), 1.5f);
    clock->release();
}

// Positions follow from the spacing: 34 puts tags 0 to 4 at 68, 34, 0, -34 and -68, with the colon
// in the middle. updateClock() is not called here, so the zeros are the state after creation.
TEST(ClockTest, eachTypeHasItsScaleOpacityAndSpacingAndStartsAtZero) {
    headless::HeadlessPlatform platform;
    const struct {
        Clock::TYPE type;
        float scale;
        int opacity;
        float spacing;
    } cases[] = {
        {Clock::TYPE_BACK_CLOCK, 4.0f, 32, 34.0f},
        {Clock::TYPE_TIMER, 1.5f, 255, 12.0f},
    };
    for (const auto& c : cases) {
        Clock* clock = Clock::create(c.type);
        ASSERT_NE(clock, nullptr);
        clock->retain();
        EXPECT_EQ(clock->getType(), c.type);
        auto* batch = dynamic_cast<engine::SpriteBatchNode*>(clock->getChildByTag(2));
        ASSERT_NE(batch, nullptr);
        EXPECT_EQ(batch->getLocalZOrder(), 2);
        EXPECT_EQ(batch->getTexture()->getPath(), "img/font_score.png");
        for (int tag = 0; tag < 5; ++tag) {
            auto* digit = static_cast<MySprite*>(batch->getChildByTag(tag));
            ASSERT_NE(digit, nullptr) << tag;
            EXPECT_FLOAT_EQ(digit->getScale(), c.scale) << c.type;
            // Drawn with the clock's faintness, whatever the batch does.
            EXPECT_EQ(digit->getDisplayedOpacity(), c.opacity) << c.type;
            EXPECT_EQ(digit->getPosition(), engine::Vec2(2 * c.spacing - tag * c.spacing, 0))
                << c.type << " tag " << tag;
            EXPECT_EQ(digit->getPicNo(), tag == 2 ? 26 : 16) << "zeros and the colon";
            EXPECT_EQ(digit->getCellWidth(), 8);
            EXPECT_EQ(digit->getCellHeight(), 12);
            EXPECT_EQ(digit->getColumns(), 16);
            EXPECT_FALSE(digit->isLeft());
        }
        clock->release();
    }
}

TEST_F(GameBaseTest, wallClockShowsTheHourAndMinuteAndFollowsTheTime) {
    // Set before the start so that the very first frame already shows 09:05, with a leading zero
    // in both halves.
    env.clock.local = engine::LocalTime{9, 5};
    HookCounter* s = start<HookCounter>(HookCounter::scene());
    engine::Node* batch = s->getClock()->getChildByTag(2);
    ASSERT_NE(batch, nullptr);
    // Collects the five pictures by tag, from the right, so 09:05 comes out as 5, 0, colon, 9, 0.
    auto shown = [batch]() {
        int pics[5];
        for (int tag = 0; tag < 5; ++tag) {
            pics[tag] = static_cast<MySprite*>(batch->getChildByTag(tag))->getPicNo();
        }
        return std::vector<int>(pics, pics + 5);
    };
    EXPECT_EQ(shown(), (std::vector<int>{16 + 5, 16 + 0, 26, 16 + 9, 16 + 0}));
    EXPECT_EQ(s->getClock()->getType(), Clock::TYPE_BACK_CLOCK);
    env.clock.local = engine::LocalTime{23, 59};
    // One frame is enough for the new time to appear; the clock does not wait for the next second.
    platform.step();
    EXPECT_EQ(shown(), (std::vector<int>{16 + 9, 16 + 5, 26, 16 + 3, 16 + 2}));
}

TEST_F(GameBaseTest, aMessageIsGreyTextScrollingFromTheRightEdgeToMinus400InTenSeconds) {
    HookCounter* s = start<HookCounter>(HookCounter::scene());
    ASSERT_TRUE(s->addMessage("hello", 120, GameBase::kUnlimited));
    engine::Label* label = nullptr;
    // The lane taken is not known in advance. Lanes not used yet return null, so the one label
    // found is the message just added.
    for (int lane = 0; lane < GameBase::kMessageLaneCount; ++lane) {
        if (s->getMessageLabel(lane) != nullptr) label = s->getMessageLabel(lane);
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "hello");
    EXPECT_EQ(label->getFontFile(), "fonts/RE120v.ttf");
    EXPECT_FLOAT_EQ(label->getFontSize(), 32);
    EXPECT_EQ(label->getColor(), (engine::Color3B{70, 70, 70}));
    EXPECT_FLOAT_EQ(label->getScale(), 0.7f);
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.0f, 0.5f)) << "it starts at its left end";
    EXPECT_EQ(label->getLocalZOrder(), 1001);
    EXPECT_EQ(label->getPosition(), engine::Vec2(210, 120));
    platform.run(300);  // half-way: 210 - 610 / 2
    EXPECT_NEAR(label->getPositionX(), -95.0f, 0.5f);
    // Two frames more than the full 10 seconds cover rounding in the summed steps. The label then
    // rests exactly at -400, so an exact comparison works.
    platform.run(300 + 2);
    EXPECT_EQ(label->getPosition(), engine::Vec2(-400, 120));
}

TEST_F(GameBaseTest, aButtonIsItsTwoPicturesScaledByTwoWithoutSmoothing) {
    HookCounter* s = start<HookCounter>(HookCounter::scene());
    engine::Menu* menu = s->addButton(
        "img/btn_left_on.png", "img/btn_left_off.png", 40, 90, [](engine::Ref*) {}, 50);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, s->getChildByTag(50));
    // The tag 50 also serves as the drawing order.
    EXPECT_EQ(menu->getLocalZOrder(), 50);
    EXPECT_EQ(menu->getPosition(), engine::Vec2(40, 90));
    EXPECT_EQ(menu->getOpacity(), 200);
    ASSERT_EQ(menu->getChildren().size(), 1u);
    auto* item = dynamic_cast<engine::MenuItemImage*>(menu->getChildren().front());
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->getScale(), 2.0f);
    // The picture named "on" is shown at rest and the one named "off" while pressed.
    const struct {
        engine::Sprite* picture;
        const char* file;
    } pictures[] = {{item->getNormalImage(), "img/btn_left_on.png"},
                    {item->getSelectedImage(), "img/btn_left_off.png"}};
    for (const auto& p : pictures) {
        ASSERT_NE(p.picture, nullptr) << p.file;
        ASSERT_NE(p.picture->getTexture(), nullptr) << p.file;
        EXPECT_EQ(p.picture->getTexture()->getPath(), p.file);
        // Aliased textures are drawn without smoothing, which keeps the pixels sharp at twice
        // their size. Both pictures need it, or the button would change its look when pressed.
        EXPECT_TRUE(p.picture->getTexture()->isAlias()) << p.file;
    }
}
