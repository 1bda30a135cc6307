// The test JVM. Started once per process (a process can host only one VM);
// CTest runs each test in its own process, so each variant gets a clean VM.

#include "JvmTestSupport.h"

#include <cstdio>

namespace jnitest {

namespace {

// FindClass wants the package separated by slashes, not dots.
constexpr const char* kHostClass = "jp/kvo/corvel/app/yarrowfell/YarrowfellProject";

// Gives null after a message when the VM does not start. The env that JNI_CreateJavaVM hands back
// is dropped, because an env is valid on one thread only and env() asks for the right one each
// time.
JavaVM* startVm() {
    // classes/full, classes/partial or classes/none (an empty folder).
    const std::string classPath =
        std::string("-Djava.class.path=") + YF_JAVA_CLASSES + "/" + hostVariant();
    // Small and quiet: one GC thread, no shared perf file, no JIT compiler
    // threads racing the sanitizers.
    std::string options[] = {classPath,          "-Xmx64m", "-XX:+UseSerialGC",
                             "-XX:-UsePerfData", "-Xrs",    "-Xint"};
    JavaVMOption vmOptions[std::size(options)];
    for (size_t i = 0; i < std::size(options); ++i) {
        // This points into the string's own storage, so the options array must stay alive and
        // unchanged until JNI_CreateJavaVM has returned.
        vmOptions[i].optionString = options[i].data();
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = vmOptions;
    // An option that this VM does not know makes the start fail instead of being passed over
    // silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    const jint rc = JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
        std::fprintf(stderr, "test JVM did not start (JNI_CreateJavaVM answered %d)\n", rc);
        return nullptr;
    }
    return created;
}

// A failed FindClass leaves a Java exception pending, and most JNI calls are not allowed until it
// is cleared. Null is the normal answer for the "none" variant. Otherwise the caller owns the
// local reference and deletes it.
jclass hostClass(JNIEnv* env) {
    jclass cls = env->FindClass(kHostClass);
    if (!cls) env->ExceptionClear();
    return cls;
}

}  // namespace

namespace {
// A static inside a function is built on first use, so the setting is ready whichever code asks
// for it first.
std::string& variantSetting() {
    static std::string variant = "full";
    return variant;
}
}  // namespace

// The class path is read once, when the VM starts. A later call would change what hostVariant()
// answers but not the classes the VM sees.
void setHostVariant(const std::string& variant) {
    variantSetting() = variant;
}

std::string hostVariant() {
    return variantSetting();
}

JavaVM* vm() {
    // The first call starts the VM and later ones get the same pointer. A failed start is kept as
    // null too and is not tried again.
    static JavaVM* theVm = startVm();
    return theVm;
}

JNIEnv* env() {
    JavaVM* v = vm();
    if (!v) return nullptr;
    JNIEnv* e = nullptr;
    // GetEnv fails on a thread the VM does not know yet; attaching that thread then supplies its
    // env.
    if (v->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4) != JNI_OK) {
        v->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr);
    }
    return e;
}

std::u16string toU16(JNIEnv* env, jstring s) {
    // A marker text, so that a null argument and an empty one stay different in comparisons.
    if (!s) return u"<null>";
    const jsize n = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    // Copied by length, since Java characters need not end in a zero and may contain one. The copy
    // has to be made before the characters are released.
    std::u16string out(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(n));
    env->ReleaseStringChars(s, chars);
    return out;
}

// Lists the calls in the order of the host's index. Without a host class the list is empty, just
// as it is when nothing was called.
std::vector<RecordedCall> recordedCalls(JNIEnv* env) {
    std::vector<RecordedCall> out;
    jclass cls = hostClass(env);
    if (!cls) return out;
    jmethodID count = env->GetStaticMethodID(cls, "callCount", "()I");
    jmethodID call = env->GetStaticMethodID(cls, "call", "(I)[Ljava/lang/String;");
    const jint n = env->CallStaticIntMethod(cls, count);
    for (jint i = 0; i < n; ++i) {
        auto entry = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, call, i));
        RecordedCall one;
        for (jsize k = 0; k < env->GetArrayLength(entry); ++k) {
            auto s = static_cast<jstring>(env->GetObjectArrayElement(entry, k));
            one.push_back(toU16(env, s));
            // Local references are normally freed when native code returns to Java. These tests
            // are not called from Java, so references would pile up for each recorded text.
            env->DeleteLocalRef(s);
        }
        env->DeleteLocalRef(entry);
        out.push_back(std::move(one));
    }
    env->DeleteLocalRef(cls);
    return out;
}

void clearRecordedCalls(JNIEnv* env) {
    jclass cls = hostClass(env);
    if (!cls) return;
    jmethodID clear = env->GetStaticMethodID(cls, "clear", "()V");
    if (clear) {
        env->CallStaticVoidMethod(cls, clear);
    } else {
        // A host class without clear() leaves an exception pending from the look-up; it is removed
        // so that later JNI calls still work.
        env->ExceptionClear();
    }
    env->DeleteLocalRef(cls);
}

}  // namespace jnitest
