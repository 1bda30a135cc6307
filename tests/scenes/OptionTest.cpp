/*
 * Works the option screen through its meters and buttons and checks what reaches the save data,
 * and at which moment. The sling direction is stored by the press itself and the volumes within
 * two frames, while the colour is only previewed until the player leaves, either back to the title
 * or on to the tutorial. Tests set the save data first, call startOption(), change a meter or
 * press a button, step two frames where a meter has to take effect, and then read the save data,
 * the audio log or the pending page turn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "Data/SaveKeys.h"
#include "MenuTestSupport.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "scenes/BattleTutorial.h"
#include "scenes/Option.h"
#include "scenes/Title.h"
#include "support/SceneTest.h"
#include "util/MyUtil.h"
#include "widgets/Clock.h"
#include "widgets/InputMeter.h"

namespace {

constexpr const char* kButtonSound = "snd_ogg/cursor_katai2.ogg";

class OptionTest : public SceneTest {
protected:
    // Clearing the audio log here lets the tests compare the whole list of effects with just the
    // sounds they cause. A null screen is reported but still returned, since ASSERT_NE needs a
    // void function.
    Option* startOption() {
        Option* o = start<Option>(Option::scene());
        EXPECT_NE(o, nullptr);
        env.audio.clear();
        return o;
    }
    // The colour meters' values, red, green, blue.
    static std::vector<int> steps(Option* o) {
        return {o->getColorMeter(0)->getValue(), o->getColorMeter(1)->getValue(),
                o->getColorMeter(2)->getValue()};
    }
};

}  // namespace

TEST(OptionColorTest, stepsAndChannelsConvertBothWays) {
    // A channel is 95 + 20 * step, so step 4 gives 175. Step 8 gives exactly 255, and step 9 would
    // give 275 but is held at 255.
    const struct {
        int step;
        int channel;
    } toChannel[] = {{0, 95}, {1, 115}, {4, 175}, {7, 235}, {8, 255}, {9, 255}};
    for (const auto& c : toChannel) EXPECT_EQ(Option::convertColorValue(c.step, true), c.channel);

    // The way back fits (channel - 95) / 20 with the fraction cut off towards zero: 114 gives 19 /
    // 20 = 0 and 80 gives -15 / 20 = 0, while 70 gives -25 / 20 = -1. Channels below 75 thus yield
    // a step below the meter's range.
    const struct {
        int channel;
        int step;
    } toStep[] = {{95, 0},  {100, 0}, {114, 0}, {115, 1}, {175, 4},
                  {195, 5}, {155, 3}, {255, 8}, {80, 0},  {70, -1}};
    for (const auto& c : toStep) {
        EXPECT_EQ(Option::convertColorValue(c.channel, false), c.step) << c.channel;
    }
}

TEST_F(OptionTest, savedColourOpensTheMetersAtItsStepsAndIsStoredBackOnLeaving) {
    // The third case starts off the grid: red 100 opens at step 0 and is stored back as 95.
    // Channels that already lie on a step come back unchanged.
    const struct {
        int r, g, b;
        std::vector<int> steps;
        int storedR, storedG, storedB;
    } cases[] = {{175, 195, 155, {4, 5, 3}, 175, 195, 155},
                 {255, 255, 255, {8, 8, 8}, 255, 255, 255},
                 {100, 195, 255, {0, 5, 8}, 95, 195, 255}};
    for (const auto& c : cases) {
        env.resetGlobal();
        // Taken inside the loop, after the reset, so that it refers to the current global's data.
        SaveData& save = env.global()->saveData;
        save.setBackColor(c.r, c.g, c.b);
        Option* o = startOption();
        EXPECT_EQ(steps(o), c.steps) << c.r << "," << c.g << "," << c.b;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(o->getColorMeter(i)->getMaxValue(), 8);

        o->actionBack();
        EXPECT_EQ(save.getBackColorR(), c.storedR);
        EXPECT_EQ(save.getBackColorG(), c.storedG);
        EXPECT_EQ(save.getBackColorB(), c.storedB);
        EXPECT_EQ(env.audio.effectsPlayed(), std::vector<std::string>{"snd_ogg/off_shoto.ogg"});
        engine::TransitionPageTurn* turn = menutest::pendingPageTurn();
        ASSERT_NE(turn, nullptr);
        EXPECT_TRUE(turn->isBackwards());
        EXPECT_FLOAT_EQ(turn->getDuration(), 0.5f);
        EXPECT_NE(menutest::pageTurnTarget<Title>(), nullptr);
        // Lets the page turn finish before the next round starts a new option screen.
        platform.run(40);
    }
}

TEST_F(OptionTest, leavingWithoutTouchingAnythingChangesNothingToSave) {
    SaveData& save = env.global()->saveData;
    save.setBackColor(175, 195, 155);
    // Cleared after the colour is set, so that a raised flag at the end could only come from the
    // screen.
    save.updateFlg = false;
    Option* o = startOption();
    o->actionBack();
    EXPECT_FALSE(save.updateFlg);
    // The colour is kept as one decimal number, three digits a channel: 175 * 1000000 + 195 * 1000
    // + 155. All three channels lie on a step, so storing them again gives the same number.
    EXPECT_EQ(save.backColor, 175195155);
}

TEST_F(OptionTest, thePreviewTakesTheMetersColourEverySecondFrame) {
    env.global()->saveData.setBackColor(175, 195, 155);
    Option* o = startOption();  // the first frame ran updatePer2Frame
    engine::Sprite* preview = o->getColorSprite();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getColor(), (engine::Color3B{175, 195, 155}));
    EXPECT_EQ(preview->getTag(), 1);
    EXPECT_EQ(preview->getPosition(), engine::Vec2(100, 150));
    EXPECT_EQ(preview->getContentSize(), engine::Size(200, 300));
    EXPECT_EQ(preview->getOpacity(), 255);

    // Red at step 8 becomes 255 and blue at step 0 becomes 95; green is left alone and must stay
    // at 195.
    o->getColorMeter(0)->setValue(8);
    o->getColorMeter(2)->setValue(0);
    platform.step();  // an odd frame: the hook does not run
    EXPECT_EQ(preview->getColor(), (engine::Color3B{175, 195, 155}));
    platform.step();
    EXPECT_EQ(preview->getColor(), (engine::Color3B{255, 195, 95}));
    // Only a preview: the colour is stored on leaving.
    EXPECT_EQ(env.global()->saveData.backColor, 175195155);
}

TEST_F(OptionTest, volumeMetersTakeEffectAtOnce) {
    Global* global = env.global();
    global->saveData.setBgmVolume(3);
    global->saveData.setSoundVolume(3);
    global->playBgm("snd_ogg/BGM097-100811-shiaikaishida-mp3.ogg");
    Option* o = startOption();
    EXPECT_EQ(o->getBgmMeter()->getValue(), 3);
    EXPECT_EQ(o->getSoundMeter()->getValue(), 3);
    EXPECT_EQ(o->getBgmMeter()->getMaxValue(), 10);

    // Setting a meter does not store anything by itself here; the two frames that follow make sure
    // that work done every second frame has run once, whichever frame it falls on.
    o->getBgmMeter()->setValue(0);
    o->getSoundMeter()->setValue(10);
    platform.step();
    platform.step();
    EXPECT_EQ(global->saveData.bgmVolume, 0);
    EXPECT_EQ(global->saveData.soundVolume, 10);
    EXPECT_TRUE(global->saveData.updateFlg);
    EXPECT_FLOAT_EQ(env.audio.musicVolume, 0.0f);  // silent at once
    // Volumes are stored as 0 to 10 and reach the audio as tenths, so 10 becomes 1.0 and the 1
    // below becomes 0.1.
    EXPECT_FLOAT_EQ(env.audio.effectsVolume, 1.0f);

    // Raising the volume again from 0 shows that the arrow takes the same path to the save data
    // and the music as a value set directly.
    ASSERT_TRUE(menutest::press(o->getBgmMeter(), InputMeter::kTagRightButton));
    platform.step();
    platform.step();
    EXPECT_EQ(global->saveData.bgmVolume, 1);
    EXPECT_FLOAT_EQ(env.audio.musicVolume, 0.1f);
}

// The arrows sit in menus inside the meters, not on the screen itself: a
// finger must still find them where they are drawn, and no neighbour (the
// shuffle button beside the green meter) may take it. Placeholder pictures
// have other sizes, so this needs the game's own.
TEST_F(OptionTest, aFingerOnTheArrowsDrawnBesideAMeterMovesIt) {
    if (!std::filesystem::exists(testAssetDir() + "/img/btn_left_on.png")) {
        GTEST_SKIP() << "the game's pictures are not in YF_ASSET_DIR";
    }
    env.global()->saveData.setBgmVolume(3);
    env.global()->saveData.setBackColor(175, 175, 175);
    Option* o = startOption();
    // The taps build on each other: the music meter goes 3, 2, 3, 2. The colour meters all open at
    // step 4 (channel 175), so the right arrow brings green to 5 and the left one brings blue to
    // 3.
    const struct {
        InputMeter* meter;
        float x, y;  // where the arrow is drawn on the canvas
        int value;
    } taps[] = {{o->getBgmMeter(), 100 - 66, 211, 2},
                {o->getBgmMeter(), 100 + 66, 211, 3},
                {o->getBgmMeter(), 100 - 66, 211, 2},
                {o->getColorMeter(1), 90 + 56, 85, 5},
                {o->getColorMeter(2), 90 - 56, 53, 3}};
    for (const auto& t : taps) {
        platform.tap(t.x, t.y);
        EXPECT_EQ(t.meter->getValue(), t.value) << t.x << "," << t.y;
    }
    // Red was never tapped. Had the shuffle button taken the finger meant for green, red would
    // most likely have moved too.
    EXPECT_EQ(o->getColorMeter(0)->getValue(), 4);
    EXPECT_EQ(env.audio.effectsPlayed().size(), 5u);
    // The meters change at the tap, but the stored volume follows only with the frames after it.
    platform.run(2);
    EXPECT_EQ(env.global()->saveData.bgmVolume, 2);
}

TEST_F(OptionTest, fullMeterArrowPlaysTheSoundAndChangesNothing) {
    env.global()->saveData.setBgmVolume(10);
    Option* o = startOption();
    // The press must still be taken: at the top of its range the arrow stays enabled and only the
    // value holds at 10.
    ASSERT_TRUE(menutest::press(o->getBgmMeter(), InputMeter::kTagRightButton));
    EXPECT_EQ(env.audio.effectsPlayed(), std::vector<std::string>{kButtonSound});
    EXPECT_EQ(o->getBgmMeter()->getValue(), 10);
    platform.step();
    platform.step();
    EXPECT_EQ(env.global()->saveData.bgmVolume, 10);
}

TEST_F(OptionTest, theSlingButtonShownNamesTheDirectionAndSwitchesIt) {
    SaveData& save = env.global()->saveData;
    save.updateFlg = false;
    Option* o = startOption();
    // The two buttons share one place, so exactly one may be enabled at a time. Opacity 200 marks
    // the one shown and 0 the hidden one; tag 106 stands for the flag being false and 107 for
    // true.
    engine::Menu* normal = menutest::menuOf(o, 106);
    engine::Menu* reverse = menutest::menuOf(o, 107);
    ASSERT_TRUE(normal && reverse);
    EXPECT_EQ(normal->getPosition(), engine::Vec2(100, 256));
    EXPECT_EQ(reverse->getPosition(), engine::Vec2(100, 256));
    EXPECT_EQ(menutest::normalPicture(o, 106), "img/btn_sling_normal_on.png");
    EXPECT_EQ(menutest::normalPicture(o, 107), "img/btn_sling_reverse_on.png");

    // (flag, normal shown and enabled) after each press
    EXPECT_TRUE(normal->isEnabled());
    EXPECT_EQ(normal->getOpacity(), 200);
    EXPECT_FALSE(reverse->isEnabled());
    EXPECT_EQ(reverse->getOpacity(), 0);

    ASSERT_TRUE(menutest::press(o, 106));
    EXPECT_TRUE(save.slingReverseFlg);
    EXPECT_FALSE(normal->isEnabled());
    EXPECT_EQ(normal->getOpacity(), 0);
    EXPECT_TRUE(reverse->isEnabled());
    EXPECT_EQ(reverse->getOpacity(), 200);
    EXPECT_FALSE(menutest::press(o, 106));  // hidden and inert now

    ASSERT_TRUE(menutest::press(o, 107));
    EXPECT_FALSE(save.slingReverseFlg);
    EXPECT_TRUE(normal->isEnabled());
    EXPECT_FALSE(reverse->isEnabled());
    // Two sounds for three presses: the one on the hidden button was refused and stays silent.
    EXPECT_EQ(env.audio.effectsPlayed(), (std::vector<std::string>{kButtonSound, kButtonSound}));
}

TEST_F(OptionTest, aChangedSlingDirectionAloneIsSavedNextTime) {
    SaveData& save = env.global()->saveData;
    save.totalKillNum = 3;  // enough for the save guard of an empty store
    save.updateFlg = false;
    Option* o = startOption();
    ASSERT_TRUE(menutest::press(o, 106));
    EXPECT_TRUE(save.updateFlg);
    save.doSave();
    // The default is false, so a key that was never written would fail here just as a wrong value
    // would.
    EXPECT_TRUE(env.store->getBool(SaveKeys::SLING_REVERSE, false));
}

TEST_F(OptionTest, aReversedSlingOpensWithTheReverseButton) {
    env.global()->saveData.slingReverseFlg = true;
    Option* o = startOption();
    // Nothing is pressed in this test: the saved flag alone decides which of the two buttons is
    // live when the screen opens.
    EXPECT_FALSE(menutest::menuOf(o, 106)->isEnabled());
    EXPECT_TRUE(menutest::menuOf(o, 107)->isEnabled());
    EXPECT_EQ(menutest::menuOf(o, 107)->getOpacity(), 200);
}

TEST_F(OptionTest, shuffleGivesStepsFromThreeToSeven) {
    Option* o = startOption();
    // A fixed seed makes the run repeatable. It is set after the screen is up, so random draws
    // made while building it can't shift the sequence.
    MyUtil::initRand(11);
    bool sawLow = false;
    bool sawHigh = false;
    // 200 presses give 600 values for only five possible steps, enough for both ends, 3 and 7, to
    // turn up. In channels the range is 155 to 235, so neither the darkest nor the brightest steps
    // are ever produced.
    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(menutest::press(o, 108));
        for (int v : steps(o)) {
            EXPECT_GE(v, 3);
            EXPECT_LE(v, 7);
            sawLow = sawLow || v == 3;
            sawHigh = sawHigh || v == 7;
        }
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    EXPECT_EQ(env.audio.effectsPlayed().size(), 200u);
    EXPECT_EQ(env.audio.effectsPlayed().front(), kButtonSound);
}

TEST_F(OptionTest, theTutorialButtonStoresTheColourAndTurnsForward) {
    SaveData& save = env.global()->saveData;
    save.setBackColor(175, 175, 175);
    Option* o = startOption();
    o->getColorMeter(1)->setValue(6);
    ASSERT_TRUE(menutest::press(o, 105));
    EXPECT_EQ(env.audio.effectsPlayed(), std::vector<std::string>{kButtonSound});
    // Step 6 is 95 + 120 = 215 in the middle three digits. No frame is stepped between the press
    // and this check, so the button itself has to store the colour before it asks for the page
    // turn.
    EXPECT_EQ(save.backColor, 175215175);
    engine::TransitionPageTurn* turn = menutest::pendingPageTurn();
    ASSERT_NE(turn, nullptr);
    EXPECT_FALSE(turn->isBackwards());
    EXPECT_FLOAT_EQ(turn->getDuration(), 0.5f);
    EXPECT_NE(menutest::pageTurnTarget<BattleTutorial>(), nullptr);
    platform.run(40);
    EXPECT_NE(screen<BattleTutorial>(), nullptr);
}

TEST_F(OptionTest, screenLayout) {
    Option* o = startOption();
    EXPECT_FLOAT_EQ(o->getClock()->getPositionX(), -200);

    auto* caption = dynamic_cast<engine::Label*>(o->getChildByTag(101));
    ASSERT_NE(caption, nullptr);
    // One label carries all the captions, and its line breaks and blanks leave the room where the
    // meters are placed. Adding or dropping a break moves every row of text against the meters.
    EXPECT_EQ(caption->getString(),
              "SLING TYPE\n\n\nBGM\n\n\nSOUND\n\n\nCOLOR\nR                     :\n\n"
              "G                     :\n\nB                     :");
    EXPECT_EQ(caption->getPosition(), engine::Vec2(100, 168));
    EXPECT_FLOAT_EQ(caption->getScale(), 0.5f);
    EXPECT_EQ(caption->getColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(caption->getOpacity(), 192);

    // The three colour meters share tag 104, so a lookup by tag can't tell them apart; they are
    // reached by index through getColorMeter(). Their rows are 32 points apart.
    const struct {
        InputMeter* meter;
        float x, y;
        int tag;
    } meters[] = {{o->getBgmMeter(), 100, 210, 102},
                  {o->getSoundMeter(), 100, 160, 103},
                  {o->getColorMeter(0), 90, 116, 104},
                  {o->getColorMeter(1), 90, 84, 104},
                  {o->getColorMeter(2), 90, 52, 104}};
    for (const auto& m : meters) {
        ASSERT_NE(m.meter, nullptr);
        EXPECT_EQ(m.meter->getPosition(), engine::Vec2(m.x, m.y));
        EXPECT_EQ(m.meter->getTag(), m.tag);
        EXPECT_EQ(m.meter->getLocalZOrder(), m.tag);
    }

    // The shuffle button stands at y 84, level with the green meter, which makes it the neighbour
    // that could catch a finger aimed at that meter's right arrow.
    const struct {
        int tag;
        const char* picture;
        float x, y;
    } buttons[] = {{105, "img/btn_question_on.png", 180, 282},
                   {108, "img/btn_shuffle_on.png", 180, 84}};
    for (const auto& b : buttons) {
        EXPECT_EQ(menutest::normalPicture(o, b.tag), b.picture);
        EXPECT_EQ(menutest::menuOf(o, b.tag)->getPosition(), engine::Vec2(b.x, b.y));
    }
}
