/*
 * Brings up a private X display and questions it through command-line tools. start has to succeed
 * first, because it picks the display name that each later query puts before its command as
 * DISPLAY. findWindow yields the id that geometry and property take; it polls until a window shows
 * or the wait runs out, while those two ask once.
 */
#include "sdl/XServer.h"

#include <unistd.h>

#include <regex>

namespace sdltest {

namespace fs = std::filesystem;

std::string XServer::missingTool() {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop"}) {
        if (!toolInstalled(tool)) return tool;
    }
    return {};
}

bool XServer::start(const fs::path& dir, bool windowManager) {
    // The process id spreads concurrent runs over 150 to 649: pid 1234 begins at 384. Either a
    // lock file or a socket marks a number as taken, and name stays empty if none up to 999 is
    // free.
    for (int n = 150 + getpid() % 500; n < 1000; ++n) {
        if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock") &&
            !fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
            name = ":" + std::to_string(n);
            break;
        }
    }
    if (name.empty()) return false;
    xvfb = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", name, "-screen", "0",
                                 std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24",
                                 "-fbdir", dir.string(), "-nolisten", "tcp"},
        std::vector<std::string>{}, dir / "xvfb.log");
    if (!xvfb->running()) return false;
    // The framebuffer file alone does not prove that the server answers clients, so a query must
    // also return the width.
    if (!waitFor([&] {
            return fs::exists(dir / "Xvfb_screen0") &&
                   xdo("getdisplaygeometry").find(std::to_string(kWidth)) != std::string::npos;
        })) {
        return false;
    }
    if (!windowManager) return true;
    wm = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox"},
                                        std::vector<std::string>{"DISPLAY=" + name},
                                        dir / "openbox.log");
    if (!wm->running()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return true;
}

XServer::~XServer() {
    // The window manager ends first, while the server it is connected to still runs.
    wm.reset();
    xvfb.reset();
}

std::string XServer::xdo(const std::string& args) const {
    return captureOutput("DISPLAY=" + name + " xdotool " + args + " 2>/dev/null");
}

std::string XServer::findWindow(const std::string& namePrefix) const {
    std::string window;
    waitFor([&] {
        window = xdo("search --onlyvisible --name '^" + namePrefix + "'");
        // Only the first id is kept; empty output stays empty, so the wait goes on.
        window = window.substr(0, window.find('\n'));
        return !window.empty();
    });
    return window;
}

std::optional<WindowGeometry> XServer::geometry(const std::string& window) const {
    const std::string text =
        captureOutput("DISPLAY=" + name + " xwininfo -id " + window + " 2>/dev/null");
    std::smatch m;
    // [\s\S] spans line breaks, which a dot would not match. Only the place may carry a minus
    // sign.
    const std::regex re(
        R"(Absolute upper-left X:\s+(-?\d+)[\s\S]*Absolute upper-left Y:\s+(-?\d+)[\s\S]*Width:\s+(\d+)[\s\S]*Height:\s+(\d+))");
    if (!std::regex_search(text, m, re)) return std::nullopt;
    return WindowGeometry{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

std::string XServer::property(const std::string& window, const std::string& atom) const {
    return captureOutput("DISPLAY=" + name + " xprop -id " + window + " " + atom + " 2>/dev/null");
}

}  // namespace sdltest
