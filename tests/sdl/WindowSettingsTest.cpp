// The window as the player left it, under a real X server with openbox and
// with no window manager: a first start centred at the largest whole scale
// that fits the screen, the minimum size holding against a window manager's
// resize, size, place and fullscreen written to the settings file at close
// and found again at the next start, and a damaged file answered with a
// message, the first-start window and the player's own lines kept (a
// conflicting key line among them, refused with its own message).
// Skipped without the X tools.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "sdl/ChildProcess.h"
#include "sdl/SdlTestSupport.h"
#include "sdl/XServer.h"

namespace {

namespace fs = std::filesystem;
using sdltest::WindowGeometry;
using sdltest::XServer;

std::string slurp(const fs::path& file) {
    std::stringstream s;
    s << std::ifstream(file).rdbuf();
    return s.str();
}

class WindowSettingsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (const std::string tool = XServer::missingTool(); !tool.empty()) {
            GTEST_SKIP() << tool << " is not installed";
        }
        ASSERT_TRUE(x.start(dir.path, GetParam())) << slurp(dir.path / "xvfb.log");
    }
    bool managed() const { return GetParam(); }
    fs::path settings() const { return dir.path / "config/yarrowfell/yarrowfell.conf"; }

    // Starts the game as a player does (no --frames, no script) and waits
    // for its window; `game` holds it.
    std::string startGame() {
        std::error_code ec;
        const fs::path self = fs::read_symlink("/proc/self/exe", ec);
        game = std::make_unique<sdltest::ChildProcess>(
            std::vector<std::string>{(self.parent_path().parent_path() / "app/yarrowfell").string(),
                                     "--save", dir.file("save.db")},
            std::vector<std::string>{"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy",
                                     "XDG_CONFIG_HOME=" + dir.file("config"),
                                     "XDG_STATE_HOME=" + dir.file("state"),
                                     "ASAN_OPTIONS=detect_leaks=0"},
            dir.path / "out.txt", dir.path / "err.txt");
        // Making the renderer makes the X window again: its id is known once
        // the start is logged.
        const fs::path log = dir.path / "state/yarrowfell/yarrowfell.log";
        const auto started = [&] {
            const std::string text = slurp(log);
            return text.find(" renderer, output ", logSeen) != std::string::npos;
        };
        EXPECT_TRUE(XServer::waitFor(started, 300)) << slurp(dir.path / "err.txt");
        logSeen = slurp(log).size();
        const std::string window = x.findWindow("Yarrowfell");
        EXPECT_FALSE(window.empty()) << slurp(dir.path / "err.txt");
        return window;
    }
    // Waits until the window's geometry answers `wanted`, then a moment for
    // the game to see it; the geometry last seen.
    template <class Wanted>
    WindowGeometry waitFor(const std::string& window, Wanted wanted) {
        WindowGeometry g;
        XServer::waitFor([&] {
            auto now = x.geometry(window);
            if (now) g = *now;
            return now && wanted(g);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return g;
    }
    WindowGeometry waitForSize(const std::string& window, int w, int h) {
        return waitFor(window, [=](const WindowGeometry& g) { return g.w == w && g.h == h; });
    }
    void closeGame() {
        const int status = game->stop();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir.path / "err.txt");
    }

    sdltest::TempDir dir;
    XServer x;
    std::unique_ptr<sdltest::ChildProcess> game;
    size_t logSeen = 0;  // the log's length at the last start
};

}  // namespace

TEST_P(WindowSettingsTest, aFirstStartIsCentredAndTheWindowComesBackAsItWasLeft) {
    std::string window = startGame();
    ASSERT_FALSE(window.empty());
    // 1024 x 768: scale 3 (900 high) does not fit, 2 does.
    const WindowGeometry first = waitForSize(window, 400, 600);
    ASSERT_EQ(first.w, 400);
    ASSERT_EQ(first.h, 600);
    // Centred (a window manager's frame shifts the window's own area a little).
    EXPECT_NEAR(first.x + first.w / 2, XServer::kWidth / 2, 8);
    EXPECT_NEAR(first.y + first.h / 2, XServer::kHeight / 2, managed() ? 30 : 1);

    if (managed()) {
        // The window manager keeps the hint: no 40 x 40 window.
        x.xdo("windowsize " + window + " 40 40");
        const WindowGeometry small = waitForSize(window, 100, 150);
        EXPECT_EQ(small.w, 100);
        EXPECT_EQ(small.h, 150);
    }
    x.xdo("windowsize " + window + " 300 500");
    x.xdo("windowmove " + window + " 100 50");
    const WindowGeometry left = waitFor(window, [](const WindowGeometry& g) {
        return g.w == 300 && g.h == 500 && g.x >= 100 && g.x < 110;
    });
    ASSERT_EQ(left.w, 300);
    x.xdo("windowfocus --sync " + window);
    x.xdo("key --window " + window + " F11");
    ASSERT_EQ(waitForSize(window, XServer::kWidth, XServer::kHeight).w, XServer::kWidth)
        << "F11 did not go fullscreen";
    closeGame();
    const std::string kept = slurp(settings());
    for (const char* line :
         {"width = 300\n", "height = 500\n", "x = 100\n", "y = 50\n", "fullscreen = true\n"}) {
        EXPECT_NE(kept.find(line), std::string::npos) << line << " in\n" << kept;
    }

    // Back in fullscreen; leaving it finds the window where it was.
    window = startGame();
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(waitForSize(window, XServer::kWidth, XServer::kHeight).w, XServer::kWidth)
        << "not fullscreen again";
    x.xdo("windowfocus --sync " + window);
    x.xdo("key --window " + window + " F11");
    const WindowGeometry back = waitForSize(window, 300, 500);
    EXPECT_EQ(back.w, left.w);
    EXPECT_EQ(back.h, left.h);
    EXPECT_EQ(back.x, left.x);
    EXPECT_EQ(back.y, left.y);
    closeGame();
    EXPECT_NE(slurp(settings()).find("fullscreen = false\n"), std::string::npos);
    EXPECT_EQ(slurp(dir.path / "err.txt"), "");
}

TEST_P(WindowSettingsTest, aDamagedFileIsToldAndTheDefaultsOpenWithThePlayersLinesKept) {
    fs::create_directories(settings().parent_path());
    std::ofstream(settings()) << "# my window\n[window]\nwidth = wide\nheight = 600\nx = 5\n"
                                 "y = 5\nfullscreen = true\n"
                                 "this line is no setting\n[keys]\n# mine\npause = Tab\n";
    const std::string window = startGame();
    ASSERT_FALSE(window.empty());
    const WindowGeometry g = waitForSize(window, 400, 600);
    EXPECT_EQ(g.w, 400) << "not the first-start window";
    EXPECT_NEAR(g.x + g.w / 2, XServer::kWidth / 2, 8);
    closeGame();
    const std::string err = slurp(dir.path / "err.txt");
    EXPECT_NE(err.find("yarrowfell.conf line 3: width = wide is not a whole number"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("line 8: not \"name = value\""), std::string::npos) << err;
    EXPECT_NE(err.find("line 11: Tab is bound to both pause and next, refused"), std::string::npos)
        << err;
    const std::string kept = slurp(settings());
    for (const char* line : {"# my window\n", "this line is no setting\n",
                             "[keys]\n# mine\npause = Tab\n", "width = 400\n"}) {
        EXPECT_NE(kept.find(line), std::string::npos) << line << " in\n" << kept;
    }
    EXPECT_EQ(kept.find("wide"), std::string::npos) << kept;
}

INSTANTIATE_TEST_SUITE_P(XServer, WindowSettingsTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "openbox" : "noWindowManager";
                         });
