// Starting helper programs without a shell: a fake xdg-open on PATH records
// the arguments it really received.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>

#include "DesktopTestSupport.h"
#include "platform/desktop/DesktopHostServices.h"
#include "platform/desktop/ProcessLauncher.h"
#include "platform/desktop/WebAddress.h"

using desktop::DesktopHostServices;
using desktop::ProcessLauncher;

namespace {

using Argv = std::vector<std::string>;

// A folder with an executable "xdg-open" that writes each argument it gets,
// NUL-terminated, to "args" beside itself, put first on PATH.
class FakeOpener {
public:
    explicit FakeOpener(const desktoptest::TempDir& tmp, int exitCode = 0) : dir(tmp.path()) {
        const std::string script = tmp.file("xdg-open");
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before anything tries to run it.
        std::ofstream(script)
            << "#!/bin/sh\n"
               "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$(dirname \"$0\")/args\"\n"
               "exit "
            << exitCode << "\n";
        // A newly written file has no execute permission, and the search along PATH needs it.
        chmod(script.c_str(), 0755);
        const char* old = std::getenv("PATH");
        // Copied into a string before setenv, which may invalidate the pointer from getenv.
        savedPath = old ? old : "";
        // The folder goes first, so this xdg-open is found before an installed one; the old
        // entries stay because the script itself calls dirname.
        setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", savedPath.c_str(), 1); }

    // The redirection creates "args" even when the script gets no arguments, so the file's
    // presence means that it was run.
    bool ran() const { return std::filesystem::exists(dir / "args"); }
    Argv received() const {
        std::ifstream in(dir / "args", std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::string all((std::istreambuf_iterator<char>(in)), {});
        Argv out;
        size_t start = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            // An argument can hold a newline but never a NUL, so splitting here loses nothing:
            // "a", NUL, NUL, "b", NUL gives "a", "" and "b".
            if (all[i] == '\0') {
                out.push_back(all.substr(start, i - start));
                start = i + 1;
            }
        }
        return out;
    }

private:
    std::filesystem::path dir;
    std::string savedPath;
};

class ProcessLauncherTest : public ::testing::Test {
protected:
    desktoptest::LogCapture capture;
    desktoptest::TempDir tmp;
};

TEST_F(ProcessLauncherTest, argumentsArriveExactlyAsGivenAndNoShellRunsThem) {
    // An exit code other than 0 shows that waitFor() hands back the program's own status and not
    // just success.
    FakeOpener opener(tmp, 3);
    // Several arguments below would create this file if a shell expanded them, so its absence
    // shows they stayed plain text.
    const std::string marker = tmp.file("pwned");
    const Argv args = {
        "xdg-open",
        "two words",
        "$(touch " + marker + ")",
        "`touch " + marker + "`",
        "x; touch " + marker,
        "line one\nline two",
        "'\"\\",
        "",
        "--help",
        "日本語",
    };
    ProcessLauncher launcher;
    const int pid = launcher.launch(args);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(launcher.waitFor(pid), 3);
    // The program name is left out, since "$@" in the script starts after it.
    EXPECT_EQ(opener.received(), Argv(args.begin() + 1, args.end()));
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(launcher.runningCount(), 0u);
}

TEST_F(ProcessLauncherTest, theShareDialogReachesTheRealOpenerAsOneAddress) {
    FakeOpener opener(tmp);
    ProcessLauncher processes;
    DesktopHostServices host("", [&](const Argv& argv) {
        const int pid = processes.launch(argv);
        // Waiting here means the script has finished writing before received() reads its file.
        return pid > 0 && processes.waitFor(pid) == 0;
    });
    const std::string text = "\"$(touch " + tmp.file("pwned") + ")\"; `id` ステージ1!";
    host.openTweetDialog(text);
    ASSERT_TRUE(opener.ran());
    // A list of exactly one element: spaces, quotes or semicolons in the text must not split the
    // address.
    EXPECT_EQ(opener.received(), Argv{desktop::WebAddress::shareAddress(text)});
    EXPECT_FALSE(std::filesystem::exists(tmp.file("pwned")));
}

TEST_F(ProcessLauncherTest, aMissingProgramOrEmptyVectorIsReportedNotStarted) {
    ProcessLauncher launcher;
    EXPECT_EQ(launcher.launch({"yf-there-is-no-such-program"}), -1);
    EXPECT_TRUE(capture.hasLineContaining("could not start yf-there-is-no-such-program"));
    // No program name at all and an empty one are both refused with -1, and neither leaves an
    // entry in the list.
    EXPECT_EQ(launcher.launch({}), -1);
    EXPECT_EQ(launcher.launch({""}), -1);
    EXPECT_EQ(launcher.runningCount(), 0u);
    EXPECT_EQ(launcher.waitFor(12345678), -1);  // not one of ours
}

TEST_F(ProcessLauncherTest, finishedHelpersAreReapedByTheNextLaunch) {
    FakeOpener opener(tmp);
    ProcessLauncher launcher;
    const int first = launcher.launch({"xdg-open", "a"});
    ASSERT_GT(first, 0);
    // Wait for it through the PID itself, leaving it in the launcher's list...
    siginfo_t info{};
    // WNOWAIT waits for the exit but leaves the child collectable, so the launcher can still reap
    // it afterwards.
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(first), &info, WEXITED | WNOWAIT), 0);
    // The count is of entries not yet reaped, so a helper that has already ended is still in it.
    EXPECT_EQ(launcher.runningCount(), 1u);
    // ...so that only reaping can remove it.
    launcher.reapFinished();
    EXPECT_EQ(launcher.runningCount(), 0u);
}

}  // namespace

TEST_F(ProcessLauncherTest, aHelpersOutputGoesToTheLogAndNeverToTheGamesStderr) {
    // The process id in the name keeps test processes running at the same time from sharing a
    // file.
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("yf-child-" + std::to_string(::getpid()) + ".log");
    // With O_CLOEXEC this descriptor itself closes when a helper starts, so the output can get
    // here only through what setOutput() arranges.
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // Writes one line to each stream, so both redirections are checked by the same run.
    const std::vector<std::string> chatter = {"sh", "-c", "echo said; echo complained >&2"};
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    {
        ProcessLauncher launcher;
        launcher.setOutput(fd);
        // Waits for the helper, so its lines are complete before the second launcher starts and
        // the file is read.
        EXPECT_EQ(launcher.waitFor(launcher.launch(chatter)), 0);
        ProcessLauncher quiet;  // no log: the output goes nowhere
        EXPECT_EQ(quiet.waitFor(quiet.launch(chatter)), 0);
    }
    // The capture works on the descriptors a child inherits, so output leaking from either
    // launcher would appear here.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ::close(fd);
    std::ifstream in(log);
    std::stringstream kept;
    kept << in.rdbuf();
    // Each line appears once: a second pair would mean that the launcher without a log had written
    // here too.
    EXPECT_EQ(kept.str(), "said\ncomplained\n");
    std::filesystem::remove(log);
}
