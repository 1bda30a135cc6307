#pragma once
// A player without a person: on a battle screen it lets the CPU behaviour of
// the player's own character decide against the nearest enemy, and turns each
// decision into the finger a person would use (down, pull, release); where a
// look a few steps ahead finds a release that does clearly better (a hit
// instead of a miss, a dodge instead of a hit taken) it makes that one
// instead. On the mode panels it presses the fight and the retry button. Everything it does
// goes out as touches, so a recording of an autoplayed run replays without it.
// It never writes battle state and never changes the game's random sequence:
// its decisions draw from a generator of its own.

#include <cstdint>
#include <functional>

#include "Data/CharaData.h"
#include "app/InputScript.h"
#include "engine/Types.h"

class BattleBase;
class BattleDataManager;

namespace engine {
class Node;
}

class Autoplay {
public:
    using TouchSink = std::function<void(ScriptedTouch::Phase, const engine::Vec2&)>;

    // Where the finger goes down for a pull: the middle of the field, above
    // the ground, where no button stands while a battle runs.
    static constexpr float kAnchorX = 100.0f;
    static constexpr float kAnchorY = 200.0f;
    // Frames to wait after pressing a button before looking at the panel again.
    static constexpr int kPressPause = 30;
    // Every this many frames (and whenever the behaviour releases) the
    // autoplayer looks ahead at the releases it could make instead.
    static constexpr int kThinkEvery = 10;
    // The panel buttons every mode puts under the same tags.
    static constexpr int kTagFightButton = 121;
    static constexpr int kTagRetryButton = 123;

    Autoplay(TouchSink sink, int64_t seed);

    // Called at the start of every frame, before the frame runs.
    void update();

    int pulls() const { return pullCount; }
    int presses() const { return pressCount; }

private:
    void drive(BattleBase* battle);
    bool pressPanelButton(BattleBase* battle);
    bool pressIfReady(engine::Node* screen, int tag);
    // One decision of the player's CPU behaviour, on a copy of the player.
    void decide(const BattleDataManager& battle, const CharaData& player, const CharaData& target);
    // The release that looks best a few steps ahead, when it beats what the
    // behaviour chose (`own`, or doing nothing when null); false otherwise.
    bool betterRelease(const BattleDataManager& battle, const engine::Vec2* own,
                       engine::Vec2* finger);
    engine::Vec2 fingerFor(float angle, float power) const;
    void pullTo(float angle, float power);
    void pullToFinger(const engine::Vec2& finger);
    void lift();
    // Runs `f` with the game's random generator swapped for our own.
    template <class F>
    void withOwnRandom(F f);

    TouchSink touch;
    uint16_t random[3];
    const engine::Node* lastScreen = nullptr;
    bool fingerDown = false;
    engine::Vec2 fingerAt;
    int cpuWait = 0;    // the player's cpuWaitCnt, kept here since no CPU update runs for it
    float cpuWork = 0;  // the same for cpuWork
    int pauseFrames = 0;
    int thinkFrames = 0;
    int pullCount = 0;
    int pressCount = 0;
};
