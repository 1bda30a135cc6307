#pragma once
// The sling without a touch screen: turns held direction keys or a stick's
// deflection into the single finger a person would use (down on the hero,
// drag, lift). It only emits finger events through its sink, so the battle,
// recordings and replays see nothing but touches; it knows no scene.

#include <array>
#include <functional>
#include <optional>

#include "engine/Types.h"

namespace engine {

class SlingControl {
public:
    enum class Phase { Began, Moved, Ended };
    enum class Direction { Left, Right, Up, Down, Count };
    using Sink = std::function<void(Phase, const Vec2&)>;
    // Where a new pull puts the finger down; none when no pull is possible.
    using AnchorSource = std::function<std::optional<Vec2>()>;

    // Finger travel per frame while direction keys are held: a tap moves it
    // a little, holding on speeds it up, so a full pull takes about a fifth
    // of a second; with Shift it creeps at the fine step instead.
    static constexpr float kStep = 2.0f;
    static constexpr float kStepGrowth = 1.0f;  // added every frame held
    static constexpr float kMaxStep = 8.0f;
    static constexpr float kFineStep = 0.75f;
    // How far the finger travels along one axis in `frames` frames held.
    static float travel(int frames);
    // No pull longer than this changes anything (the power cap), so the
    // finger never wanders further from where it went down.
    static constexpr float kMaxPull = 80.0f;
    // The stick puts the finger down past this deflection and lifts it once
    // the deflection falls below the release threshold.
    static constexpr float kStickGrab = 0.35f;
    static constexpr float kStickRelease = 0.25f;
    // A stick springs back through smaller deflections before it reads as
    // released; the strongest pull of the last few frames is the one let go.
    static constexpr int kStickMemory = 6;

    SlingControl(Sink sink, AnchorSource anchor);

    // --- keys -------------------------------------------------------------
    // Puts the finger down at the anchor (nothing without one, or while a
    // pull is already held).
    bool grab();
    // Lifts the finger where the pull is now. A stick pull let go this way
    // waits for the stick to come back before it can pull again.
    void letGo();
    void setHeld(Direction direction, bool held);
    void setFine(bool fine) { fineSteps = fine; }
    // Forgets held keys and the stick (the window lost focus); a finger that
    // is down is lifted.
    void releaseAll();

    // --- stick ------------------------------------------------------------
    // x right, y down, each -1 to 1, as gamepads report them.
    void setStick(float x, float y);

    // Once a frame, before the frame runs: moves the finger by the held keys
    // and follows or lets go of the stick.
    void update();

    bool isDown() const { return source != Source::None; }
    bool isStickPull() const { return source == Source::Stick; }
    // The finger's offset from where it went down, design points, y up.
    Vec2 pull() const { return offset; }

private:
    enum class Source { None, Keys, Stick };
    void moveTo(const Vec2& newOffset);
    void lift();

    Sink sink;
    AnchorSource anchor;
    Source source = Source::None;
    Vec2 origin;
    Vec2 offset;
    std::array<bool, static_cast<size_t>(Direction::Count)> held{};
    bool fineSteps = false;
    int framesHeld = 0;
    Vec2 stick;
    bool stickLatched = false;  // let go by a button: wait for the stick to centre
    std::array<Vec2, kStickMemory> recent{};
    int recentCount = 0;
    int recentNext = 0;
};

}  // namespace engine
