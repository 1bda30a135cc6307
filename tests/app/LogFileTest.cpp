// The program's log: information into the state folder's file only, warnings
// and errors also on stderr, --verbose puts everything on stderr; a file that
// can not be opened costs the information lines and one warning, no more.
// A plain headless run prints only warnings and errors.

#include "app/LogFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Data/Global.h"
#include "app/HeadlessRunner.h"
#include "engine/Services.h"

namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, so a missing log shows up as a failed search
// in the caller.
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable, while "" sets it to empty. The name is kept as a pointer,
    // so it must outlive this object; string literals do.
    ScopedEnv(const char* name, const char* value) : name(name) {
        // The old value is copied into a string at once, because the setenv below may invalidate
        // the pointer getenv gave.
        if (const char* old = std::getenv(name)) before = old, had = true;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // had tells a variable that was unset from one that was set to empty, so each goes back to
        // what it was.
        if (had) {
            setenv(name, before.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    std::string before;
    bool had = false;
};

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        dir = fs::temp_directory_path() /
              ("yf-log-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by a run that was cut off could still hold an
        // old log.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

TEST_F(LogFileTest, eachLevelGoesWhereItShould) {
    // stderr is compared whole, so without verbose the information line must not appear there. The
    // file must hold all three lines in both cases.
    const struct {
        bool verbose;
        const char* stderrWant;
    } cases[] = {{false, "W a warning\nE an error\n"},
                 {true, "for the file\nW a warning\nE an error\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verbose);
        // Neither "v" nor "q" exists yet: the log has to make its own folder, whose mode is
        // checked below.
        const fs::path file = dir / (c.verbose ? "v/yarrowfell.log" : "q/yarrowfell.log");
        ::testing::internal::CaptureStderr();
        {
            LogFile log(file.string(), c.verbose);
            log.line("for the file");
            log.warning("a warning");
            log.error("an error");
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.stderrWant);
        const std::string kept = readAll(file);
        // The searches start with a space because in the file something stands before the text,
        // unlike on stderr.
        EXPECT_NE(kept.find(" for the file\n"), std::string::npos) << kept;
        EXPECT_NE(kept.find(" W a warning\n"), std::string::npos) << kept;
        EXPECT_NE(kept.find(" E an error\n"), std::string::npos) << kept;
        struct stat st {};
        ASSERT_EQ(stat(file.parent_path().c_str(), &st), 0);
        // The mask drops the file type bits from st_mode and leaves the permissions.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << "the state folder is the user's own";
    }
}

TEST_F(LogFileTest, linesAreAddedToWhatEarlierRunsLeft) {
    const fs::path file = dir / "yarrowfell.log";
    // Each pass makes a temporary LogFile that is gone at the end of the statement, so the second
    // one opens a file that already has text in it.
    for (const char* text : {"first run", "second run"}) LogFile(file.string(), false).line(text);
    const std::string kept = readAll(file);
    // Had the second open emptied the file, the first search would give npos, the largest value,
    // and the check would fail.
    EXPECT_LT(kept.find("first run"), kept.find("second run"));
}

TEST_F(LogFileTest, aLogThatCanNotBeOpenedWarnsOnceAndKeepsTheWarningsOnStderr) {
    // A folder can't be opened for writing even by root, whereas a test built on file permissions
    // would pass or fail depending on the user.
    fs::create_directories(dir / "taken" / "yarrowfell.log");  // a folder where the file should be
    ::testing::internal::CaptureStderr();
    {
        LogFile log((dir / "taken" / "yarrowfell.log").string(), false);
        log.line("one");
        log.line("two");
        log.warning("still shown");
        EXPECT_EQ(log.descriptor(), -1);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The first and the last match are at the same place unless the text occurs more than once.
    EXPECT_EQ(err.find("can not open the log file"), err.rfind("can not open the log file"))
        << "warned once: " << err;
    EXPECT_NE(err.find("information lines are not kept"), std::string::npos) << err;
    EXPECT_NE(err.find("W still shown\n"), std::string::npos);
    EXPECT_EQ(err.find("one"), std::string::npos);
}

TEST_F(LogFileTest, theFileLivesInTheStateFolderOfTheEnvironment) {
    // An absolute XDG_STATE_HOME wins. Null, empty or relative, it gives way to .local/state under
    // HOME, and without an absolute HOME the path is empty.
    const struct {
        const char* state;
        const char* home;
        std::string want;
    } cases[] = {
        {"/srv/state", "/home/ann", "/srv/state/yarrowfell/yarrowfell.log"},
        {nullptr, "/home/ann", "/home/ann/.local/state/yarrowfell/yarrowfell.log"},
        {"relative/state", "/home/ann", "/home/ann/.local/state/yarrowfell/yarrowfell.log"},
        {"", "/home/ann", "/home/ann/.local/state/yarrowfell/yarrowfell.log"},
        {nullptr, nullptr, ""},
        {nullptr, "not/absolute", ""},
    };
    for (const auto& c : cases) {
        // Both variables go back to their old values at the end of each pass, so no case sees the
        // one before.
        ScopedEnv state("XDG_STATE_HOME", c.state);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(LogFile::defaultPath(), c.want)
            << (c.state ? c.state : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

TEST_F(LogFileTest, aPlainHeadlessRunPrintsOnlyWarningsAndErrorsAndLogsTheRest) {
    // Sends the run's log into the test's folder instead of the user's real state folder.
    ScopedEnv state("XDG_STATE_HOME", dir.c_str());
    const engine::Services saved = engine::services();
    Global::resetInstanceForTests();
    AppOptions options;
    options.headless = true;
    options.frames = 30;
    options.scene = "title";
    options.seed = 1;
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int rc = runHeadless(options);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    Global::resetInstanceForTests();
    engine::installServices(saved);
    EXPECT_EQ(rc, 0) << err;
    std::istringstream lines(err);
    for (std::string l; std::getline(lines, l);) {
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        EXPECT_TRUE(l.rfind("W ", 0) == 0 || l.rfind("E ", 0) == 0) << "on stderr: " << l;
    }
    const std::string kept = readAll(dir / "yarrowfell" / "yarrowfell.log");
    // The run was given no save path, which yields this information line: it has to be in the
    // file, and the loop above proves it was not on stderr.
    EXPECT_NE(kept.find("no --save given: progress is kept in memory only"), std::string::npos)
        << kept;
}
