/*
 * Runs the server as a child process on a port the system picks and learns that port from the
 * child's output. The clients it hands out use the port found by start, so start must have
 * succeeded first. The child list comes from scanning /proc, which ties it to Linux.
 */
#include "server/bench/BoardsProcess.h"

#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string assetDir() {
    const char* env = std::getenv("YF_ASSET_DIR");
    return env != nullptr ? env : "";
}

}  // namespace

bool BoardsProcess::start(const std::string& program, int redisPort,
                          const std::vector<std::string>& extraFlags) {
    // Two warm workers unless the caller says otherwise: tests run side by
    // side, and a worker per processor each would crowd the machine.
    std::vector<std::string> argv = {
        program,     "--port", "0", "--redis", "127.0.0.1:" + std::to_string(redisPort),
        "--workers", "2"};
    if (!assetDir().empty()) {
        argv.push_back("--assets");
        argv.push_back(assetDir());
    }
    // Extra flags go last because the server's parser keeps the last value: "--workers", "4" here
    // replaces the 2 above.
    argv.insert(argv.end(), extraFlags.begin(), extraFlags.end());
    if (!process.start(argv)) return false;
    std::string line;
    // The 20 seconds apply to each line, not to the whole start; a server that exits early ends
    // the loop at once.
    while (process.readLine(&line, 20000)) {
        if (line.rfind("listening on ", 0) == 0) {
            portNumber = std::atoi(line.c_str() + line.rfind(':') + 1);
            return portNumber > 0;
        }
    }
    return false;
}

std::unique_ptr<httplib::Client> BoardsProcess::client() const {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", portNumber);
    c->set_read_timeout(120, 0);
    c->set_connection_timeout(5, 0);
    return c;
}

std::vector<int> BoardsProcess::children() const {
    std::vector<int> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // "pid (comm) state ppid ...": the name may hold spaces, so read after ')'.
        const size_t close = line.rfind(')');
        // A process that ended since the directory was listed gives an empty line and is skipped
        // here.
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state;
        int ppid = 0;
        rest >> state >> ppid;
        // State Z is a process that has exited but is not yet reaped, so it does not count as
        // live.
        if (ppid == process.id() && state != "Z") found.push_back(std::stoi(name));
    }
    return found;
}
