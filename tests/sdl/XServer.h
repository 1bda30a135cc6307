#pragma once
// A private Xvfb screen for a test, with openbox as its window manager or
// bare, and the X tools' answers about the windows on it.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "sdl/ChildProcess.h"

namespace sdltest {

struct WindowGeometry {
    int x = 0, y = 0, w = 0, h = 0;
};

class XServer {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    // Empty when every tool is there, else the missing one's name.
    static std::string missingTool();
    // Starts Xvfb (its framebuffer file and logs in `dir`) and, with
    // `windowManager`, openbox on it. False when either did not come up.
    bool start(const std::filesystem::path& dir, bool windowManager);
    ~XServer();

    const std::string& display() const { return name; }
    std::string xdo(const std::string& args) const;
    // The id of the first visible window whose name starts so, waiting for it.
    std::string findWindow(const std::string& namePrefix) const;
    // The client area on the screen, as the X server has it.
    std::optional<WindowGeometry> geometry(const std::string& window) const;
    // A window's property as xprop prints it ("" when unset).
    std::string property(const std::string& window, const std::string& atom) const;

    template <class Pred>
    static bool waitFor(Pred done, int tenths = 150) {
        for (int i = 0; i < tenths; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return done();
    }

private:
    std::string name;
    std::unique_ptr<ChildProcess> xvfb, wm;
};

}  // namespace sdltest
