#pragma once
// The way up to the Java host for code below jni/: a static void method call
// by class, method and signature with text arguments. The JNI bridge installs
// its call when it gets the JavaVM; until then (and on the desktop) every call
// answers NO_VM and does nothing. Knows no JNI type and no backend.

#include <initializer_list>

namespace engine {

class JavaCaller {
public:
    JavaCaller() = delete;

    enum class Result {
        NO_VM,          // no Java host (the desktop): nothing was done
        NO_ENV,         // the calling thread could not be attached to the VM
        LOOKUP_FAILED,  // class or static method not found; the Java exception is cleared
        NO_MEMORY,      // a Java string could not be made; nothing was called
        CALLED,         // the method ran (an exception it threw has been cleared and logged)
    };

    using StaticVoidMethod = Result (*)(const char* className, const char* methodName,
                                        const char* signature,
                                        std::initializer_list<const char*> args);

    // The call to use from now on, or null when there is no Java host.
    static void install(StaticVoidMethod call);
    static bool isInstalled();

    // Calls className.methodName(signature) through the installed call (one
    // Java string per text argument, a null pointer as an empty text); NO_VM
    // when none is installed.
    static Result callStaticVoidMethod(const char* className, const char* methodName,
                                       const char* signature,
                                       std::initializer_list<const char*> args);
};

}  // namespace engine
