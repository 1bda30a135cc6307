#pragma once
// A real redis-server for the boards' tests and load runs: started on a free
// loopback port (or a given one, for a restart), keeping nothing on disk,
// stopped with the object. Never touches a Redis it did not start.

#include <string>
#include <vector>

#include "server/bench/ChildProcess.h"

class RedisServer {
public:
    // Starts on a free port (or the given one, for a restart); true once it
    // takes connections. `extra` are more settings on its command line
    // (such as "--replicaof", host, port).
    bool start(int port = 0, const std::vector<std::string>& extra = {});
    void stop() { process.stop(); }
    int port() const { return portNumber; }
    int pid() const { return process.id(); }

private:
    ChildProcess process;
    int portNumber = 0;
    std::string dir;
};
