#pragma once
// The real yarrowfell-boards program for the tests and load runs: started on
// a free loopback port against a given Redis, with the build's assets, its
// port read from its first line; stopped with the object.

#include <memory>
#include <string>
#include <vector>

#include "server/bench/ChildProcess.h"

namespace httplib {
class Client;
}

class BoardsProcess {
public:
    bool start(const std::string& program, int redisPort,
               const std::vector<std::string>& extraFlags = {});
    void stop() { process.stop(); }
    int port() const { return portNumber; }
    // The server's process id and those of its live children (the replay workers).
    int pid() const { return process.id(); }
    std::vector<int> children() const;
    std::unique_ptr<httplib::Client> client() const;

private:
    ChildProcess process;
    int portNumber = 0;
};
