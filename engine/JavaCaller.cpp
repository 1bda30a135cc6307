// The installed Java call, kept in an atomic so that the load hook's thread
// and the game's thread see the same one. Never calls Java itself.

#include "engine/JavaCaller.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<JavaCaller::StaticVoidMethod> installedCall{nullptr};
}  // namespace

void JavaCaller::install(StaticVoidMethod call) {
    installedCall.store(call);
}

bool JavaCaller::isInstalled() {
    return installedCall.load() != nullptr;
}

JavaCaller::Result JavaCaller::callStaticVoidMethod(const char* className, const char* methodName,
                                                    const char* signature,
                                                    std::initializer_list<const char*> args) {
    const StaticVoidMethod call = installedCall.load();
    if (call == nullptr) return Result::NO_VM;
    return call(className, methodName, signature, args);
}

}  // namespace engine
