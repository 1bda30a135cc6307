// Wall time through the C library, which emscripten answers from the
// browser's Date (its time zone included).
#include "platform/web/WebClock.h"

#include <ctime>

namespace web {

int64_t WebClock::wallSeconds() const {
    return static_cast<int64_t>(std::time(nullptr));
}

engine::LocalTime WebClock::localTime() const {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (localtime_r(&now, &parts) == nullptr) return {};
    return {parts.tm_hour, parts.tm_min};
}

}  // namespace web
