#pragma once
// The command line of yarrowfell-boards: where it listens, where Redis is,
// the bounds on every post (body size, frames, processor time, workers) and
// on every connection (headers, idle time, connections per address), and
// the player limits (rate limits, the one web origin allowed by CORS). Parsed
// once in main; a bad flag is an error with a message, never a guess.

#include <string>
#include <vector>

#include "server/RedisAddress.h"

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;     // 0: any free port (the chosen one is printed)
    RedisAddress redis;  // one server, or a primary found through sentinels
    int redisTimeoutMs = 1000;
    // Via sentinels, how long a post waits for a replica to confirm it (WAIT).
    int waitReplicasMs = 1000;
    int workers = 0;              // 0: one per processor
    int replaysPerWorker = 1000;  // then a worker process is replaced by a fresh one
    int httpThreads = 0;          // 0: enough that waiting replays never starve reads
    std::string assetDir;
    size_t maxBodyBytes = 8u << 20;  // a long session with much dragging
    // What one connection may hold of request line and headers (a request
    // over it is refused 431); the clients send about 200 bytes.
    size_t maxHeaderBytes = 64u << 10;
    int idleSeconds = 10;            // a connection silent this long is closed
    int connectionsPerAddress = 16;  // 0: no limit (behind a proxy, limit there)
    int maxConnections = 512;
    int listenBacklog = 1024;
    int maxFrames = 2 * 60 * 60 * 60;  // two hours of play since the game started
    double replayCpuSeconds = 30.0;    // the most any one replay may take
    // A replay's own budget: this much plus so much a declared frame (a
    // genuine replay takes about 10 us a frame on a release build).
    double replayCpuBaseSeconds = 2.0;
    double replayCpuPerFrame = 0.001;
    long runWindow = 10000;  // taken runs kept per board beside the ranking bests
    double queueWaitSeconds = 5.0;
    std::string corsOrigin;  // empty: no cross-origin requests allowed
    double postsPerPlayerPerMinute = 6;
    double requestsPerAddressPerMinute = 240;
    bool trustProxy = false;  // take the address from X-Forwarded-For
    // Run tickets: the file holding their signing key ("": a random key per
    // process), how long a ticket is good for, and whether a post without
    // one is refused (until every client fetches tickets it is ranked).
    std::string ticketKeyFile;
    std::string ticketKey;  // read from ticketKeyFile by main
    long ticketValidSeconds = 7 * 24 * 60 * 60;
    bool requireTickets = false;
    bool replayWorker = false;  // run as a replay worker (started by the server)
};

struct ServerCommandLine {
    bool ok = false;
    bool help = false;
    std::string error;
    ServerOptions options;
};

ServerCommandLine parseServerCommandLine(const std::vector<std::string>& args);
std::string serverCommandLineHelp();
