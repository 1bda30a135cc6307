// End to end: the tutorial of a first start, played by the autoplayer through
// its lessons.

#include <gtest/gtest.h>

#include "e2e/AutoplayRun.h"
#include "scenes/BattleTutorial.h"

namespace {

class TutorialAutoplayTest : public AutoplayRun {};

}  // namespace

// A first start lands in the tutorial; played by the autoplayer, its lessons
// (the pull, the jump attack, the other attacks) pass one after another until
// the free play at the end.
TEST_F(TutorialAutoplayTest, reachesTheLastPhase) {
    BattleTutorial* tutorial = startGame<BattleTutorial>("tutorial", 3);
    ASSERT_NE(tutorial, nullptr);
    BattleTutorial::PHASE reached = tutorial->getPhase();
    const int frames = playUntil(
        [&] {
            // Lessons only go forward.
            EXPECT_GE(tutorial->getPhase(), reached);
            reached = tutorial->getPhase();
            return reached == BattleTutorial::PHASE_FREE_PLAY;
        },
        10 * kFramesPerMinute);
    ASSERT_GE(frames, 0) << "stuck in phase " << tutorial->getPhase();
    RecordProperty("seconds", frames / 60);
}
