// A player's plain start under a real X server, with and without a window
// manager: nothing on stdout or stderr from start to close (Mesa included,
// whose GL thread comes from the package's drirc.d entry, read here from
// $HOME/.drirc), the log keeps the screen it ended on, and the window's
// class is the one the menu entry names. Skipped without the X tools.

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

std::string slurp(const fs::path& file) {
    std::stringstream s;
    s << std::ifstream(file).rdbuf();
    return s.str();
}

fs::path programPath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path().parent_path() / "app" / "yarrowfell";
}

class QuietStartTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (const std::string tool = sdltest::XServer::missingTool(); !tool.empty()) {
            GTEST_SKIP() << tool << " is not installed";
        }
        ASSERT_TRUE(x.start(dir.path, GetParam())) << slurp(dir.path / "xvfb.log");
    }
    sdltest::TempDir dir;
    sdltest::XServer x;
};

// The threads of a running process by name.
std::string threadNames(pid_t pid) {
    std::string names;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        names += slurp(task.path() / "comm");
    }
    return names;
}

}  // namespace

TEST_P(QuietStartTest, aPlainStartAndCloseWriteNothingOnTheTerminal) {
    fs::create_directories(dir.path / "home");
    fs::copy_file(fs::path(YF_PACKAGING_DIR) / "50-yarrowfell.conf", dir.path / "home/.drirc");
    const fs::path out = dir.path / "stdout.txt", err = dir.path / "stderr.txt";
    // Leaks of the system's libraries (D-Bus, Mesa) at exit are the
    // sanitizer build's report, not the game's output: LeakSanitizer is off
    // for this child, the rest of ASan and UBSan stay on.
    sdltest::ChildProcess game(
        {programPath().string()},
        {"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy", "HOME=" + dir.file("home"),
         "XDG_STATE_HOME=" + dir.file("state"), "XDG_DATA_HOME=" + dir.file("data"),
         "XDG_CONFIG_HOME=" + dir.file("config"), "ASAN_OPTIONS=detect_leaks=0"},
        out, err,
        {"DISPLAY", "mesa_glthread", "SDL_VIDEODRIVER", "YARROWFELL_OFFSCREEN", "YARROWFELL_SAVE",
         "LP_NUM_THREADS"});
    ASSERT_TRUE(game.running());
    const fs::path log = dir.path / "state/yarrowfell/yarrowfell.log";
    EXPECT_TRUE(sdltest::XServer::waitFor(
        [&] { return slurp(log).find("doLoad finished") != std::string::npos; }, 300));
    // Looked for after the start: making the renderer makes the X window again.
    const std::string window = x.findWindow("Yarrowfell");
    ASSERT_FALSE(window.empty()) << "no game window\n" << slurp(err);
    const std::string started = slurp(log);
    if (started.find("opengl renderer") != std::string::npos) {
        EXPECT_NE(threadNames(game.id()).find(":gl"), std::string::npos)
            << "the drirc entry did not start Mesa's GL thread";
    }
    const std::string wmClass = x.property(window, "WM_CLASS");
    EXPECT_NE(wmClass.find("\"yarrowfell\""), std::string::npos) << wmClass;
    EXPECT_NE(slurp(fs::path(YF_PACKAGING_DIR) / "net.yarrowfell.Yarrowfell.desktop")
                  .find("\nStartupWMClass=yarrowfell\n"),
              std::string::npos)
        << "the menu entry names another window class";

    const int status = game.stop();  // SIGTERM: SDL's quit, as a session's logout sends it
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(slurp(out), "");
    EXPECT_EQ(slurp(err), "");
    EXPECT_NE(slurp(log).find("scene: "), std::string::npos) << "the log names the last screen";
}

INSTANTIATE_TEST_SUITE_P(XServer, QuietStartTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "openbox" : "noWindowManager";
                         });
