// The program itself on hostile arguments: devices, pipes, folders, huge
// frame numbers and a screenshot it can't draw each end at once with exit
// code 2 and a message saying what was wrong, and nothing on disk changes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Replay.h"

namespace {

namespace fs = std::filesystem;

// Finds the program from the test's own place in the build tree: from build/tests/runner, two
// steps up give build, and then app/yarrowfell. If the link can't be read the path is empty, which
// SetUp treats as not built.
fs::path programPath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path().parent_path() / "app" / "yarrowfell";
}

class ProgramArgumentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = programPath();
        // Skipping returns from SetUp here, before dir is set. TearDown still runs, which is why
        // it checks for an empty dir.
        if (!fs::exists(program)) GTEST_SKIP() << "the yarrowfell program is not built yet";
        dir = fs::temp_directory_path() / ("yf-args-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()
                                               ->current_test_info()
                                               ->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Runs the program with `args` (no shell quoting needed: our paths are
    // plain) and answers its exit code; `output` gets stdout and stderr.
    int run(const std::string& args, std::string* output) {
        // Each run overwrites the same file, so the output is that of the latest run.
        const std::string out = (dir / "output.txt").string();
        // timeout: a pipe that hung the program fails the test instead of CI.
        const std::string cmd = "timeout 60 " + program.string() + " " + args + " >" + out +
                                " 2>&1 </dev/null";
        // system() answers a wait status and not the exit code, so it has to be unpacked below.
        const int status = std::system(cmd.c_str());
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        *output = text.str();
        // When the time runs out, timeout itself exits with 124, so a hang can't pass for the
        // expected 2. -1 means the shell did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Writes a file into the test's folder and answers its path. The stream is a temporary, so the
    // content is written out before the path is used.
    std::string file(const std::string& name, const std::string& content) {
        const std::string p = (dir / name).string();
        std::ofstream(p) << content;
        return p;
    }

    fs::path program;
    fs::path dir;
};

}  // namespace

TEST_F(ProgramArgumentsTest, everyReproductionEndsInAClearMessageAndExitCode2) {
    // Opening a pipe with nobody at the other end can block for good, so the program has to look
    // at the file type before it opens the path.
    const std::string fifo = (dir / "save-pipe.db").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string zero = (dir / "zero").string();
    // The link lies in the test's folder but leads to a device that never ends; the program must
    // judge what the link leads to, not the link.
    fs::create_symlink("/dev/zero", zero);
    const std::string folder = (dir / "folder").string();
    fs::create_directory(folder);
    const std::string lateTouch = file("late.txt", "2147483647 began 10 10\n");
    // A readable header whose frame count, 2000000, is over the limit of 864000.
    const std::string longRecording =
        file("long.rec", std::string(Replay::kFirstLine) + "\n# seed 1\n# lang en\n# frames 2000000\n");
    const std::string big = file("big.txt", "");
    // Grows the empty file to 16777217 bytes, one more than 16 MiB, without writing that much
    // content.
    fs::resize_file(big, (16u << 20) + 1);

    // The two large --frames values would look harmless if cut to 32 bits: 4294967297 is 2^32 + 1
    // and would turn into 1, and 2147483648 is 2^31 and would turn negative. The message must name
    // the limit instead.
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {"--headless --frames 1 --input " + zero, "is a device, not a regular file"},
        {"--replay " + zero, "is a device, not a regular file"},
        {"--headless --frames 1 --save " + fifo, "is a named pipe, not a regular file"},
        {"--headless --frames 1 --save " + zero, "is a device, not a regular file"},
        {"--headless --frames 1 --input " + folder, "is a folder, not a regular file"},
        {"--headless --frames 1 --screenshot " + folder, "is a folder, not a regular file"},
        {"--headless --frames 4294967297", "--frames must be at most 864000"},
        {"--headless --frames 2147483648", "--frames must be at most 864000"},
        {"--headless --input " + lateTouch, "past the longest run"},
        {"--replay " + longRecording, "more than the longest run"},
        {"--headless --frames 1 --input " + big, "larger than 16 MiB"},
        {"--replay " + longRecording + " --screenshot " + (dir / "shot.png").string(),
         "--screenshot can not be used with --replay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string output;
        EXPECT_EQ(run(c.args, &output), 2) << output;
        // Exit code 2 is shared by all the cases, so the message is what shows that the run was
        // refused for the right reason.
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
    struct stat st;
    // The refused save path must be left as it was: still a pipe, neither replaced by a database
    // nor joined by a .corrupt-1 file.
    ASSERT_EQ(stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is still a pipe";
    EXPECT_FALSE(fs::exists(fifo + ".corrupt-1"));
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

TEST_F(ProgramArgumentsTest, newOutputFilesAreFine) {
    std::string output;
    // The "new" folder does not exist yet, so the program has to create it for the save.
    const std::string save = (dir / "new" / "save.db").string();
    const std::string rec = (dir / "run.rec").string();
    EXPECT_EQ(run("--headless --frames 5 --seed 3 --save " + save + " --record " + rec, &output),
              0)
        << output;
    EXPECT_TRUE(fs::exists(save));
    EXPECT_TRUE(fs::exists(rec));
}

// Headless, a screenshot comes from SDL's software renderer drawing offscreen
// (a build without SDL refuses it with exit code 2 instead).
TEST_F(ProgramArgumentsTest, aHeadlessScreenshotIsDrawnOffscreen) {
    const std::string shot = (dir / "shot.png").string();
    std::string output;
    // --verbose: how the frame was drawn is an information line.
    const int code = run("--headless --verbose --frames 30 --seed 5 --screenshot " + shot, &output);
    // Both the code and the message must match before the test is skipped; any other exit with 2
    // fails at the check below.
    if (code == 2 && output.find("nor in a build without SDL2") != std::string::npos) {
        GTEST_SKIP() << "built without SDL2: " << output;
    }
    ASSERT_EQ(code, 0) << output;
    std::ifstream in(shot, std::ios::binary);
    char signature[8] = {};
    in.read(signature, sizeof signature);
    // The eight bytes that start every PNG file. A missing or shorter file leaves zeros in the
    // array and does not match.
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << output;
    EXPECT_GT(fs::file_size(shot), 1000u) << "a whole frame, not an empty picture";
    EXPECT_NE(output.find("drawn offscreen"), std::string::npos) << output;
}
