#pragma once
// Holds the frame loop at a fixed rate (60 per second) whatever the display
// does: frames start on a grid of absolute deadlines, so sleep jitter never
// adds up and a fast display (144 Hz with vsync) can not speed the game up.
// Pure arithmetic on times handed in by the caller; it never reads a clock
// or sleeps itself, so tests drive it with made-up times.

namespace sdl {

class FramePacer {
public:
    // `interval` is the frame time in seconds; `maxFrameTime` caps what one
    // frame may hand on (the machine was suspended, the process stopped).
    explicit FramePacer(double interval = 1.0 / 60.0, double maxFrameTime = 5.0);

    // Starts a fresh timeline at `now`: the first frame may start at once and
    // counts as one interval. Call it at start and when the app comes back
    // from the background, so the time spent away is not handed on.
    void reset(double now);

    // How long to wait from `now` before the next frame may start (0: start now).
    double waitTime(double now) const;

    // A frame starts at `now`: answers the frame time to hand the frame loop.
    // On the grid (even a little late) that is exactly one interval; a frame
    // that missed a whole interval hands on the real time since the previous
    // frame began and the grid starts again from `now`.
    double beginFrame(double now);

    double interval() const { return step; }
    bool lastFrameWasSlow() const { return slow; }

private:
    double step;
    double maxDt;
    double deadline = 0.0;   // the earliest start of the next frame
    double lastStart = 0.0;  // when the previous frame began
    bool started = false;
    bool slow = false;
};

}  // namespace sdl
