// The page's keys as the game's: the DOM key names the game takes (and the
// ones it leaves to the browser), presses and releases handed on once, the
// browser's key repeat stepping only where the desktop's does, Escape and the
// browser's back keys as back, and a page that lost the keyboard forgetting
// what was held.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlNames.h"
#include "platform/web/KeyInput.h"

namespace {

using engine::Key;
using web::KeyInput;
using web::KeyPress;

KeyPress press(const std::string& key, const std::string& code, bool down = true,
               bool repeat = false) {
    KeyPress p;
    p.key = key;
    p.code = code;
    p.down = down;
    p.repeat = repeat;
    return p;
}

class WebKeyInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        KeyInput::Hooks hooks;
        hooks.key = [this](Key k, bool down) {
            calls.push_back(std::string(engine::ControlNames::name(k)) + (down ? "+" : "-"));
        };
        hooks.back = [this] { calls.push_back("back"); };
        keys.setHooks(hooks);
    }
    std::string take() {
        std::string out;
        for (const std::string& c : calls) out += (out.empty() ? "" : " ") + c;
        calls.clear();
        return out;
    }

    KeyInput keys;
    std::vector<std::string> calls;
};

TEST(WebKeyMapTest, domKeysMapAsTheDesktopsKeyCodesDo) {
    const struct {
        const char* key;
        const char* code;
        std::optional<Key> want;
    } cases[] = {
        {"ArrowLeft", "ArrowLeft", Key::Left},
        {"ArrowRight", "ArrowRight", Key::Right},
        {"ArrowUp", "ArrowUp", Key::Up},
        {"ArrowDown", "ArrowDown", Key::Down},
        {"Left", "", Key::Left},  // older browsers' names
        {"w", "KeyW", Key::W},
        {"W", "KeyW", Key::W},  // with Shift held
        {"a", "KeyA", Key::A},
        {"s", "KeyS", Key::S},
        {"d", "KeyD", Key::D},
        {" ", "Space", Key::Space},
        {"Spacebar", "Space", Key::Space},
        {"Enter", "Enter", Key::Enter},
        {"Enter", "NumpadEnter", Key::Enter},
        {"Shift", "ShiftLeft", Key::Shift},
        {"Shift", "ShiftRight", Key::Shift},
        {"p", "KeyP", Key::P},
        {"Pause", "Pause", Key::P},
        {"Tab", "Tab", Key::Tab},
        // A French keyboard: the letter decides, as SDL's key codes do.
        {"z", "KeyW", std::nullopt},
        {"w", "KeyZ", Key::W},
        // A Cyrillic layout has no Latin letters: the key's place decides.
        {"\xd1\x86", "KeyW", Key::W},  // U+0446
        {"", "KeyD", Key::D},
        {"Unidentified", "KeyA", Key::A},
        // No name for a key of the game (WebKitGTK's Shift+Tab): its place.
        {"Unidentified", "Tab", Key::Tab},
        {"Unidentified", "ArrowLeft", Key::Left},
        {"Unidentified", "Space", Key::Space},
        {"", "NumpadEnter", Key::Enter},
        {"Unidentified", "ShiftRight", Key::Shift},
        {"Unidentified", "F5", std::nullopt},
        {"Unidentified", "Digit1", std::nullopt},
        // Keys the game leaves to the browser.
        {"F5", "F5", std::nullopt},
        {"F11", "F11", std::nullopt},
        {"r", "KeyR", std::nullopt},
        {"1", "Digit1", std::nullopt},
        {"Control", "ControlLeft", std::nullopt},
        {"PageDown", "PageDown", std::nullopt},
        {"\xd1\x86", "KeyQ", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyInput::map(c.key, c.code), c.want) << "'" << c.key << "' " << c.code;
    }
    EXPECT_TRUE(KeyInput::isBack("Escape"));
    EXPECT_TRUE(KeyInput::isBack("GoBack"));
    EXPECT_TRUE(KeyInput::isBack("BrowserBack"));
    EXPECT_FALSE(KeyInput::isBack("Backspace"));
}

TEST_F(WebKeyInputTest, aKeyGoesOutOncePerPressAndReleaseAndItsDefaultIsPrevented) {
    EXPECT_TRUE(keys.handle(press(" ", "Space")));
    EXPECT_TRUE(keys.isHeld(Key::Space));
    // Held: the browser repeats, the game holds on (and the page must not scroll).
    EXPECT_TRUE(keys.handle(press(" ", "Space", true, true)));
    EXPECT_TRUE(keys.handle(press(" ", "Space", true, true)));
    EXPECT_TRUE(keys.handle(press(" ", "Space", false)));
    EXPECT_FALSE(keys.isHeld(Key::Space));
    EXPECT_EQ(take(), "space+ space-");
}

TEST_F(WebKeyInputTest, onlyTheSteppingKeysRepeat) {
    keys.handle(press("ArrowDown", "ArrowDown"));
    keys.handle(press("ArrowDown", "ArrowDown", true, true));
    keys.handle(press("ArrowDown", "ArrowDown", true, true));
    keys.handle(press("ArrowDown", "ArrowDown", false));
    EXPECT_EQ(take(), "down+ down+ down+ down-");
    keys.handle(press("Tab", "Tab"));
    keys.handle(press("Tab", "Tab", true, true));
    EXPECT_EQ(take(), "tab+ tab+");
    keys.handle(press("Enter", "Enter"));
    keys.handle(press("Enter", "Enter", true, true));
    keys.handle(press("Shift", "ShiftLeft"));
    keys.handle(press("Shift", "ShiftLeft", true, true));
    EXPECT_EQ(take(), "enter+ shift+");
}

TEST_F(WebKeyInputTest, keysTheGameDoesNotUseAndShortcutsStayTheBrowsers) {
    EXPECT_FALSE(keys.handle(press("F5", "F5")));
    EXPECT_FALSE(keys.handle(press("r", "KeyR")));
    // Ctrl+R, Alt+Left (the browser's back), Meta+W: none reach the game.
    KeyPress reload = press("r", "KeyR");
    reload.ctrl = true;
    EXPECT_FALSE(keys.handle(reload));
    KeyPress historyBack = press("ArrowLeft", "ArrowLeft");
    historyBack.alt = true;
    EXPECT_FALSE(keys.handle(historyBack));
    KeyPress close = press("w", "KeyW");
    close.meta = true;
    EXPECT_FALSE(keys.handle(close));
    KeyPress ctrlEscape = press("Escape", "Escape");
    ctrlEscape.ctrl = true;
    EXPECT_FALSE(keys.handle(ctrlEscape));
    EXPECT_EQ(take(), "");
    // A key-up the game never saw the press of is the browser's as well.
    EXPECT_FALSE(keys.handle(press("ArrowLeft", "ArrowLeft", false)));
    EXPECT_EQ(take(), "");
    // A held key is still let go when Ctrl came down meanwhile.
    keys.handle(press("ArrowLeft", "ArrowLeft"));
    KeyPress up = press("ArrowLeft", "ArrowLeft", false);
    up.ctrl = true;
    EXPECT_TRUE(keys.handle(up));
    EXPECT_EQ(take(), "left+ left-");
}

TEST_F(WebKeyInputTest, escapeAndTheBrowsersBackKeysAreBackOncePerPress) {
    EXPECT_TRUE(keys.handle(press("Escape", "Escape")));
    EXPECT_TRUE(keys.handle(press("Escape", "Escape", true, true)));
    EXPECT_TRUE(keys.handle(press("Escape", "Escape", false)));
    EXPECT_EQ(take(), "back");
    EXPECT_TRUE(keys.handle(press("GoBack", "")));
    EXPECT_TRUE(keys.handle(press("BrowserBack", "BrowserBack")));
    EXPECT_EQ(take(), "back back");
}

TEST_F(WebKeyInputTest, aPageThatLostTheKeyboardForgetsWhatWasHeld) {
    keys.handle(press(" ", "Space"));
    keys.handle(press("ArrowLeft", "ArrowLeft"));
    EXPECT_EQ(take(), "space+ left+");
    keys.releaseAll();
    EXPECT_FALSE(keys.isHeld(Key::Space));
    // The key-ups come to another window; if one still arrives, it does nothing.
    EXPECT_FALSE(keys.handle(press(" ", "Space", false)));
    EXPECT_EQ(take(), "");
    // A key still held when the page gets the keyboard back repeats: a press.
    EXPECT_TRUE(keys.handle(press("ArrowLeft", "ArrowLeft", true, true)));
    EXPECT_EQ(take(), "left+");
}

}  // namespace
