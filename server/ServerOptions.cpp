/*
 * Starts from the defaults in ServerOptions and overwrites a field for each flag given. Flags that
 * take a value sit in a table from flag name to a setter, which checks the text and stores it; the
 * flags without one are compared directly in the loop. Arguments are read left to right, and the
 * first that is unknown, lacks its value or fails its setter ends the parse with a message in
 * error and ok still false. Callers must look at ok before using options, because fields set ahead
 * of the failure keep their new values.
 */
#include "server/ServerOptions.h"

#include <cstdlib>
#include <functional>
#include <map>

namespace {

// Reads the whole text as a decimal number from lo to hi, both included, and writes out only on
// success. strtol stops at the first character it can not use, so "80x" leaves end at the x and is
// refused. A number too big for long comes back as LONG_MAX, which is above every hi passed here,
// so the range test catches it without a look at errno.
bool toInt(const std::string& s, long lo, long hi, long* out) {
    // An empty text would otherwise pass as 0, since end would already stand at the terminator.
    if (s.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    *out = v;
    return true;
}

bool toDouble(const std::string& s, double lo, double hi, double* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The range test is negated as a whole because strtod accepts "nan": every comparison with it
    // is false, so v < lo || v > hi would let it through. "inf" fails against hi.
    if (*end != '\0' || !(v >= lo && v <= hi)) return false;
    *out = v;
    return true;
}

}  // namespace

// The defaults in parentheses are typed by hand, so a changed initialiser in ServerOptions needs
// the same change here. For example, 432000 frames is 2 * 60 * 60 * 60 there. --replay-worker is
// accepted by the parser but not listed, as the server passes it to its own workers.
std::string serverCommandLineHelp() {
    return "usage: yarrowfell-boards [flags]\n"
           "  --host ADDR               address to listen on (127.0.0.1)\n"
           "  --port N                  port, 0 for any free one (8080)\n"
           "  --redis HOST:PORT         the Redis server (127.0.0.1:6379), or\n"
           "        sentinel://HOST:PORT,HOST:PORT/MASTER  the primary its sentinels name;\n"
           "                            a post is then acknowledged once a replica has it\n"
           "  --wait-replicas-ms N      how long a post waits for a replica (1000)\n"
           "  --redis-timeout-ms N      connect and command timeout (1000)\n"
           "  --workers N               replay worker processes (one per processor)\n"
           "  --replays-per-worker N    replays a worker runs before a fresh one (1000)\n"
           "  --http-threads N          request threads\n"
           "  --assets DIR              the game's assets (the build's assets/)\n"
           "  --max-body BYTES          largest post body, chunked or not (8388608)\n"
           "  --max-header-bytes BYTES  request line and headers of a connection (65536)\n"
           "  --idle-seconds S          a connection silent this long is closed (10)\n"
           "  --connections-per-address N  open connections from one address (16, 0 = no\n"
           "                            limit; behind a proxy every client has its address)\n"
           "  --max-connections N       open connections in all (512)\n"
           "  --listen-backlog N        connections waiting to be accepted (1024)\n"
           "  --max-frames N            longest recording replayed (432000, two hours)\n"
           "  --replay-cpu-seconds S    most processor time of any replay (30)\n"
           "  --replay-cpu-base-seconds S  a replay's time: this (2)\n"
           "  --replay-cpu-ms-per-frame MS  plus this a declared frame (1)\n"
           "  --run-window N            taken runs remembered per board beside the\n"
           "                            ranking ones (10000)\n"
           "  --queue-wait S            longest wait for a free worker (5)\n"
           "  --cors-origin ORIGIN      the web build's origin, the only one allowed\n"
           "  --posts-per-minute N      posts per player id a minute (6, 0 = no limit)\n"
           "  --requests-per-minute N   requests per address a minute (240, 0 = no limit)\n"
           "  --trust-proxy             take the address from X-Forwarded-For\n"
           "  --ticket-key-file FILE    the key run tickets are signed with (at least 32\n"
           "                            bytes; without it a random key of this process)\n"
           "  --ticket-valid-seconds S  how long a run ticket is good for (604800, 7 days)\n"
           "  --require-tickets         refuse posts without a run ticket (without this\n"
           "                            flag a post without one is still ranked)\n";
}

ServerCommandLine parseServerCommandLine(const std::vector<std::string>& args) {
    ServerCommandLine r;
    ServerOptions& o = r.options;
    using Setter = std::function<bool(const std::string&)>;
    // Scratch numbers shared by the setters: each one fills n or d and copies it out at once, so
    // nothing carries over from flag to flag.
    long n = 0;
    double d = 0;
    std::string why;  // what is wrong with a value, when a plain "bad value" says too little
    // The setters hold references to r.options, n, d and why, so the table must not outlive this
    // call. A setter returns whether the value was good.
    const std::map<std::string, Setter> withValue = {
        {"--host",
         [&](const std::string& v) {
             o.host = v;
             return !v.empty();
         }},
        {"--port",
         [&](const std::string& v) { return toInt(v, 0, 65535, &n) && ((o.port = int(n)), true); }},
        {"--redis",
         [&](const std::string& v) {
             // An empty why is the sign of success here, so the parser has to leave a reason for
             // each address it refuses.
             o.redis = RedisAddress::parse(v, &why);
             return why.empty();
         }},
        {"--redis-timeout-ms",
         [&](const std::string& v) {
             return toInt(v, 1, 60000, &n) && ((o.redisTimeoutMs = int(n)), true);
         }},
        {"--wait-replicas-ms",
         [&](const std::string& v) {
             return toInt(v, 1, 600000, &n) && ((o.waitReplicasMs = int(n)), true);
         }},
        {"--workers",
         [&](const std::string& v) {
             // The range starts at 1, so the default of 0 (one per processor) is chosen by leaving
             // the flag out; "--workers 0" is an error. --http-threads works the same way.
             return toInt(v, 1, 1024, &n) && ((o.workers = int(n)), true);
         }},
        {"--replays-per-worker",
         [&](const std::string& v) {
             return toInt(v, 1, 1000000, &n) && ((o.replaysPerWorker = int(n)), true);
         }},
        {"--http-threads",
         [&](const std::string& v) {
             return toInt(v, 1, 4096, &n) && ((o.httpThreads = int(n)), true);
         }},
        {"--assets",
         [&](const std::string& v) {
             o.assetDir = v;
             return !v.empty();
         }},
        {"--max-body",
         [&](const std::string& v) {
             return toInt(v, 1, 1L << 30, &n) && ((o.maxBodyBytes = size_t(n)), true);
         }},
        {"--max-header-bytes",
         [&](const std::string& v) {
             return toInt(v, 1024, 1L << 24, &n) && ((o.maxHeaderBytes = size_t(n)), true);
         }},
        {"--idle-seconds",
         [&](const std::string& v) {
             return toInt(v, 1, 3600, &n) && ((o.idleSeconds = int(n)), true);
         }},
        {"--connections-per-address",
         [&](const std::string& v) {
             // Here 0 is a legal value, meaning no limit, unlike the total in --max-connections,
             // which has to be at least 1.
             return toInt(v, 0, 65535, &n) && ((o.connectionsPerAddress = int(n)), true);
         }},
        {"--max-connections",
         [&](const std::string& v) {
             return toInt(v, 1, 65535, &n) && ((o.maxConnections = int(n)), true);
         }},
        {"--listen-backlog",
         [&](const std::string& v) {
             return toInt(v, 1, 65535, &n) && ((o.listenBacklog = int(n)), true);
         }},
        {"--max-frames",
         [&](const std::string& v) {
             // The upper bound of 2^30 keeps the narrowing to int from overflowing.
             return toInt(v, 1, 1L << 30, &n) && ((o.maxFrames = int(n)), true);
         }},
        {"--replay-cpu-seconds",
         [&](const std::string& v) {
             return toDouble(v, 0.001, 3600, &d) && ((o.replayCpuSeconds = d), true);
         }},
        {"--replay-cpu-base-seconds",
         [&](const std::string& v) {
             return toDouble(v, 0, 3600, &d) && ((o.replayCpuBaseSeconds = d), true);
         }},
        {"--replay-cpu-ms-per-frame",
         [&](const std::string& v) {
             // Given in milliseconds but kept in seconds: "1" is stored as 0.001, the same as the
             // default.
             return toDouble(v, 0, 1000, &d) && ((o.replayCpuPerFrame = d / 1000), true);
         }},
        {"--run-window",
         [&](const std::string& v) {
             return toInt(v, 0, 1L << 30, &n) && ((o.runWindow = n), true);
         }},
        {"--queue-wait",
         [&](const std::string& v) {
             return toDouble(v, 0, 600, &d) && ((o.queueWaitSeconds = d), true);
         }},
        {"--cors-origin",
         [&](const std::string& v) {
             o.corsOrigin = v;
             // rfind with position 0 can only match at the start, so this is a prefix test:
             // "example" without a scheme is refused.
             return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
         }},
        {"--ticket-key-file",
         [&](const std::string& v) {
             o.ticketKeyFile = v;
             return !v.empty();
         }},
        {"--ticket-valid-seconds",
         [&](const std::string& v) {
             return toInt(v, 1, 366L * 24 * 60 * 60, &n) && ((o.ticketValidSeconds = n), true);
         }},
        {"--posts-per-minute",
         [&](const std::string& v) {
             // A fraction is allowed, so 0.5 means one post in two minutes.
             return toDouble(v, 0, 1e9, &d) && ((o.postsPerPlayerPerMinute = d), true);
         }},
        {"--requests-per-minute",
         [&](const std::string& v) {
             return toDouble(v, 0, 1e9, &d) && ((o.requestsPerAddressPerMinute = d), true);
         }},
    };
    // A flag given twice is simply set twice, and the later value stays.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help ends the parse at once with ok set, so arguments after it are not looked at, while
        // a bad one before it has already returned its error.
        if (a == "--help" || a == "-h") {
            r.help = true;
            r.ok = true;
            return r;
        }
        if (a == "--trust-proxy") {
            o.trustProxy = true;
            continue;
        }
        if (a == "--require-tickets") {
            o.requireTickets = true;
            continue;
        }
        if (a == "--replay-worker") {
            o.replayWorker = true;
            continue;
        }
        auto it = withValue.find(a);
        if (it == withValue.end()) {
            r.error = "unknown flag " + a;
            return r;
        }
        if (i + 1 >= args.size()) {
            r.error = a + " needs a value";
            return r;
        }
        // Moving i on here makes the loop skip the value. The next argument is taken as the value
        // whatever it looks like, so "-1" reaches the range check and is not mistaken for a flag.
        if (!it->second(args[++i])) {
            // i already stands on the value, so args[i] quotes what was typed, as in: bad value
            // for --port: "70000". A reason left in why replaces the quoted text.
            r.error = "bad value for " + a + ": " + (why.empty() ? "\"" + args[i] + "\"" : why);
            return r;
        }
    }
    r.ok = true;
    return r;
}
