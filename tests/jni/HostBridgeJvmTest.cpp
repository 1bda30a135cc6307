// The host bridge against a real JVM with the recording host class: method,
// signature and exact strings of each call, the JNI steps in their order, and
// what happens when the host misbehaves.

#include <gtest/gtest.h>

#include <thread>

#include "JvmTestSupport.h"
#include "engine/Services.h"
#include "jni/JniBridge.h"
#include "platform/headless/HeadlessHostServices.h"
#include "platform/headless/HeadlessLog.h"
#include "util/HostBridge.h"

using engine::JniBridge;
using jnitest::RecordedCall;

namespace {

class HostBridgeJvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests read back what the host class recorded, so they are skipped when another
        // variant of it is loaded.
        if (jnitest::hostVariant() != "full") GTEST_SKIP() << "needs the recording host class";
        env = jnitest::env();
        ASSERT_NE(env, nullptr) << "no test JVM";
        // The records are kept on the Java side and outlive a test, so each one starts by emptying
        // them.
        jnitest::clearRecordedCalls(env);
        previous = engine::services();
        // Starts from a copy, so only the log and the host are replaced and the other services
        // stay as installed.
        engine::Services s = previous;
        s.log = &log;
        s.host = &desktopHost;  // must stay untouched while a JVM is attached
        engine::installServices(s);
        JniBridge::setJavaVM(jnitest::vm());
    }
    // The VM is taken away and the old services are put back before the fixture's log and desktop
    // host are destroyed, so no pointer to them stays installed.
    void TearDown() override {
        JniBridge::setJavaVM(nullptr);
        engine::installServices(previous);
    }

    // Belongs to the thread that runs the tests. A JNIEnv is valid only on its own thread, so the
    // worker thread below has to get another.
    JNIEnv* env = nullptr;
    headless::HeadlessLog log;
    headless::HeadlessHostServices desktopHost;
    engine::Services previous;
};

struct BridgeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can not capture anything.
    void (*invoke)();
    // Index 0 is the method, 1 the signature, and the arguments follow from 2. A call without
    // arguments has just the first two.
    RecordedCall expected;  // method, signature, arguments
};

// The emoji case covers a character outside the 16-bit range: the bytes F0 9F 8F 86 are U+1F3C6,
// which Java must receive as the surrogate pair D83C DFC6. The empty texts must arrive as two
// empty strings, not be left out.
const BridgeCase kCases[] = {
    {"tweet",
     [] { openTweetDialogJNI("ステージ1クリア！ TIME 1:23 #yarrowfell"); },
     {u"openTweetDialog", u"(Ljava/lang/String;)V", u"ステージ1クリア！ TIME 1:23 #yarrowfell"}},
    {"tweet with emoji",
     [] { openTweetDialogJNI("Boss rush \xF0\x9F\x8F\x86 x5"); },
     {u"openTweetDialog", u"(Ljava/lang/String;)V", u"Boss rush \U0001F3C6 x5"}},
    {"site",
     [] { openSiteJNI("https://kvo.jp/?a=1&b=\"2\""); },
     {u"openSite", u"(Ljava/lang/String;)V", u"https://kvo.jp/?a=1&b=\"2\""}},
    {"load advert", [] { loadAdmobInterstitialJNI(); }, {u"loadAdmobInterstitial", u"()V"}},
    {"show advert", [] { showAdmobInterstitialJNI(); }, {u"showAdmobInterstitial", u"()V"}},
    {"show board",
     [] { showScoreCenterJNI("jp.kvo.corvel.app.yarrowfell_br_lucifer2"); },
     {u"showScoreCenter", u"(Ljava/lang/String;)V", u"jp.kvo.corvel.app.yarrowfell_br_lucifer2"}},
    {"post score",
     [] { postScoreCenterJNI("jp.kvo.corvel.app.yarrowfell_endless_novice", "137"); },
     {u"postScoreCenter", u"(Ljava/lang/String;Ljava/lang/String;)V",
      u"jp.kvo.corvel.app.yarrowfell_endless_novice", u"137"}},
    {"empty texts",
     [] { postScoreCenterJNI("", ""); },
     {u"postScoreCenter", u"(Ljava/lang/String;Ljava/lang/String;)V", u"", u""}},
};

TEST_F(HostBridgeJvmTest, eachFunctionCallsItsMethodWithTheExactStrings) {
    for (const BridgeCase& c : kCases) {
        // Emptied for each case, so that exactly one call can be expected and a second one from
        // the same function would show.
        jnitest::clearRecordedCalls(env);
        c.invoke();
        EXPECT_FALSE(env->ExceptionCheck()) << c.name;
        const auto calls = jnitest::recordedCalls(env);
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_TRUE(calls[0] == c.expected) << c.name;
    }
    // Neither is cleared inside the loop, so these two checks cover all the cases together.
    EXPECT_TRUE(desktopHost.calls().empty());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(HostBridgeJvmTest, malformedUtf8ArrivesAsReplacementCharactersWithALogLine) {
    openTweetDialogJNI("ok \xC3( \xED\xA0\x80 end");
    const auto calls = jnitest::recordedCalls(env);
    ASSERT_EQ(calls.size(), 1u);
    // C3 needs a continuation byte and "(" is none, so C3 alone is replaced and the bracket is
    // kept. ED A0 80 would encode the surrogate D800, which UTF-8 forbids, and each of its three
    // bytes is replaced. Both spots together give one log line.
    EXPECT_TRUE(calls[0][2] == u"ok \uFFFD( \uFFFD\uFFFD\uFFFD end");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("malformed UTF-8"), std::string::npos);
}

TEST_F(HostBridgeJvmTest, aNullTextIsPassedAsAnEmptyStringWithALogLine) {
    postScoreCenterJNI("jp.kvo.corvel.app.yarrowfell_endless", nullptr);
    const auto calls = jnitest::recordedCalls(env);
    ASSERT_EQ(calls.size(), 1u);
    // Index 3 is the second argument, after method, signature and board. The request still goes
    // out, with the null turned into an empty string.
    EXPECT_TRUE(calls[0][3] == u"");
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(HostBridgeJvmTest, anExceptionThrownByTheHostIsClearedAndLogged) {
    openTweetDialogJNI("please throw");
    // An exception left pending would make most further JNI calls on this thread invalid, so the
    // bridge has to clear it before it returns.
    EXPECT_FALSE(env->ExceptionCheck());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("threw an exception"), std::string::npos);
    // The thread's env is still usable: the next request goes through.
    openSiteJNI("https://example.com/");
    const auto calls = jnitest::recordedCalls(env);
    // The throwing call counts too: the host records it before it throws, so the site request is
    // the second entry.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[1][0] == u"openSite");
}

TEST_F(HostBridgeJvmTest, aThreadTheVmDoesNotKnowIsAttachedForTheCallAndDetachedAtItsEnd) {
    std::u16string threadName;
    // A failed ASSERT in here ends only the lambda. The name then stays empty, or no call is
    // recorded, and the checks after the join catch it.
    std::thread worker([&] {
        JavaVM* vm = jnitest::vm();
        JNIEnv* mine = nullptr;
        // Shows that the thread starts out unknown to the VM, so it must be the bridge that
        // attaches it.
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&mine), JNI_VERSION_1_4), JNI_EDETACHED);
        showScoreCenterJNI("jp.kvo.corvel.app.yarrowfell_endless");
        // The bridge leaves the thread attached after the call, so later requests from it need no
        // new attachment. The detaching comes only when the thread ends.
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&mine), JNI_VERSION_1_4), JNI_OK);
        jclass cls = mine->FindClass(kHostBridgeClassName);
        ASSERT_NE(cls, nullptr);
        jmethodID name = mine->GetStaticMethodID(cls, "threadName", "()Ljava/lang/String;");
        auto s = static_cast<jstring>(mine->CallStaticObjectMethod(cls, name));
        threadName = jnitest::toU16(mine, s);
        // No Java caller returns here to free local references, so they are deleted by hand.
        mine->DeleteLocalRef(s);
        mine->DeleteLocalRef(cls);
    });
    // After the join the worker's writes can be read from this thread, and the worker has ended,
    // which the question to the VM below depends on.
    worker.join();
    const auto calls = jnitest::recordedCalls(env);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0][0] == u"showScoreCenter");
    ASSERT_FALSE(threadName.empty());
    EXPECT_FALSE(threadName == u"main");

    // The VM no longer knows the thread once it has ended.
    jclass cls = env->FindClass(kHostBridgeClassName);
    ASSERT_NE(cls, nullptr);
    jmethodID exists = env->GetStaticMethodID(cls, "threadExists", "(Ljava/lang/String;)Z");
    // jchar and char16_t are both 16 bits wide, so the text is passed without conversion. The
    // length counts UTF-16 units, not bytes.
    jstring name = env->NewString(reinterpret_cast<const jchar*>(threadName.data()),
                                  static_cast<jsize>(threadName.size()));
    EXPECT_FALSE(env->CallStaticBooleanMethod(cls, exists, name));
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(cls);
}

// A thread the VM refuses (GetEnv answers an unsupported version) drops the
// request with an error line; with a VM attached the desktop host never
// stands in.
TEST_F(HostBridgeJvmTest, aThreadWithoutAnEnvDropsTheRequestWithAnErrorLine) {
    static JNIInvokeInterface_ refusing;
    // A copy of the real table in which only GetEnv is replaced. Its answer is JNI_EVERSION and
    // not JNI_EDETACHED, so this is no thread that attaching could help.
    refusing = *jnitest::vm()->functions;
    refusing.GetEnv = [](JavaVM*, void** penv, jint) {
        *penv = nullptr;
        return static_cast<jint>(JNI_EVERSION);
    };
    static JavaVM refusingVm;
    refusingVm.functions = &refusing;
    JniBridge::setJavaVM(&refusingVm);
    openSiteJNI("https://example.com/");
    // The refusing VM is in place for one request only; the checks run with the real one back.
    JniBridge::setJavaVM(jnitest::vm());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.entries()[0].error);
    EXPECT_NE(log.entries()[0].text.find("has no JNIEnv"), std::string::npos);
    EXPECT_TRUE(jnitest::recordedCalls(env).empty());
    EXPECT_TRUE(desktopHost.calls().empty());
}

// ---------------------------------------------------------------------------
// The JNI steps in their order, seen through a JNIEnv whose function table
// records each call and forwards it to the real env. Only the functions the
// bridge needs are forwarded: any other would crash the VM, which finds its
// thread from the env pointer it is given.

struct StepRecorder {
    // The real env does the work, while the bridge is given the wrapped one, whose table points
    // into this object. A recorder must therefore stay where it is, and alive, for as long as the
    // bridge uses its VM.
    JNIEnv* real = nullptr;
    JNINativeInterface_ table{};
    JNIEnv wrapped{};
    JNIInvokeInterface_ invoke{};
    JavaVM wrappedVm{};

    std::vector<std::string> steps;
    jclass madeClass = nullptr;
    // Kept in order of creation, which gives the strings their names in the steps, counted from 1.
    std::vector<jstring> madeStrings;
    const jvalue* callArgs = nullptr;
    std::vector<jobject> argsAtCall;
    bool usedModifiedUtf8 = false;

    // The JNI tables hold plain function pointers, so the lambdas can not capture the recorder and
    // reach it through this pointer. Only one recorder can be in use at a time.
    static StepRecorder* self;
    // Compares handles, not objects, so a step shows whether the bridge passed on the very
    // reference it was given. Anything else appears as "other" and fails the comparison.
    static std::string refName(jobject ref) {
        if (ref == self->madeClass) return "class";
        for (size_t i = 0; i < self->madeStrings.size(); ++i) {
            if (ref == self->madeStrings[i]) {
                return "string" + std::to_string(i + 1);
            }
        }
        return "other";
    }

    void install() {
        self = this;
        real = jnitest::env();
        // Copied whole first, then single entries are replaced, so the real VM's own table is
        // never changed.
        table = *real->functions;
        table.FindClass = [](JNIEnv*, const char* name) {
            self->madeClass = self->real->FindClass(name);
            self->steps.push_back(std::string("FindClass ") + name);
            return self->madeClass;
        };
        table.GetStaticMethodID = [](JNIEnv*, jclass cls, const char* name, const char* sig) {
            self->steps.push_back(std::string("GetStaticMethodID ") + refName(cls) + " " + name +
                                  " " + sig);
            return self->real->GetStaticMethodID(cls, name, sig);
        };
        table.NewString = [](JNIEnv*, const jchar* chars, jsize n) {
            jstring s = self->real->NewString(chars, n);
            // Stored before the step is written, so the size is already this string's number: the
            // first becomes "string1".
            self->madeStrings.push_back(s);
            self->steps.push_back("NewString string" + std::to_string(self->madeStrings.size()));
            return s;
        };
        // Takes modified UTF-8, which writes characters outside the 16-bit range differently from
        // standard UTF-8. Its use is only flagged, and the test expects none.
        table.NewStringUTF = [](JNIEnv*, const char* utf) {
            self->usedModifiedUtf8 = true;
            return self->real->NewStringUTF(utf);
        };
        table.CallStaticVoidMethodA = [](JNIEnv*, jclass cls, jmethodID m, const jvalue* args) {
            std::string step = "CallStaticVoidMethodA " + refName(cls);
            // JNI does not pass the number of arguments, so the number of strings made so far
            // stands for it. That holds only while every argument is a string and the list has
            // been emptied since the last call.
            for (size_t i = 0; i < self->madeStrings.size(); ++i) step += " " + refName(args[i].l);
            self->steps.push_back(step);
            self->real->CallStaticVoidMethodA(cls, m, args);
        };
        table.DeleteLocalRef = [](JNIEnv*, jobject ref) {
            self->steps.push_back("DeleteLocalRef " + refName(ref));
            self->real->DeleteLocalRef(ref);
        };
        table.ExceptionClear = [](JNIEnv*) {
            self->steps.push_back("ExceptionClear");
            self->real->ExceptionClear();
        };
        // Not a step of its own; forwarded because the VM finds its thread from
        // the env pointer, so no call may reach it with the wrapped one.
        table.ExceptionCheck = [](JNIEnv*) { return self->real->ExceptionCheck(); };
        wrapped.functions = &table;

        invoke = *jnitest::vm()->functions;
        // Claims that the thread is attached and hands out the wrapped env, so every JNI call of
        // the bridge goes through the table above.
        invoke.GetEnv = [](JavaVM*, void** penv, jint) {
            *penv = &self->wrapped;
            return static_cast<jint>(JNI_OK);
        };
        wrappedVm.functions = &invoke;
        // From here on the bridge works through the recorder, until the test sets the real VM
        // again.
        JniBridge::setJavaVM(&wrappedVm);
    }
};
StepRecorder* StepRecorder::self = nullptr;

TEST_F(HostBridgeJvmTest, theFourStepsRunInOrderAndReleaseEveryReference) {
    StepRecorder recorder;
    recorder.install();
    postScoreCenterJNI("jp.kvo.corvel.app.yarrowfell_br_knight", "42");
    // Three references are made and three deleted, the strings first and the class last. The class
    // must outlive the call that uses it.
    const std::vector<std::string> expected = {
        "FindClass jp/kvo/corvel/app/yarrowfell/YarrowfellProject",
        "GetStaticMethodID class postScoreCenter (Ljava/lang/String;Ljava/lang/String;)V",
        "NewString string1",
        "NewString string2",
        "CallStaticVoidMethodA class string1 string2",
        "DeleteLocalRef string1",
        "DeleteLocalRef string2",
        "DeleteLocalRef class",
    };
    EXPECT_EQ(recorder.steps, expected);
    EXPECT_FALSE(recorder.usedModifiedUtf8);

    recorder.steps.clear();
    // The count has to start again along with the steps. With the two old strings still listed,
    // the next call's recorder would read two arguments from a call that has none.
    recorder.madeStrings.clear();
    loadAdmobInterstitialJNI();
    EXPECT_EQ(recorder.steps, (std::vector<std::string>{
                                  "FindClass jp/kvo/corvel/app/yarrowfell/YarrowfellProject",
                                  "GetStaticMethodID class loadAdmobInterstitial ()V",
                                  "CallStaticVoidMethodA class",
                                  "DeleteLocalRef class",
                              }));
    JniBridge::setJavaVM(jnitest::vm());
    // Both requests were forwarded and reached the real host class, so the steps describe calls
    // that took place.
    EXPECT_EQ(jnitest::recordedCalls(env).size(), 2u);
}

TEST_F(HostBridgeJvmTest, aMissingMethodReleasesTheClassAndClearsTheError) {
    StepRecorder recorder;
    recorder.install();
    // The method exists with a String parameter, not an int, so the lookup fails and leaves a Java
    // error pending.
    const auto result =
        JniBridge::callStaticVoidMethod(kHostBridgeClassName, "openTweetDialog", "(I)V", {});
    EXPECT_EQ(result, JniBridge::CallResult::LOOKUP_FAILED);
    // The bridge stops after the failed lookup: no call follows, but the error is cleared and the
    // class reference is still given back.
    EXPECT_EQ(recorder.steps, (std::vector<std::string>{
                                  "FindClass jp/kvo/corvel/app/yarrowfell/YarrowfellProject",
                                  "GetStaticMethodID class openTweetDialog (I)V",
                                  "ExceptionClear",
                                  "DeleteLocalRef class",
                              }));
    JniBridge::setJavaVM(jnitest::vm());
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(jnitest::recordedCalls(env).empty());
}

}  // namespace
