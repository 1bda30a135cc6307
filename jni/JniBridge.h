#pragma once
// Our side of the Java native interface: keeps the JavaVM handle the
// library-load hook hands over, finds the calling thread's JNIEnv (attaching the
// thread when needed) and calls static void Java methods with text arguments.
// Only JniBridge.cpp sees jni.h; the handles cross this header as void*.

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/JavaCaller.h"

namespace engine {

class JniBridge {
public:
    JniBridge() = delete;

    // NO_VM: no JavaVM handed over (the desktop), nothing was done.
    using CallResult = JavaCaller::Result;

    // True when the library was built with the Java native interface.
    static bool isAvailable();

    // The JavaVM* of the process, or null to forget it (tests). The handle must
    // stay valid for the life of the process, as a real VM's does. Setting one
    // installs callStaticVoidMethod as the engine's JavaCaller; null removes it.
    static void setJavaVM(void* javaVm);
    static void* getJavaVM();
    static bool hasJavaVM() { return getJavaVM() != nullptr; }

    // The JNIEnv* of the calling thread, attaching the thread as a daemon when it
    // is not attached yet. Null without a VM or when attaching fails.
    static void* getEnv();

    // Looks up className.methodName(signature) as a static method, makes one Java
    // string per text argument (in argument order, from UTF-8; a null pointer
    // counts as an empty text), calls it and releases the local references: the
    // strings in the order they were made, then the class. The signature must
    // take exactly args.size() strings and return void.
    static CallResult callStaticVoidMethod(const char* className, const char* methodName,
                                           const char* signature,
                                           std::initializer_list<const char*> args);

    // UTF-8 to UTF-16 for Java strings. JNI's NewStringUTF expects modified UTF-8,
    // which spells characters beyond U+FFFF as surrogate pairs, so real UTF-8
    // (emoji) is converted here and handed to NewString instead. Malformed
    // sequences become U+FFFD and clear *valid.
    static std::u16string utf8ToUtf16(std::string_view text, bool* valid = nullptr);
    // The other way, for texts that come from Java; a lone surrogate becomes U+FFFD.
    static std::string utf16ToUtf8(std::u16string_view text);
};

}  // namespace engine
