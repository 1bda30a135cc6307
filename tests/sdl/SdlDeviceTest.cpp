// The device language from the environment's locale.

#include <gtest/gtest.h>

#include "platform/sdl/SdlDevice.h"

namespace {

// The first variable that is neither null nor empty decides alone, even when it names no language:
// LC_ALL=POSIX gives "en" although LANG is Japanese. The code is the part before "_", "." or "@"
// in lower case, so "JA_jp" gives "ja". "C", "POSIX" and an empty language part such as "_JP" give
// "en".
TEST(SdlDeviceTest, languageComesFromTheFirstSetLocaleVariable) {
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", "ja"},
        {nullptr, nullptr, "en_US.UTF-8", "en"},
        {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", "ja"},  // LC_MESSAGES before LANG
        {"de_DE@euro", "ja_JP.UTF-8", "en_US", "de"},   // LC_ALL before everything
        {"", "", "ja_JP.eucJP", "ja"},                  // empty counts as unset
        {nullptr, nullptr, "ja", "ja"},
        {nullptr, nullptr, "JA_jp", "ja"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {"POSIX", nullptr, "ja_JP.UTF-8", "en"},  // LC_ALL=POSIX means no language
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "_JP", "en"},
    };
    for (const auto& c : cases) {
        // Unset variables are passed as null, as getenv would return them. The message prints "-"
        // for those, since a null char pointer must not be streamed.
        EXPECT_EQ(sdl::SdlDevice::languageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(SdlDeviceTest, anExplicitLanguageWinsOverTheLocale) {
    EXPECT_EQ(sdl::SdlDevice("ja").languageCode(), "ja");
    EXPECT_EQ(sdl::SdlDevice("en").languageCode(), "en");
}

}  // namespace
