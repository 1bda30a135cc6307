// The exported entry points, called the way the Java host calls them, on the
// headless backend: the load hook hands the VM over; the first renderer
// initialisation starts the game, a later one rebuilds the graphics state.

#include <gtest/gtest.h>
#include <jni.h>

#include <thread>

#include "Data/Global.h"
#include "Data/SaveKeys.h"
#include "JvmTestSupport.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "jni/JniBridge.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "scenes/BattleTutorial.h"
#include "scenes/Title.h"

extern "C" {
// These declarations are written by hand, not taken from a header. With C linkage the linker
// matches by name alone, so a parameter list that drifts from the definition still links and
// breaks only at run time. The long names carry the Java package, class and method, so renaming
// one of those on the Java side means changing the name here too.
jint JNI_OnLoad(JavaVM* vm, void* reserved);
void Java_jp_kvo_corvel_engine_YarrowfellRenderer_nativeInit(JNIEnv*, jclass, jint, jint);
void Java_jp_kvo_corvel_engine_YarrowfellRenderer_nativeOnPause(JNIEnv*, jclass);
void Java_jp_kvo_corvel_engine_YarrowfellRenderer_nativeOnResume(JNIEnv*, jclass);
void Java_jp_kvo_corvel_engine_YarrowfellHeadless_step(JNIEnv*, jclass, jint);
jstring Java_jp_kvo_corvel_engine_YarrowfellHeadless_runningScreen(JNIEnv*, jclass);
jboolean Java_jp_kvo_corvel_engine_YarrowfellHeadless_install(JNIEnv*, jclass, jstring, jstring);
}

namespace {

// The env and the class are null, so an entry point that began to use either one would crash here
// instead of passing.
void nativeInit(int width, int height) {
    Java_jp_kvo_corvel_engine_YarrowfellRenderer_nativeInit(nullptr, nullptr, width, height);
}

// Takes the screen to be the first child of the running scene. Null comes back when there is no
// scene or the scene is empty; a dynamic_cast of null is null again, so the checks below then fail
// cleanly and do not crash.
engine::Node* runningScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

// Has no behaviour of its own: it serves only as the identity under which a callback is registered
// and later removed.
struct Observer : engine::Ref {};

// Each test gets its own empty store and platform, while Global and the Director are reached
// through static calls and are shared by the process. Global is therefore reset on both sides of a
// test, and the store is put in place before a test calls nativeInit.
class JniEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Global::resetInstanceForTests();
        platform.setStore(&store);
    }
    void TearDown() override { Global::resetInstanceForTests(); }

    // The platform is given a pointer to this store, so the store must stay declared first:
    // members are destroyed in reverse order, and the platform then goes before the store does.
    // With ":memory:" SQLite keeps the database in RAM, so no save reaches the next test.
    engine::SqliteKeyValueStore store{":memory:"};
    headless::HeadlessPlatform platform;
};

TEST_F(JniEntryTest, theLoadHookHandsTheVmOverAndAsksForVersion14) {
    JavaVM* vm = jnitest::vm();
    ASSERT_NE(vm, nullptr);
    // Cleared first, so that the VM found afterwards can only have come from the load hook.
    engine::JniBridge::setJavaVM(nullptr);
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_4);
    EXPECT_EQ(engine::JniBridge::getJavaVM(), vm);
    // The handle is static and would outlive this test, so it is taken away again.
    engine::JniBridge::setJavaVM(nullptr);
}

TEST_F(JniEntryTest, theFirstInitialisationStartsTheTutorialForANewPlayer) {
    nativeInit(1080, 1920);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_TRUE(director->isViewAttached());
    EXPECT_EQ(director->getFrameSize().width, 1080.0f);
    EXPECT_EQ(director->getFrameSize().height, 1920.0f);
    // The frame size follows the surface, but the window size stays at the design size even though
    // the shapes differ: 1080 / 200 is 5.4 while 1920 / 300 is 6.4.
    EXPECT_EQ(director->getWinSize().width, 200.0f);
    EXPECT_EQ(director->getWinSize().height, 300.0f);
    EXPECT_NE(dynamic_cast<BattleTutorial*>(runningScreen()), nullptr);
    // A few steps later the tutorial must still be there; this catches a start that shows it and
    // then moves on to another screen.
    platform.run(3);
    EXPECT_NE(dynamic_cast<BattleTutorial*>(runningScreen()), nullptr);
}

TEST_F(JniEntryTest, theFirstInitialisationShowsTheTitleOnceAnEnemyWasDefeated) {
    // One is the smallest total that counts as having played. It must be in the store before
    // nativeInit, since that call picks the first screen.
    store.setInteger(SaveKeys::TOTAL_KILL, 1);  // the saved total of defeated enemies
    store.flush();
    nativeInit(720, 1280);
    EXPECT_NE(dynamic_cast<Title*>(runningScreen()), nullptr);
}

TEST_F(JniEntryTest, aLaterInitialisationRebuildsGraphicsAndKeepsTheGame) {
    nativeInit(1080, 1920);
    platform.run(2);
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();

    // The observer is removed from the centre before it is released at the end of the test.
    // Otherwise the centre would keep a callback that refers to the local counter after the test
    // has returned.
    auto* observer = new Observer();
    int comeBack = 0;
    engine::NotificationCenter::getInstance()->addObserver(observer, "event_come_to_foreground",
                                                           [&](engine::Ref* object) {
                                                               EXPECT_EQ(object, nullptr);
                                                               ++comeBack;
                                                           });
    // The Director outlives single tests, so its count is compared as a difference and not as a
    // fixed number.
    const int restoresBefore = director->getGraphicsRestoreCount();

    nativeInit(1080, 1920);
    // A total of one after two initialisations also shows that the first one reloads nothing. The
    // renderer belongs to this test's own platform, so its count starts at zero.
    EXPECT_EQ(platform.renderer.reloadCount(), 1);
    EXPECT_EQ(comeBack, 1);
    EXPECT_EQ(director->getGraphicsRestoreCount(), restoresBefore + 1);
    // The game goes on where it was: same scene, the frame size untouched.
    platform.run(1);
    // The pointers are compared: an equal looking scene that had been built anew would not do.
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(director->getFrameSize().width, 1080.0f);

    engine::NotificationCenter::getInstance()->removeAllObservers(observer);
    observer->release();
}

TEST_F(JniEntryTest, anUnusableSurfaceSizeFallsBackToTheDesignSize) {
    // Zero and a negative number are both unusable. The fallback replaces the pair, and the game
    // must still start with a screen.
    nativeInit(0, -5);
    EXPECT_TRUE(platform.log.contains(
        "nativeInit: surface of 0 x -5 pixels is not usable; the design size 200 x 300 is used"));
    EXPECT_EQ(engine::Director::getInstance()->getFrameSize().width, 200.0f);
    EXPECT_EQ(engine::Director::getInstance()->getFrameSize().height, 300.0f);
    EXPECT_NE(runningScreen(), nullptr);
}

TEST_F(JniEntryTest, pauseAndResumeReachTheApplicationDelegate) {
    nativeInit(1080, 1920);
    Java_jp_kvo_corvel_engine_YarrowfellRenderer_nativeOnPause(nullptr, nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    Java_jp_kvo_corvel_engine_YarrowfellRenderer_nativeOnResume(nullptr, nullptr);
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

// The game belongs to the thread that started it: the host's other threads
// get an error line and no effect, whatever they call.
TEST_F(JniEntryTest, callsFromAnotherThreadAreRefusedWithAnErrorAndDoNothing) {
    nativeInit(1080, 1920);
    platform.run(2);
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    const int restoresBefore = director->getGraphicsRestoreCount();
    // Both results start out as the opposite of what a refusal gives, so the checks can pass only
    // if the calls really returned null and JNI_FALSE. The pointer value 1 is only compared and
    // never followed.
    jstring screen = reinterpret_cast<jstring>(1);
    jboolean installed = JNI_TRUE;
    std::thread other([&] {
        Java_jp_kvo_corvel_engine_YarrowfellRenderer_nativeOnPause(nullptr, nullptr);
        Java_jp_kvo_corvel_engine_YarrowfellRenderer_nativeInit(nullptr, nullptr, 10, 10);
        Java_jp_kvo_corvel_engine_YarrowfellHeadless_step(nullptr, nullptr, 5);
        screen = Java_jp_kvo_corvel_engine_YarrowfellHeadless_runningScreen(nullptr, nullptr);
        installed = Java_jp_kvo_corvel_engine_YarrowfellHeadless_install(nullptr, nullptr, nullptr,
                                                                         nullptr);
        Java_jp_kvo_corvel_engine_YarrowfellRenderer_nativeOnResume(nullptr, nullptr);
    });
    // The lambda writes to locals by reference. Joining before they are read avoids a data race
    // and keeps them alive for as long as the thread runs.
    other.join();
    EXPECT_TRUE(director->isAnimating()) << "the refused pause paused nothing";
    EXPECT_EQ(director->getGraphicsRestoreCount(), restoresBefore) << "nor rebuilt graphics";
    EXPECT_EQ(platform.renderer.reloadCount(), 0);
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(screen, nullptr);
    EXPECT_EQ(installed, JNI_FALSE);
    int refused = 0;
    for (const auto& e : platform.log.entries()) {
        // The bool counts as 0 or 1. The expected six are pause, init, step, runningScreen,
        // install and resume, so a call that skipped the thread check would lower the sum.
        refused +=
            e.error && e.text.find("the call is refused and does nothing") != std::string::npos;
    }
    EXPECT_EQ(refused, 6) << "one error line per refused call";
    // The game's own thread goes on as before.
    Java_jp_kvo_corvel_engine_YarrowfellRenderer_nativeOnPause(nullptr, nullptr);
    // The same pause now works, which shows that the refusal depends on the calling thread and
    // leaves no lasting state behind.
    EXPECT_FALSE(director->isAnimating());
}

}  // namespace
