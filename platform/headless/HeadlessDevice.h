#pragma once
// Headless device: the language code is whatever the test or the --lang flag
// says ("en" unless told otherwise).

#include <string>

#include "engine/Device.h"

namespace headless {

class HeadlessDevice : public engine::Device {
public:
    std::string languageCode() const override { return language; }
    std::string language = "en";
};

}  // namespace headless
