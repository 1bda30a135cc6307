/*
 * Turns snapshots of whole pads into single press, release and stick events. update() takes in
 * standard pads it has not met, has read() compare each with its stored state, then drops those
 * the snapshot lacks. The browser's events and update() share connected() and disconnected(), so
 * either may notice a change first. known keeps the state that read() compares with and release()
 * undoes; pads of other layouts are noted only in warned.
 */
#include "platform/web/GamepadInput.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Log.h"

namespace web {

namespace {

// Sticks wobble a little at rest and between frames; smaller changes than
// this are not passed on.
constexpr float kAxisStep = 0.002f;

float axisValue(const std::vector<double>& axes, size_t i) {
    // A missing axis, a NaN or an infinity reads as centred; clamp alone would not stop a NaN.
    if (i >= axes.size() || !std::isfinite(axes[i])) return 0.0f;
    return static_cast<float>(std::clamp(axes[i], -1.0, 1.0));
}

}  // namespace

std::optional<engine::PadButton> GamepadInput::button(int index) {
    using engine::PadButton;
    switch (index) {
        case 0:
            return PadButton::A;
        case 1:
            return PadButton::B;
        case 2:
            return PadButton::X;
        case 3:
            return PadButton::Y;
        case 4:
            return PadButton::LeftShoulder;
        case 5:
            return PadButton::RightShoulder;
        case 8:
            return PadButton::Back;
        case 9:
            return PadButton::Start;
        case 12:
            return PadButton::DpadUp;
        case 13:
            return PadButton::DpadDown;
        case 14:
            return PadButton::DpadLeft;
        case 15:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

void GamepadInput::connected(const PadReading& pad) {
    if (pad.mapping != kStandard) {
        // update() offers an ignored pad here again each frame, so the flag keeps the log to one
        // line.
        if (!warned[pad.index]) {
            warned[pad.index] = true;
            engine::logLine(
                "Gamepad connected: %s, but the browser gives it no standard layout "
                "(mapping \"%s\"); it is ignored.",
                pad.id.c_str(), pad.mapping.c_str());
        }
        return;
    }
    // The connect event and update() can both report a pad; a second Pad() would forget which
    // buttons are held.
    if (known.count(pad.index) != 0) return;
    known[pad.index] = Pad();
    engine::logLine("Gamepad connected: %s.", pad.id.empty() ? "unnamed" : pad.id.c_str());
}

void GamepadInput::disconnected(int index) {
    warned.erase(index);
    auto it = known.find(index);
    if (it == known.end()) return;
    release(it->second);
    known.erase(it);
    engine::logLine("Gamepad disconnected.");
}

void GamepadInput::release(Pad& pad) {
    for (size_t i = 0; i < pad.buttons.size(); ++i) {
        if (!pad.buttons[i]) continue;
        pad.buttons[i] = false;
        if (auto b = button(static_cast<int>(i)); b && hooks.button) hooks.button(*b, false);
    }
    // A pad pulled out mid-pull must not leave the stick held.
    if (pad.x != 0.0f && hooks.axis) hooks.axis(engine::PadAxis::LeftX, 0.0f);
    if (pad.y != 0.0f && hooks.axis) hooks.axis(engine::PadAxis::LeftY, 0.0f);
    pad.x = pad.y = 0.0f;
}

void GamepadInput::releaseAll() {
    // The pads stay known with their state cleared, so a button still held at the next update()
    // goes out as a new press.
    for (auto& [index, pad] : known) release(pad);
}

void GamepadInput::read(Pad& pad, const PadReading& r) {
    if (pad.buttons.size() < r.buttons.size()) pad.buttons.resize(r.buttons.size(), false);
    for (size_t i = 0; i < pad.buttons.size(); ++i) {
        // A button missing from a shorter reading counts as released.
        const bool now = i < r.buttons.size() && r.buttons[i];
        if (now == pad.buttons[i]) continue;
        pad.buttons[i] = now;
        if (auto b = button(static_cast<int>(i)); b && hooks.button) hooks.button(*b, now);
    }
    const float x = axisValue(r.axes, 0), y = axisValue(r.axes, 1);
    const auto moved = [](float was, float now) {
        // The comparison is with the last value passed on, so slow drift adds up: from 0.500,
        // 0.501 is held back but 0.503 goes out. A return to exactly 0 goes out however small the
        // change.
        return std::fabs(now - was) >= kAxisStep || (now == 0.0f && was != 0.0f);
    };
    if (moved(pad.x, x)) {
        pad.x = x;
        if (hooks.axis) hooks.axis(engine::PadAxis::LeftX, x);
    }
    if (moved(pad.y, y)) {
        pad.y = y;
        if (hooks.axis) hooks.axis(engine::PadAxis::LeftY, y);
    }
}

void GamepadInput::update(const std::vector<PadReading>& pads) {
    std::set<int> present;
    for (const PadReading& r : pads) {
        if (!r.connected) continue;
        present.insert(r.index);
        // A pad can show up in the readings before (or without) its connect event.
        if (known.count(r.index) == 0) connected(r);
        auto it = known.find(r.index);
        // connected() turns away pads of other layouts, so the lookup can still find nothing.
        if (it != known.end()) read(it->second, r);
    }
    // disconnected() erases from known, which would invalidate the loop's iterator, so the indices
    // are gathered first.
    std::vector<int> gone;
    for (const auto& [index, pad] : known) {
        if (present.count(index) == 0) gone.push_back(index);
    }
    for (int index : gone) disconnected(index);
}

}  // namespace web
