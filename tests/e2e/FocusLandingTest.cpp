// Where the keyboard and gamepad focus lands on each screen reached from the
// title by presses alone: on the button a player presses next (GAME START,
// FIGHT!, RETRY, the "no" of the exit question), once the screen's buttons
// have come in, never on the back button that stood alone while they slid;
// and a press made during the turn from one screen to the next reaches the
// next screen's button instead of being lost.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/BattleDataManager.h"
#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "engine/Director.h"
#include "engine/MenuFocus.h"
#include "engine/MenuItem.h"
#include "engine/PlayerControls.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/BattleBase.h"
#include "scenes/BattleStage.h"
#include "scenes/ExitConfirm.h"
#include "scenes/GameBase.h"
#include "scenes/ModePanel.h"
#include "scenes/Title.h"
#include "support/SceneTest.h"
#include "support/TestServices.h"

namespace {

enum class Device { Keys, Pad };

// One step of a player: a press of the focused button, back, or moves of
// the focus until the button under `tag` has it.
struct Step {
    enum Kind { Press, Back, FocusOn } kind;
    int tag = -1;
    int frames = 0;  // frames to play after the step
};

Step press(int frames = 150) {
    return {Step::Press, -1, frames};
}
Step back(int frames = 150) {
    return {Step::Back, -1, frames};
}
Step focusOn(int tag) {
    return {Step::FocusOn, tag, 2};
}

class FocusLandingTest : public ::testing::Test {
protected:
    void start() {
        options.headless = true;
        options.scene = "title";
        options.seed = 11;
        session = std::make_unique<GameSession>(options);
        ASSERT_TRUE(session->start()) << session->error();
        frames(5);
    }
    ~FocusLandingTest() override {
        session.reset();
        engine::Director::getInstance()->reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            session->applyTouches(frame++);
            platform.step(1.0f / 60.0f);
            // The back button may never carry a focus the game placed while
            // other buttons were coming in.
            if (const engine::MenuItem* f = focused(); f != nullptr && !moved) {
                if (tagOf(f) == GameBase::kTagBackButton) sawBackFocused = true;
            }
        }
    }
    void tapKey(engine::Key k) {
        session->key(k, true);
        session->key(k, false);
    }
    void tapPad(engine::PadButton b) {
        session->button(b, true);
        session->button(b, false);
    }
    void act(Device device, const Step& step) {
        switch (step.kind) {
            case Step::Press:
                device == Device::Keys ? tapKey(engine::Key::Enter) : tapPad(engine::PadButton::A);
                moved = false;
                break;
            case Step::Back:
                device == Device::Keys ? tapKey(engine::Key::Escape) : tapPad(engine::PadButton::B);
                moved = false;
                break;
            case Step::FocusOn:
                moved = true;
                for (int i = 0; i < 30 && tagOf(focused()) != step.tag; ++i) {
                    // The pad steps down the screen, and along a row now and then.
                    if (device == Device::Keys)
                        tapKey(engine::Key::Tab);
                    else
                        tapPad(i % 4 == 3 ? engine::PadButton::DpadRight
                                          : engine::PadButton::DpadDown);
                    frames(2);
                }
                EXPECT_EQ(tagOf(focused()), step.tag) << "could not move the focus there";
                break;
        }
        frames(step.frames);
    }
    const engine::MenuItem* focused() const { return session->controls()->focus().focused(); }
    static int tagOf(const engine::MenuItem* item) {
        return item != nullptr && item->getParent() != nullptr ? item->getParent()->getTag() : -1;
    }

    headless::HeadlessPlatform platform{testAssetDir()};
    TestServices env;
    AppOptions options;
    std::unique_ptr<GameSession> session;
    int frame = 0;
    bool moved = false;  // the player moved the focus since the last press
    bool sawBackFocused = false;
};

struct Path {
    const char* what;
    std::vector<Step> steps;
    const char* screen;  // "scene: ..." at the end
    int lands;           // the tag whose button has the focus at the end
};

TEST_F(FocusLandingTest, everyScreenFromTheTitleByPressesAlone) {
    const Path paths[] = {
        {"the title", {}, "scene: Title", Title::kTagGameStart},
        {"GAME START", {press()}, "scene: BattleEndless", ModePanel::kTagFight},
        {"the exit question", {back()}, "scene: ExitConfirm", ExitConfirm::kTagNo},
        {"no, back to the title", {back(), press()}, "scene: Title", Title::kTagGameStart},
        {"the options", {focusOn(Title::kTagOption), press()}, "scene: Option", -2},
        {"back from the options",
         {focusOn(Title::kTagOption), press(), back()},
         "scene: Title",
         Title::kTagGameStart},
    };
    for (Device device : {Device::Keys, Device::Pad}) {
        for (const Path& path : paths) {
            SCOPED_TRACE(std::string(path.what) + (device == Device::Keys ? " (keys)" : " (pad)"));
            start();
            // The first press shows the focus; the title's buttons are there.
            device == Device::Keys ? tapKey(engine::Key::Down)
                                   : tapPad(engine::PadButton::DpadDown);
            frames(2);
            for (const Step& step : path.steps) act(device, step);
            EXPECT_EQ(GameSession::runningSceneLine(), path.screen);
            ASSERT_TRUE(session->controls()->focus().isShown());
            if (path.lands == -2) {
                EXPECT_NE(tagOf(focused()), GameBase::kTagBackButton);
            } else {
                EXPECT_EQ(tagOf(focused()), path.lands);
            }
            EXPECT_FALSE(sawBackFocused) << "the focus sat on the back button on the way";
            session.reset();
            engine::Director::getInstance()->reset();
            env.resetGlobal();
            frame = 0;
            sawBackFocused = false;
        }
    }
}

// Enter, Enter as the player pressed it: the second press, made
// while the title fades and the battle screen turns in, starts the fight
// once FIGHT! has come in, instead of going back.
TEST_F(FocusLandingTest, aSecondPressDuringTheTurnStartsTheFight) {
    for (int gap : {10, 60, 120, 200}) {
        SCOPED_TRACE(gap);
        start();
        tapKey(engine::Key::Down);
        frames(2);
        act(Device::Keys, press(gap));
        act(Device::Keys, press(240));
        EXPECT_EQ(GameSession::runningSceneLine(), "scene: BattleEndless");
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        auto* battle = dynamic_cast<BattleBase*>(scene->getChildren().front());
        ASSERT_NE(battle, nullptr);
        EXPECT_FALSE(battle->isStopFlg()) << "the fight did not start";
        session.reset();
        engine::Director::getInstance()->reset();
        env.resetGlobal();
        frame = 0;
    }
}

// The defeat panel: the hero falls, and the focus comes to RETRY, which
// starts the stage again.
TEST_F(FocusLandingTest, theDefeatPanelOffersRetry) {
    options.headless = true;
    options.scene = "stage1";
    options.seed = 11;
    session = std::make_unique<GameSession>(options);
    ASSERT_TRUE(session->start()) << session->error();
    frames(5);
    tapKey(engine::Key::Down);
    frames(60);
    ASSERT_EQ(tagOf(focused()), ModePanel::kTagFight);
    act(Device::Keys, press());
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* battle = dynamic_cast<BattleBase*>(scene->getChildren().front());
    ASSERT_NE(battle, nullptr);
    ASSERT_FALSE(battle->isStopFlg());
    frames(60);
    // The hero's last heart goes (no sling needed to lose).
    battle->getDataManager().charaData[BattleDataManager::PLAYER_INDEX].life = 0;
    auto* stage = dynamic_cast<BattleStage*>(battle);
    ASSERT_NE(stage, nullptr);
    for (int i = 0; i < 600 && !stage->isLostFlg(); ++i) frames(1);
    ASSERT_TRUE(stage->isLostFlg()) << "the hero never fell";
    frames(240);
    ASSERT_TRUE(session->controls()->focus().isShown());
    EXPECT_EQ(tagOf(focused()), ModePanel::kTagRetry);
    EXPECT_FALSE(sawBackFocused);
    act(Device::Keys, press(240));
    EXPECT_FALSE(stage->isLostFlg()) << "RETRY did not start the stage again";
    EXPECT_GT(battle->getDataManager().charaData[BattleDataManager::PLAYER_INDEX].life, 0);
}

}  // namespace
