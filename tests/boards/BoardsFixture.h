#pragma once
// What the server tests run against: a real redis-server on a free loopback
// port (no saving to disk) and the real yarrowfell-boards program on another,
// both started per test suite or per test and stopped at the end; plus
// genuine recorded runs of endless and boss rush, made once per process by
// the autoplayer exactly as --record writes them.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boards/ChildProcess.h"

namespace httplib {
class Client;
}

class RedisServer {
public:
    // Starts on a free port (or the given one, for a restart).
    bool start(int port = 0);
    void stop() { process.stop(); }
    int port() const { return portNumber; }

private:
    ChildProcess process;
    int portNumber = 0;
    std::string dir;
};

class BoardsServer {
public:
    bool start(int redisPort, const std::vector<std::string>& extraFlags = {});
    void stop() { process.stop(); }
    int port() const { return portNumber; }
    std::unique_ptr<httplib::Client> client() const;

private:
    ChildProcess process;
    int portNumber = 0;
};

struct RecordedRun {
    std::string scene;  // "endless", "bossrush"
    long seed = 0;
    std::string text;   // the recording
    std::string board;  // where the game posted at its end ("" when it did not)
    long score = -1;
};

class RecordedRuns {
public:
    // An autoplayed run from a fresh save, recorded until it has ended (or
    // for exactly `frames` frames when that is above 0).
    static const RecordedRun& get(const std::string& scene, long seed, int frames = 0);
};

// A post body as the hosts send it.
nlohmann::json postBody(const std::string& player, const std::string& name, long score,
                        const std::string& recording);
// A player id as a host makes one (32 hex digits), different per n.
std::string playerId(int n);
