// Hosts that lack the class or some methods: every bridge call returns at
// once, silently, with no Java exception left pending. CTest starts these in
// VMs whose class path holds no host class, or an older one.

#include <gtest/gtest.h>

#include "JvmTestSupport.h"
#include "engine/Services.h"
#include "jni/JniBridge.h"
#include "platform/headless/HeadlessHostServices.h"
#include "platform/headless/HeadlessLog.h"
#include "util/HostBridge.h"

using engine::JniBridge;

namespace {

void callAllSix() {
    openTweetDialogJNI("ステージ1クリア！");
    openSiteJNI("https://example.com/");
    loadAdmobInterstitialJNI();
    showAdmobInterstitialJNI();
    showScoreCenterJNI("jp.kvo.corvel.app.yarrowfell_endless");
    postScoreCenterJNI("jp.kvo.corvel.app.yarrowfell_endless", "12");
}

class HostBridgeLookupTest : public ::testing::Test {
protected:
    void start(const char* variant) {
        if (jnitest::hostVariant() != variant) {
            GTEST_SKIP() << "runs in a VM started with the '" << variant
                         << "' host class path (see tests/jni/CMakeLists.txt)";
        }
        env = jnitest::env();
        ASSERT_NE(env, nullptr);
        previous = engine::services();
        engine::Services s = previous;
        s.log = &log;
        s.host = &desktopHost;
        engine::installServices(s);
        JniBridge::setJavaVM(jnitest::vm());
    }
    void TearDown() override {
        JniBridge::setJavaVM(nullptr);
        if (env) engine::installServices(previous);
    }
    // The env is sound after the failures: no pending exception and a look-up
    // of a class that exists still works.
    void expectEnvUsable() {
        EXPECT_FALSE(env->ExceptionCheck());
        jclass string = env->FindClass("java/lang/String");
        EXPECT_NE(string, nullptr);
        if (string) env->DeleteLocalRef(string);
    }

    JNIEnv* env = nullptr;
    headless::HeadlessLog log;
    headless::HeadlessHostServices desktopHost;
    engine::Services previous;
};

TEST_F(HostBridgeLookupTest, withoutTheHostClassEveryCallIsASilentReturn) {
    start("none");
    if (IsSkipped()) return;
    EXPECT_EQ(JniBridge::callStaticVoidMethod(kHostBridgeClassName, "openSite",
                                              "(Ljava/lang/String;)V", {"https://x.org/"}),
              JniBridge::CallResult::LOOKUP_FAILED);
    callAllSix();
    expectEnvUsable();
    EXPECT_TRUE(log.entries().empty());
    // A JVM is attached: the desktop host never stands in for the missing class.
    EXPECT_TRUE(desktopHost.calls().empty());
}

TEST_F(HostBridgeLookupTest, anOlderHostServesOnlyTheMethodsItHas) {
    start("partial");
    if (IsSkipped()) return;
    callAllSix();
    expectEnvUsable();
    const auto calls = jnitest::recordedCalls(env);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE((calls[0] == jnitest::RecordedCall{u"openSite", u"(Ljava/lang/String;)V",
                                                   u"https://example.com/"}));
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(desktopHost.calls().empty());
}

}  // namespace
