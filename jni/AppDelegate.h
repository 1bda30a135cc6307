#pragma once
// The application delegate: begins a fresh game session (Global::beginSession),
// configures the director, seeds the random generator, loads the save data
// and runs the first screen; pauses and resumes with the app. Both the phone build (through the JNI
// entry points) and the desktop program start the game through it.

#include <cstdint>
#include <optional>

namespace engine {
class Scene;
}

class AppDelegate {
public:
    AppDelegate() = default;

    // Runs the application: calls applicationDidFinishLaunching.
    bool run();

    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // A fixed seed instead of the wall clock (tests, replays, --seed).
    void setSeed(std::optional<int64_t> seed) { fixedSeed = seed; }
    // A screen to start in instead of the title or tutorial (--scene); one
    // that answers null leaves the start to the save, as without it.
    void setFirstScene(engine::Scene* (*make)()) { firstScene = make; }

private:
    std::optional<int64_t> fixedSeed;
    engine::Scene* (*firstScene)() = nullptr;
};
