// The host bridge with no JVM attached (the desktop): each request goes to
// the installed HostServices with the same texts, and with none installed it
// is dropped with a log line.

#include <gtest/gtest.h>

#include "engine/Services.h"
#include "jni/JniBridge.h"
#include "platform/headless/HeadlessHostServices.h"
#include "platform/headless/HeadlessLog.h"
#include "util/HostBridge.h"

namespace {

using Call = headless::HeadlessHostServices::Call;

// Swaps in its own log and host for one test and puts the former services back afterwards, so the
// installed pointers do not outlive the members they point to.
class HostBridgeDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a VM set the bridge would call Java instead, and the host below would see nothing.
        engine::JniBridge::setJavaVM(nullptr);
        previous = engine::services();
        install(&host);
    }
    void TearDown() override { engine::installServices(previous); }
    // Builds on the saved services each time, so a second call in the same test replaces only the
    // host and the log. A null host is allowed and stands for a desktop without host services.
    void install(engine::HostServices* h) {
        engine::Services s = previous;
        s.log = &log;
        s.host = h;
        engine::installServices(s);
    }

    headless::HeadlessLog log;
    headless::HeadlessHostServices host;
    engine::Services previous;
};

TEST_F(HostBridgeDesktopTest, eachRequestReachesTheHostServicesWithItsTexts) {
    struct Case {
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*invoke)();
        const char* method;
        std::vector<std::string> args;
    };
    // The method names are those of HostServices, not of the bridge: loadAdmobInterstitialJNI
    // arrives as loadInterstitial. The first text mixes Japanese, quotes and shell signs to show
    // that it is passed on without escaping.
    const Case cases[] = {
        {[] { openTweetDialogJNI("勝利! \"quoted\"; $(x)"); },
         "openTweetDialog",
         {"勝利! \"quoted\"; $(x)"}},
        {[] { openSiteJNI("https://kvo.jp/"); }, "openSite", {"https://kvo.jp/"}},
        {[] { loadAdmobInterstitialJNI(); }, "loadInterstitial", {}},
        {[] { showAdmobInterstitialJNI(); }, "showInterstitial", {}},
        {[] { showScoreCenterJNI("jp.kvo.corvel.app.yarrowfell_br_alien"); },
         "showScoreCenter",
         {"jp.kvo.corvel.app.yarrowfell_br_alien"}},
        {[] { postScoreCenterJNI("jp.kvo.corvel.app.yarrowfell_endless", "5"); },
         "postScoreCenter",
         {"jp.kvo.corvel.app.yarrowfell_endless", "5"}},
    };
    for (const Case& c : cases) {
        // Forgets the case before, so that the count of one covers this call alone. The assertion
        // on that count also guards the access to element 0.
        host.clear();
        c.invoke();
        ASSERT_EQ(host.calls().size(), 1u) << c.method;
        EXPECT_EQ(host.calls()[0].method, c.method);
        EXPECT_EQ(host.calls()[0].args, c.args) << c.method;
    }
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(HostBridgeDesktopTest, aNullTextBecomesEmptyWithALogLine) {
    openSiteJNI(nullptr);
    ASSERT_EQ(host.calls().size(), 1u);
    // The argument is still there, as one empty text; an empty list would mean it had been left
    // out.
    EXPECT_EQ(host.calls()[0].args, std::vector<std::string>{""});
    EXPECT_TRUE(log.contains("openSiteJNI: null text, an empty one is used"));
}

TEST_F(HostBridgeDesktopTest, withNoHostServicesTheRequestIsDroppedWithALogLine) {
    // The log stays installed, since it is the only place where a dropped request shows. One
    // request with texts and one without are tried.
    install(nullptr);
    postScoreCenterJNI("b", "1");
    showAdmobInterstitialJNI();
    EXPECT_TRUE(log.contains("postScoreCenterJNI: no JVM and no host services installed; dropped"));
    EXPECT_TRUE(
        log.contains("showAdmobInterstitialJNI: no JVM and no host services installed; dropped"));
}

}  // namespace
