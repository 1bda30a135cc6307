/*
 * Reads one property of the X11 root window over SDL's own display connection; without that
 * connection the answer is true.
 */
#include "platform/sdl/WindowManagerProbe.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace sdl {

bool WindowManagerProbe::managed(SDL_Window* window) {
    if (window == nullptr) return true;
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr) return true;
    Display* display = info.info.x11.display;
    // True only looks the name up; creating the atom here would defeat the None test.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;  // no window manager ever announced itself
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
    // A missing property also returns Success, but with type None and count 0, so status alone
    // proves nothing.
    const bool present = status == Success && type == XA_WINDOW && count == 1 && data != nullptr;
    if (data != nullptr) XFree(data);
    return present;
#else
    return true;
#endif
}

}  // namespace sdl
