// Where the window opens: the remembered window read from the settings (and
// what is refused), a first start's scale and place, and a remembered
// window brought back onto the screens there are now.

#include <gtest/gtest.h>

#include "platform/sdl/WindowPlacement.h"

using sdl::SettingsFile;
using sdl::WindowPlacement;
using sdl::WindowRect;

namespace {

// Each call parses into a fresh SettingsFile, so no text sees another's lines. Messages go to the
// caller's vector, which the tests pass in empty.
std::optional<WindowPlacement> readText(const std::string& text,
                                        std::vector<std::string>& problems) {
    SettingsFile f;
    f.parse(text);
    return WindowPlacement::read(f, problems);
}

}  // namespace

// A result and a message are checked separately, because they vary independently: an absent or
// incomplete placement gives neither, a bad value gives a message and no placement, and an unknown
// name such as colour gives a message while the placement still stands.
TEST(WindowPlacementTest, aRememberedWindowIsReadOnlyWhenWholeAndSound) {
    struct Case {
        const char* text;
        bool found;
        const char* problem;  // part of the message, or empty for none
    };
    const Case cases[] = {
        {"[window]\nwidth = 300\nheight = 500\nx = -20\ny = 40\nfullscreen = true\n", true, ""},
        {"", false, ""},
        {"[window]\nwidth = 300\nheight = 500\n", false, ""},  // no place yet
        {"[window]\nwidth = wide\nheight = 500\nx = 1\ny = 1\n", false,
         "line 2: width = wide is not a whole number from 100 to 16384"},
        {"[window]\nwidth = 40\nheight = 500\nx = 1\ny = 1\n", false, "width = 40 is not"},
        {"[window]\nwidth = 300\nheight = 99999\nx = 1\ny = 1\n", false, "height = 99999"},
        {"[window]\nwidth = 300\nheight = 500\nx = 1.5\ny = 1\n", false, "x = 1.5 is not"},
        {"[window]\nwidth = 300\nheight = 500\nx = 1\ny = 1\nfullscreen = yes\n", false,
         "fullscreen = yes is not true or false"},
        {"[window]\nwidth = 300\nheight = 500\nx = 1\ny = 1\ncolour = red\n", true,
         "no setting \"colour\""},
        {"[keys]\nwidth = 300\n", false, ""},  // another section's names are not the window's
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const auto p = readText(c.text, problems);
        EXPECT_EQ(p.has_value(), c.found) << c.text;
        // An empty problem means that no message at all may come. Otherwise the first message need
        // only contain the text, so a row can quote just the part that matters.
        if (*c.problem == '\0') {
            // front() is evaluated only when the expectation fails, which is when the vector has
            // an element.
            EXPECT_TRUE(problems.empty()) << c.text << problems.front();
        } else {
            // This has to be an ASSERT, since front() on an empty vector is undefined.
            ASSERT_FALSE(problems.empty()) << c.text;
            EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
        }
    }
    std::vector<std::string> problems;
    const auto p = readText(
        "[window]\nwidth = 300\nheight = 500\nx = -20\ny = 40\nfullscreen = true\n", problems);
    ASSERT_TRUE(p);
    // WindowRect lists x and y before width and height, unlike the settings text.
    EXPECT_EQ(p->rect, (WindowRect{-20, 40, 300, 500}));
    EXPECT_TRUE(p->fullscreen);
}

TEST(WindowPlacementTest, whatIsWrittenReadsBackAlike) {
    WindowPlacement p;
    // Four different numbers, one of them negative, make a swapped field or a lost sign show up.
    p.rect = {1930, -5, 612, 918};
    p.fullscreen = true;
    SettingsFile f;
    p.write(f);
    std::vector<std::string> problems;
    const auto back = WindowPlacement::read(f, problems);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rect, p.rect);
    EXPECT_TRUE(back->fullscreen);
    EXPECT_TRUE(problems.empty());
}

TEST(WindowPlacementTest, aFirstStartTakesTheLargestWholeScaleThatFitsCentred) {
    struct Case {
        WindowRect usable;
        WindowRect window;
    };
    // The window is 200 x 300 times the scale. On 3840 x 2160, scale 7 would be 2100 high, which
    // fits but leaves less than a tenth free, so 6 is expected. Centring adds the screen's own
    // origin: 27 + (1053 - 900) / 2 gives 103, with the half pixel dropped.
    const Case cases[] = {
        {{0, 0, 1024, 768}, {312, 84, 400, 600}},       // 900 would not leave a tenth
        {{0, 27, 1920, 1053}, {660, 103, 600, 900}},    // a panel on top
        {{0, 0, 3840, 2160}, {1320, 180, 1200, 1800}},  // scale 6
        {{1920, 0, 1280, 1024}, {2260, 62, 600, 900}},  // the second screen
        {{0, 0, 800, 480}, {300, 90, 200, 300}},        // scale 1 fits
        {{0, 0, 320, 240}, {60, -30, 200, 300}},        // nothing fits: scale 1 anyway
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowPlacement::firstStart(c.usable, 200, 300), c.window)
            << c.usable.w << " x " << c.usable.h;
    }
}

TEST(WindowPlacementTest, aRememberedWindowComesBackOnAScreenThereIsNow) {
    // The second screen starts at x = 1920, where the first ends, so a window at x = 2000 lies
    // wholly on it and is out of sight once only the 1024 wide screen is left.
    const std::vector<WindowRect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const std::vector<WindowRect> one = {{0, 0, 1024, 768}};
    struct Case {
        const char* what;
        WindowRect remembered;
        std::vector<WindowRect> screens;
        WindowRect opened;
    };
    // At x = -336 a 400 wide window still shows 64 px and stays; at x = 1000 only 1024 - 1000 = 24
    // px show, so it is centred: (1024 - 400) / 2 = 312 and (768 - 600) / 2 = 84.
    const Case cases[] = {
        {"where it was", {100, 50, 400, 600}, two, {100, 50, 400, 600}},
        {"on the second screen", {2000, 100, 400, 600}, two, {2000, 100, 400, 600}},
        {"mostly off the edge but 64 px showing", {-336, 10, 400, 600}, one, {-336, 10, 400, 600}},
        {"the second screen is gone", {2000, 100, 400, 600}, one, {312, 84, 400, 600}},
        {"too large for the screen", {0, 0, 1200, 1800}, one, {0, 0, 1024, 768}},
        {"under 64 px showing", {1000, 10, 400, 600}, one, {312, 84, 400, 600}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowPlacement::onScreens(c.remembered, c.screens), c.opened) << c.what;
    }
}
