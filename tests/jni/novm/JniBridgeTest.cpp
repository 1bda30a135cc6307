// UTF-8 to the UTF-16 of Java strings, without a VM: characters beyond U+FFFF
// become surrogate pairs (what modified UTF-8 would get wrong), and every
// malformed sequence becomes U+FFFD without swallowing the bytes after it.

#include <gtest/gtest.h>

#include "engine/JavaCaller.h"
#include "jni/JniBridge.h"

using engine::JniBridge;

namespace {

TEST(JniBridge, utf8BecomesTheUtf16OfAJavaString) {
    struct Case {
        const char* utf8;
        std::u16string utf16;
        bool valid;
    };
    const Case cases[] = {
        {"", u"", true},
        {"Stage 1", u"Stage 1", true},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9", true},
        {"ステージ", u"ステージ", true},
        {"\xEF\xBF\xBF", u"\uFFFF", true},
        {"\xF0\x9F\x8F\x86", u"\U0001F3C6", true},                 // emoji: a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF", true},                 // the last code point
        {"a\x80z", u"a\uFFFDz", false},                            // lone continuation byte
        {"\xC0\xAF", u"\uFFFD\uFFFD", false},                      // overlong '/'
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", false},            // overlong, three bytes
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},            // a surrogate spelt in UTF-8
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},  // past U+10FFFF
        {"\xE3\x81", u"\uFFFD", false},                            // cut off at the end
        {"\xE3\x81x", u"\uFFFDx", false},                          // cut off, text goes on
        {"\xF0\x9F\x8F", u"\uFFFD", false},
        {"\xFF\xFE", u"\uFFFD\uFFFD", false},
    };
    for (const Case& c : cases) {
        bool valid = !c.valid;
        const std::u16string got = JniBridge::utf8ToUtf16(c.utf8, &valid);
        EXPECT_TRUE(got == c.utf16) << "[" << c.utf8 << "]";
        EXPECT_EQ(valid, c.valid) << "[" << c.utf8 << "]";
    }
}

TEST(JniBridge, utf16FromJavaBecomesUtf8) {
    struct Case {
        std::u16string utf16;
        const char* utf8;
    };
    const Case cases[] = {
        {u"", ""},
        {u"/tmp/save.db", "/tmp/save.db"},
        {u"\u00E9", "\xC3\xA9"},
        {u"セーブ", "\xE3\x82\xBB\xE3\x83\xBC\xE3\x83\x96"},
        {u"\U0001F3C6", "\xF0\x9F\x8F\x86"},
        {std::u16string(1, char16_t(0xD83C)) + u"x", "\xEF\xBF\xBDx"},  // lone high surrogate
        {std::u16string(1, char16_t(0xDC00)), "\xEF\xBF\xBD"},          // lone low surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(JniBridge::utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    // And back again, for every kind of character.
    const std::string sample = "A\xC3\xA9\xE3\x82\xBB\xF0\x9F\x8F\x86";
    EXPECT_EQ(JniBridge::utf16ToUtf8(JniBridge::utf8ToUtf16(sample)), sample);
}

TEST(JniBridge, withoutAVmNothingIsCalled) {
    JniBridge::setJavaVM(nullptr);
    EXPECT_FALSE(JniBridge::hasJavaVM());
    EXPECT_EQ(JniBridge::getEnv(), nullptr);
    EXPECT_EQ(JniBridge::callStaticVoidMethod("java/lang/System", "gc", "()V", {}),
              JniBridge::CallResult::NO_VM);
}

// The game below jni/ calls Java through the engine's JavaCaller: a VM handed
// over makes the bridge that call, forgetting the VM takes it away again.
TEST(JniBridge, aVmHandedOverMakesTheBridgeTheEnginesJavaCall) {
    int notAVm = 0;  // never called through: only the handle is kept
    JniBridge::setJavaVM(&notAVm);
    EXPECT_TRUE(engine::JavaCaller::isInstalled());
    JniBridge::setJavaVM(nullptr);
    EXPECT_FALSE(engine::JavaCaller::isInstalled());
    EXPECT_EQ(engine::JavaCaller::callStaticVoidMethod("java/lang/System", "gc", "()V", {}),
              engine::JavaCaller::Result::NO_VM);
}

}  // namespace
