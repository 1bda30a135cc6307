/*
 * Asks the system for the time on every call and stores nothing, so a changed machine clock shows
 * at the next call.
 */
#include "platform/sdl/SdlClock.h"

#include <ctime>

namespace sdl {

int64_t SdlClock::wallSeconds() const {
    return static_cast<int64_t>(std::time(nullptr));
}

engine::LocalTime SdlClock::localTime() const {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (localtime_r(&now, &parts) == nullptr) return {};  // keeps 00:00 rather than garbage
    return {parts.tm_hour, parts.tm_min};
}

}  // namespace sdl
