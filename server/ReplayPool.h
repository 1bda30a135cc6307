#pragma once
// A fixed number of replay worker processes shared by the server's request
// threads. A request waits a bounded time for a free worker (else "busy"); a
// worker that crashes, hangs past its watchdog or has served its share of
// replays is replaced, so one bad recording never stalls or poisons the
// rest. Never runs the game in the server's own process.

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "server/ReplayVerdict.h"

struct ReplayPoolOptions {
    std::string workerProgram;  // yarrowfell-boards (started with --replay-worker)
    std::string assetDir;       // handed to the workers
    int workers = 2;
    double queueWaitSeconds = 5.0;  // longest wait for a free worker
    // Then the worker is replaced by a fresh one. The game keeps some state
    // for the whole process (flags shared by every battle, its singletons),
    // and a replay must start from none of it, as a player's game does: so
    // by default every replay gets a fresh process.
    int replaysPerWorker = 1;
};

class ReplayPool {
public:
    explicit ReplayPool(ReplayPoolOptions options);
    ~ReplayPool();
    ReplayPool(const ReplayPool&) = delete;
    ReplayPool& operator=(const ReplayPool&) = delete;

    // Replays in a free worker. "busy" when none came free in time,
    // "worker_failed" when the worker died or overran its watchdog.
    ReplayVerdict verify(const std::string& recording, const ReplayLimits& limits);

    struct Stats {
        long replays = 0;
        double cpuSeconds = 0;  // as the workers measured their replays
        long busyRefusals = 0;
        long workerFailures = 0;
    };
    Stats stats() const;

private:
    struct Worker {
        pid_t pid = -1;
        int toWorker = -1;
        int fromWorker = -1;
        int served = 0;
        bool busy = false;
    };
    bool spawn(Worker& w);
    void stop(Worker& w, bool kill);

    ReplayPoolOptions options;
    mutable std::mutex mutex;
    std::condition_variable freed;
    std::vector<Worker> workers;
    Stats counters;
};
