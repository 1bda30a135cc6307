#include "server/bench/RedisServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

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
        portNumber = port != 0 ? port : ChildProcess::freePort();
        std::vector<std::string> argv = {"redis-server", "--port", std::to_string(portNumber)};
        for (const char* setting : {"--bind", "127.0.0.1", "--save", "", "--appendonly", "no",
                                    "--daemonize", "no", "--dir"}) {
            argv.push_back(setting);
        }
        argv.push_back(dir);
        argv.insert(argv.end(), extra.begin(), extra.end());
        if (!process.start(argv)) {
            return false;
        }
        // Ready once it answers a ping.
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
        if (port != 0) return false;
    }
    return false;
}
