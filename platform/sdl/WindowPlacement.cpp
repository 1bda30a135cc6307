/*
 * Turns the [window] entries of a settings file into a window rectangle and back, and works out
 * where a window should open. read accepts a placement only as a whole, and write puts the same
 * five values into the file's text in memory, leaving the save to the caller. firstStart and
 * onScreens are arithmetic on rectangles: one sizes a window from the canvas, the other fits a
 * remembered one to the present screens.
 */
#include "platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace sdl {

namespace {

constexpr int kVisible = 64;  // pixels of a window that must show on a screen

// Accepts the text only if strtol uses all of it: "800px" stops at "p" and fails. errno is cleared
// first because strtol sets it on overflow but never resets it. `out` keeps its value on failure,
// and the cast loses nothing as long as the limits fit an int.
bool parseInt(const std::string& text, long low, long high, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0' || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

// Length shared by two spans: 0 to 100 and 60 to 160 share 40. Spans apart give 0 rather than a
// negative number, since two negatives multiplied in onScreens would pass for a real area.
int overlap(int a, int aw, int b, int bw) {
    return std::max(0, std::min(a + aw, b + bw) - std::max(a, b));
}

WindowRect centred(int w, int h, const WindowRect& on) {
    return {on.x + (on.w - w) / 2, on.y + (on.h - h) / 2, w, h};
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::read(const SettingsFile& file,
                                                     std::vector<std::string>& problems) {
    WindowPlacement p;
    bool haveW = false, haveH = false, haveX = false, haveY = false, bad = false;
    for (const SettingsFile::Entry& e : file.section("window")) {
        const std::string where = "yarrowfell.conf line " + std::to_string(e.line) + ": ";
        bool ok = true;
        if (e.name == "width") {
            // A repeated name overwrites both value and flag, so the last one counts; `bad` below
            // still remembers an earlier failure.
            ok = haveW = parseInt(e.value, kMinWidth, kMaxSide, p.rect.w);
        } else if (e.name == "height") {
            ok = haveH = parseInt(e.value, kMinHeight, kMaxSide, p.rect.h);
        } else if (e.name == "x") {
            ok = haveX = parseInt(e.value, -kMaxSide, kMaxSide, p.rect.x);
        } else if (e.name == "y") {
            ok = haveY = parseInt(e.value, -kMaxSide, kMaxSide, p.rect.y);
        } else if (e.name == "fullscreen") {
            ok = e.value == "true" || e.value == "false";
            p.fullscreen = e.value == "true";
        } else {
            problems.push_back(where + "the window has no setting \"" + e.name + "\"; ignored");
            continue;
        }
        if (!ok) {
            bad = true;
            // The limits are spelled out in these texts and have to change along with kMinWidth,
            // kMinHeight and kMaxSide.
            problems.push_back(where + e.name + " = " + e.value + " is not " +
                               (e.name == "fullscreen" ? std::string("true or false")
                                : e.name == "width"    ? "a whole number from 100 to 16384"
                                : e.name == "height"   ? "a whole number from 150 to 16384"
                                                       : "a whole number from -16384 to 16384"));
        }
    }
    // One bad value drops the whole placement, even if the others parsed. An unknown name is only
    // reported and does not count as bad.
    if (bad) {
        problems.push_back(
            "yarrowfell.conf: the window opens at its first-start size and place; the file is "
            "written again when the game closes");
        return std::nullopt;
    }
    // Size and place are needed together, and a missing one gives no message. "fullscreen" may be
    // absent and then stays false.
    if (!haveW || !haveH || !haveX || !haveY) return std::nullopt;
    return p;
}

void WindowPlacement::write(SettingsFile& file) const {
    file.set("window", "width", std::to_string(rect.w));
    file.set("window", "height", std::to_string(rect.h));
    file.set("window", "x", std::to_string(rect.x));
    file.set("window", "y", std::to_string(rect.y));
    file.set("window", "fullscreen", fullscreen ? "true" : "false");
}

WindowRect WindowPlacement::firstStart(const WindowRect& usable, int canvasW, int canvasH) {
    int scale = 1;
    // Tries the next scale in integers: times 10 against times 9 means at most nine tenths of the
    // room, on both axes. A 200 x 300 canvas in 1920 x 1040 reaches 3 (9000 <= 9360, while 4 needs
    // 12000), so 600 x 900 at 660, 70 from the corner. The canvas sides must be positive for the
    // loop to end.
    while (canvasW * (scale + 1) * 10 <= usable.w * 9 &&
           canvasH * (scale + 1) * 10 <= usable.h * 9) {
        ++scale;
    }
    return centred(canvasW * scale, canvasH * scale, usable);
}

WindowRect WindowPlacement::onScreens(const WindowRect& remembered,
                                      const std::vector<WindowRect>& usable) {
    if (usable.empty()) return remembered;
    // The screen that shows most of it, else the first.
    const WindowRect* best = &usable.front();
    int bestArea = 0;
    for (const WindowRect& s : usable) {
        // Sides from read() are at most 16384, so the product is at most 2^28 and fits an int. On
        // a tie the earlier screen stays.
        const int area = overlap(remembered.x, remembered.w, s.x, s.w) *
                         overlap(remembered.y, remembered.h, s.y, s.h);
        if (area > bestArea) best = &s, bestArea = area;
    }
    WindowRect r = remembered;
    // The inner max keeps clamp's upper limit from falling below its lower one, which would be
    // undefined, on a screen narrower than the minimum; the window is then wider than that screen.
    r.w = std::clamp(r.w, kMinWidth, std::max(kMinWidth, best->w));
    r.h = std::clamp(r.h, kMinHeight, std::max(kMinHeight, best->h));
    // Tested with the shrunken size and against the chosen screen alone, and both axes must pass.
    // On a 1920 wide screen at 0, a 600 wide window at x = 1900 shows 20 pixels, so it is centred
    // at x = 660.
    const bool shows = overlap(r.x, r.w, best->x, best->w) >= std::min(kVisible, r.w) &&
                       overlap(r.y, r.h, best->y, best->h) >= std::min(kVisible, r.h);
    return shows ? r : centred(r.w, r.h, *best);
}

}  // namespace sdl
