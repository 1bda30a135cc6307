/*
 * Starts the application on the test platform and checks which scene it shows, what it saves and
 * how it reacts to leaving and returning. Each test prepares the store or the delegate first,
 * calls run(), and steps the platform once before asking for the current screen. The stored kill
 * count decides between the tutorial and the title unless a first scene has been set.
 */
#include <gtest/gtest.h>

#include "Data/Global.h"
#include "Data/SaveKeys.h"
#include "engine/Director.h"
#include "jni/AppDelegate.h"
#include "scenes/BattleTutorial.h"
#include "scenes/Title.h"
#include "support/SceneTest.h"
#include "util/MyUtil.h"

namespace {

class AppDelegateTest : public SceneTest {};

}  // namespace

TEST_F(AppDelegateTest, firstStartShowsTheTutorial) {
    AppDelegate app;
    app.setSeed(1);
    ASSERT_TRUE(app.run());
    platform.step();
    EXPECT_NE(screen<BattleTutorial>(), nullptr);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_TRUE(director->isViewAttached());
    EXPECT_EQ(director->getWinSize(), engine::Size(200, 300));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_TRUE(env.log.contains("pell doLoad finished."));
}

TEST_F(AppDelegateTest, onceAnEnemyWasDefeatedTheTitleIsShown) {
    // The kill count must be in the store before run(), which loads the save data from it.
    env.store->setInteger(SaveKeys::TOTAL_KILL, 1);
    env.store->flush();
    AppDelegate app;
    app.setSeed(1);
    ASSERT_TRUE(app.run());
    platform.step();
    EXPECT_NE(screen<Title>(), nullptr);
    EXPECT_EQ(env.global()->saveData.totalKillNum, 1);
}

TEST_F(AppDelegateTest, backgroundPausesMusicAndSavesForegroundResumes) {
    env.store->setInteger(SaveKeys::TOTAL_KILL, 4);
    env.store->flush();
    AppDelegate app;
    app.setSeed(1);
    ASSERT_TRUE(app.run());
    platform.step();
    Global* global = env.global();
    global->playBgm("snd_ogg/bgm_title.ogg");
    global->saveData.addTotalKillNum();  // a change worth saving: 5 kills

    app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_FALSE(env.audio.isMusicPlaying());
    EXPECT_TRUE(env.log.contains("pell doSave finished."));
    // The store began at 4 and one kill was added in memory. Reading 5 here shows that going to
    // the background wrote the change out.
    EXPECT_EQ(env.store->getInteger(SaveKeys::TOTAL_KILL, 0), 5);

    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(env.audio.isMusicPlaying());
}

TEST_F(AppDelegateTest, aFirstSceneOverrideWins) {
    AppDelegate app;
    app.setFirstScene(&Title::scene);
    ASSERT_TRUE(app.run());
    platform.step();
    EXPECT_NE(screen<Title>(), nullptr);
}

TEST_F(AppDelegateTest, theSameSeedGivesTheSameDraws) {
    AppDelegate a;
    a.setSeed(77);
    a.run();
    // Drawn after run(), so the two runs must also use up the same number of random values while
    // starting.
    const int first = MyUtil::getRand(0, 1000000);
    // The director is a single shared object, so it is reset before the second application starts
    // on it.
    engine::Director::getInstance()->reset();
    AppDelegate b;
    b.setSeed(77);
    b.run();
    EXPECT_EQ(MyUtil::getRand(0, 1000000), first);
}
