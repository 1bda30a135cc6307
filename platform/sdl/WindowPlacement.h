#pragma once
// Where the window opens and what of it is remembered: its size, its place
// (the frame's top left, as the window manager places a new window) and
// whether it was fullscreen, kept in the settings file's [window] section.
// Plain rectangles, so that the rules are tested without a display.

#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/SettingsFile.h"

namespace sdl {

struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowRect&) const = default;
};

class WindowPlacement {
public:
    WindowRect rect;  // the windowed size and place, also while fullscreen
    bool fullscreen = false;

    // The smallest window: half the canvas each way.
    static constexpr int kMinWidth = 100;
    static constexpr int kMinHeight = 150;
    static constexpr int kMaxSide = 16384;

    // The remembered window, or none (first start, or values that are not
    // usable, each told in `problems`).
    static std::optional<WindowPlacement> read(const SettingsFile& file,
                                               std::vector<std::string>& problems);
    void write(SettingsFile& file) const;

    // A first start: centred in `usable`, at the largest whole multiple of
    // the `canvasW` x `canvasH` canvas that leaves a tenth of the room free
    // (at least 1).
    static WindowRect firstStart(const WindowRect& usable, int canvasW, int canvasH);
    // A remembered window on the screens it may open on now: its size within
    // the minimum and the screen it is on; kept where it was when 64 x 64
    // pixels of it show on a screen, else centred on the first one.
    static WindowRect onScreens(const WindowRect& remembered,
                                const std::vector<WindowRect>& usable);
};

}  // namespace sdl
