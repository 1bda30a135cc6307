#include "app/InputScript.h"

#include <gtest/gtest.h>

TEST(InputScriptTest, readsTouchesInFrameOrder) {
    const InputScript s = InputScript::parse(
        "# a pull\n"
        "10 began 100 150\n"
        "\n"
        "12 moved 80.5 120\n"
        "3 began 1 2\n"
        "12 ended 80.5 120\n");
    ASSERT_TRUE(s.error.empty()) << s.error;
    ASSERT_EQ(s.touches.size(), 4u);
    EXPECT_EQ(s.touches[0].frame, 3);
    EXPECT_EQ(s.touches[1].frame, 10);
    EXPECT_EQ(s.touches[2].phase, ScriptedTouch::Phase::Moved);  // file order kept in a frame
    EXPECT_EQ(s.touches[3].phase, ScriptedTouch::Phase::Ended);
    EXPECT_FLOAT_EQ(s.touches[2].x, 80.5f);
}

TEST(InputScriptTest, refusesABadLineNamingIt) {
    const struct { const char* text; const char* part; } cases[] = {
        {"1 began 1\n", "input line 1"},
        {"1 began 1 2\n2 tapped 3 4\n", "unknown phase \"tapped\""},
        {"-1 began 1 2\n", "input line 1"},
        {"1 began 1 2 3\n", "input line 1"},
        {"1 began nan 2\n", "input line 1"},
        // Past four hours: a 20-byte file must not hold the runner for minutes.
        {"864001 began 1 2\n", "past the longest run"},
        {"2147483647 began 1 2\n", "past the longest run"},
        {"2147483648 began 1 2\n", "input line 1"},
    };
    for (const auto& c : cases) {
        const InputScript s = InputScript::parse(c.text);
        EXPECT_TRUE(s.touches.empty()) << c.text;
        EXPECT_NE(s.error.find(c.part), std::string::npos) << s.error;
    }
}

TEST(InputScriptTest, missingFileIsAnError) {
    EXPECT_NE(InputScript::load("/nonexistent/touches.txt").error.find("can not read"),
              std::string::npos);
}
