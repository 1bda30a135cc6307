#pragma once
// A program the server tests start and stop: redis-server, yarrowfell-boards.
// Started with an argument vector (no shell), its stdout readable line by
// line, stopped with SIGTERM (then SIGKILL) and always reaped, also when a
// test fails half-way.

#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool start(const std::vector<std::string>& argv);
    // The next line of the child's stdout within timeoutMs; false at its end.
    bool readLine(std::string* line, int timeoutMs);
    void stop();
    bool running() const { return pid > 0; }
    pid_t id() const { return pid; }

    // A loopback port nobody listens on at the moment of asking.
    static int freePort();
    // Whether something accepts connections on the loopback port within
    // about five seconds (polled every 25 ms).
    static bool acceptsSoon(int port);

private:
    pid_t pid = -1;
    int out = -1;
    std::string buffered;
};
