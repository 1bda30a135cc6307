#pragma once
// The page's device: the language comes from the browser's preferred
// language ("ja-JP" -> "ja"); the page's ?lang= wins when given.

#include <string>

#include "engine/Device.h"

namespace web {

class WebDevice : public engine::Device {
public:
    // `forced` ("en", "ja") replaces the browser's language when not empty.
    explicit WebDevice(const std::string& forced = "");
    std::string languageCode() const override { return language; }

    // "ja-JP" -> "ja", "EN" -> "en"; empty or odd tags give "en".
    static std::string fromLanguageTag(const std::string& tag);

private:
    std::string language;
};

}  // namespace web
