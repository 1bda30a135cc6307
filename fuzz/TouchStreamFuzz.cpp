// Fuzz target: touch streams against a running battle screen. The bytes are
// read as began/moved/ended touches (ordinary, off-canvas and non-numeric
// points, touches without a start or an end) and runs of frames, fed to the
// headless platform. Nothing may crash or leak, and the screen must still be
// running at the end. YF_FUZZ_SCENE names another screen to fuzz.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Data/Global.h"
#include "app/SceneRegistry.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SqliteKeyValueStore.h"
#include "fuzz/FuzzSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/MyUtil.h"

namespace {

// Enough for a pull, a release and the attack to land, but short enough that
// the fuzzer keeps trying new streams.
constexpr int MAX_FRAMES = 1200;

std::string chosenScene() {
    const char* wanted = std::getenv("YF_FUZZ_SCENE");
    for (const char* name : {wanted, "battle", "tutorial"}) {
        if (name == nullptr || *name == '\0') continue;
        for (const SceneEntry& e : SceneRegistry::entries()) {
            if (name == std::string(e.name)) return name;
        }
        if (name == wanted) std::fprintf(stderr, "TouchStreamFuzz: no screen \"%s\"\n", wanted);
    }
    std::fprintf(stderr, "TouchStreamFuzz: no battle screen is built in\n");
    std::abort();
}

const std::string& sceneName() {
    static const std::string name = chosenScene();
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<fuzz::FuzzEvent> events = fuzz::decodeTouches(data, size);

    headless::HeadlessPlatform platform;
    engine::SqliteKeyValueStore store(":memory:");
    platform.setStore(&store);
    platform.install();
    Global::resetInstanceForTests();
    MyUtil::initRand(12345);
    Global::instance()->saveData.doLoad();

    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(SceneRegistry::make(sceneName()));
    platform.step();

    int frames = 1;
    for (const fuzz::FuzzEvent& e : events) {
        if (frames >= MAX_FRAMES) break;
        switch (e.kind) {
            case fuzz::FuzzEvent::BEGAN:
                platform.touchBegan(e.x, e.y);
                break;
            case fuzz::FuzzEvent::MOVED:
                platform.touchMoved(e.x, e.y);
                break;
            case fuzz::FuzzEvent::ENDED:
                platform.touchEnded(e.x, e.y);
                break;
            case fuzz::FuzzEvent::STEPS:
                for (int i = 0; i < e.steps && frames < MAX_FRAMES; ++i, ++frames) platform.step();
                break;
        }
    }
    platform.step();
    if (director->getRunningScene() == nullptr) {
        std::fprintf(stderr, "TouchStreamFuzz: no screen is running after the stream\n");
        std::abort();
    }
    director->reset();
    Global::resetInstanceForTests();
    return 0;
}
