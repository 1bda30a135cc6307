// The page's gamepads as the game's: the standard layout's buttons named as
// the desktop names SDL's, presses and stick moves handed on once from
// frame-by-frame readings, pads in another layout ignored, and a pad that
// leaves (by its event or by vanishing from the readings) letting go.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ControlNames.h"
#include "platform/web/GamepadInput.h"

namespace {

using engine::PadButton;
using web::GamepadInput;
using web::PadReading;

// A reading in the standard layout with buttons 0 to 16 and the stick on the first two axes.
// Entries in pressed index the button list unchecked, so they must stay within 0 to 16.
PadReading pad(int index, std::vector<int> pressed = {}, double x = 0, double y = 0) {
    PadReading r;
    r.index = index;
    r.id = "Test pad " + std::to_string(index);
    r.mapping = GamepadInput::kStandard;
    r.buttons.assign(17, false);
    for (int b : pressed) r.buttons[static_cast<size_t>(b)] = true;
    r.axes = {x, y, 0.0, 0.0};
    return r;
}

// The hooks write each call down as a short word, and take() joins the words and empties the list.
// Each expectation therefore covers just the calls since the previous take(), in the order they
// were made.
class WebGamepadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        GamepadInput::Hooks hooks;
        hooks.button = [this](PadButton b, bool down) {
            calls.push_back(std::string(engine::ControlNames::name(b)) + (down ? "+" : "-"));
        };
        hooks.axis = [this](engine::PadAxis a, float v) {
            // The value is cut to whole hundredths, so 0.8 reads as 80 and the expected texts need
            // no float formatting.
            calls.push_back(std::string(engine::ControlNames::name(a)) + "=" +
                            std::to_string(static_cast<int>(v * 100)));
        };
        pads.setHooks(hooks);
    }
    std::string take() {
        std::string out;
        for (const std::string& c : calls) out += (out.empty() ? "" : " ") + c;
        calls.clear();
        return out;
    }

    GamepadInput pads;
    std::vector<std::string> calls;
};

TEST(WebGamepadMapTest, theStandardLayoutsButtonsAreTheDesktopsButtons) {
    const struct {
        int index;
        std::optional<PadButton> want;
    } cases[] = {
        {0, PadButton::A},
        {1, PadButton::B},
        {2, PadButton::X},
        {3, PadButton::Y},
        {4, PadButton::LeftShoulder},
        {5, PadButton::RightShoulder},
        {6, std::nullopt},
        {7, std::nullopt},  // the triggers
        {8, PadButton::Back},
        {9, PadButton::Start},
        {10, std::nullopt},
        {11, std::nullopt},  // stick presses
        {12, PadButton::DpadUp},
        {13, PadButton::DpadDown},
        {14, PadButton::DpadLeft},
        {15, PadButton::DpadRight},
        {16, std::nullopt},
        {-1, std::nullopt},
        {17, std::nullopt},
    };
    // An index outside the layout, such as -1 or 17, must answer nullopt just like a button the
    // game has no use for.
    for (const auto& c : cases) EXPECT_EQ(GamepadInput::button(c.index), c.want) << c.index;
}

TEST_F(WebGamepadInputTest, buttonsAndTheStickGoOutOncePerChange) {
    // A reading alone is enough to add a pad; no connected() call has to come first.
    pads.update({pad(0)});
    EXPECT_EQ(pads.padCount(), 1);
    EXPECT_EQ(take(), "") << "a pad at rest says nothing";
    pads.update({pad(0, {0, 12})});
    pads.update({pad(0, {0, 12})});
    EXPECT_EQ(take(), "a+ dpup+");
    pads.update({pad(0, {12}, 0.8, -0.5)});
    pads.update({pad(0, {12}, 0.8, -0.5)});
    // 0.8005 would also be written as 80, so a change let through would show up as a second
    // leftx=80.
    pads.update({pad(0, {12}, 0.8005, -0.5)});  // a wobble too small to tell
    EXPECT_EQ(take(), "a- leftx=80 lefty=-50");
    pads.update({pad(0, {9, 6}, 0.0, -0.5)});   // Start; the trigger is not the game's
    EXPECT_EQ(take(), "start+ dpup- leftx=0");  // in the layout's order
}

TEST_F(WebGamepadInputTest, oddStickReadingsAreClampedOrZero) {
    pads.update({pad(0, {}, 3.0, -7.0)});
    EXPECT_EQ(take(), "leftx=100 lefty=-100");
    PadReading broken = pad(0);
    // NaN compares unequal to everything, itself included, so it has to become 0 before it is
    // compared with the last value sent.
    broken.axes = {std::nan(""), 0.5};
    pads.update({broken});
    EXPECT_EQ(take(), "leftx=0 lefty=50");
    PadReading noAxes = pad(0);
    // Axes left out of a reading count as 0. The x axis was at 0 already, so only y, coming from
    // 0.5, is sent.
    noAxes.axes.clear();
    noAxes.buttons.resize(2);  // fewer buttons than the layout names
    pads.update({noAxes});
    EXPECT_EQ(take(), "lefty=0");
}

TEST_F(WebGamepadInputTest, aPadInAnotherLayoutIsIgnored) {
    PadReading odd = pad(1, {0, 1}, 1.0, 1.0);
    odd.mapping = "";
    // The layout is checked on both ways in, the connect event and the readings; neither may count
    // the pad.
    pads.connected(odd);
    pads.update({odd});
    pads.update({odd});
    EXPECT_EQ(pads.padCount(), 0);
    EXPECT_EQ(take(), "");
}

TEST_F(WebGamepadInputTest, aPadThatLeavesLetsGoOfWhatItHeld) {
    pads.update({pad(0, {0, 13}, 0.9, 0.3)});
    // Drops the presses just made, so the next take() shows the releases alone.
    take();
    pads.disconnected(0);
    // Buttons are let go in layout order, then the stick returns to 0, so nothing stays held in
    // the game once the pad is gone.
    EXPECT_EQ(take(), "a- dpdown- leftx=0 lefty=0");
    EXPECT_EQ(pads.padCount(), 0);
    pads.disconnected(0);
    EXPECT_EQ(take(), "") << "gone once";

    // Vanishing from the readings without an event does the same.
    pads.update({pad(0), pad(2, {1}, -0.7, 0)});
    EXPECT_EQ(take(), "b+ leftx=-70");
    pads.update({pad(0)});
    EXPECT_EQ(take(), "b- leftx=0");
    PadReading unplugged = pad(0);
    // A pad still listed but marked as not connected counts as gone, the same as one left out of
    // the list.
    unplugged.connected = false;
    pads.update({unplugged});
    EXPECT_EQ(pads.padCount(), 0);
}

TEST_F(WebGamepadInputTest, losingFocusLetsGoAndTheNextReadingPressesAgain) {
    pads.update({pad(0, {0}, 0.9, 0)});
    take();
    // Besides sending the releases, this must forget the last state sent. Otherwise the same
    // reading afterwards would look unchanged, and a button still held would stay up in the game.
    pads.releaseAll();
    EXPECT_EQ(take(), "a- leftx=0");
    pads.update({pad(0, {0}, 0.9, 0)});
    EXPECT_EQ(take(), "a+ leftx=90");
}

}  // namespace
