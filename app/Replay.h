#pragma once
// A recorded run as --record writes it and --replay reads it: a header of
// '#' lines (seed, language, first screen, the save store's values at the
// start, and at the end the frame count and the final state hash) followed
// by the touches in the --input format, so the file also works as --input.
// It reads and checks; running the game is the runner's job.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.h"

namespace engine {
class KeyValueStore;
}

struct StoredValue {
    std::string key;
    bool boolean = false;  // else an integer
    int value = 0;
};

class Replay {
public:
    // The first line names the format. Format 2 hashes the whole battle state
    // and computes with the game's own maths; a recording of another format
    // would replay to another hash, so it is refused.
    static constexpr int kFormat = 2;
    static constexpr const char* kFirstLine = "# yarrowfell recording 2";
    static constexpr const char* kFirstLinePrefix = "# yarrowfell recording ";

    int64_t seed = 0;
    std::string lang = "en";
    std::string scene;          // empty: the game's own first screen
    std::optional<int> frames;  // absent when the recording was cut short
    std::vector<StoredValue> store;
    std::string hash;  // empty when the recording was cut short
    InputScript input;
    std::string error;  // empty when the recording was read

    static Replay parse(const std::string& text);
    static Replay load(const std::string& path);

    // The values the store holds under the save data's keys (absent keys are
    // left out), and the same written into another store.
    static std::vector<StoredValue> snapshot(engine::KeyValueStore& store);
    static void restore(const std::vector<StoredValue>& values, engine::KeyValueStore& store);

    // The header lines that come before the touches.
    static std::string headerText(int64_t seed, const std::string& lang, const std::string& scene,
                                  const std::vector<StoredValue>& store);
    // A touch line; coordinates written so that they read back bit for bit.
    static std::string touchLine(int frame, ScriptedTouch::Phase phase, float x, float y);
    // A key or pad line as the input script reads it, the axis value again
    // written to read back bit for bit.
    static std::string controlLine(const ScriptedControl& control);
    static std::string endText(int frames, const std::string& hash);
};
