// Fuzz target: arbitrary bytes as the save database file. Opens the SQLite
// store on them and loads the save data; whatever the bytes, nothing may
// crash, every loaded value must be inside the game's ranges, a file the
// store refused must be kept aside unchanged, the screens that show the save
// (title, unlock list) must open and run on it, and what is saved back must
// load again as it was saved.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Data/Global.h"
#include "Data/SaveData.h"
#include "app/SceneRegistry.h"
#include "engine/Director.h"
#include "engine/Services.h"
#include "fuzz/FuzzSupport.h"
#include "platform/headless/HeadlessLog.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "util/MyUtil.h"

namespace {

void fail(const char* what, int value) {
    std::fprintf(stderr, "SaveFileFuzz: %s (%d)\n", what, value);
    std::abort();
}

void checkRange(const char* what, int value, int lo, int hi) {
    if (value < lo || value > hi) fail(what, value);
}

void checkLoaded(const SaveData& save) {
    checkRange("sound volume out of range", save.soundVolume, 0, 10);
    checkRange("music volume out of range", save.bgmVolume, 0, 10);
    checkRange("background red out of range", save.getBackColorR(), 0, 255);
    checkRange("background green out of range", save.getBackColorG(), 0, 255);
    checkRange("background blue out of range", save.getBackColorB(), 0, 255);
    checkRange("background colour packing", save.backColor, 0, 255255255);
    checkRange("play time out of range", save.playTime, 0, 999999999);
    checkRange("kill count out of range", save.totalKillNum, 0, 999999999);
    checkRange("quest index out of range", save.questClearIndex, 0, 999999999);
    for (int i = 0; i < SaveData::RECORD_NUM; ++i) {
        checkRange("negative record", save.records[i], 0, 2147483647);
    }
    checkRange("current character not playable", save.nowCharaId, CHARA_KNIGHT, CHARA_ALIEN);
}

bool sameValues(const SaveData& a, const SaveData& b) {
    bool same = a.slingReverseFlg == b.slingReverseFlg && a.soundVolume == b.soundVolume &&
                a.bgmVolume == b.bgmVolume && a.playTime == b.playTime &&
                a.totalKillNum == b.totalKillNum && a.questClearIndex == b.questClearIndex &&
                a.nowCharaId == b.nowCharaId;
    // A player with no kill gets a new random colour at every load.
    if (a.totalKillNum > 0) same = same && a.backColor == b.backColor;
    for (int i = 0; i < SaveData::RECORD_NUM; ++i) same = same && a.records[i] == b.records[i];
    if (!same) {
        std::fprintf(
            stderr,
            "saved:  sling %d sound %d bgm %d colour %d time %d kills %d quest %d chara %d\n"
            "loaded: sling %d sound %d bgm %d colour %d time %d kills %d quest %d chara %d\n",
            a.slingReverseFlg, a.soundVolume, a.bgmVolume, a.backColor, a.playTime, a.totalKillNum,
            a.questClearIndex, a.nowCharaId, b.slingReverseFlg, b.soundVolume, b.bgmVolume,
            b.backColor, b.playTime, b.totalKillNum, b.questClearIndex, b.nowCharaId);
    }
    return same;
}

// The screens that show progress and records, a few frames each, on the
// save in `store`. Leaves the director empty and no service installed.
void runScreensOn(engine::KeyValueStore& store) {
    headless::HeadlessPlatform platform;
    platform.setStore(&store);
    Global::resetInstanceForTests();
    MyUtil::initRand(1);
    Global::instance()->saveData.doLoad();
    engine::Director* director = engine::Director::getInstance();
    for (const char* name : {"title", "locklist"}) {
        engine::Scene* scene = SceneRegistry::make(name);
        if (scene == nullptr) continue;
        director->runWithScene(scene);
        platform.run(3);
        if (director->getRunningScene() == nullptr) fail("a screen did not run on the save", 0);
        director->reset();
    }
    Global::resetInstanceForTests();
}

// Leaves no service installed that points at this input's objects.
struct ServicesReset {
    ~ServicesReset() { engine::installServices(engine::Services{}); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::clearScratch();
    const std::string path = fuzz::scratchDir() + "/save.db";
    if (!fuzz::writeFile(path, data, size)) return 0;

    headless::HeadlessLog log;
    ServicesReset reset;  // after the stores below have closed
    engine::Services services;
    services.log = &log;
    MyUtil::initRand(1);
    engine::installServices(services);  // the store logs while it opens

    SaveData loaded;
    {
        engine::SqliteKeyValueStore store(path);
        services.store = &store;
        engine::installServices(services);
        loaded.doLoad();
        checkLoaded(loaded);

        // The store never throws bytes away: a file it would not use is
        // moved aside whole.
        if (!store.movedAsideTo().empty()) {
            std::string kept;
            if (!fuzz::readFile(store.movedAsideTo(), &kept) ||
                kept != std::string(reinterpret_cast<const char*>(data), size)) {
                fail("a refused save was not kept aside unchanged", static_cast<int>(size));
            }
        }
        runScreensOn(store);
        engine::installServices(services);
        // A damaged file was moved aside above, so any store that is not in
        // memory is a sound one.
        if (store.inMemory()) return 0;
        // Save everything and load it in a fresh start. The store only takes
        // a kill count that does not go down (and at least 2), so one more
        // than loaded (held at the cap) must always pass, also when the file
        // held a count beyond the cap.
        loaded.totalKillNum = std::min(std::max(loaded.totalKillNum + 1, 2), 999999999);
        loaded.updateFlg = true;
        loaded.doSave();
        if (loaded.updateFlg && store.lastFlushSucceeded()) {
            fail("a save into a sound store was refused", loaded.totalKillNum);
        }
    }
    {
        engine::SqliteKeyValueStore store(path);
        services.store = &store;
        engine::installServices(services);
        SaveData again;
        again.doLoad();
        checkLoaded(again);
        if (!loaded.updateFlg && !sameValues(loaded, again)) {
            fail("saved values did not load back", again.totalKillNum);
        }
    }
    return 0;
}
