// The web frame loop's accumulator: whole 1/60 s steps at any display rate,
// time kept across slow frames, the catch-up clamped after a stall.

#include <gtest/gtest.h>

#include "platform/web/FixedStepper.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// Steps over `seconds` of callbacks at `hz`, starting at t = 100 s.
long stepsAt(double hz, double seconds, web::FixedStepper& s) {
    long steps = s.advance(100.0);
    const int callbacks = static_cast<int>(seconds * hz);
    for (int i = 1; i <= callbacks; ++i) steps += s.advance(100.0 + i / hz);
    return steps;
}

TEST(FixedStepperTest, anyDisplayRateRunsSixtyStepsASecond) {
    const struct {
        double hz;
        long steps;  // over 10 s, the first callback's step included
    } cases[] = {{60.0, 601}, {120.0, 601}, {144.0, 601}, {90.0, 601}, {30.0, 601}, {59.94, 600}};
    for (const auto& c : cases) {
        web::FixedStepper s(kStep, 4);
        EXPECT_EQ(stepsAt(c.hz, 10.0, s), c.steps) << c.hz << " Hz";
        EXPECT_EQ(s.droppedSteps(), 0) << c.hz << " Hz";
    }
}

TEST(FixedStepperTest, aSixtyHertzDisplayGetsOneStepPerCallbackDespiteJitter) {
    web::FixedStepper s(kStep, 4);
    s.advance(0.0);
    // Callbacks a little early and late around the 60 Hz grid.
    const double jitter[] = {-0.0015, 0.0012, -0.0009, 0.0, 0.0018, -0.0017, 0.0004};
    for (int i = 1; i <= 70; ++i) {
        EXPECT_EQ(s.advance(i * kStep + jitter[i % 7]), 1) << "callback " << i;
    }
}

TEST(FixedStepperTest, aSlowFrameKeepsItsTimeAndAStallIsClamped) {
    web::FixedStepper s(kStep, 4);
    s.advance(0.0);
    EXPECT_EQ(s.advance(2.5 * kStep), 2);  // half a step owed
    EXPECT_NEAR(s.owed(), 0.5 * kStep, 1e-9);
    EXPECT_EQ(s.advance(3.0 * kStep), 1);        // the owed half and this half
    EXPECT_EQ(s.advance(3.0 * kStep + 5.0), 4);  // five seconds away: at most four
    EXPECT_GT(s.droppedSteps(), 290);
    EXPECT_EQ(s.owed(), 0.0);
    EXPECT_EQ(s.advance(3.0 * kStep + 5.0 + kStep), 1);  // and on at the normal pace
}

TEST(FixedStepperTest, repeatedOrBackwardTimesAndResetOweNothing) {
    web::FixedStepper s(kStep, 4);
    EXPECT_EQ(s.advance(10.0), 1);
    EXPECT_EQ(s.advance(10.0), 0);
    EXPECT_EQ(s.advance(9.0), 0);  // a clock that went back
    EXPECT_EQ(s.advance(9.0 + kStep), 1);
    s.reset(50.0);  // back from the background: the time away is not owed
    EXPECT_EQ(s.advance(50.0 + 0.5 * kStep), 0);
    EXPECT_EQ(s.advance(50.0 + kStep), 1);
}

}  // namespace
