#pragma once
// Turns the browser's frame callbacks (any rate: 60, 90, 120 Hz, or a slow
// phone) into whole 1/60 s game steps through an accumulator, so a fast
// display never speeds the game up and a late frame keeps its time. The
// catch-up after a long stall is clamped. Pure arithmetic on times handed in.

namespace web {

class FixedStepper {
public:
    // `step` seconds per game step; at most `maxSteps` are owed at once
    // (time beyond that is dropped, so a stalled tab does not race ahead).
    explicit FixedStepper(double step = 1.0 / 60.0, int maxSteps = 4);

    // Starts again at `now` (seconds): nothing owed. Call at start and when
    // the page comes back from the background.
    void reset(double now);

    // A frame callback at `now`: answers how many steps to run now.
    int advance(double now);

    double step() const { return interval; }
    // Time owed but not yet stepped: within a 2 ms slack below 0, under one step.
    double owed() const { return accumulated; }
    // Steps dropped by the clamp since the last reset.
    long droppedSteps() const { return dropped; }

private:
    double interval;
    int maxSteps;
    double last = 0.0;
    double accumulated = 0.0;
    bool started = false;
    long dropped = 0;
};

}  // namespace web
