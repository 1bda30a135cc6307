#pragma once
// Whether a window manager looks after our window. Fullscreen on X11 is a
// request to the window manager; on a bare X server (Xvfb, a kiosk without
// one) nobody answers it, yet SDL takes the window for screen-sized, so the
// canvas would be drawn zoomed into the unchanged window. Only asks; the
// platform decides what to do about it.

#include <SDL.h>

namespace sdl {

class WindowManagerProbe {
public:
    WindowManagerProbe() = delete;

    // False only on X11 with no EWMH window manager running (no
    // _NET_SUPPORTING_WM_CHECK on the root window); true on every other
    // video driver, which manage windows themselves or have none to manage.
    static bool managed(SDL_Window* window);
};

}  // namespace sdl
