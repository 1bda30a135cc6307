// Keyboard and gamepad play is recorded like a finger's: a run of the
// program driven by key and pad lines writes touches into its recording,
// and the replay of that recording (with no keys at all) ends in the
// recorded state. Each run is a process of its own, as a player runs them.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Replay.h"

namespace {

namespace fs = std::filesystem;

// <build>/tests/test_app and <build>/app/yarrowfell.
fs::path programPath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path().parent_path() / "app" / "yarrowfell";
}

// Runs the program with `args` (our own fixed words, no shell quoting
// needed); answers its standard output and sets `code`.
std::string runProgram(const std::string& args, int* code) {
    std::string out;
    FILE* p = popen((programPath().string() + " " + args + " 2>/dev/null").c_str(), "r");
    if (p == nullptr) return out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p) != nullptr) out += buf.data();
    const int status = pclose(p);
    *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

class ControlsReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(programPath())) << programPath();
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir = fs::temp_directory_path() / ("yf-controls-replay-" + std::to_string(getpid()));
};

}  // namespace

TEST_F(ControlsReplayTest, keyAndPadPlayIsRecordedAsTouchesAndReplaysAlike) {
    const fs::path input = dir / "controls.txt";
    const fs::path recording = dir / "run.rec";
    std::ofstream(input)
        << "# a keyboard pull down and to the left, a stick pull, a pull up\n"
           "30 key down space\n30 key down down\n30 key down left\n"
           "40 key up left\n45 key up down\n46 key up space\n"
           "120 pad axis leftx 0.9\n120 pad axis lefty 0.4\n"
           "124 pad axis leftx 0\n124 pad axis lefty 0\n"
           "200 key down space\n201 key down up\n215 key up up\n216 key up space\n";
    int code = -1;
    const std::string recorded =
        runProgram("--headless --scene battle --seed 5 --frames 300 --input " + input.string() +
                       " --record " + recording.string(),
                   &code);
    ASSERT_EQ(code, 0) << recorded;

    const Replay kept = Replay::load(recording.string());
    ASSERT_EQ(kept.error, "");
    int began = 0, ended = 0;
    for (const ScriptedTouch& t : kept.input.touches) {
        began += t.phase == ScriptedTouch::Phase::Began;
        ended += t.phase == ScriptedTouch::Phase::Ended;
    }
    EXPECT_EQ(began, 3) << "three pulls, each one finger";
    EXPECT_EQ(ended, 3);
    EXPECT_GT(kept.input.touches.size(), 12u);
    EXPECT_TRUE(kept.input.controls.empty()) << "a recording holds touches only";

    const std::string replayed = runProgram("--replay " + recording.string(), &code);
    EXPECT_EQ(code, 0) << replayed;
    EXPECT_NE(replayed.find("replay: the same as the recording"), std::string::npos) << replayed;
}
