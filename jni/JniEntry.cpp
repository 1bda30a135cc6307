// The entry points a Java host calls in libyarrowfell.so: the library-load hook,
// the natives of our engine's Java renderer (surface created, app paused and
// resumed) and, since on this machine the library runs the headless backend,
// the natives of the headless host class that sets it up and drives frames.
// The game is single-threaded: the first thread that calls in (the host's
// rendering thread) owns it, and a call from any other thread is refused
// with an error line and does nothing. Nothing else is locked.
//
// Java side, package jp.kvo.corvel.engine:
//   YarrowfellRenderer: static native void nativeInit(int width, int height);
//                       static native void nativeOnPause(); nativeOnResume();
//   YarrowfellHeadless: static native boolean install(String assetDir, String savePath);
//                       static native void step(int frames);
//                       static native String runningScreen();

#include <cxxabi.h>
#include <jni.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <typeinfo>

#include "engine/DesignCanvas.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "jni/AppDelegate.h"
#include "jni/JniBridge.h"
#include "platform/backends/HeadlessBackend.h"

namespace {

// Both live as long as the process, as the host's do: the Java side never
// says goodbye, and tearing the game down inside exit() helps nobody.
AppDelegate* appDelegate = nullptr;

backends::HeadlessBackend* headlessHost = nullptr;

constexpr int kMaxStepFrames = 60 * 60 * 10;  // ten minutes of play per call

// The thread the game belongs to: the first one that called an entry point.
std::atomic<std::thread::id> gameThread{};

std::string threadName(std::thread::id id) {
    std::ostringstream out;
    out << id;
    return out.str();
}

// True on the game's thread (binding it on the first call); otherwise an
// error line, and the caller must do nothing.
bool onGameThread(const char* entry) {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id owner{};
    if (gameThread.compare_exchange_strong(owner, self) || owner == self) return true;
    engine::logError(
        "%s: called on thread %s, but the game runs on thread %s, which started it; the call "
        "is refused and does nothing",
        entry, threadName(self).c_str(), threadName(owner).c_str());
    return false;
}

// A Java string as UTF-8 (GetStringUTFChars would give modified UTF-8, which
// spells characters beyond U+FFFF differently).
std::string utf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize n = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    std::string out = engine::JniBridge::utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(n)));
    env->ReleaseStringChars(text, chars);
    return out;
}

bool installHeadless(const std::string& assetDir, const std::string& savePath) {
    if (headlessHost) {
        engine::logLine(
            "YarrowfellHeadless.install: the headless backend is already installed; "
            "the new asset folder and save path are ignored");
        return false;
    }
    backends::HeadlessBackend::Options options;
    options.assetDir = assetDir;
    options.savePath = savePath;
    headlessHost = new backends::HeadlessBackend(options);
    engine::logLine("headless backend installed (assets \"%s\", save %s)", assetDir.c_str(),
                    savePath.empty() ? "in memory" : savePath.c_str());
    return true;
}

// A host that initialises the renderer before setting a backend up still gets
// a game: the headless one, pictures from $YF_ASSET_DIR, nothing saved.
void ensureServices() {
    if (engine::services().renderer) return;
    const char* assets = std::getenv("YF_ASSET_DIR");
    engine::logLine(
        "nativeInit: no backend installed; starting on the headless one with "
        "the save data in memory");
    installHeadless(assets ? assets : "", "");
}

std::string className(const engine::Node* node) {
    if (!node) return "none";
    const char* mangled = typeid(*node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniBridge::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// The rendering surface was created: the first time the game starts; later
// (the graphics context was lost, typically after a trip to the background)
// the graphics state is rebuilt and the screens are told.
JNIEXPORT void JNICALL Java_jp_kvo_corvel_engine_YarrowfellRenderer_nativeInit(JNIEnv*, jclass,
                                                                               jint width,
                                                                               jint height) {
    if (!onGameThread("YarrowfellRenderer.nativeInit")) return;
    ensureServices();
    engine::Director* director = engine::Director::getInstance();
    if (!director->isViewAttached()) {
        if (width <= 0 || height <= 0) {
            engine::logLine(
                "nativeInit: surface of %d x %d pixels is not usable; "
                "the design size 200 x 300 is used",
                static_cast<int>(width), static_cast<int>(height));
            width = engine::DesignCanvas::kWidthPoints;
            height = engine::DesignCanvas::kHeightPoints;
        }
        director->setFrameSize(width, height);
        if (!appDelegate) appDelegate = new AppDelegate();
        if (!appDelegate->run()) engine::logError("nativeInit: the application did not start");
        return;
    }
    // Our renderers keep their graphics state (shaders, primitive drawing,
    // texture objects) behind reloadAll, so that one call rebuilds all of it.
    if (engine::Renderer* renderer = engine::services().renderer) renderer->reloadAll();
    engine::NotificationCenter::getInstance()->postNotification("event_come_to_foreground",
                                                                nullptr);
    director->restoreDefaults();
}

JNIEXPORT void JNICALL Java_jp_kvo_corvel_engine_YarrowfellRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (!onGameThread("YarrowfellRenderer.nativeOnPause")) return;
    if (appDelegate) appDelegate->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_jp_kvo_corvel_engine_YarrowfellRenderer_nativeOnResume(JNIEnv*,
                                                                                   jclass) {
    if (!onGameThread("YarrowfellRenderer.nativeOnResume")) return;
    if (appDelegate) appDelegate->applicationWillEnterForeground();
}

JNIEXPORT jboolean JNICALL Java_jp_kvo_corvel_engine_YarrowfellHeadless_install(JNIEnv* env, jclass,
                                                                                jstring assetDir,
                                                                                jstring savePath) {
    if (!onGameThread("YarrowfellHeadless.install")) return JNI_FALSE;
    return installHeadless(utf8(env, assetDir), utf8(env, savePath)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_jp_kvo_corvel_engine_YarrowfellHeadless_step(JNIEnv*, jclass,
                                                                         jint frames) {
    if (!onGameThread("YarrowfellHeadless.step")) return;
    if (!headlessHost) {
        engine::logLine("YarrowfellHeadless.step: no headless backend installed; no frame run");
        return;
    }
    if (frames < 0 || frames > kMaxStepFrames) {
        engine::logLine("YarrowfellHeadless.step: %d frames is out of 0..%d; clamped",
                        static_cast<int>(frames), kMaxStepFrames);
        frames = frames < 0 ? 0 : kMaxStepFrames;
    }
    headlessHost->run(frames);
}

// The class name of the running screen (the layer inside the running scene),
// or "none" before the first scene; null when called from another thread.
JNIEXPORT jstring JNICALL Java_jp_kvo_corvel_engine_YarrowfellHeadless_runningScreen(JNIEnv* env,
                                                                                     jclass) {
    if (!onGameThread("YarrowfellHeadless.runningScreen")) return nullptr;
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const engine::Node* screen = nullptr;
    if (scene) screen = scene->getChildren().empty() ? scene : scene->getChildren().front();
    return env->NewStringUTF(className(screen).c_str());
}

}  // extern "C"
