// The generator's command line: --help answers and writes nothing, every
// mistake (an unknown option, a bare folder, a missing --out value) is an
// error with exit code 2 that writes nothing either.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Result {
    int code = -1;
    std::string output;
};

// Runs the generator with `args` inside `dir`, so that a stray folder it
// made would show up there.
Result runIn(const fs::path& dir, const std::string& args) {
    const char* gen = std::getenv("YF_ASSETGEN");
    if (!gen || !*gen) gen = YF_DEFAULT_ASSETGEN;
    const std::string out = (dir.parent_path() / (dir.filename().string() + ".out")).string();
    const std::string cmd =
        "cd '" + dir.string() + "' && '" + gen + "' " + args + " >'" + out + "' 2>&1";
    const int status = std::system(cmd.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    r.output = text.str();
    fs::remove(out);
    return r;
}

}  // namespace

TEST(AssetgenArgumentsTest, helpAndMistakesWriteNothing) {
    const fs::path dir =
        fs::temp_directory_path() / ("yf-assetgen-args-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const struct {
        const char* args;
        int code;
        const char* message;
    } cases[] = {
        {"--help", 0, "usage: assetgen --out FOLDER"},
        {"-h", 0, "usage: assetgen --out FOLDER"},
        {"--bogus", 2, "unknown option --bogus"},
        {"-x --out here", 2, "unknown option -x"},
        {"here", 2, "unexpected argument here (the folder goes after --out)"},
        {"--out", 2, "--out needs a folder"},
        {"", 2, "no output folder given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = runIn(dir, c.args);
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_TRUE(fs::is_empty(dir)) << "nothing may be written";
    }
    fs::remove_all(dir);
}
