// The frame pacer's arithmetic, driven by made-up times: 60 frames per
// second whatever the display does, steady frame times, slow frames handed
// on, time in the background not handed on.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sdl/FramePacer.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// A simulated main loop. Each frame waits as the pacer asks (a real sleep
// may overshoot by `oversleep(i)`), starts, does `work` seconds of work,
// then its present may block until the display's next refresh (vsync at
// `refreshHz`, 0 for none). Answers the frame times handed on.
struct Loop {
    double now = 100.0;
    double refreshHz = 0.0;
    double work = 0.004;
    double (*oversleep)(int) = [](int) { return 0.0; };
    sdl::FramePacer pacer;

    std::vector<double> run(int frames) {
        std::vector<double> dts;
        pacer.reset(now);
        for (int i = 0; i < frames; ++i) {
            const double wait = pacer.waitTime(now);
            if (wait > 0) now += wait + oversleep(i);
            dts.push_back(pacer.beginFrame(now));
            now += work;
            if (refreshHz > 0) now = std::ceil(now * refreshHz) / refreshHz;
        }
        return dts;
    }
};

TEST(FramePacerTest, holdsSixtyFramesPerSecondWhateverTheDisplayRefresh) {
    for (double hz : {0.0, 60.0, 75.0, 120.0, 144.0, 240.0}) {
        Loop loop;
        loop.refreshHz = hz;
        const double start = loop.now;
        const std::vector<double> dts = loop.run(600);
        const double seconds = loop.now - start;
        // 600 frames take ten seconds (within one frame): a 144 Hz screen
        // does not run the game faster.
        EXPECT_NEAR(seconds, 10.0, 1.5 * kStep) << hz << " Hz";
        for (double dt : dts) ASSERT_DOUBLE_EQ(dt, kStep) << hz << " Hz";
    }
}

TEST(FramePacerTest, sleepJitterDoesNotAddUp) {
    Loop loop;
    loop.oversleep = [](int i) { return (i % 7) * 0.0002; };  // 0 to 1.2 ms late, every frame
    const double start = loop.now;
    const std::vector<double> dts = loop.run(600);
    EXPECT_NEAR(loop.now - start, 10.0, 1.5 * kStep);
    for (double dt : dts) ASSERT_DOUBLE_EQ(dt, kStep);
}

TEST(FramePacerTest, slowFrameHandsOnItsRealTimeAndThePaceResumes) {
    const struct {
        double stall;     // extra time the frame took
        double expected;  // the next frame's time
    } cases[] = {
        {0.1, 0.1 + 0.004},  // a hiccup
        {2.5, 2.5 + 0.004},  // the long frame the frame loop spreads over seconds
        {60.0, 5.0},         // a suspended machine: capped
    };
    for (const auto& c : cases) {
        sdl::FramePacer pacer;
        double now = 10.0;
        pacer.reset(now);
        EXPECT_DOUBLE_EQ(pacer.beginFrame(now), kStep);
        now += 0.004 + c.stall;
        EXPECT_DOUBLE_EQ(pacer.waitTime(now), 0.0) << "late: start at once";
        EXPECT_NEAR(pacer.beginFrame(now), c.expected, 1e-9) << c.stall;
        EXPECT_TRUE(pacer.lastFrameWasSlow());
        // No burst of catch-up frames: the next one waits a full interval.
        now += 0.004;
        EXPECT_NEAR(pacer.waitTime(now), kStep - 0.004, 1e-9);
        now += pacer.waitTime(now);
        EXPECT_DOUBLE_EQ(pacer.beginFrame(now), kStep);
        EXPECT_FALSE(pacer.lastFrameWasSlow());
    }
}

TEST(FramePacerTest, aFrameLateByLessThanAnIntervalKeepsTheGrid) {
    sdl::FramePacer pacer;
    double now = 0.0;
    pacer.reset(now);
    pacer.beginFrame(now);                           // next deadline 1/60
    now = kStep + 0.010;                             // 10 ms late
    EXPECT_DOUBLE_EQ(pacer.beginFrame(now), kStep);  // still one step
    EXPECT_FALSE(pacer.lastFrameWasSlow());
    // The next deadline is 2/60, not now + 1/60: the lateness is made up.
    EXPECT_NEAR(pacer.waitTime(now), 2 * kStep - now, 1e-12);
}

TEST(FramePacerTest, timeInTheBackgroundIsNotHandedOnAfterReset) {
    sdl::FramePacer pacer;
    double now = 0.0;
    pacer.reset(now);
    pacer.beginFrame(now);
    now += 300.0;  // five minutes minimised
    pacer.reset(now);
    EXPECT_DOUBLE_EQ(pacer.waitTime(now), 0.0);
    EXPECT_DOUBLE_EQ(pacer.beginFrame(now), kStep);
    EXPECT_FALSE(pacer.lastFrameWasSlow());
}

TEST(FramePacerTest, firstFrameWithoutResetStartsTheTimeline) {
    sdl::FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.waitTime(42.0), 0.0);
    EXPECT_DOUBLE_EQ(pacer.beginFrame(42.0), kStep);
    EXPECT_NEAR(pacer.waitTime(42.0), kStep, 1e-12);
}

}  // namespace
