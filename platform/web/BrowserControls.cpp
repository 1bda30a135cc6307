// The page's keys and pads through emscripten's html5 callbacks. A key the
// game takes has its browser default prevented (no scrolling under the
// arrows or Space); every other key, and every key while the page's own
// panels or fields have the keyboard, is left to the browser.
#include "platform/web/BrowserControls.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"

namespace web {

namespace {

// clang-format off
EM_JS(int, yf_controls_page_has_keys, (), {
    // A panel of the page over the game (the veil, the end screen) or a
    // field of its own keeps the keyboard for its buttons.
    if (document.querySelector(".cover:not([hidden])")) return 0;
    var a = document.activeElement;
    if (a && (a.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(a.tagName))) return 0;
    return 1;
});
EM_JS(void, yf_controls_key_used, (), {
    // A key is a gesture that may start the sound, as a touch is.
    if (Module.yfAudioUnlock) Module.yfAudioUnlock();
});
// clang-format on

PadReading readingOf(const EmscriptenGamepadEvent& e) {
    PadReading r;
    r.index = static_cast<int>(e.index);
    r.connected = e.connected != 0;
    r.id = e.id;
    r.mapping = e.mapping;
    const int buttons = std::max(0, std::min(static_cast<int>(e.numButtons), 64));
    const int axes = std::max(0, std::min(static_cast<int>(e.numAxes), 64));
    r.buttons.resize(static_cast<size_t>(buttons));
    for (int i = 0; i < buttons; ++i) r.buttons[static_cast<size_t>(i)] = e.digitalButton[i] != 0;
    r.axes.assign(e.axis, e.axis + axes);
    return r;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    KeyPress p;
    p.key = e->key;
    p.code = e->code;
    p.down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    p.repeat = e->repeat != 0;
    p.ctrl = e->ctrlKey != 0;
    p.alt = e->altKey != 0;
    p.meta = e->metaKey != 0;
    return static_cast<BrowserControls*>(user)->keyEvent(p) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* user) {
    static_cast<BrowserControls*>(user)->releaseAll();
    return EM_FALSE;
}

EM_BOOL onPad(int type, const EmscriptenGamepadEvent* e, void* user) {
    auto* controls = static_cast<BrowserControls*>(user);
    if (type == EMSCRIPTEN_EVENT_GAMEPADCONNECTED) {
        controls->padConnected(readingOf(*e));
    } else {
        controls->padDisconnected(static_cast<int>(e->index));
    }
    return EM_FALSE;
}

}  // namespace

BrowserControls::~BrowserControls() {
    if (!started) return;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_gamepadconnected_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_gamepaddisconnected_callback(nullptr, EM_FALSE, nullptr);
}

void BrowserControls::start(Hooks h) {
    hooks = std::move(h);
    KeyInput::Hooks keyHooks;
    keyHooks.key = [this](engine::Key k, bool down) {
        if (hooks.key) hooks.key(k, down);
    };
    keyHooks.back = [this] {
        if (hooks.back) hooks.back();
    };
    keys.setHooks(keyHooks);
    GamepadInput::Hooks padHooks;
    padHooks.button = [this](engine::PadButton b, bool down) {
        if (hooks.padButton) hooks.padButton(b, down);
    };
    padHooks.axis = [this](engine::PadAxis a, float v) {
        if (hooks.padAxis) hooks.padAxis(a, v);
    };
    pads.setHooks(padHooks);
    if (started) return;
    started = true;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onBlur);
    if (emscripten_set_gamepadconnected_callback(this, EM_FALSE, onPad) !=
            EMSCRIPTEN_RESULT_SUCCESS ||
        emscripten_set_gamepaddisconnected_callback(this, EM_FALSE, onPad) !=
            EMSCRIPTEN_RESULT_SUCCESS) {
        gamepadApi = false;
        engine::logLine("This browser has no Gamepad API: keyboard and touch only.");
    }
}

bool BrowserControls::keyEvent(const KeyPress& press) {
    // A key-up always reaches the keys, so nothing stays held behind a panel.
    if (press.down && yf_controls_page_has_keys() == 0) return false;
    const bool used = keys.handle(press);
    if (used && press.down) yf_controls_key_used();
    return used;
}

void BrowserControls::padConnected(const PadReading& pad) {
    pads.connected(pad);
}

void BrowserControls::padDisconnected(int index) {
    pads.disconnected(index);
}

void BrowserControls::poll() {
    if (!gamepadApi) return;
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
        gamepadApi = false;
        engine::logLine("The browser gives no gamepad readings: keyboard and touch only.");
        return;
    }
    std::vector<PadReading> readings;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent state;
        if (emscripten_get_gamepad_status(i, &state) == EMSCRIPTEN_RESULT_SUCCESS) {
            readings.push_back(readingOf(state));
        }
    }
    pads.update(readings);
}

void BrowserControls::releaseAll() {
    keys.releaseAll();
    pads.releaseAll();
    if (hooks.released) hooks.released();
}

}  // namespace web
