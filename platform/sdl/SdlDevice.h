#pragma once
// Desktop device: the language comes from the environment's locale, the way
// a terminal program would pick it (LC_ALL, then LC_MESSAGES, then LANG).
// An explicit language (the --lang flag) wins over the locale.

#include <string>

#include "engine/Device.h"

namespace sdl {

class SdlDevice : public engine::Device {
public:
    // Reads the locale variables of the process now; `forced` ("en", "ja")
    // replaces them when not empty.
    explicit SdlDevice(const std::string& forced = "");

    std::string languageCode() const override { return language; }

    // "ja_JP.UTF-8" -> "ja", "de_DE@euro" -> "de"; "C", "POSIX" and unset
    // give "en". The first non-empty variable decides, as in POSIX.
    static std::string languageFromLocale(const char* lcAll, const char* lcMessages,
                                          const char* lang);

private:
    std::string language;
};

}  // namespace sdl
