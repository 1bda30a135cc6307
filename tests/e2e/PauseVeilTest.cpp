// A battle paused from the keys or the pad, with the hosts' layer over it as
// the window and the page have it: Escape (or B) pauses under the PAUSED
// veil, whose RESUME and QUIT take the focus; a second Escape or QUIT leaves
// as the back button does; losing the player pauses and the battle stays
// paused until the player resumes; on the exit question Escape answers no.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/BattlePause.h"
#include "app/GameSession.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/PlayerControls.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/hostui/HostLayer.h"
#include "platform/hostui/PauseVeil.h"
#include "scenes/BattleBase.h"
#include "scenes/ModePanel.h"
#include "support/SceneTest.h"
#include "support/TestServices.h"

namespace {

// Drives a headless game session with a host layer laid over the director, using the same key and
// pad entry points throughout. The two are tied both ways: the layer asks a probe whether the
// running scene is paused, and its buttons call back into the session's controls. Each tap is
// followed by a run of frames, so the checks see the state after the game has reacted. The
// director is handed a plain pointer to the layer, so the overlay has to be cleared before the
// layer is replaced or destroyed.
class PauseVeilTest : public ::testing::Test {
protected:
    void start(const std::string& scene) {
        engine::Director* director = engine::Director::getInstance();
        layer = std::make_unique<hostui::HostLayer>();
        // The probe asks for the running scene at each call, so it follows scene changes without
        // being set again.
        layer->setPausedProbe(
            [director] { return BattlePause::pausedByButton(director->getRunningScene()); });
        options.headless = true;
        options.scene = scene;
        options.seed = 3;
        session = std::make_unique<GameSession>(options);
        // Both actions look up the session when pressed, not now, so it must be alive for as long
        // as the veil can be used.
        layer->setVeilActions([this] { session->controls()->resumeBattle(); },
                              [this] { session->controls()->leaveScreen(); });
        director->setHostOverlay(layer.get());
        ASSERT_TRUE(session->start()) << session->error();
        frames(5);
    }
    ~PauseVeilTest() override {
        // The overlay goes first: the layer is a member and is freed only after this body has
        // ended.
        engine::Director::getInstance()->setHostOverlay(nullptr);
        session.reset();
        engine::Director::getInstance()->reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            session->applyTouches(frame++);
            platform.step(1.0f / 60.0f);
        }
    }
    // Press and release both arrive before the next frame; the default 60 frames are one second of
    // play.
    void tapKey(engine::Key k, int after = 60) {
        session->key(k, true);
        session->key(k, false);
        frames(after);
    }
    void tapPad(engine::PadButton b, int after = 60) {
        session->button(b, true);
        session->button(b, false);
        frames(after);
    }
    // Null when the first child of the running scene is not a battle, as on the title. Fetch it
    // again after a scene change instead of keeping the pointer.
    BattleBase* battle() const {
        engine::Scene* s = engine::Director::getInstance()->getRunningScene();
        return s != nullptr && !s->getChildren().empty()
                   ? dynamic_cast<BattleBase*>(s->getChildren().front())
                   : nullptr;
    }
    // Into a running fight of stage 1 by the keys.
    void fight() {
        start("stage1");
        tapKey(engine::Key::Down);
        tapKey(engine::Key::Enter, 90);
        ASSERT_NE(battle(), nullptr);
        ASSERT_FALSE(battle()->isStopFlg()) << "the fight did not start";
    }
    // -1 means that nothing has the focus.
    int focusedTag() const {
        const engine::MenuItem* f = session->controls()->focus().focused();
        return f != nullptr ? f->getTag() : -1;
    }

    // Members are destroyed in reverse order, so the platform and services declared here outlast
    // the layer and session.
    headless::HeadlessPlatform platform{testAssetDir()};
    TestServices env;
    AppOptions options;
    std::unique_ptr<hostui::HostLayer> layer;
    std::unique_ptr<GameSession> session;
    int frame = 0;
};

TEST_F(PauseVeilTest, escapePausesUnderTheVeilAndItsButtonsTakeTheFocus) {
    fight();
    tapKey(engine::Key::Escape);
    EXPECT_TRUE(battle()->isStopFlg()) << "Escape did not pause";
    EXPECT_TRUE(layer->isVeilShown());
    EXPECT_EQ(focusedTag(), hostui::PauseVeil::kTagResume);
    tapKey(engine::Key::Enter);
    EXPECT_FALSE(battle()->isStopFlg()) << "RESUME did not resume";
    EXPECT_FALSE(layer->isVeilShown());

    tapPad(engine::PadButton::B);
    ASSERT_TRUE(battle()->isStopFlg()) << "B did not pause";
    tapPad(engine::PadButton::Start);
    EXPECT_FALSE(battle()->isStopFlg()) << "Start did not resume under the veil";
}

TEST_F(PauseVeilTest, aSecondEscapeOrQuitLeavesAsTheBackButtonDoes) {
    struct Case {
        const char* what;
        bool byQuit;
    };
    for (const Case c : {Case{"a second Escape", false}, Case{"QUIT by the focus", true}}) {
        SCOPED_TRACE(c.what);
        fight();
        tapKey(engine::Key::Escape);
        ASSERT_TRUE(layer->isVeilShown());
        if (c.byQuit) {
            tapKey(engine::Key::Down, 2);
            ASSERT_EQ(focusedTag(), hostui::PauseVeil::kTagQuit);
            tapKey(engine::Key::Enter, 150);
        } else {
            tapKey(engine::Key::Escape, 150);
        }
        EXPECT_EQ(GameSession::runningSceneLine(), "scene: Title");
        EXPECT_FALSE(layer->isVeilShown());
        // The same teardown as the destructor, done between rounds because start() replaces the
        // layer; the global state and frame count start afresh too.
        engine::Director::getInstance()->setHostOverlay(nullptr);
        session.reset();
        engine::Director::getInstance()->reset();
        env.resetGlobal();
        frame = 0;
    }
}

TEST_F(PauseVeilTest, losingThePlayerPausesAndTheBattleStaysPausedUntilResumed) {
    fight();
    EXPECT_TRUE(session->pauseBattle());
    // 600 frames at 1/60 s are ten seconds.
    frames(600);  // back after a while: nothing went on meanwhile
    EXPECT_TRUE(battle()->isStopFlg());
    EXPECT_TRUE(layer->isVeilShown());
    // The pause button toggles, so pressing it for a second loss would resume the fight; false
    // reports that nothing was pressed.
    EXPECT_FALSE(session->pauseBattle()) << "a paused battle is not pressed again";
    frames(2);
    EXPECT_TRUE(battle()->isStopFlg()) << "the second loss resumed it";
    tapKey(engine::Key::P);
    EXPECT_FALSE(battle()->isStopFlg());
}

TEST_F(PauseVeilTest, escapeOnTheExitQuestionAnswersNo) {
    start("exit");
    tapKey(engine::Key::Escape, 150);
    EXPECT_EQ(GameSession::runningSceneLine(), "scene: Title");
    EXPECT_FALSE(engine::Director::getInstance()->isEnded()) << "it answered yes";
}

}  // namespace
