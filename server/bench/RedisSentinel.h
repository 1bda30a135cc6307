#pragma once
// A real redis-sentinel for the boards' failover tests: started on a free
// loopback port watching one primary under a name, with short timings so
// that a primary killed is replaced within seconds; its configuration (which
// the sentinel rewrites as it learns) in a folder of its own; stopped with
// the object.

#include <string>

#include "server/bench/ChildProcess.h"

class RedisSentinel {
public:
    // True once it takes connections.
    bool start(const std::string& masterName, int primaryPort, int quorum, int downAfterMs = 1000,
               int failoverTimeoutMs = 3000);
    void stop() { process.stop(); }
    int port() const { return portNumber; }

private:
    ChildProcess process;
    int portNumber = 0;
    std::string dir;
};
