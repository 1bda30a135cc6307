// Game keys and gamepads in the window: key presses and releases handed on
// once (only the stepping keys repeat; F11, Alt+Enter and Escape keep their
// own jobs), and an SDL virtual gamepad plugged in, pressed, pushed and
// unplugged without hardware.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlNames.h"
#include "platform/sdl/SdlPlatform.h"
#include "sdl/SdlTestSupport.h"

namespace {

// Builds a key event by hand, so the tests need no real keyboard or focused window. The defaults
// give a fresh press without modifiers; a non-zero `repeat` marks the repeats SDL sends while a
// key is held.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

class GameControlsTest : public ::testing::Test {
protected:
    void SetUp() override { start({}); }
    void start(const std::vector<engine::KeyBindings::Request>& keys) {
        platform.reset();
        sdl::SdlPlatformConfig config;
        config.offscreen = true;
        config.audio = false;
        config.assetDir = dir.path.string();
        config.keyRequests = keys;
        platform = std::make_unique<sdl::SdlPlatform>(config);
        ASSERT_TRUE(platform->start());
        sdl::SdlPlatformHooks hooks;
        hooks.key = [this](engine::Key k, bool down) {
            calls.push_back(std::string(engine::ControlNames::name(k)) + (down ? "+" : "-"));
        };
        hooks.back = [this] { calls.push_back("back"); };
        hooks.padButton = [this](engine::PadButton b, bool down) {
            calls.push_back(std::string(engine::ControlNames::name(b)) + (down ? "+" : "-"));
        };
        hooks.padAxis = [this](engine::PadAxis a, float v) {
            calls.push_back(std::string(engine::ControlNames::name(a)) + "=" +
                            std::to_string(static_cast<int>(v * 100)));
        };
        hooks.pointerMoved = [this] { calls.push_back("mouse"); };
        platform->setHooks(hooks);
    }
    void TearDown() override { platform.reset(); }

    // Joins the calls since the last take with spaces and empties the list, so each check sees
    // only its own events. No calls give an empty string.
    std::string take() {
        std::string out;
        for (const std::string& c : calls) out += (out.empty() ? "" : " ") + c;
        calls.clear();
        return out;
    }

    sdltest::TempDir dir;
    sdltest::LogCapture logs;
    std::unique_ptr<sdl::SdlPlatform> platform;
    std::vector<std::string> calls;
};

TEST_F(GameControlsTest, gameKeysArePassedOnOncePerPressAndRelease) {
    const struct {
        SDL_Keycode sym;
        const char* name;
    } keys[] = {
        {SDLK_LEFT, "left"},
        {SDLK_d, "d"},
        {SDLK_SPACE, "space"},
        {SDLK_RETURN, "enter"},
        {SDLK_KP_ENTER, "enter"},
        {SDLK_RSHIFT, "shift"},
        {SDLK_p, "p"},
        {SDLK_TAB, "tab"},
    };
    for (const auto& k : keys) {
        platform->handleEvent(keyEvent(SDL_KEYDOWN, k.sym));
        platform->handleEvent(keyEvent(SDL_KEYDOWN, k.sym, KMOD_NONE, 1));  // held: repeats
        platform->handleEvent(keyEvent(SDL_KEYUP, k.sym));
        // Directions and Tab step on while held; the others act once.
        const std::string name = k.name;
        const bool steps = name == "left" || name == "d" || name == "tab";
        // For "left" this is "left+ left+ left-", for "space" only "space+ space-": the held
        // repeat shows up as a second press or not at all.
        EXPECT_EQ(take(), name + "+ " + (steps ? name + "+ " : "") + name + "-");
    }
    platform->handleEvent(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    platform->handleEvent(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
    platform->handleEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));  // fullscreen
    platform->handleEvent(keyEvent(SDL_KEYDOWN, SDLK_F1));                 // not ours
    // One "back" for four events: the release of Escape, Alt+Enter and F1 must leave no trace, not
    // even as an "enter+".
    EXPECT_EQ(take(), "back");
}

// The player's keys from the settings: rebound keys do their new jobs, the
// keys they replaced do nothing, and a conflicting line is refused with a
// warning while both of its actions keep the game's keys.
TEST_F(GameControlsTest, reboundKeysDoTheirNewJobsAndAConflictKeepsTheDefaults) {
    start({{"sling", "left ctrl", 2},
           {"back", "Backspace", 3},
           {"fullscreen", "F5", 4},
           {"left", "J", 5},
           {"pause", "Tab", 6}});
    EXPECT_EQ(logs.countContaining("line 6: Tab is bound to both pause and next, refused"), 1u);
    const struct {
        SDL_Keycode sym;
        const char* seen;
    } keys[] = {
        {SDLK_LCTRL, "space+ space-"},  // the sling's new key
        {SDLK_SPACE, ""},               // its old one: nothing now
        {SDLK_BACKSPACE, "back"},
        {SDLK_ESCAPE, ""},
        {SDLK_F11, ""},
        {SDLK_j, "left+ left-"},
        {SDLK_a, ""},
        {SDLK_TAB, "tab+ tab-"},  // refused for pause: still the next button
        {SDLK_p, "p+ p-"},
        {SDLK_RETURN, "enter+ enter-"},
    };
    for (const auto& k : keys) {
        platform->handleEvent(keyEvent(SDL_KEYDOWN, k.sym));
        platform->handleEvent(keyEvent(SDL_KEYUP, k.sym));
        EXPECT_EQ(take(), k.seen) << SDL_GetKeyName(k.sym);
    }
    const engine::Services s = platform->services();
    ASSERT_NE(s.keys, nullptr);
    EXPECT_EQ(s.keys->describe(engine::KeyBindings::Action::Sling), "Left Ctrl");
    EXPECT_EQ(s.keys->describe(engine::KeyBindings::Action::Pause), "P, Pause");
    // F11 (pressed above) asked for no fullscreen; F5 does.
    EXPECT_EQ(logs.countContaining("ullscreen on"), 0u);
    platform->handleEvent(keyEvent(SDL_KEYDOWN, SDLK_F5));
    EXPECT_EQ(logs.countContaining("ullscreen on"), 1u);
}

TEST_F(GameControlsTest, aVirtualGamepadIsOpenedPressedPushedAndClosed) {
    // The offscreen window never has the focus, and SDL drops pad input of
    // an unfocused window unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Room for every controller axis and button, so the SDL_CONTROLLER_ constants can serve below
    // as the stick's raw indices.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The attach only queues the device's arrival; the pad is opened while the events are pumped.
    platform->pumpEvents();
    ASSERT_EQ(platform->gamepadCount(), 1) << "plugged in: opened";
    EXPECT_EQ(logs.countContaining("Gamepad connected: Test pad"), 1u);

    // SDL finds a stick by instance id only once it is opened, so this must follow the pump. The
    // test borrows the platform's handle and does not close it.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    // Drops whatever plugging in reported.
    take();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickUpdate();
    platform->pumpEvents();
    // The press had its own update first: setting a virtual button only stores its state, and a
    // press and release before one update would cancel out unseen.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickUpdate();
    platform->pumpEvents();
    // Searched piece by piece, as the order and further axis reports do not matter here.
    const std::string seen = take();
    EXPECT_NE(seen.find("a+"), std::string::npos) << seen;
    EXPECT_NE(seen.find("a-"), std::string::npos) << seen;
    EXPECT_NE(seen.find("start+"), std::string::npos) << seen;
    EXPECT_NE(seen.find("leftx=-100"), std::string::npos) << seen;

    // Start is still down and the left stick still fully pushed when the pad goes.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    platform->pumpEvents();
    EXPECT_EQ(platform->gamepadCount(), 0) << "unplugged: closed";
    // A pad pulled out mid-pull leaves no stick held.
    const std::string after = take();
    // Both axes are reported as centred, one after the other, though only leftx was ever moved.
    EXPECT_NE(after.find("leftx=0 lefty=0"), std::string::npos) << after;
}

TEST_F(GameControlsTest, theMouseMovingIsReported) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    platform->handleEvent(e);
    EXPECT_EQ(take(), "mouse");
}

}  // namespace
