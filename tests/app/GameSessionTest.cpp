// The session's own touches: a touch of the window arrives between frames
// and must be recorded with the frame it comes before, which is where a
// replay applies it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Data/Global.h"
#include "app/GameSession.h"
#include "app/Replay.h"
#include "engine/Director.h"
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

}  // namespace
