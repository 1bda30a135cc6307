// Writes the seed corpora of the fuzz targets into two folders: save files
// (a sound save, one with every value out of range, one with a kill count
// past the cap, a fresh empty file, a text file, a truncated database) and
// touch streams (a pull and release in each aim direction, taps, a drag off
// the canvas, each on the plain battle and after the fight button of a mode).
// Not a fuzz target.
//   FuzzSeeds SAVE_DIR TOUCH_DIR

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Data/SaveKeys.h"
#include "engine/Services.h"
#include "fuzz/FuzzSupport.h"
#include "platform/headless/HeadlessLog.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

namespace {

using fuzz::FuzzEvent;

bool writeText(const std::string& path, const std::string& bytes) {
    return fuzz::writeFile(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A database written by the store itself, with the given values.
bool writeSave(const std::string& path, const std::vector<std::pair<std::string, int>>& ints,
               bool sling) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    engine::SqliteKeyValueStore store(path);
    if (store.inMemory()) return false;
    for (const auto& [key, value] : ints) store.setInteger(key, value);
    store.setBool(SaveKeys::SLING_REVERSE, sling);
    store.flush();
    return store.lastFlushSucceeded();
}

std::vector<FuzzEvent> pull(float dx, float dy) {
    std::vector<FuzzEvent> s;
    const float x = 100, y = 150;
    s.push_back({FuzzEvent::STEPS, 0, 0, 30});
    s.push_back({FuzzEvent::BEGAN, x, y, 0});
    for (int i = 1; i <= 5; ++i) {
        s.push_back({FuzzEvent::STEPS, 0, 0, 1});
        s.push_back({FuzzEvent::MOVED, x + dx * i / 5, y + dy * i / 5, 0});
    }
    s.push_back({FuzzEvent::ENDED, x + dx, y + dy, 0});
    s.push_back({FuzzEvent::STEPS, 0, 0, 32});
    s.push_back({FuzzEvent::STEPS, 0, 0, 32});
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: FuzzSeeds SAVE_DIR TOUCH_DIR\n");
        return 2;
    }
    headless::HeadlessLog log;
    engine::Services services;
    services.log = &log;
    engine::installServices(services);

    const std::string saves = argv[1], touches = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(saves, ec);
    std::filesystem::create_directories(touches, ec);

    bool ok = true;
    ok &= writeSave(saves + "/sound.db",
                    {{SaveKeys::SOUND_VOLUME, 3},
                     {SaveKeys::BGM_VOLUME, 7},
                     {SaveKeys::BACK_COLOR, 175195195},
                     {SaveKeys::PLAY_TIME, 3600},
                     {SaveKeys::TOTAL_KILL, 120},
                     {SaveKeys::QUEST_CLEAR, 4},
                     {SaveKeys::record(0), 33},
                     {SaveKeys::record(1), 95},
                     {SaveKeys::NOW_CHARA, 2}},
                    true);
    ok &= writeSave(saves + "/out-of-range.db",
                    {{SaveKeys::SOUND_VOLUME, -4},
                     {SaveKeys::BGM_VOLUME, 99},
                     {SaveKeys::BACK_COLOR, 999999999},
                     {SaveKeys::PLAY_TIME, 2147483647},
                     {SaveKeys::TOTAL_KILL, -1},
                     {SaveKeys::QUEST_CLEAR, -7},
                     {SaveKeys::record(0), -33},
                     {SaveKeys::record(13), 2147483647},
                     {SaveKeys::NOW_CHARA, 400}},
                    false);
    // A count past the cap must not lock every later save out.
    ok &= writeSave(saves + "/kills-past-cap.db",
                    {{SaveKeys::TOTAL_KILL, 2147483647}, {SaveKeys::SOUND_VOLUME, 4}}, false);
    ok &= writeText(saves + "/empty.db", "");
    ok &= writeText(saves + "/text.db", "not a database, just a note\n");
    std::string whole;
    if (fuzz::readFile(saves + "/sound.db", &whole)) {
        ok &= writeText(saves + "/truncated.db", whole.substr(0, whole.size() / 2));
    }

    const std::vector<std::pair<const char*, std::vector<FuzzEvent>>> streams = {
        {"pull-down", pull(0, -60)},
        {"pull-up", pull(0, 60)},
        {"pull-left", pull(-60, -10)},
        {"pull-right", pull(60, -10)},
        {"pull-short", pull(3, -3)},
        {"drag-off-canvas", pull(400, -500)},
        {"tap",
         {{FuzzEvent::BEGAN, 20, 280, 0},
          {FuzzEvent::ENDED, 20, 280, 0},
          {FuzzEvent::STEPS, 0, 0, 10}}},
    };
    // On the plain battle, and after the fight button on the screens that
    // the first byte picks next (a mode, where the battle waits for it).
    const std::vector<FuzzEvent> fight = {{FuzzEvent::STEPS, 0, 0, 32},
                                          {FuzzEvent::STEPS, 0, 0, 8},
                                          {FuzzEvent::BEGAN, 156, 166, 0},
                                          {FuzzEvent::ENDED, 156, 166, 0}};
    for (const auto& [name, events] : streams) {
        ok &= writeText(touches + "/" + name, std::string(1, '\0') + fuzz::encodeTouches(events));
        for (char screen = 1; screen < 8; ++screen) {
            std::vector<FuzzEvent> played = fight;
            played.insert(played.end(), events.begin(), events.end());
            ok &= writeText(touches + "/" + name + "-" + std::to_string(screen),
                            std::string(1, screen) + fuzz::encodeTouches(played));
        }
    }
    if (!ok) std::fprintf(stderr, "FuzzSeeds: some seed could not be written\n");
    engine::installServices(engine::Services{});
    return ok ? 0 : 1;
}
