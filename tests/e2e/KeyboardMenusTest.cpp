// Every screen played without the mouse: the focus frame shows on each of
// them after a key, Tab and the arrows reach a named button and Enter
// presses it (the title's option button opens the option screen, Escape
// comes back), the unlock list scrolls with the arrows, and the mouse hides
// the frame again. P and a gamepad's Start press the battle's pause button.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "engine/Director.h"
#include "engine/MenuFocus.h"
#include "engine/MenuItem.h"
#include "engine/PlayerControls.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/BattleStage.h"
#include "scenes/LockList.h"
#include "scenes/ModePanel.h"
#include "scenes/Title.h"
#include "support/SceneTest.h"
#include "support/TestServices.h"

namespace {

// The platform and the services last for the whole test, while start() makes a new session each
// time it is called. A test calls start() before any other helper, as they work on the session or
// the scene it brings up.
class KeyboardMenusTest : public ::testing::Test {
protected:
    void start(const std::string& scene) {
        options.headless = true;
        options.scene = scene;
        options.seed = 7;
        session = std::make_unique<GameSession>(options);
        // A failed ASSERT leaves only this helper, not the test that called it; the test carries
        // on with its next line.
        ASSERT_TRUE(session->start()) << session->error();
        frames(5);
    }
    // Ends the session and clears the Director here, before the members are destroyed, so that
    // both happen while env and platform are still alive.
    ~KeyboardMenusTest() override {
        session.reset();
        engine::Director::getInstance()->reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The frame number runs on through the whole test and does not go back to 0 at a
            // second start().
            session->applyTouches(frame++);
            platform.step(1.0f / 60.0f);
        }
    }
    // Down and up are both sent before the next frame is stepped, then two frames pass for the
    // screen to react.
    void press(engine::Key k) {
        session->key(k, true);
        session->key(k, false);
        frames(2);
    }
    engine::Node* screen() const {
        engine::Scene* s = engine::Director::getInstance()->getRunningScene();
        return s != nullptr && !s->getChildren().empty() ? s->getChildren().front() : nullptr;
    }
    const engine::MenuItem* focused() const { return session->controls()->focus().focused(); }
    // Tabs round until the button under `tag` has the focus; false when it
    // never comes.
    bool tabTo(int tag) {
        // Looks the button up once, so the screen must not change while Tab is being pressed.
        const auto target = engine::MenuFocus::taggedButton(screen(), tag);
        if (!target) return false;
        for (int i = 0; i < 20; ++i) {
            // Tested before each Tab, so a button that already has the focus needs no key. After
            // 20 Tabs, which is 40 frames, the last test below decides.
            if (focused() == target->item) return true;
            press(engine::Key::Tab);
        }
        return focused() == target->item;
    }

    headless::HeadlessPlatform platform{testAssetDir()};
    TestServices env;
    AppOptions options;
    std::unique_ptr<GameSession> session;
    int frame = 0;
};

TEST_F(KeyboardMenusTest, everyScreenShowsTheFocusFrameAfterAKey) {
    for (const char* scene : {"title", "option", "locklist", "exit", "stage1"}) {
        SCOPED_TRACE(scene);
        start(scene);
        EXPECT_FALSE(session->controls()->focus().isShown()) << "no key used yet";
        press(engine::Key::Down);
        frames(60);  // the frame waits for buttons that slide in
        ASSERT_TRUE(session->controls()->focus().isShown());
        EXPECT_EQ(engine::Director::getInstance()->getOverlay(), session->controls()->focusFrame());
        EXPECT_TRUE(session->controls()->focusFrame()->isVisible());
        session->pointerUsed();
        frames(1);
        EXPECT_FALSE(session->controls()->focusFrame()->isVisible());
        session.reset();
        engine::Director::getInstance()->reset();
        env.resetGlobal();
    }
}

TEST_F(KeyboardMenusTest, enterPressesTheFocusedButtonAndEscapeGoesBack) {
    start("title");
    ASSERT_NE(dynamic_cast<Title*>(screen()), nullptr);
    ASSERT_TRUE(tabTo(Title::kTagOption));
    press(engine::Key::Enter);
    frames(90);  // the page turn
    EXPECT_EQ(GameSession::runningSceneLine(), "scene: Option");
    press(engine::Key::Escape);
    // Going back gets the same 90 frames, a second and a half, as going in.
    frames(90);
    EXPECT_EQ(GameSession::runningSceneLine(), "scene: Title");
}

TEST_F(KeyboardMenusTest, theUnlockListScrollsWithTheArrows) {
    start("locklist");
    auto* list = dynamic_cast<LockList*>(screen());
    ASSERT_NE(list, nullptr);
    auto* view = dynamic_cast<engine::ScrollView*>(list->getChildByTag(LockList::kTagScrollView));
    ASSERT_NE(view, nullptr);
    press(engine::Key::Down);  // shows the focus
    // Measured after the first Down, so any movement from merely showing the focus does not count.
    // A larger y offset means further down the list.
    const float before = view->getContentOffset().y;
    press(engine::Key::Down);
    press(engine::Key::Down);
    const float down = view->getContentOffset().y;
    EXPECT_GT(down, before) << "the list did not scroll on";
    press(engine::Key::Up);
    // One Up against two Downs: the list only has to move back some way, not return to where it
    // began.
    EXPECT_LT(view->getContentOffset().y, down) << "the list did not scroll back";
}

TEST_F(KeyboardMenusTest, pAndStartPressThePauseButtonOfARunningBattle) {
    start("stage1");
    auto* stage = dynamic_cast<BattleStage*>(screen());
    ASSERT_NE(stage, nullptr);
    press(engine::Key::P);  // nothing to pause before the fight
    // The battle is already stopped before the fight, so P must leave the flag set rather than
    // start anything.
    EXPECT_TRUE(stage->isStopFlg());
    ASSERT_TRUE(tabTo(ModePanel::kTagFight));
    press(engine::Key::Enter);
    // Waits up to 600 frames, ten seconds, and goes on as soon as the battle runs.
    for (int i = 0; i < 600 && stage->isStopFlg(); ++i) frames(1);
    ASSERT_FALSE(stage->isStopFlg()) << "the fight did not start";
    // Lets one second of fighting pass, so P meets a battle in progress.
    frames(60);
    press(engine::Key::P);
    EXPECT_TRUE(stage->isStopFlg()) << "P did not pause";
    frames(30);
    // Sent by hand because press() takes only keyboard keys. The battle is paused at this point,
    // so the same pause button now has to resume it.
    session->button(engine::PadButton::Start, true);
    session->button(engine::PadButton::Start, false);
    frames(2);
    EXPECT_FALSE(stage->isStopFlg()) << "Start did not resume";
}

}  // namespace
