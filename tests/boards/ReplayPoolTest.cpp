// Long-lived replay workers: one worker process replays recording after
// recording and must give each the verdict a fresh process gives it,
// whatever it replayed before (genuine runs, a tampered one, one refused
// unread, one stopped at its processor budget, an unfinished run). The pool
// replaces a worker that died while idle, that served its share or that grew
// past its memory budget, and the replay after it is answered as ever.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "server/ReplayPool.h"
#include "server/bench/RecordedRuns.h"

namespace {

ReplayPoolOptions poolOptions(int replaysPerWorker, long memoryKb = 0) {
    ReplayPoolOptions o;
    o.workerProgram = YF_BOARDS_PROGRAM;
    const char* assets = std::getenv("YF_ASSET_DIR");
    o.assetDir = assets != nullptr ? assets : "";
    o.workers = 1;
    o.replaysPerWorker = replaysPerWorker;
    o.workerMemoryKb = memoryKb;
    return o;
}

// The recording with its final hash changed, as a forger would leave it.
std::string tampered(std::string text) {
    const size_t at = text.find("# hash ") + 7;
    text.replace(at, 4, text.substr(at, 4) == "0000" ? "1111" : "0000");
    return text;
}

// This process's children: the pool's workers.
std::vector<pid_t> children() {
    std::vector<pid_t> found;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream in(task.path() / "children");
        for (pid_t pid; in >> pid;) found.push_back(pid);
    }
    return found;
}

struct Case {
    const char* what;
    std::string recording;
    double cpuSeconds;
};

TEST(ReplayPoolTest, aLongLivedWorkerGivesEveryRecordingTheVerdictOfAFreshProcess) {
    const RecordedRun& endless = RecordedRuns::get("endless", 77);
    const RecordedRun& rush = RecordedRuns::get("bossrush", 5);
    const RecordedRun& other = RecordedRuns::get("endless", 78);
    const RecordedRun& unfinished = RecordedRuns::get("endless", 80, 300);
    ASSERT_FALSE(endless.board.empty());
    ASSERT_FALSE(rush.board.empty());
    const std::vector<Case> cases = {
        {"genuine endless run", endless.text, 30},
        {"its tampered copy", tampered(endless.text), 30},
        {"genuine boss rush", rush.text, 30},
        {"refused unread", "# yarrowfell recording 2\nnot a recording\n", 30},
        {"an unfinished run", unfinished.text, 30},
        {"the endless run again", endless.text, 30},
        {"stopped at its budget", rush.text, 0.001},
        {"another endless run after that", other.text, 30},
        {"the boss rush again", rush.text, 30},
    };
    ReplayPool longLived(poolOptions(1000));
    ReplayPool fresh(poolOptions(1));
    for (const Case& c : cases) {
        const ReplayLimits limits{ReplayLimits{}.maxFrames, c.cpuSeconds};
        const ReplayVerdict inLong = longLived.verify(c.recording, limits);
        const ReplayVerdict inFresh = fresh.verify(c.recording, limits);
        EXPECT_EQ(inLong.code, inFresh.code) << c.what << ": " << inLong.message;
        EXPECT_EQ(inLong.hash, inFresh.hash) << c.what;
        EXPECT_EQ(inLong.frames, inFresh.frames) << c.what;
        EXPECT_EQ(inLong.board, inFresh.board) << c.what;
        EXPECT_EQ(inLong.score, inFresh.score) << c.what;
    }
    // What the runs must have come to, so that agreeing on wrong answers fails.
    const ReplayLimits plenty;
    EXPECT_TRUE(longLived.verify(endless.text, plenty).ok());
    EXPECT_EQ(longLived.verify(tampered(endless.text), plenty).code, "tampered");
    EXPECT_EQ(longLived.verify(unfinished.text, plenty).code, "run_not_over");
    EXPECT_EQ(longLived.verify(rush.text, plenty).score, rush.score);
    // One process for everything but the replay stopped half way; one per replay.
    EXPECT_EQ(longLived.stats().workerStarts, 2);
    EXPECT_EQ(fresh.stats().workerStarts, static_cast<long>(cases.size()) + 1);
    EXPECT_EQ(longLived.stats().workerFailures, 0);
}

TEST(ReplayPoolTest, aWorkerThatDiedOrOutgrewItsBudgetIsReplacedUnnoticed) {
    const RecordedRun& endless = RecordedRuns::get("endless", 77);
    {
        ReplayPool pool(poolOptions(1000));
        ASSERT_TRUE(pool.verify(endless.text, ReplayLimits{}).ok());
        const std::vector<pid_t> workers = children();
        ASSERT_EQ(workers.size(), 1u);
        ::kill(workers[0], SIGKILL);
        // Not reaped here: the pool finds it dead when it next needs it.
        siginfo_t info{};
        while (waitid(P_PID, static_cast<id_t>(workers[0]), &info, WEXITED | WNOWAIT) != 0 &&
               errno == EINTR) {
        }
        const ReplayVerdict after = pool.verify(endless.text, ReplayLimits{});
        EXPECT_TRUE(after.ok()) << after.code << ": " << after.message;
        EXPECT_EQ(after.score, endless.score);
        EXPECT_EQ(pool.stats().workerStarts, 2);
        EXPECT_EQ(pool.stats().workerFailures, 0);
    }
    {
        // A memory budget below any process: a fresh worker after every replay.
        ReplayPool pool(poolOptions(1000, 1));
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(pool.verify(endless.text, ReplayLimits{}).ok());
        EXPECT_EQ(pool.stats().workerStarts, 4);
    }
    {
        // A share of two replays a worker.
        ReplayPool pool(poolOptions(2));
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(pool.verify(endless.text, ReplayLimits{}).ok());
        EXPECT_EQ(pool.stats().workerStarts, 3);
    }
}

}  // namespace
