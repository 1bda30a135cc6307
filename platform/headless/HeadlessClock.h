#pragma once
// Headless wall clock: a fixed time that tests set and advance by hand, so
// nothing depends on when a test runs.

#include "engine/SystemClock.h"

namespace headless {

class HeadlessClock : public engine::SystemClock {
public:
    int64_t wallSeconds() const override { return seconds; }
    engine::LocalTime localTime() const override { return local; }

    void advance(int64_t by) { seconds += by; }

    int64_t seconds = 1767225600;  // 2026-01-01 00:00:00 UTC
    engine::LocalTime local{12, 34};
};

}  // namespace headless
