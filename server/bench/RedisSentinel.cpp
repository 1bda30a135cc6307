/*
 * Writes a configuration file into a temporary folder, launches redis-sentinel on it and reports
 * success once the port accepts a connection. A port that stays silent costs one of five attempts.
 */
#include "server/bench/RedisSentinel.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

bool RedisSentinel::start(const std::string& name, int primaryPort, int quorum, int downAfterMs,
                          int failoverTimeoutMs) {
    // The folder is made on the first start only; a later start of the same object writes into it
    // again.
    if (dir.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "yf-sentinel-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        if (made == nullptr) return false;
        dir = made;
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
        portNumber = ChildProcess::freePort();
        const std::string conf = dir + "/sentinel.conf";
        {
            // Truncating drops what an earlier attempt left, including its port. The inner block
            // closes the file before the sentinel opens it.
            std::ofstream out(conf, std::ios::trunc);
            out << "port " << portNumber << "\nbind 127.0.0.1\ndaemonize no\ndir " << dir
                << "\nsentinel monitor " << name << " 127.0.0.1 " << primaryPort << " " << quorum
                << "\nsentinel down-after-milliseconds " << name << " " << downAfterMs
                << "\nsentinel failover-timeout " << name << " " << failoverTimeoutMs
                << "\nsentinel parallel-syncs " << name << " 1\n";
            if (!out) return false;
        }
        if (!process.start({"redis-sentinel", conf})) return false;
        if (ChildProcess::acceptsSoon(portNumber)) return true;
        process.stop();
    }
    return false;
}
