// Our side of the Java native interface. Built without jni.h (no JDK
// found) it keeps the handle but never calls through it, so callers fall back
// to the platform's HostServices. Must not block, and must not leave a Java
// exception pending on the caller's thread.

#include "jni/JniBridge.h"

#include <atomic>
#include <vector>

#include "engine/JavaCaller.h"
#include "engine/Log.h"

#if YF_HAVE_JNI
#include <jni.h>
#endif

namespace engine {

namespace {

std::atomic<void*> currentVm{nullptr};

constexpr char16_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the sequence a lead byte starts and the range its second byte must
// fall in (this excludes overlong forms, surrogates and values past U+10FFFF).
// Answers 0 for a byte that can not start a sequence.
int sequenceLength(unsigned char lead, unsigned char* secondMin, unsigned char* secondMax) {
    *secondMin = 0x80;
    *secondMax = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (lead == 0xE0) *secondMin = 0xA0;
        if (lead == 0xED) *secondMax = 0x9F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (lead == 0xF0) *secondMin = 0x90;
        if (lead == 0xF4) *secondMax = 0x8F;
        return 4;
    }
    return 0;
}

void appendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

}  // namespace

std::u16string JniBridge::utf8ToUtf16(std::string_view text, bool* valid) {
    std::u16string out;
    out.reserve(text.size());
    bool clean = true;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        unsigned char secondMin = 0;
        unsigned char secondMax = 0;
        const int length = sequenceLength(lead, &secondMin, &secondMax);
        if (length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Take as many bytes as still fit the sequence; a broken one becomes a
        // single U+FFFD and decoding resumes at the first byte that did not fit.
        size_t taken = 1;
        char32_t cp = length == 0 ? 0 : lead & (0xFF >> (length + 1));
        bool ok = length != 0;
        for (int k = 1; ok && k < length; ++k) {
            if (i + taken >= text.size()) {
                ok = false;
                break;
            }
            const auto c = static_cast<unsigned char>(text[i + taken]);
            const bool fits = k == 1 ? (c >= secondMin && c <= secondMax) : isContinuation(c);
            if (!fits) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
            ++taken;
        }
        if (ok) {
            appendCodePoint(out, cp);
        } else {
            out.push_back(kReplacement);
            clean = false;
        }
        i += taken;
    }
    if (valid) *valid = clean;
    return out;
}

std::string JniBridge::utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        const bool high = cp >= 0xD800 && cp <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

void JniBridge::setJavaVM(void* javaVm) {
    currentVm.store(javaVm);
    // The game below jni/ reaches Java through the engine's JavaCaller.
    JavaCaller::install(javaVm != nullptr ? &JniBridge::callStaticVoidMethod : nullptr);
}

void* JniBridge::getJavaVM() {
    return currentVm.load();
}

#if YF_HAVE_JNI

bool JniBridge::isAvailable() {
    return true;
}

namespace {

// A thread the bridge attached is detached again when it ends: the VM must not
// keep a Java thread for a native one that is gone.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

}  // namespace

void* JniBridge::getEnv() {
    auto* vm = static_cast<JavaVM*>(currentVm.load());
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_OK) return env;
    if (state == JNI_EDETACHED &&
        vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        attachedThread.vm = vm;
        return env;
    }
    logError("JniBridge: this thread has no JNIEnv (GetEnv answered %d); the Java call is dropped",
             static_cast<int>(state));
    return nullptr;
}

JniBridge::CallResult JniBridge::callStaticVoidMethod(const char* className, const char* methodName,
                                                      const char* signature,
                                                      std::initializer_list<const char*> args) {
    if (!hasJavaVM()) return CallResult::NO_VM;
    auto* env = static_cast<JNIEnv*>(getEnv());
    if (!env) return CallResult::NO_ENV;

    // 1. The look-up. A host without the class or the method is not an error of
    // the game: clear the NoClassDefFoundError / NoSuchMethodError and go on.
    jclass cls = env->FindClass(className);
    if (!cls) {
        env->ExceptionClear();
        return CallResult::LOOKUP_FAILED;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return CallResult::LOOKUP_FAILED;
    }

    // 2. One Java string per text, in argument order.
    std::vector<jstring> strings;
    std::vector<jvalue> values;
    strings.reserve(args.size());
    values.reserve(args.size());
    bool madeAll = true;
    for (const char* arg : args) {
        if (!arg) {
            logLine("JniBridge: %s.%s got a null text; an empty one is passed instead", className,
                    methodName);
        }
        bool valid = true;
        const std::u16string utf16 = utf8ToUtf16(arg ? arg : "", &valid);
        if (!valid) {
            logLine("JniBridge: %s.%s got malformed UTF-8; the broken bytes are passed as U+FFFD",
                    className, methodName);
        }
        jstring s = env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                                   static_cast<jsize>(utf16.size()));
        if (!s) {
            env->ExceptionClear();
            logError("JniBridge: no memory for a Java string; %s.%s is not called", className,
                     methodName);
            madeAll = false;
            break;
        }
        strings.push_back(s);
        jvalue v;
        v.l = s;
        values.push_back(v);
    }

    // 3. The call. Nothing is awaited; an exception the host throws must not
    // stay pending on this thread (it would surface in whatever Java frame
    // called into the engine), so it is logged and cleared.
    if (madeAll) {
        env->CallStaticVoidMethodA(cls, method, values.empty() ? nullptr : values.data());
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            logLine("JniBridge: %s.%s threw an exception; it is ignored", className, methodName);
        }
    }

    // 4. Local references back: the strings in the order they were made, then
    // the class.
    for (jstring s : strings) env->DeleteLocalRef(s);
    env->DeleteLocalRef(cls);
    return madeAll ? CallResult::CALLED : CallResult::NO_MEMORY;
}

#else  // built without the Java native interface

bool JniBridge::isAvailable() {
    return false;
}

void* JniBridge::getEnv() {
    return nullptr;
}

JniBridge::CallResult JniBridge::callStaticVoidMethod(const char*, const char*, const char*,
                                                      std::initializer_list<const char*>) {
    return CallResult::NO_VM;
}

#endif

}  // namespace engine
