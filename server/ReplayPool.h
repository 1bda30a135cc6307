#pragma once
// A fixed number of long-lived replay worker processes shared by the
// server's request threads. Each replays many recordings one after another
// (the game starts every session from none of the last one's state, which
// tests/boards checks against fresh processes); a request waits a bounded
// time for a free worker (else "busy"). A worker that crashes, hangs past
// its watchdog, stopped a replay at its processor budget, has served its
// share of replays or grew past its memory budget is replaced, so one bad
// recording never stalls or poisons the rest. Never runs the game in the
// server's own process.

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
    // Then the worker is replaced by a fresh one (1: a fresh process for
    // every replay, which costs about as much again as the replay itself).
    int replaysPerWorker = 1000;
    // A worker whose resident memory grew past this after a replay is
    // replaced (0: no bound).
    long workerMemoryKb = 512 * 1024;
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
        long workerStarts = 0;  // processes started, the first ones included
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
    // Whether the worker should be replaced before its next replay.
    bool spent(const Worker& w) const;

    ReplayPoolOptions options;
    mutable std::mutex mutex;
    std::condition_variable freed;
    std::vector<Worker> workers;
    Stats counters;
    // spawn() runs outside `mutex` (a slot is started while it is busy), so
    // its count has a lock of its own.
    mutable std::mutex startsMutex;
    long starts = 0;
};
