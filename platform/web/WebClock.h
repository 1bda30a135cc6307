#pragma once
// The page's wall clock: the browser's time and its time zone. Nothing here
// times frames (the frame loop has the browser's frame time).

#include "engine/SystemClock.h"

namespace web {

class WebClock : public engine::SystemClock {
public:
    int64_t wallSeconds() const override;
    engine::LocalTime localTime() const override;
};

}  // namespace web
