#include "server/ReplayPool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "server/PipeFrames.h"
#include "server/ReplayWorker.h"

extern char** environ;

ReplayPool::ReplayPool(ReplayPoolOptions options_) : options(std::move(options_)) {
    if (options.workers < 1) options.workers = 1;
    workers.resize(static_cast<size_t>(options.workers));
    for (Worker& w : workers) spawn(w);  // warm before the first post
}

ReplayPool::~ReplayPool() {
    std::lock_guard<std::mutex> lock(mutex);
    for (Worker& w : workers) stop(w, false);
}

namespace {

// A pipe whose ends lie above the worker's fixed descriptors, so that
// placing one end on 3 or 4 in the child never overwrites the other.
bool highPipe(int fds[2]) {
    int raw[2];
    if (pipe2(raw, O_CLOEXEC) != 0) return false;
    for (int i = 0; i < 2; ++i) {
        fds[i] = fcntl(raw[i], F_DUPFD_CLOEXEC, ReplayWorker::kReplyFd + 1);
        close(raw[i]);
    }
    if (fds[0] >= 0 && fds[1] >= 0) return true;
    if (fds[0] >= 0) close(fds[0]);
    if (fds[1] >= 0) close(fds[1]);
    return false;
}

}  // namespace

bool ReplayPool::spawn(Worker& w) {
    int toChild[2];
    int fromChild[2];
    if (!highPipe(toChild)) return false;
    if (!highPipe(fromChild)) {
        close(toChild[0]);
        close(toChild[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 leaves the new descriptors open across exec; the originals close.
    posix_spawn_file_actions_adddup2(&actions, toChild[0], ReplayWorker::kRequestFd);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], ReplayWorker::kReplyFd);
    // The game's own output never mixes into anything: stdout goes to stderr.
    posix_spawn_file_actions_adddup2(&actions, 2, 1);
    std::vector<std::string> args = {options.workerProgram, "--replay-worker"};
    if (!options.assetDir.empty()) {
        args.push_back("--assets");
        args.push_back(options.assetDir);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The server blocks its stop signals in every thread; a worker must not.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int rc =
        posix_spawn(&pid, options.workerProgram.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    if (rc != 0) {
        std::fprintf(stderr, "yarrowfell-boards: can not start the replay worker %s: %s\n",
                     options.workerProgram.c_str(), std::strerror(rc));
        close(toChild[1]);
        close(fromChild[0]);
        return false;
    }
    w.pid = pid;
    w.toWorker = toChild[1];
    w.fromWorker = fromChild[0];
    w.served = 0;
    std::lock_guard<std::mutex> lock(startsMutex);
    ++starts;
    return true;
}

namespace {

// Resident memory of a process in KiB, 0 when it can not be read.
long residentKb(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/statm", static_cast<int>(pid));
    FILE* f = std::fopen(path, "r");
    if (f == nullptr) return 0;
    long pages = 0;
    long resident = 0;
    const int got = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return got == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

}  // namespace

bool ReplayPool::spent(const Worker& w) const {
    if (w.pid < 0) return false;
    if (w.served >= options.replaysPerWorker) return true;
    // Grown by its replays (a fresh one is as small as it gets).
    return w.served > 0 && options.workerMemoryKb > 0 && residentKb(w.pid) > options.workerMemoryKb;
}

void ReplayPool::stop(Worker& w, bool kill) {
    if (w.pid < 0) return;
    if (kill) ::kill(w.pid, SIGKILL);
    close(w.toWorker);  // a live worker sees end of file and leaves
    close(w.fromWorker);
    int status = 0;
    waitpid(w.pid, &status, 0);
    // Still this thread's own: the slot stays busy until verify() frees it.
    const bool busy = w.busy;
    w = Worker{};
    w.busy = busy;
}

ReplayVerdict ReplayPool::verify(const std::string& recording, const ReplayLimits& limits) {
    Worker* worker = nullptr;
    {
        std::unique_lock<std::mutex> lock(mutex);
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration<double>(options.queueWaitSeconds);
        for (;;) {
            for (Worker& w : workers) {
                if (!w.busy) {
                    worker = &w;
                    break;
                }
            }
            if (worker != nullptr) break;
            if (freed.wait_until(lock, deadline) == std::cv_status::timeout) {
                ++counters.busyRefusals;
                return ReplayVerdict::refused("busy",
                                              "every replay worker is busy; try again shortly");
            }
        }
        worker->busy = true;
    }
    Worker& w = *worker;
    // The worker is this thread's alone until it is marked free again. One
    // that died while it waited is replaced before it is given the replay.
    if (w.pid >= 0) {
        int status = 0;
        if (waitpid(w.pid, &status, WNOHANG) == w.pid) {
            std::fprintf(stderr, "yarrowfell-boards: replay worker %d died while idle; replaced\n",
                         static_cast<int>(w.pid));
            close(w.toWorker);
            close(w.fromWorker);
            w = Worker{};
            w.busy = true;
        }
    }
    if (spent(w)) stop(w, false);
    ReplayVerdict verdict;
    bool failed = false;
    if (w.pid < 0 && !spawn(w)) {
        verdict = ReplayVerdict::refused("worker_failed", "the replay worker could not be started");
        failed = true;
    } else {
        const nlohmann::json request = {{"recording", recording},
                                        {"maxFrames", limits.maxFrames},
                                        {"cpuSeconds", limits.cpuSeconds}};
        std::string reply;
        bool timedOut = false;
        // The worker keeps its own processor budget; this only catches a hung one.
        const int watchdogMs = static_cast<int>(limits.cpuSeconds * 3000) + 10000;
        if (PipeFrames::write(w.toWorker, request.dump()) &&
            PipeFrames::read(w.fromWorker, &reply, watchdogMs, &timedOut)) {
            try {
                verdict = ReplayVerdict::fromJson(nlohmann::json::parse(reply));
                ++w.served;
                // A replay stopped half way at its budget leaves the game
                // where it stopped: the next one gets a fresh process.
                if (verdict.code == "replay_budget") w.served = options.replaysPerWorker;
            } catch (const std::exception&) {
                failed = true;
            }
        } else {
            failed = true;
        }
        if (failed) {
            std::fprintf(stderr, "yarrowfell-boards: replay worker %d %s; replaced\n",
                         static_cast<int>(w.pid), timedOut ? "overran its watchdog" : "failed");
            stop(w, true);
            verdict = ReplayVerdict::refused("worker_failed",
                                             "the replay worker failed on this recording");
        }
    }
    // The next replay finds a fresh worker waiting instead of starting one.
    if (spent(w)) stop(w, false);
    if (w.pid < 0) spawn(w);
    std::lock_guard<std::mutex> lock(mutex);
    w.busy = false;
    if (failed) {
        ++counters.workerFailures;
    } else {
        ++counters.replays;
        counters.cpuSeconds += verdict.cpuSeconds;
    }
    freed.notify_one();
    return verdict;
}

ReplayPool::Stats ReplayPool::stats() const {
    std::lock_guard<std::mutex> lock(mutex);
    Stats s = counters;
    std::lock_guard<std::mutex> startsLock(startsMutex);
    s.workerStarts = starts;
    return s;
}
