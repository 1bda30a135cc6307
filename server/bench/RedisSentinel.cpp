#include "server/bench/RedisSentinel.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

bool RedisSentinel::start(const std::string& name, int primaryPort, int quorum, int downAfterMs,
                          int failoverTimeoutMs) {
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
            std::ofstream out(conf, std::ios::trunc);
            out << "port " << portNumber << "\nbind 127.0.0.1\ndaemonize no\ndir " << dir
                << "\nsentinel monitor " << name << " 127.0.0.1 " << primaryPort << " " << quorum
                << "\nsentinel down-after-milliseconds " << name << " " << downAfterMs
                << "\nsentinel failover-timeout " << name << " " << failoverTimeoutMs
                << "\nsentinel parallel-syncs " << name << " 1\n";
            if (!out) return false;
        }
        if (!process.start({"redis-sentinel", conf})) return false;
        for (int i = 0; i < 200; ++i) {
            const int s = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(portNumber));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool open = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            ::close(s);
            if (open) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        process.stop();
    }
    return false;
}
