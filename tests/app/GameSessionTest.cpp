// The session's own touches: a touch of the window arrives between frames
// and must be recorded with the frame it comes before, which is where a
// replay applies it; a touch the host's own layer takes (its ranking panel)
// never reached the game and is not recorded, since a replay has no panel.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "Data/Global.h"
#include "app/GameSession.h"
#include "app/Replay.h"
#include "engine/Director.h"
#include "engine/HostOverlay.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TestServices.h"

namespace {

TEST(GameSessionTest, aWindowTouchIsRecordedWithTheFrameItComesBefore) {
    headless::HeadlessPlatform platform;
    TestServices env;
    const std::filesystem::path file = std::filesystem::path(env.dir) / "window.rec";
    AppOptions options;
    options.scene = "battle";
    options.seed = 5;
    options.recordFile = file.string();
    {
        GameSession session(options);
        ASSERT_TRUE(session.start()) << session.error();
        EXPECT_TRUE(session.isRecording());
        session.touch(ScriptedTouch::Phase::Began, engine::Vec2(100, 150));  // before frame 0
        for (int frame = 0; frame < 3; ++frame) {
            session.applyTouches(frame);
            platform.step();
        }
        session.touch(ScriptedTouch::Phase::Ended, engine::Vec2(90, 140));  // before frame 3
        session.applyTouches(3);
        platform.step();
        ASSERT_TRUE(session.finish()) << session.error();
    }
    engine::Director::getInstance()->reset();

    const Replay replay = Replay::load(file.string());
    ASSERT_EQ(replay.error, "");
    ASSERT_EQ(replay.input.touches.size(), 2u);
    EXPECT_EQ(replay.input.touches[0].frame, 0);
    EXPECT_EQ(replay.input.touches[0].phase, ScriptedTouch::Phase::Began);
    EXPECT_EQ(replay.input.touches[1].frame, 3);
    EXPECT_EQ(replay.input.touches[1].phase, ScriptedTouch::Phase::Ended);
    EXPECT_FLOAT_EQ(replay.input.touches[1].x, 90);
}

// A panel over the game that takes every finger while it is open.
class Panel : public engine::HostOverlay {
public:
    bool isShown() const override { return open; }
    engine::Node* root() override { return nullptr; }
    bool touchBegan(const engine::Vec2&) override { return true; }
    void touchEnded(const engine::Vec2&) override { ++taken; }
    bool open = false;
    int taken = 0;
};

TEST(GameSessionTest, touchesTheHostsPanelTookAreNotRecorded) {
    headless::HeadlessPlatform platform;
    TestServices env;
    const std::filesystem::path file = std::filesystem::path(env.dir) / "panel.rec";
    AppOptions options;
    options.scene = "title";
    options.seed = 5;
    options.recordFile = file.string();
    Panel panel;
    engine::Director::getInstance()->setHostOverlay(&panel);
    {
        GameSession session(options);
        ASSERT_TRUE(session.start()) << session.error();
        using P = ScriptedTouch::Phase;
        session.touch(P::Began, engine::Vec2(10, 10));  // the game's
        session.applyTouches(0);
        platform.step();
        panel.open = true;  // the finger the game holds stays the game's
        session.touch(P::Moved, engine::Vec2(11, 11));
        session.touch(P::Ended, engine::Vec2(12, 12));
        session.applyTouches(1);
        platform.step();
        session.touch(P::Began, engine::Vec2(100, 39));  // the panel's close button
        session.touch(P::Moved, engine::Vec2(101, 39));
        session.touch(P::Ended, engine::Vec2(101, 39));
        EXPECT_EQ(panel.taken, 1);
        panel.open = false;
        session.applyTouches(2);
        platform.step();
        session.touch(P::Began, engine::Vec2(20, 20));  // the game's again
        session.touch(P::Ended, engine::Vec2(20, 20));
        session.applyTouches(3);
        platform.step();
        ASSERT_TRUE(session.finish()) << session.error();
    }
    engine::Director::getInstance()->setHostOverlay(nullptr);
    engine::Director::getInstance()->reset();

    const Replay replay = Replay::load(file.string());
    ASSERT_EQ(replay.error, "");
    std::vector<float> xs;
    for (const ScriptedTouch& t : replay.input.touches) xs.push_back(t.x);
    EXPECT_EQ(xs, (std::vector<float>{10, 11, 12, 20, 20}));
}

}  // namespace
