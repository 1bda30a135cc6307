#pragma once
// The replay worker process: `yarrowfell-boards --replay-worker`, started by
// the server's pool. Reads one request at a time on fd 3 (the recording and
// its limits as JSON), replays it and answers the verdict on fd 4, until fd 3
// closes. Holds no state between replays that a replay could see.

#include <string>

class ReplayWorker {
public:
    static constexpr int kRequestFd = 3;
    static constexpr int kReplyFd = 4;

    static int run(const std::string& assetDir);
};
