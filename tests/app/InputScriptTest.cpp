/*
 * Feeds short scripts to InputScript::parse and checks the touches, key presses and pad actions
 * that come out, or the error text for a line that can not be read. Touches go to one list and key
 * and pad actions to another, each sorted by frame, so the tests index them by position. The good
 * scripts assert an empty error and the list size before they index.
 */
#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "engine/Controls.h"

TEST(InputScriptTest, readsTouchesInFrameOrder) {
    const InputScript s = InputScript::parse(
        "# a pull\n"
        "10 began 100 150\n"
        "\n"
        "12 moved 80.5 120\n"
        "3 began 1 2\n"
        "12 ended 80.5 120\n"
        "20 began 100 150\n"
        "21 cancelled 90 140\n");
    ASSERT_TRUE(s.error.empty()) << s.error;
    // Six touches from eight lines: the # line and the blank line give none.
    ASSERT_EQ(s.touches.size(), 6u);
    // The frame 3 line stands after the lines of frames 10 and 12, yet comes first: the sorted
    // frames are 3, 10, 12, 12, 20, 21.
    EXPECT_EQ(s.touches[0].frame, 3);
    EXPECT_EQ(s.touches[1].frame, 10);
    EXPECT_EQ(s.touches[2].phase, ScriptedTouch::Phase::Moved);  // file order kept in a frame
    EXPECT_EQ(s.touches[3].phase, ScriptedTouch::Phase::Ended);
    EXPECT_FLOAT_EQ(s.touches[2].x, 80.5f);
    EXPECT_EQ(s.touches[5].phase, ScriptedTouch::Phase::Cancelled);
    EXPECT_FLOAT_EQ(s.touches[5].x, 90.0f);
}

TEST(InputScriptTest, refusesABadLineNamingIt) {
    // 2147483647 still fits a 32-bit int and is refused for its size; 2147483648 does not fit, so
    // the line itself counts as unreadable.
    const struct {
        const char* text;
        const char* part;
    } cases[] = {
        {"1 began 1\n", "input line 1"},
        {"1 began 1 2\n2 tapped 3 4\n", "unknown phase \"tapped\""},
        {"-1 began 1 2\n", "input line 1"},
        {"1 began 1 2 3\n", "input line 1"},
        {"1 began nan 2\n", "input line 1"},
        // Past four hours: a 20-byte file must not hold the runner for minutes.
        {"864001 began 1 2\n", "past the longest run"},
        {"2147483647 began 1 2\n", "past the longest run"},
        {"2147483648 began 1 2\n", "input line 1"},
        {"900000 key down left\n", "past the longest run"},
    };
    for (const auto& c : cases) {
        const InputScript s = InputScript::parse(c.text);
        // The "tapped" case has a good first line. It must be dropped too, so a caller does not
        // play half a script.
        EXPECT_TRUE(s.touches.empty()) << c.text;
        EXPECT_NE(s.error.find(c.part), std::string::npos) << s.error;
    }
}

TEST(InputScriptTest, missingFileIsAnError) {
    EXPECT_NE(InputScript::load("/nonexistent/touches.txt").error.find("can not read"),
              std::string::npos);
}

TEST(InputScriptTest, readsKeyAndPadLinesBesideTouches) {
    const InputScript s = InputScript::parse(
        "5 key down space\n"
        "2 pad axis leftx -0.5\n"
        "5 began 1 2\n"
        "7 pad up start\n"
        "6 key up space\n");
    ASSERT_TRUE(s.error.empty()) << s.error;
    ASSERT_EQ(s.touches.size(), 1u);
    ASSERT_EQ(s.controls.size(), 4u);
    // Sorted frames are 2, 5, 6, 7. The touch of frame 5 is not counted here, as it sits in the
    // other list.
    EXPECT_EQ(s.controls[0].kind, ScriptedControl::Kind::Axis);
    // code is a plain int whose meaning depends on kind: a PadAxis here, a Key or a PadButton
    // below.
    EXPECT_EQ(s.controls[0].code, static_cast<int>(engine::PadAxis::LeftX));
    EXPECT_FLOAT_EQ(s.controls[0].value, -0.5f);
    EXPECT_EQ(s.controls[1].kind, ScriptedControl::Kind::Key);
    EXPECT_EQ(s.controls[1].code, static_cast<int>(engine::Key::Space));
    EXPECT_TRUE(s.controls[1].down);
    EXPECT_EQ(s.controls[2].frame, 6);
    EXPECT_FALSE(s.controls[2].down);
    EXPECT_EQ(s.controls[3].kind, ScriptedControl::Kind::Button);
    EXPECT_EQ(s.controls[3].code, static_cast<int>(engine::PadButton::Start));
}

TEST(InputScriptTest, refusesABadKeyOrPadLineNamingIt) {
    const struct {
        const char* text;
        const char* part;
    } cases[] = {
        {"1 key down capslock\n", "unknown key \"capslock\""},
        {"1 key pressed space\n", "expected down or up"},
        {"1 key down\n", "input line 1"},
        {"1 key down space now\n", "unexpected \"now\""},
        {"1 pad down z\n", "unknown button \"z\""},
        {"1 pad axis rightx 0.5\n", "unknown axis \"rightx\""},
        {"1 pad axis leftx 1.5\n", "from -1 to 1"},
        {"1 pad axis lefty nan\n", "from -1 to 1"},
        {"1 key down space\n-3 key up space\n", "input line 2"},
    };
    for (const auto& c : cases) {
        const InputScript s = InputScript::parse(c.text);
        EXPECT_TRUE(s.controls.empty()) << c.text;
        EXPECT_NE(s.error.find(c.part), std::string::npos) << c.text << " -> " << s.error;
    }
}
