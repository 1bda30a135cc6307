#pragma once
// What the game asks of the device besides drawing and sound.

#include <string>

namespace engine {

class Device {
public:
    virtual ~Device() = default;
    // Two-letter language code such as "en" or "ja".
    virtual std::string languageCode() const = 0;
};

}  // namespace engine
