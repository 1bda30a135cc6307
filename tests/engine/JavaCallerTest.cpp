// The engine's way up to the Java host: nothing installed answers NO_VM and
// calls nothing; an installed call gets the request as given and its answer
// comes back; removing it goes back to NO_VM.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/JavaCaller.h"

namespace {

using engine::JavaCaller;

// Checks the static hook through which the engine reaches Java, without a Java machine. A
// recording function stands in for the host and copies each request into one shared record, which
// the tests compare with what they passed to callStaticVoidMethod(). Both the hook and the record
// outlive a test, so the fixture resets them.
struct Seen {
    int calls = 0;
    std::string className, methodName, signature;
    std::vector<std::string> args;
} seen;

// Answers LOOKUP_FAILED because that differs from NO_VM, so a test can tell this function's answer
// from that of an empty hook. A null argument is recorded as "<null>", since a std::string must
// not be built from a null pointer.
JavaCaller::Result recordingCall(const char* className, const char* methodName,
                                 const char* signature, std::initializer_list<const char*> args) {
    ++seen.calls;
    seen.className = className;
    seen.methodName = methodName;
    seen.signature = signature;
    seen.args.clear();
    for (const char* a : args) seen.args.push_back(a != nullptr ? a : "<null>");
    return JavaCaller::Result::LOOKUP_FAILED;
}

class JavaCallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        seen = {};
        JavaCaller::install(nullptr);
    }
    // Without this the recording function would stay installed for whichever test runs next in the
    // process.
    void TearDown() override { JavaCaller::install(nullptr); }
};

TEST_F(JavaCallerTest, withNothingInstalledEveryCallAnswersNoVm) {
    EXPECT_FALSE(JavaCaller::isInstalled());
    EXPECT_EQ(JavaCaller::callStaticVoidMethod("a/B", "m", "()V", {}), JavaCaller::Result::NO_VM);
    EXPECT_EQ(seen.calls, 0);
}

TEST_F(JavaCallerTest, anInstalledCallGetsTheRequestAsGivenAndItsAnswerComesBack) {
    JavaCaller::install(&recordingCall);
    EXPECT_TRUE(JavaCaller::isInstalled());
    const auto result = JavaCaller::callStaticVoidMethod(
        "a/B", "post", "(Ljava/lang/String;Ljava/lang/String;)V", {"board", nullptr});
    EXPECT_EQ(result, JavaCaller::Result::LOOKUP_FAILED);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.className, "a/B");
    EXPECT_EQ(seen.methodName, "post");
    EXPECT_EQ(seen.signature, "(Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_EQ(seen.args, (std::vector<std::string>{"board", "<null>"}));
}

TEST_F(JavaCallerTest, removingTheCallGoesBackToNoVm) {
    JavaCaller::install(&recordingCall);
    JavaCaller::install(nullptr);
    EXPECT_EQ(JavaCaller::callStaticVoidMethod("a/B", "m", "()V", {}), JavaCaller::Result::NO_VM);
    EXPECT_EQ(seen.calls, 0);
}

}  // namespace
