// Escape presses the running screen's back button: only a visible, enabled
// one, and never while the screens are changing.

#include <gtest/gtest.h>

#include <memory>

#include "engine/BackButton.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/TransitionPageTurn.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// The menu is added to the layer under this tag, and press() is given the same tag to find it.
constexpr int kTag = 3;

class BackButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is one instance shared by the tests, so whatever an earlier test left in it
        // is cleared before the new platform and scene are made.
        engine::Director::getInstance()->reset();
        platform = std::make_unique<headless::HeadlessPlatform>();
        scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        item = engine::MenuItemImage::create("img/btn_exit_on.png", "img/btn_exit_off.png",
                                             [this](engine::Ref*) { ++presses; });
        menu = engine::Menu::create(item);
        layer->addChild(menu, kTag, kTag);
        scene->addChild(layer);
        director()->runWithScene(scene);
        // A scene change waits for the next frame, so one step is run to have the scene in place
        // before a test presses anything.
        platform->step();
    }
    void TearDown() override { platform.reset(); }
    engine::Director* director() { return engine::Director::getInstance(); }

    std::unique_ptr<headless::HeadlessPlatform> platform;
    // The fixture does not own these nodes. They belong to the scene, so they must not be used
    // once another screen has replaced it.
    engine::Scene* scene = nullptr;
    engine::Menu* menu = nullptr;
    engine::MenuItemImage* item = nullptr;
    int presses = 0;
};

TEST_F(BackButtonTest, pressesAnEnabledVisibleButtonOncePerPress) {
    EXPECT_TRUE(engine::BackButton::press(director(), kTag));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(engine::BackButton::press(director(), kTag));
    EXPECT_EQ(presses, 2);
}

TEST_F(BackButtonTest, hiddenOrDisabledButtonsAndOtherTagsDoNothing) {
    const struct {
        const char* name;
        // A plain function pointer can't capture, so the menu and the item are passed in.
        void (*change)(engine::Menu*, engine::MenuItemImage*);
        int tag;
    } cases[] = {
        {"menu disabled", [](engine::Menu* m, engine::MenuItemImage*) { m->setEnabled(false); },
         kTag},
        {"menu hidden", [](engine::Menu* m, engine::MenuItemImage*) { m->setVisible(false); },
         kTag},
        {"item disabled", [](engine::Menu*, engine::MenuItemImage* i) { i->setEnabled(false); },
         kTag},
        {"item hidden", [](engine::Menu*, engine::MenuItemImage* i) { i->setVisible(false); },
         kTag},
        {"no menu under that tag", [](engine::Menu*, engine::MenuItemImage*) {}, 7},
    };
    for (const auto& c : cases) {
        // Each case starts from a fully usable button, so the one change it makes is the only
        // reason for press() to return false.
        menu->setEnabled(true);
        menu->setVisible(true);
        item->setEnabled(true);
        item->setVisible(true);
        c.change(menu, item);
        EXPECT_FALSE(engine::BackButton::press(director(), c.tag)) << c.name;
    }
    EXPECT_EQ(presses, 0);
}

TEST_F(BackButtonTest, nothingHappensWhileTheScreenIsBeingReplaced) {
    // The old screen with its working button is still running here; only the pending change holds
    // the press back.
    director()->replaceScene(engine::Scene::create());
    EXPECT_FALSE(engine::BackButton::press(director(), kTag)) << "a change is pending";
    platform->step();
    EXPECT_FALSE(engine::BackButton::press(director(), kTag)) << "the new screen has no button";
    EXPECT_EQ(presses, 0);
    // Without a director, press() has to return false and not fail.
    EXPECT_FALSE(engine::BackButton::press(nullptr, kTag));
}

TEST_F(BackButtonTest, nothingHappensDuringAPageTurnButTheNextScreensButtonWorksAfterIt) {
    engine::Scene* next = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    // The next screen has a button under the same tag but with its own counter, which shows whose
    // callback ran.
    int nextPresses = 0;
    auto* nextItem = engine::MenuItemImage::create("img/btn_exit_on.png", "img/btn_exit_off.png",
                                                   [&nextPresses](engine::Ref*) { ++nextPresses; });
    layer->addChild(engine::Menu::create(nextItem), kTag, kTag);
    next->addChild(layer);
    director()->replaceScene(engine::TransitionPageTurn::create(0.5f, next, false));
    platform->run(6);  // a tenth of a second into the turn
    EXPECT_FALSE(engine::BackButton::press(director(), kTag));
    // The turn takes 30 frames at 60 a second; 66 in all are well past its end, and the director
    // must then run the next scene itself, not the transition around it.
    platform->run(60);
    ASSERT_EQ(director()->getRunningScene(), next);
    EXPECT_TRUE(engine::BackButton::press(director(), kTag));
    EXPECT_EQ(nextPresses, 1);
    EXPECT_EQ(presses, 0);
}

}  // namespace
