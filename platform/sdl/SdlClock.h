#pragma once
// Desktop wall clock: the real time of the machine and its local time zone.
// Nothing here is used for frame timing (the frame pacer has its own clock).

#include "engine/SystemClock.h"

namespace sdl {

class SdlClock : public engine::SystemClock {
public:
    int64_t wallSeconds() const override;
    engine::LocalTime localTime() const override;
};

}  // namespace sdl
