// The score server against hostile clients at the HTTP level, the real
// program and a real Redis: bodies too large however they are sent
// (chunked included) are refused 413 without being kept or replayed, a flood
// of headers is refused with the server's memory bounded, connections that
// drip their request never keep others from being answered, and a post is
// taken only as JSON and only from the game's page or from no page.
// Requests are written on plain sockets here: the hostile ones are what no
// HTTP client library would send.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Master/ScoreCenterMaster.h"
#include "server/ServerOptions.h"
#include "server/bench/BoardsProcess.h"
#include "server/bench/RecordedRuns.h"
#include "server/bench/RedisServer.h"

using nlohmann::json;

namespace {

const std::string kNovice = ScoreCenterMaster::getEndlessBoardId(false);
const std::string kScores = "/v1/boards/" + kNovice + "/scores";
constexpr size_t kMiB = 1u << 20;
// How long a client waits for its answer. Generous on purpose: what is
// asserted is that an answer comes at all, on a machine that may be loaded.
constexpr int kAnswerSeconds = 10;

// A connection to the server on 127.0.0.1, from the given local address
// (all of 127.0.0.0/8 is this machine: another address is another client).
int connectTo(int port, const char* from = "127.0.0.1") {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    timeval wait{kAnswerSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    timeval sendWait{60, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendWait, sizeof sendWait);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Writes what it can; false once the server has stopped taking it.
bool sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Everything the server sends until it closes (every request here asks it
// to) or the wait runs out.
std::string readAll(int fd) {
    std::string got;
    char buf[65536];
    for (;;) {
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    return got;
}

int statusOf(const std::string& answer) {
    if (answer.rfind("HTTP/1.", 0) != 0 || answer.size() < 12) return 0;
    return std::atoi(answer.c_str() + 9);
}

json bodyOf(const std::string& answer) {
    const size_t start = answer.find("\r\n\r\n");
    if (start == std::string::npos) return {};
    return json::parse(answer.substr(start + 4), nullptr, false);
}

std::string requestHead(const std::string& method, const std::string& path) {
    return method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
}

// A post with its body in chunks of 64 KiB, as a client that does not know
// the length in advance sends it.
std::string chunkedPost(const std::string& body) {
    std::string out = requestHead("POST", kScores) +
                      "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (size_t at = 0; at < body.size(); at += 64 * 1024) {
        const std::string piece = body.substr(at, 64 * 1024);
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        out += size + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
}

// The server's resident memory (VmRSS) or its peak since the last reset
// (VmHWM), in bytes.
long memoryOf(int pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::atol(line.c_str() + field.size() + 1) * 1024;
    }
    return -1;
}

// Starts the peak over from what is resident now, so that a case's peak is
// its own.
void resetPeak(int pid) {
    std::ofstream("/proc/" + std::to_string(pid) + "/clear_refs") << "5";
}

class BoardsTransportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(redis.start()); }
    void startServer(const std::vector<std::string>& flags) {
        ASSERT_TRUE(server.start(YF_BOARDS_PROGRAM, redis.port(), flags));
    }
    long replays() {
        auto h = server.client()->Get("/v1/health");
        return h ? json::parse(h->body).value("replays", -1L) : -1;
    }
    size_t entries() {
        auto g = server.client()->Get(("/v1/boards/" + kNovice + "?top=100").c_str());
        return g && g->status == 200 ? json::parse(g->body)["entries"].size() : 999;
    }
    // Sends a whole request on a connection of its own and reads the answer.
    std::string exchange(const std::string& request) {
        const int fd = connectTo(server.port());
        if (fd < 0) return "";
        sendAll(fd, request);
        const std::string answer = readAll(fd);
        close(fd);
        return answer;
    }
    RedisServer redis;
    BoardsProcess server;
};

}  // namespace

TEST_F(BoardsTransportTest, bodiesOverTheLimitAreRefusedHoweverSentAndNeitherKeptNorReplayed) {
    startServer({"--workers", "1", "--posts-per-minute", "0", "--requests-per-minute", "0"});
    const RecordedRun& run = RecordedRuns::get("endless", 77);
    ASSERT_EQ(run.board, kNovice);
    // A genuine post padded with blanks is still valid JSON: read whole, it
    // would be replayed and ranked.
    const std::string genuine =
        RecordedRuns::postBody(RecordedRuns::playerId(30), "Yuu", run.score, run.text).dump();
    const std::string padded = genuine + std::string(21 * kMiB, ' ');
    const std::string junk(100 * kMiB, 'x');
    struct Case {
        const char* what;
        std::string request;
    };
    const Case cases[] = {
        {"a genuine post padded to 21 MiB, chunked", chunkedPost(padded)},
        {"100 MiB, chunked", chunkedPost(junk)},
        {"100 MiB, its length declared", requestHead("POST", kScores) +
                                             "Content-Type: application/json\r\nContent-Length: " +
                                             std::to_string(junk.size()) + "\r\n\r\n" + junk},
    };
    const long replayedBefore = replays();
    for (const Case& c : cases) {
        resetPeak(server.pid());
        const long before = memoryOf(server.pid(), "VmRSS");
        const std::string answer = exchange(c.request);
        const long peak = memoryOf(server.pid(), "VmHWM");
        EXPECT_EQ(statusOf(answer), 413) << c.what << ": " << answer.substr(0, 200);
        EXPECT_EQ(bodyOf(answer).value("error", ""), "too_large") << c.what;
        ASSERT_GT(before, 0);
        // The limit is 8 MiB: what is kept of a body stays below it, and
        // the rest passes through a buffer.
        EXPECT_LT(peak - before, static_cast<long>(48 * kMiB))
            << c.what << ": " << before / kMiB << " MiB before, peak " << peak / kMiB << " MiB";
    }
    EXPECT_EQ(replays(), replayedBefore) << "nothing of a refused body was replayed";
    EXPECT_EQ(entries(), 0u);

    // The same post whole and in chunks is read, replayed and ranked.
    const std::string answer = exchange(chunkedPost(genuine));
    EXPECT_EQ(statusOf(answer), 200) << answer;
    EXPECT_EQ(entries(), 1u);
}

TEST_F(BoardsTransportTest, aFloodOfHeadersIsRefusedWithTheServersMemoryBounded) {
    startServer({"--requests-per-minute", "0"});
    std::string many;
    for (int i = 0; i < 50; ++i) many += "X-Pad-" + std::to_string(i) + ": some value\r\n";
    std::string flood;
    flood.reserve(12 * 1000000);
    for (int i = 0; i < 1000000; ++i) flood += "X-Flood: 1\r\n";
    struct Case {
        const char* what;
        std::string headers;
        bool refused;
    };
    const Case cases[] = {
        {"fifty headers", many, false},
        {"a million headers", flood, true},
        {"one header of 1 MiB", "X-Long: " + std::string(kMiB, 'a') + "\r\n", true},
    };
    for (const Case& c : cases) {
        resetPeak(server.pid());
        const long before = memoryOf(server.pid(), "VmRSS");
        const int fd = connectTo(server.port());
        ASSERT_GE(fd, 0);
        // The server may answer and close before the flood is all written.
        sendAll(fd, requestHead("GET", "/v1/health") + c.headers + "\r\n");
        const std::string answer = readAll(fd);
        close(fd);
        const long peak = memoryOf(server.pid(), "VmHWM");
        const int status = statusOf(answer);
        if (c.refused) {
            EXPECT_TRUE(status == 431 || status == 400) << c.what << ": " << answer.substr(0, 200);
        } else {
            EXPECT_EQ(status, 200) << c.what << ": " << answer.substr(0, 200);
        }
        EXPECT_LT(peak - before, static_cast<long>(16 * kMiB))
            << c.what << ": " << before / kMiB << " MiB before, peak " << peak / kMiB << " MiB";
    }
    auto h = server.client()->Get("/v1/health");
    ASSERT_TRUE(h) << "the server still answers";
    EXPECT_EQ(h->status, 200);
}

// Forty connections from one address each send a request line and then a
// header line a second, never ending their request (a read timeout per line
// never fires). Another client is answered all the same: from another
// address when the connections per address are limited (those over the
// limit are closed at once), and even from the same address when they are not.
TEST_F(BoardsTransportTest, clientsThatDripTheirRequestsKeepNoOneElseFromAnAnswer) {
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        const char* other;  // the address the other client comes from
        int held;           // the dripping connections the server keeps open
    };
    const Case cases[] = {
        {"16 an address (the default)", {}, "127.0.0.2", 16},
        {"no limit per address", {"--connections-per-address", "0"}, "127.0.0.1", 40},
    };
    for (const Case& c : cases) {
        std::vector<std::string> flags = {"--requests-per-minute", "0"};
        flags.insert(flags.end(), c.flags.begin(), c.flags.end());
        startServer(flags);
        std::vector<int> slow;
        for (int i = 0; i < 40; ++i) {
            const int fd = connectTo(server.port());
            ASSERT_GE(fd, 0) << c.what;
            sendAll(fd, "GET /v1/health HTTP/1.1\r\n");
            slow.push_back(fd);
        }
        std::atomic<bool> dripping{true};
        std::thread drip([&] {
            while (dripping) {
                for (int fd : slow) send(fd, "X-Drip: 1\r\n", 11, MSG_NOSIGNAL);
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));

        const int fd = connectTo(server.port(), c.other);
        ASSERT_GE(fd, 0) << c.what;
        sendAll(fd, requestHead("GET", "/v1/health") + "\r\n");
        const std::string answer = readAll(fd);
        close(fd);
        EXPECT_EQ(statusOf(answer), 200)
            << c.what << ": no answer within " << kAnswerSeconds << " s: " << answer;

        int open = 0;
        for (int s : slow) {
            char byte;
            const ssize_t n = recv(s, &byte, 1, MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) ++open;
        }
        EXPECT_EQ(open, c.held) << c.what;
        dripping = false;
        drip.join();
        for (int s : slow) close(s);
        server.stop();
    }
}

TEST_F(BoardsTransportTest, postsAreJsonFromTheGamesPageOrFromNoPage) {
    startServer({"--cors-origin", "https://play.yarrowfell.example", "--workers", "1",
                 "--posts-per-minute", "0", "--requests-per-minute", "0"});
    const RecordedRun& run = RecordedRuns::get("endless", 78);
    ASSERT_EQ(run.board, kNovice);
    const std::string body =
        RecordedRuns::postBody(RecordedRuns::playerId(31), "Tomo", run.score, run.text).dump();
    struct Case {
        const char* what;
        const char* origin;  // "" for none
        const char* type;
        int status;
        const char* code;
    };
    // A page of another site can send the first and third without a
    // preflight, and the browser would only hide the answer.
    const Case refused[] = {
        {"another site, text/plain", "https://evil.example", "text/plain", 403, "forbidden_origin"},
        {"another site, JSON", "https://evil.example", "application/json", 403, "forbidden_origin"},
        {"a sandboxed page", "null", "text/plain", 403, "forbidden_origin"},
        {"the game's page over http", "http://play.yarrowfell.example", "application/json", 403,
         "forbidden_origin"},
        {"the game's page, text/plain", "https://play.yarrowfell.example", "text/plain", 415,
         "unsupported_media_type"},
        {"no page, a form", "", "application/x-www-form-urlencoded", 415, "unsupported_media_type"},
        {"no page, text/json", "", "text/json", 415, "unsupported_media_type"},
        {"no page, JSON's name in a parameter", "", "text/plain; a=application/json", 415,
         "unsupported_media_type"},
    };
    for (const Case& c : refused) {
        httplib::Headers headers;
        if (*c.origin != '\0') headers.emplace("Origin", c.origin);
        auto r = server.client()->Post(kScores.c_str(), headers, body, c.type);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
        const json j = json::parse(r->body, nullptr, false);
        EXPECT_EQ(j.value("error", ""), c.code) << c.what << ": " << r->body;
        EXPECT_FALSE(j.value("message", "").empty()) << c.what;
    }
    // A post with no type at all.
    const std::string answer =
        exchange(requestHead("POST", kScores) + "Content-Length: " + std::to_string(body.size()) +
                 "\r\n\r\n" + body);
    EXPECT_EQ(statusOf(answer), 415) << answer;
    EXPECT_EQ(replays(), 0) << "a refused post is never replayed";
    EXPECT_EQ(entries(), 0u);

    // The game's page, its type in another case and with a charset.
    auto r = server.client()->Post(kScores.c_str(), {{"Origin", "https://play.yarrowfell.example"}},
                                   body, "Application/JSON; charset=utf-8");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
    EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"),
              "https://play.yarrowfell.example");
    EXPECT_EQ(entries(), 1u);
}

TEST(BoardsServerCommandLineTest, theConnectionBoundsAreFlagsWithTheirRanges) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    const Case cases[] = {
        {{"--max-header-bytes", "16384"}, true},
        {{"--max-header-bytes", "100"}, false},
        {{"--idle-seconds", "30"}, true},
        {{"--idle-seconds", "0"}, false},
        {{"--connections-per-address", "0"}, true},
        {{"--connections-per-address", "-1"}, false},
        {{"--max-connections", "2000"}, true},
        {{"--max-connections", "0"}, false},
        {{"--listen-backlog", "4096"}, true},
        {{"--listen-backlog", "many"}, false},
        {{"--listen-backlog"}, false},
    };
    for (const Case& c : cases) {
        const ServerCommandLine cl = parseServerCommandLine(c.args);
        EXPECT_EQ(cl.ok, c.ok) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        if (!c.ok) {
            EXPECT_NE(cl.error.find(c.args[0]), std::string::npos) << cl.error;
        }
    }
    const ServerOptions o =
        parseServerCommandLine({"--max-header-bytes", "16384", "--idle-seconds", "30",
                                "--connections-per-address", "4", "--max-connections", "2000",
                                "--listen-backlog", "4096"})
            .options;
    EXPECT_EQ(o.maxHeaderBytes, 16384u);
    EXPECT_EQ(o.idleSeconds, 30);
    EXPECT_EQ(o.connectionsPerAddress, 4);
    EXPECT_EQ(o.maxConnections, 2000);
    EXPECT_EQ(o.listenBacklog, 4096);
    const ServerOptions defaults = parseServerCommandLine({}).options;
    EXPECT_GE(defaults.listenBacklog, 512) << "32 clients at once must not overflow it";
    for (const char* flag : {"--max-header-bytes", "--idle-seconds", "--connections-per-address",
                             "--max-connections", "--listen-backlog"}) {
        EXPECT_NE(serverCommandLineHelp().find(flag), std::string::npos) << flag;
    }
}
