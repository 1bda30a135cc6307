// Fullscreen under a real X server, with a window manager (openbox) and on a
// bare one without (where nobody answers a fullscreen request):
// the real program is started on the title screen, F11 is pressed as a user
// presses it, and the X server's own framebuffer is read back. In fullscreen
// and again after leaving it, the canvas must be whole (exactly the
// letterboxed rectangle, black bars beside it, nothing cropped) and a click
// must land on the design point under it and press the button there.
// Escape pressed there is recorded by --record.
// Skipped where Xvfb, openbox or the X tools (xdotool, xwininfo, xprop) are
// not installed.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "sdl/ChildProcess.h"
#include "sdl/SdlTestSupport.h"
#include "sdl/XServer.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kScreenW = sdltest::XServer::kWidth;
constexpr int kScreenH = sdltest::XServer::kHeight;

fs::path programPath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path().parent_path() / "app" / "yarrowfell";
}

using sdltest::captureOutput;
using Child = sdltest::ChildProcess;

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool black() const { return r < 8 && g < 8 && b < 8; }
};

// The screen as Xvfb keeps it in its framebuffer file (XWD format, 32 bits
// a pixel at depth 24).
class Framebuffer {
public:
    bool load(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        data = s.str();
        if (data.size() < 100) return false;
        const auto u32 = [this](size_t at) {
            const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at);
            return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
        };
        const uint32_t headerSize = u32(0);
        width = static_cast<int>(u32(16));
        height = static_cast<int>(u32(20));
        bitsPerPixel = static_cast<int>(u32(44));
        bytesPerLine = static_cast<int>(u32(48));
        const uint32_t colours = u32(76);
        pixels = headerSize + colours * 12;
        return bitsPerPixel == 32 &&
               pixels + static_cast<size_t>(bytesPerLine) * height <= data.size();
    }
    Rgb at(int x, int y) const {
        const auto* p = reinterpret_cast<const unsigned char*>(
            data.data() + pixels + static_cast<size_t>(y) * bytesPerLine + x * 4);
        return {p[2], p[1], p[0]};
    }
    // The smallest rectangle holding every non-black pixel inside the area.
    std::array<int, 4> contentBox(int x0, int y0, int w, int h) const {
        int minX = x0 + w, minY = y0 + h, maxX = -1, maxY = -1;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                if (at(x, y).black()) continue;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
        return {minX, minY, maxX - minX + 1, maxY - minY + 1};
    }
    int width = 0, height = 0;

private:
    std::string data;
    size_t pixels = 0;
    int bitsPerPixel = 0, bytesPerLine = 0;
};

using Geometry = sdltest::WindowGeometry;

class FullscreenWindowManagerTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (const std::string tool = sdltest::XServer::missingTool(); !tool.empty()) {
            GTEST_SKIP() << tool << " is not installed";
        }
        ASSERT_FALSE(dir.path.empty());
        ASSERT_TRUE(x.start(dir.path, GetParam())) << "Xvfb did not start";
        display = x.display();
    }
    void TearDown() override { game.reset(); }

    std::string xdo(const std::string& args) { return x.xdo(args); }
    template <class Pred>
    static bool waitFor(Pred done, int tenths = 150) {
        return sdltest::XServer::waitFor(done, tenths);
    }
    // The client area on the screen, as the X server has it (xdotool's own
    // answer is off by the frame under a reparenting window manager).
    std::optional<Geometry> geometry() { return x.geometry(window); }
    // Waits for the game's window to show; keeps its id in `window`.
    bool findGameWindow() {
        window = x.findWindow("Yarrowfell");
        return !window.empty();
    }
    // Waits until the window's geometry is as `wanted` says, then a few
    // frames more, drawn at it; answers the geometry last seen.
    template <typename Wanted>
    Geometry waitForWindow(Wanted wanted) {
        Geometry g;
        waitFor([&] {
            auto now = geometry();
            if (now) g = *now;
            return now && wanted(*now);
        });
        std::this_thread::sleep_for(700ms);
        return g;
    }
    Geometry waitForSize(int w, int h) {
        return waitForWindow([=](const Geometry& g) { return g.w == w && g.h == h; });
    }
    // Leaving fullscreen resizes the window, then moves it back: the size
    // alone may show the window between the two, so wait for the place too.
    Geometry waitForGeometry(const Geometry& want) {
        return waitForWindow([=](const Geometry& g) {
            return g.x == want.x && g.y == want.y && g.w == want.w && g.h == want.h;
        });
    }
    Framebuffer screen() {
        Framebuffer fb;
        EXPECT_TRUE(fb.load(dir.path / "Xvfb_screen0"));
        return fb;
    }
    // The canvas in the window's client area: whole and letterboxed, where
    // the show-all fit puts it.
    void expectWholeCanvas(const Geometry& g, const char* when) {
        const engine::Viewport vp = engine::Director::computeViewport(g.w, g.h, {200, 300});
        // Xvfb draws the pointer into its framebuffer: park it on the canvas.
        xdo("mousemove " + std::to_string(g.x + g.w / 2) + " " + std::to_string(g.y + g.h / 2));
        std::this_thread::sleep_for(200ms);
        // The first frames at a new size may still be on their way.
        Framebuffer fb;
        std::array<int, 4> box{};
        const auto fits = [&] {
            return std::abs(box[0] - (g.x + vp.x)) <= 2 && std::abs(box[1] - (g.y + vp.y)) <= 2 &&
                   std::abs(box[2] - vp.width) <= 3 && std::abs(box[3] - vp.height) <= 3;
        };
        waitFor(
            [&] {
                fb = screen();
                box = fb.contentBox(std::max(0, g.x), std::max(0, g.y), g.w, g.h);
                return fits();
            },
            50);
        EXPECT_NEAR(box[0], g.x + vp.x, 2) << when;
        EXPECT_NEAR(box[1], g.y + vp.y, 2) << when;
        EXPECT_NEAR(box[2], vp.width, 3) << when;
        EXPECT_NEAR(box[3], vp.height, 3) << when;
        // The canvas's own corners show (the title's background colour).
        for (auto [dx, dy] : {std::pair{2, 2},
                              {vp.width - 3, 2},
                              {2, vp.height - 3},
                              {vp.width - 3, vp.height - 3}}) {
            EXPECT_FALSE(fb.at(g.x + vp.x + dx, g.y + vp.y + dy).black()) << when << " corner";
        }
    }
    // Clicks the screen point over a design point; answers the finger the
    // game logged for it.
    std::string clickDesign(const Geometry& g, float x, float y) {
        const engine::Viewport vp = engine::Director::computeViewport(g.w, g.h, {200, 300});
        const int sx = g.x + vp.x + static_cast<int>(std::lround(x * vp.scale));
        const int sy = g.y + vp.y + static_cast<int>(std::lround((300.0f - y) * vp.scale));
        xdo("mousemove " + std::to_string(sx) + " " + std::to_string(sy) + " click 1");
        std::string line;
        waitFor(
            [&] {
                std::ifstream log(dir.file("game.log"));
                std::string l;
                int count = 0;
                while (std::getline(log, l)) {
                    if (l.find("finger ended") == std::string::npos) continue;
                    if (++count > fingersSeen) line = l;
                }
                if (count <= fingersSeen) return false;
                fingersSeen = count;
                return true;
            },
            50);
        return line;
    }
    static void expectFingerNear(const std::string& line, float x, float y) {
        ASSERT_FALSE(line.empty()) << "the click reached no finger";
        float fx = -1, fy = -1;
        ASSERT_EQ(std::sscanf(line.substr(line.find("ended") + 5).c_str(), "%f %f", &fx, &fy), 2)
            << line;
        EXPECT_NEAR(fx, x, 1.0f) << line;
        EXPECT_NEAR(fy, y, 1.0f) << line;
    }

    sdltest::TempDir dir;
    std::string display;
    std::string window;
    int fingersSeen = 0;
    sdltest::XServer x;
    std::unique_ptr<Child> game;
};

}  // namespace

TEST_P(FullscreenWindowManagerTest, theCanvasStaysWholeAndClicksLandInAndOutOfFullscreen) {
    game = std::make_unique<Child>(
        std::vector<std::string>{programPath().string(), "--verbose", "--scene", "title", "--save",
                                 dir.file("save.db"), "--frames", "7200"},
        std::vector<std::string>{"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy",
                                 "YARROWFELL_TRACE_INPUT=1",
                                 "XDG_CONFIG_HOME=" + dir.file("config")},
        dir.file("game.log"));
    ASSERT_TRUE(game->running());
    ASSERT_TRUE(findGameWindow()) << "no game window";

    const Geometry windowed = waitForSize(400, 600);
    ASSERT_EQ(windowed.w, 400);
    expectWholeCanvas(windowed, "in a window");
    // The probing clicks stay well away from every title button (the start
    // button's edge is at y 150): only the last click is meant to press one.
    expectFingerNear(clickDesign(windowed, 100, 230), 100, 230);

    xdo("key --window " + window + " F11");
    const Geometry full = waitForSize(kScreenW, kScreenH);
    ASSERT_EQ(full.w, kScreenW) << "F11 did not go fullscreen";
    expectWholeCanvas(full, "fullscreen");
    expectFingerNear(clickDesign(full, 100, 230), 100, 230);
    expectFingerNear(clickDesign(full, 20, 200), 20, 200);

    xdo("key --window " + window + " F11");
    const Geometry back = waitForGeometry(windowed);
    ASSERT_EQ(back.w, 400) << "F11 did not leave fullscreen";
    ASSERT_EQ(back.x, windowed.x) << "the window did not go back to its place";
    ASSERT_EQ(back.y, windowed.y) << "the window did not go back to its place";
    expectWholeCanvas(back, "after leaving fullscreen");
    expectFingerNear(clickDesign(back, 180, 20), 180, 20);

    // A click in fullscreen presses the button under it: the title's option
    // button opens the option screen.
    xdo("key --window " + window + " F11");
    const Geometry again = waitForSize(kScreenW, kScreenH);
    expectFingerNear(clickDesign(again, 52, 48), 52, 48);
    // The page turn to the option screen: the title's green start button
    // (design point 100, 168) goes away.
    const engine::Viewport vp = engine::Director::computeViewport(again.w, again.h, {200, 300});
    const int bx = again.x + vp.x + static_cast<int>(100 * vp.scale);
    const int by = again.y + vp.y + static_cast<int>((300 - 168) * vp.scale);
    const auto green = [](Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; };
    EXPECT_TRUE(waitFor([&] { return !green(screen().at(bx, by)); }, 150)) << "the title stayed";
    std::this_thread::sleep_for(1s);
    game->stop();
    std::ifstream log(dir.file("game.log"));
    std::stringstream all;
    all << log.rdbuf();
    EXPECT_NE(all.str().find("scene: Option"), std::string::npos) << all.str();
}

// Escape pressed in the window (as a user presses it) is a tap on the back
// button that --record keeps: the option screen goes back to the title, the
// recording holds the tap, and its replay ends in the recorded state.
TEST_P(FullscreenWindowManagerTest, escapeInTheWindowIsRecordedAndReplaysAlike) {
    const std::string recording = dir.file("escape.rec");
    game = std::make_unique<Child>(
        std::vector<std::string>{programPath().string(), "--verbose", "--scene", "option", "--seed",
                                 "4", "--save", dir.file("save.db"), "--record", recording,
                                 "--frames", "7200"},
        std::vector<std::string>{"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy",
                                 "XDG_CONFIG_HOME=" + dir.file("config")},
        dir.file("game.log"));
    ASSERT_TRUE(game->running());
    ASSERT_TRUE(findGameWindow()) << "no game window";
    waitForSize(400, 600);
    // The screen must be up and its back button in before the key: the
    // save loads before the first frame, and a busy machine takes a while
    // over the first frames after it.
    EXPECT_TRUE(waitFor([this] {
        std::stringstream log;
        log << std::ifstream(dir.file("game.log")).rdbuf();
        return log.str().find("doLoad finished") != std::string::npos;
    }));
    std::this_thread::sleep_for(2s);
    // Without a window manager nobody gives the window the keyboard.
    xdo("windowfocus --sync " + window);
    xdo("key --window " + window + " Escape");
    std::this_thread::sleep_for(3s);  // the page turn back to the title
    game->stop();
    std::stringstream all;
    all << std::ifstream(dir.file("game.log")).rdbuf();
    EXPECT_NE(all.str().find("scene: Title"), std::string::npos) << all.str();

    std::stringstream text;
    text << std::ifstream(recording).rdbuf();
    const std::regex tap(R"((^|\n)(\d+) began ([\d.]+) ([\d.]+)\n\2 ended \3 \4\n)");
    std::smatch m;
    const std::string kept = text.str();
    ASSERT_TRUE(std::regex_search(kept, m, tap)) << "no tap in the recording:\n" << kept;
    EXPECT_LT(std::stof(m[3]), 60.0f) << "the tap is not on the back button (top left)";
    EXPECT_GT(std::stof(m[4]), 250.0f);

    const std::string replayed =
        captureOutput(programPath().string() + " --replay " + recording + " 2>&1");
    EXPECT_NE(replayed.find("replay: the same as the recording"), std::string::npos) << replayed;
}

INSTANTIATE_TEST_SUITE_P(XServer, FullscreenWindowManagerTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "openbox" : "noWindowManager";
                         });
