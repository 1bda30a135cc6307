// Helper programs through posix_spawnp with an argument vector: no shell, no
// string splitting. posix_spawnp is safe in a process with threads (audio,
// a JVM), where fork followed by anything but exec is not.

#include "platform/desktop/ProcessLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/Log.h"

// Starts programs with this process's environment and remembers their ids until they are
// collected. Each launch first clears out the children that have ended, then sets up the new
// child's standard streams and spawns it. A child leaves the list through reapFinished or waitFor,
// whichever comes first.
extern char** environ;

namespace desktop {

// Helpers still running are neither awaited nor killed.
ProcessLauncher::~ProcessLauncher() {
    reapFinished();
}

int ProcessLauncher::launch(const std::vector<std::string>& argv) {
    reapFinished();
    if (argv.empty() || argv[0].empty()) {
        engine::logError("ProcessLauncher: no program named; nothing started");
        return -1;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow argv's strings, which outlive the spawn call; the list must end in null.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, 1);
        posix_spawn_file_actions_adddup2(&actions, output, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }

    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        engine::logError("ProcessLauncher: could not start %s: %s", argv[0].c_str(),
                         std::strerror(rc));
        return -1;
    }
    children.push_back(pid);
    return pid;
}

void ProcessLauncher::reapFinished() {
    auto ended = [](int pid) {
        int status = 0;
        // Asking by id leaves children started elsewhere in the process alone. Zero means still
        // running; ECHILD means there is nothing left to collect, so the id is dropped too.
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    };
    children.erase(std::remove_if(children.begin(), children.end(), ended), children.end());
}

int ProcessLauncher::waitFor(int pid) {
    auto it = std::find(children.begin(), children.end(), pid);
    if (it == children.end()) return -1;
    // Forgotten before the wait, so a second call for the same id answers -1.
    children.erase(it);
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace desktop
