#pragma once
// A program a test starts, with its own environment and its output in files;
// stopped (SIGTERM, then SIGKILL) and reaped with the object.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sdltest {

class ChildProcess {
public:
    // `env` comes first and wins; the test's environment follows, less the
    // names in `drop` (each "NAME"). stdout goes to `out`, stderr to `err`
    // (the same file when `err` is empty).
    ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& env,
                 const std::filesystem::path& out, const std::filesystem::path& err = {},
                 const std::vector<std::string>& drop = {"DISPLAY"});
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running() const { return pid > 0; }
    pid_t id() const { return pid; }
    // SIGTERM, then up to five seconds to go; answers the wait status.
    int stop();
    // Waits up to `seconds` for the program to end by itself; the wait
    // status, or -1 when it still runs.
    int wait(int seconds);

private:
    pid_t pid = -1;
    int status = -1;
};

// Runs a fixed command of the test through the shell; its standard output.
std::string captureOutput(const std::string& command);
// Whether a tool is installed in one of the usual folders.
bool toolInstalled(const char* tool);

}  // namespace sdltest
