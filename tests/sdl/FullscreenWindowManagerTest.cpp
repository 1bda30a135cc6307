// Fullscreen under a real X server, with a window manager (openbox) and on a
// bare one without (where nobody answers a fullscreen request):
// the real program is started on the title screen, F11 is pressed as a user
// presses it, and the X server's own framebuffer is read back. In fullscreen
// and again after leaving it, the canvas must be whole (exactly the
// letterboxed rectangle, black bars beside it, nothing cropped) and a click
// must land on the design point under it and press the button there.
// Escape pressed there is recorded by --record.
// Skipped where Xvfb, openbox, xdotool or xwininfo are not installed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "sdl/SdlTestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;

fs::path programPath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path().parent_path() / "app" / "yarrowfell";
}

bool installed(const char* tool) {
    for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
        if (access((std::string(dir) + tool).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// A child process of this test, ended (and reaped) with the object.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
          const fs::path& log) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> env = extraEnv;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            if (entry.rfind("DISPLAY=", 0) != 0) env.push_back(entry);
        }
        std::vector<char*> envp;
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Child() { stop(); }
    bool running() const { return pid > 0; }
    // SIGTERM, then up to five seconds to go; answers the exit status.
    int stop() {
        if (pid <= 0) return status;
        kill(pid, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return status;
            }
            std::this_thread::sleep_for(50ms);
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }

private:
    pid_t pid = -1;
    int status = -1;
};

// Runs a command and answers its standard output (our own fixed commands).
std::string capture(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p) != nullptr) out += buf.data();
    pclose(p);
    return out;
}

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

struct Geometry {
    int x = 0, y = 0, w = 0, h = 0;
};

class FullscreenWindowManagerTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo"}) {
            if (!installed(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        ASSERT_FALSE(dir.path.empty());
        // A display number of our own.
        for (int n = 150 + getpid() % 500; n < 1000; ++n) {
            if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock") &&
                !fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                display = ":" + std::to_string(n);
                break;
            }
        }
        ASSERT_FALSE(display.empty());
        xvfb = std::make_unique<Child>(
            std::vector<std::string>{
                "Xvfb", display, "-screen", "0",
                std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24", "-fbdir",
                dir.path.string(), "-nolisten", "tcp"},
            std::vector<std::string>{}, dir.file("xvfb.log"));
        ASSERT_TRUE(xvfb->running());
        ASSERT_TRUE(waitFor([this] {
            return fs::exists(dir.path / "Xvfb_screen0") &&
                   xdo("getdisplaygeometry").find("1024") != std::string::npos;
        })) << "Xvfb did not start";
        if (!GetParam()) return;  // a bare X server
        wm = std::make_unique<Child>(std::vector<std::string>{"openbox"},
                                     std::vector<std::string>{"DISPLAY=" + display},
                                     dir.file("openbox.log"));
        ASSERT_TRUE(wm->running());
        std::this_thread::sleep_for(500ms);
    }
    void TearDown() override {
        game.reset();
        wm.reset();
        xvfb.reset();
    }

    std::string xdo(const std::string& args) {
        return capture("DISPLAY=" + display + " xdotool " + args + " 2>/dev/null");
    }
    template <class Pred>
    static bool waitFor(Pred done, int tenths = 150) {
        for (int i = 0; i < tenths; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(100ms);
        }
        return done();
    }
    // The client area on the screen, as the X server has it (xdotool's own
    // answer is off by the frame under a reparenting window manager).
    std::optional<Geometry> geometry() {
        const std::string text =
            capture("DISPLAY=" + display + " xwininfo -id " + window + " 2>/dev/null");
        std::smatch m;
        const std::regex re(
            R"(Absolute upper-left X:\s+(-?\d+)[\s\S]*Absolute upper-left Y:\s+(-?\d+)[\s\S]*Width:\s+(\d+)[\s\S]*Height:\s+(\d+))");
        if (!std::regex_search(text, m, re)) return std::nullopt;
        return Geometry{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
    }
    // Waits for the game's window to show; keeps its id in `window`.
    bool findGameWindow() {
        return waitFor([this] {
            window = xdo("search --onlyvisible --name '^Yarrowfell'");
            window = window.substr(0, window.find('\n'));
            return !window.empty();
        });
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
    std::unique_ptr<Child> xvfb, wm, game;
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
        capture(programPath().string() + " --replay " + recording + " 2>&1");
    EXPECT_NE(replayed.find("replay: the same as the recording"), std::string::npos) << replayed;
}

INSTANTIATE_TEST_SUITE_P(XServer, FullscreenWindowManagerTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "openbox" : "noWindowManager";
                         });
