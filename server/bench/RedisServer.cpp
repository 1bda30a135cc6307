/*
 * Builds a redis-server command line, launches it and waits until the port accepts a connection,
 * in a temporary folder kept for later starts of the same object.
 */
#include "server/bench/RedisServer.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::string tempDir(const std::string& what) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("yf-" + what + "-XXXXXX")).string();
    const char* made = mkdtemp(pattern.data());
    return made != nullptr ? made : "";
}

}  // namespace

bool RedisServer::start(int port, const std::vector<std::string>& extra) {
    if (dir.empty()) dir = tempDir("redis");
    for (int attempt = 0; attempt < 5; ++attempt) {
        // With port 0 each of up to five attempts asks for a free port; a given port, say 7000, is
        // tried once, since the caller needs that very one.
        portNumber = port != 0 ? port : ChildProcess::freePort();
        std::vector<std::string> argv = {"redis-server", "--port", std::to_string(portNumber)};
        for (const char* setting : {"--bind", "127.0.0.1", "--save", "", "--appendonly", "no",
                                    "--daemonize", "no", "--dir"}) {
            argv.push_back(setting);
        }
        argv.push_back(dir);
        // Extra settings follow the fixed ones, each word an argument of its own.
        argv.insert(argv.end(), extra.begin(), extra.end());
        if (!process.start(argv)) {
            return false;
        }
        // Ready once it accepts a connection.
        if (ChildProcess::acceptsSoon(portNumber)) return true;
        process.stop();
        if (port != 0) return false;
    }
    return false;
}
