#pragma once
// Starts a helper program (xdg-open) with an exact argument vector: looked up
// on PATH and executed directly, never through a shell, so no byte of an
// argument is ever parsed as a command. Does not wait for the program.

#include <string>
#include <vector>

namespace desktop {

class ProcessLauncher {
public:
    ProcessLauncher() = default;
    ~ProcessLauncher();
    ProcessLauncher(const ProcessLauncher&) = delete;
    ProcessLauncher& operator=(const ProcessLauncher&) = delete;

    // Where the children's stdout and stderr go: an open descriptor (the
    // program's log file), or -1 for /dev/null. Never the game's own stderr.
    void setOutput(int fd) { output = fd; }

    // Starts argv[0] (searched on PATH) with argv as its arguments, stdin on
    // /dev/null and its output where setOutput says. Answers the child's process id, or -1 after a log line when
    // argv is empty or the program can not be started.
    int launch(const std::vector<std::string>& argv);

    // Collects the children that have ended, without waiting; launch calls it,
    // so finished helpers never pile up as zombies.
    void reapFinished();

    // Waits for one child started by launch and answers its exit status (-1
    // when it is not ours or did not exit normally). For tests and shutdown.
    int waitFor(int pid);

    size_t runningCount() const { return children.size(); }

private:
    std::vector<int> children;
    int output = -1;
};

}  // namespace desktop
