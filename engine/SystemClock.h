#pragma once
// Wall-clock time. Separate from the frame clock so that tests can fix it.

#include <cstdint>

namespace engine {

struct LocalTime {
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
};

class SystemClock {
public:
    virtual ~SystemClock() = default;
    virtual int64_t wallSeconds() const = 0;  // seconds since the epoch
    virtual LocalTime localTime() const = 0;
};

}  // namespace engine
