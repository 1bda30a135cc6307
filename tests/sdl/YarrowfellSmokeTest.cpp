// Starts the real yarrowfell program in window mode on a machine without a
// display (SDL's offscreen driver), lets it run a few seconds of frames and
// checks that it exits cleanly, saved, and wrote its last frame as a PNG.

#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sqlite/SqliteKeyValueStore.h"
#include "sdl/SdlTestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The program sits in the same build tree: <build>/tests/test_sdl and
// <build>/app/yarrowfell.
fs::path programPath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path().parent_path() / "app" / "yarrowfell";
}

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the program with the environment given (nothing else inherited but
// PATH, HOME and the test's state folder for the log), output to a file. A run that hangs is killed after a
// generous bound, so a fault shows as a failure rather than a stuck suite.
RunResult run(const std::vector<std::string>& args, const std::vector<std::string>& env,
              const fs::path& logFile) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = env;
    for (const char* keep :
         {"PATH", "HOME", "XDG_STATE_HOME", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* v = std::getenv(keep)) envStrings.push_back(std::string(keep) + "=" + v);
    }
    std::vector<char*> envp;
    for (const std::string& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    RunResult result;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        result.output = "spawn failed";
        return result;
    }
    int status = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > giveUp) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.output = "killed: the program did not exit\n";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    result.output += text.str();
    return result;
}

TEST(YarrowfellSmokeTest, windowModeRunsWithoutADisplayAndWritesTheLastFrame) {
    const fs::path program = programPath();
    if (!fs::exists(program)) GTEST_SKIP() << "the yarrowfell program is not built yet";
    sdltest::TempDir dir;
    const std::string save = dir.file("save/save.db");
    const std::string shot = dir.file("last.png");
    const std::string tree = dir.file("tree.json");
    const std::string input = dir.file("touches.txt");
    std::ofstream(input) << "# a short drag\n30 began 100 150\n40 moved 80 120\n50 ended 80 120\n";
    std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "LANG=ja_JP.UTF-8",
                                    "XDG_STATE_HOME=" + dir.file("state")};
    if (const char* assets = std::getenv("YF_ASSET_DIR")) {
        env.push_back(std::string("YF_ASSET_DIR=") + assets);
    }
    // 150 frames: two and a half seconds at the paced 60 per second.
    const RunResult r =
        run({program.string(), "--window", "--frames", "150", "--seed", "7", "--save", save,
             "--screenshot", shot, "--input", input, "--dump-tree", tree},
            env, dir.file("output.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("AddressSanitizer"), std::string::npos) << r.output;
    // Information goes to the log file; the terminal gets warnings, errors
    // and the closing line naming the screen.
    std::ifstream logIn(dir.file("state/yarrowfell/yarrowfell.log"));
    std::stringstream logText;
    logText << logIn.rdbuf();
    const std::string log = logText.str();
    EXPECT_NE(log.find("offscreen"), std::string::npos) << "no display: offscreen driver\n" << log;
    EXPECT_EQ(log.find("runs silently"), std::string::npos)
        << "SDL_AUDIODRIVER=dummy opens a sound device\n"
        << log;
    std::istringstream printed(r.output);
    for (std::string line; std::getline(printed, line);) {
        EXPECT_TRUE(line.rfind("W ", 0) == 0 || line.rfind("E ", 0) == 0 ||
                    line.rfind("scene: ", 0) == 0)
            << "printed: " << line;
    }
    EXPECT_TRUE(fs::exists(dir.path / "save")) << "the save folder was made";
    EXPECT_NE(r.output.find("scene: "), std::string::npos) << "the running screen is named";
    std::ifstream treeFile(tree);
    std::stringstream treeText;
    treeText << treeFile.rdbuf();
    EXPECT_EQ(treeText.str().substr(0, 1), "{") << "the node tree is dumped as JSON";

    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError() << "\n" << r.output;
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    EXPECT_EQ(frame->w, 400) << "the window is 2 x 200 by default";
    EXPECT_EQ(frame->h, 600);
    // The first screen draws something: not every pixel has one colour.
    const engine::Color4B first = sdltest::pixelAt(frame, 0, 0);
    bool varied = false;
    for (int y = 0; y < frame->h && !varied; y += 7) {
        for (int x = 0; x < frame->w && !varied; x += 7) {
            varied = !sdltest::near(sdltest::pixelAt(frame, x, y), first, 0);
        }
    }
    EXPECT_TRUE(varied) << "the last frame is blank";
    SDL_FreeSurface(frame);
}

TEST(YarrowfellSmokeTest, badInputScriptIsRefusedWithAMessage) {
    const fs::path program = programPath();
    if (!fs::exists(program)) GTEST_SKIP() << "the yarrowfell program is not built yet";
    sdltest::TempDir dir;
    const std::string input = dir.file("bad.txt");
    std::ofstream(input) << "10 began 1 2\nnot a touch\n";
    const RunResult r = run({program.string(), "--window", "--frames", "5", "--save",
                             dir.file("save.db"), "--input", input},
                            {"SDL_AUDIODRIVER=dummy"}, dir.file("output.txt"));
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("line 2"), std::string::npos) << "the bad line is named\n" << r.output;
}

// Test-style runs (touches from a script, the autoplayer) without --save
// use a temporary store: the player's own save is never created or changed.
TEST(YarrowfellSmokeTest, scriptedAndAutoplayedWindowRunsLeaveThePlayersSaveAlone) {
    const fs::path program = programPath();
    if (!fs::exists(program)) GTEST_SKIP() << "the yarrowfell program is not built yet";
    sdltest::TempDir dir;
    const std::string data = dir.file("data");
    const fs::path playerSave = fs::path(data) / "yarrowfell" / "save.db";
    const std::string input = dir.file("touches.txt");
    std::ofstream(input) << "5 began 100 150\n9 ended 80 120\n";
    std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + data};
    if (const char* assets = std::getenv("YF_ASSET_DIR")) {
        env.push_back(std::string("YF_ASSET_DIR=") + assets);
    }
    const std::vector<std::string> testRuns[] = {{"--autoplay"}, {"--input", input}};
    for (const auto& extra : testRuns) {
        SCOPED_TRACE(extra[0]);
        std::vector<std::string> args = {program.string(), "--window", "--frames", "20", "--seed",
                                         "3"};
        args.insert(args.end(), extra.begin(), extra.end());
        const RunResult r = run(args, env, dir.file("output.txt"));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("uses a temporary store"), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(playerSave)) << "a test run made the player's save";
    }
    // Real play (no script, no autoplayer) keeps saving where it always did.
    const RunResult r =
        run({program.string(), "--window", "--frames", "20"}, env, dir.file("output.txt"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::exists(playerSave)) << r.output;
}

// A second copy of the game on a save that another copy holds: it starts,
// says in its title and on stderr that progress is not saved, writes
// nothing, and its failed final save is its exit code.
TEST(YarrowfellSmokeTest, aSecondCopyOnAHeldSaveWritesNothingAndSaysSo) {
    const fs::path program = programPath();
    if (!fs::exists(program)) GTEST_SKIP() << "the yarrowfell program is not built yet";
    sdltest::TempDir dir;
    const std::string save = dir.file("save.db");
    engine::SqliteKeyValueStore first(save);
    first.setInteger("9273", 0);  // no kills yet: every start saves a new colour
    first.flush();
    std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy"};
    if (const char* assets = std::getenv("YF_ASSET_DIR")) {
        env.push_back(std::string("YF_ASSET_DIR=") + assets);
    }
    const RunResult r = run({program.string(), "--window", "--frames", "10", "--save", save}, env,
                            dir.file("output.txt"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Progress of this run is not saved: the save is in use by another "
                            "copy of the game"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("the final save failed"), std::string::npos) << r.output;
    EXPECT_EQ(first.getInteger("1532", -1), -1) << "the second copy wrote nothing";
}

}  // namespace

