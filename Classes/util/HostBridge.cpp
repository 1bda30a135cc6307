// The host bridge: each function tries the Java host first and falls back to
// the installed HostServices only when no JVM is attached. A host that lacks
// the class or the method is a silent no-op, as the game expects nothing back.

#include "util/HostBridge.h"

#include <string>

#include "engine/JavaCaller.h"
#include "engine/Log.h"
#include "engine/Services.h"

using engine::JavaCaller;

namespace {

// With a JVM attached the request went to Java (or was dropped there); the
// desktop host serves it only when there is no VM at all.
bool sentToJava(JavaCaller::Result result) {
    return result != JavaCaller::Result::NO_VM;
}

engine::HostServices* desktopHost(const char* function) {
    engine::HostServices* host = engine::services().host;
    if (!host) engine::logLine("%s: no JVM and no host services installed; dropped", function);
    return host;
}

std::string text(const char* function, const char* value) {
    if (value) return value;
    engine::logLine("%s: null text, an empty one is used", function);
    return {};
}

}  // namespace

extern "C" {

void openTweetDialogJNI(const char* text) {
    if (sentToJava(JavaCaller::callStaticVoidMethod(kHostBridgeClassName, "openTweetDialog",
                                                    "(Ljava/lang/String;)V", {text}))) {
        return;
    }
    if (auto* host = desktopHost(__func__)) host->openTweetDialog(::text(__func__, text));
}

void openSiteJNI(const char* url) {
    if (sentToJava(JavaCaller::callStaticVoidMethod(kHostBridgeClassName, "openSite",
                                                    "(Ljava/lang/String;)V", {url}))) {
        return;
    }
    if (auto* host = desktopHost(__func__)) host->openSite(text(__func__, url));
}

void loadAdmobInterstitialJNI() {
    if (sentToJava(JavaCaller::callStaticVoidMethod(kHostBridgeClassName, "loadAdmobInterstitial",
                                                    "()V", {}))) {
        return;
    }
    if (auto* host = desktopHost(__func__)) host->loadInterstitial();
}

void showAdmobInterstitialJNI() {
    if (sentToJava(JavaCaller::callStaticVoidMethod(kHostBridgeClassName, "showAdmobInterstitial",
                                                    "()V", {}))) {
        return;
    }
    if (auto* host = desktopHost(__func__)) host->showInterstitial();
}

void showScoreCenterJNI(const char* boardId) {
    if (sentToJava(JavaCaller::callStaticVoidMethod(kHostBridgeClassName, "showScoreCenter",
                                                    "(Ljava/lang/String;)V", {boardId}))) {
        return;
    }
    if (auto* host = desktopHost(__func__)) host->showScoreCenter(text(__func__, boardId));
}

void postScoreCenterJNI(const char* boardId, const char* score) {
    if (sentToJava(JavaCaller::callStaticVoidMethod(kHostBridgeClassName, "postScoreCenter",
                                                    "(Ljava/lang/String;Ljava/lang/String;)V",
                                                    {boardId, score}))) {
        return;
    }
    if (auto* host = desktopHost(__func__)) {
        host->postScoreCenter(text(__func__, boardId), text(__func__, score));
    }
}

}  // extern "C"
