// Fuzz target: touch streams against a running battle screen. The bytes are
// read as began/moved/ended touches (ordinary, off-canvas and non-numeric
// points, touches without a start or an end) and runs of frames, fed to the
// headless platform. Nothing may crash or leak, the screen must still be
// running at the end, and no entity of its battle may stand at a point that
// is not a number or hold a pull beyond the sling's reach. The first byte
// picks the battle screen (the plain battle or a mode); YF_FUZZ_SCENE keeps
// to one.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "app/SceneRegistry.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "scenes/BattleBase.h"
#include "util/MyUtil.h"

namespace {

// Enough for a pull, a release and the attack to land, but short enough that
// the fuzzer keeps trying new streams.
constexpr int MAX_FRAMES = 1200;

// The battle screens a stream may be played on: every one that is built in,
// or only the one YF_FUZZ_SCENE names.
std::vector<std::string> chosenScenes() {
    const char* wanted = std::getenv("YF_FUZZ_SCENE");
    std::vector<std::string> names;
    for (const char* name :
         {"battle", "stage1", "stage2", "stage3", "endless", "bossrush", "quest", "tutorial"}) {
        if (wanted != nullptr && *wanted != '\0' && std::string(wanted) != name) continue;
        for (const SceneEntry& e : SceneRegistry::entries()) {
            if (name == std::string(e.name)) names.push_back(name);
        }
    }
    if (names.empty()) {
        std::fprintf(stderr, "TouchStreamFuzz: no battle screen%s%s is built in\n",
                     wanted != nullptr ? " named " : "", wanted != nullptr ? wanted : "");
        std::abort();
    }
    return names;
}

void failWith(const char* what, int slot) {
    std::fprintf(stderr, "TouchStreamFuzz: %s (slot %d)\n", what, slot);
    std::abort();
}

void checkBattle(engine::Scene* scene) {
    if (scene == nullptr) failWith("no screen is running", -1);
    // A page turn to another screen (the back button) holds its screens
    // itself and has no children of its own.
    if (scene->getChildren().empty()) return;
    auto* battle = dynamic_cast<BattleBase*>(scene->getChildren().front());
    if (battle == nullptr) return;
    const BattleDataManager& m = battle->getDataManager();
    for (int i = 0; i < BattleDataManager::CHARA_DATA_NUM; ++i) {
        const CharaData& c = m.charaData[i];
        if (c.charaId == CHARA_NONE) continue;
        if (!std::isfinite(c.pos.x) || !std::isfinite(c.pos.y) || !std::isfinite(c.speed.x) ||
            !std::isfinite(c.speed.y)) {
            failWith("an entity's position or speed is not a number", i);
        }
        if (!(c.power >= 0 && c.power <= CharaData::kPowerMax) || !std::isfinite(c.angle)) {
            failWith("a pull out of the sling's range", i);
        }
    }
}

const std::vector<std::string>& sceneNames() {
    static const std::vector<std::string> names = chosenScenes();
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the screen, the rest is the stream.
    const std::vector<std::string>& names = sceneNames();
    const std::string& name = names[size > 0 ? data[0] % names.size() : 0];
    const std::vector<fuzz::FuzzEvent> events =
        size > 0 ? fuzz::decodeTouches(data + 1, size - 1) : std::vector<fuzz::FuzzEvent>{};

    headless::HeadlessPlatform platform;
    engine::SqliteKeyValueStore store(":memory:");
    platform.setStore(&store);
    platform.install();
    Global::resetInstanceForTests();
    MyUtil::initRand(12345);
    Global::instance()->saveData.doLoad();

    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(SceneRegistry::make(name));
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
                checkBattle(director->getRunningScene());
                break;
        }
    }
    platform.step();
    checkBattle(director->getRunningScene());
    director->reset();
    Global::resetInstanceForTests();
    return 0;
}
