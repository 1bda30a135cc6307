// The boards on a replicated Redis found through its sentinels: the --redis
// address in both its forms (a bad one is refused with a message and exit
// 2), a primary killed and replaced by its replica while the server runs
// (every post it acknowledged is ranked afterwards), and a post that no
// replica confirms (refused 503, and its retry is a duplicate, counted once).

#include <gtest/gtest.h>
#include <hiredis/hiredis.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "Master/ScoreCenterMaster.h"
#include "server/ServerOptions.h"
#include "server/bench/BoardsProcess.h"
#include "server/bench/RecordedRuns.h"
#include "server/bench/RedisSentinel.h"
#include "server/bench/RedisServer.h"

using nlohmann::json;

namespace {

const std::string kMaster = "yfboards";

// One command to a Redis or sentinel on loopback; "" when it can not be
// asked. Integers and statuses as text, the strings of an array joined by
// spaces; `count` is the array's size.
std::string ask(int port, const std::vector<std::string>& args, size_t* count = nullptr) {
    const timeval tv{1, 0};
    redisContext* c = redisConnectWithTimeout("127.0.0.1", port, tv);
    if (c == nullptr || c->err != 0) {
        if (c != nullptr) redisFree(c);
        return "";
    }
    redisSetTimeout(c, tv);
    std::vector<const char*> argv;
    std::vector<size_t> lens;
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
        lens.push_back(a.size());
    }
    auto* r = static_cast<redisReply*>(
        redisCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lens.data()));
    std::string out;
    if (r != nullptr) {
        if (count != nullptr) *count = r->type == REDIS_REPLY_ARRAY ? r->elements : 0;
        if (r->type == REDIS_REPLY_INTEGER) out = std::to_string(r->integer);
        if (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS)
            out.assign(r->str, r->len);
        for (size_t i = 0; r->type == REDIS_REPLY_ARRAY && i < r->elements; ++i) {
            if (r->element[i]->type == REDIS_REPLY_STRING)
                out += (i > 0 ? " " : "") + std::string(r->element[i]->str, r->element[i]->len);
        }
        freeReplyObject(r);
    }
    redisFree(c);
    return out;
}

// Polls `done` for at most `seconds` (a bound, never a speed asked for).
bool within(double seconds, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

bool replicaLinked(int replicaPort) {
    return ask(replicaPort, {"INFO", "replication"}).find("master_link_status:up") !=
           std::string::npos;
}

std::string sentinelAddress(const std::vector<int>& ports) {
    std::string out = "sentinel://";
    for (size_t i = 0; i < ports.size(); ++i) {
        out += (i > 0 ? "," : "") + std::string("127.0.0.1:") + std::to_string(ports[i]);
    }
    return out + "/" + kMaster;
}

httplib::Result postRun(BoardsProcess& server, int player, const RecordedRun& run) {
    return server.client()->Post(
        ("/v1/boards/" + run.board + "/scores").c_str(),
        RecordedRuns::postBody(RecordedRuns::playerId(player), "Ema", run.score, run.text).dump(),
        "application/json");
}

// Posts the run again while it is refused 503 (the store out of reach or no
// replica confirming yet), for at most 30 s; the last answer.
json postUntilTaken(BoardsProcess& server, int player, const RecordedRun& run) {
    json last = {{"status", 0}};
    within(30, [&] {
        auto r = postRun(server, player, run);
        if (!r) return false;
        last = {{"status", r->status}, {"body", r->body}};
        if (r->status != 200) {
            EXPECT_EQ(r->status, 503) << r->body;
        }
        return r->status == 200 || r->status != 503;
    });
    return last;
}

bool primaryHasOnlineReplica(int primaryPort) {
    return ask(primaryPort, {"INFO", "replication"}).find("state=online") != std::string::npos;
}

json board(BoardsProcess& server, const std::string& id) {
    auto g = server.client()->Get(("/v1/boards/" + id).c_str());
    if (!g || g->status != 200) return json::object();
    return json::parse(g->body);
}

}  // namespace

TEST(BoardsFailoverAddress, bothFormsAreReadAndBadOnesSayWhatIsWrong) {
    struct Good {
        std::string text;
        std::string host;  // the one server ("" via sentinels)
        int port;
        std::vector<std::string> sentinels;
        std::string master;
    };
    const std::vector<Good> good = {
        {"127.0.0.1:6380", "127.0.0.1", 6380, {}, ""},
        {"redis.internal:1", "redis.internal", 1, {}, ""},
        {"sentinel://127.0.0.1:26379/boards", "", 0, {"127.0.0.1:26379"}, "boards"},
        {"sentinel://a:1,b.example:65535,c:3/yf-main",
         "",
         0,
         {"a:1", "b.example:65535", "c:3"},
         "yf-main"},
    };
    for (const Good& g : good) {
        const ServerCommandLine cl = parseServerCommandLine({"--redis", g.text});
        ASSERT_TRUE(cl.ok) << g.text << ": " << cl.error;
        const RedisAddress& a = cl.options.redis;
        EXPECT_EQ(a.viaSentinels(), !g.master.empty()) << g.text;
        EXPECT_EQ(a.masterName, g.master) << g.text;
        if (g.master.empty()) {
            EXPECT_EQ(a.server.host, g.host) << g.text;
            EXPECT_EQ(a.server.port, g.port) << g.text;
        }
        std::vector<std::string> sentinels;
        for (const auto& s : a.sentinels)
            sentinels.push_back(s.host + ":" + std::to_string(s.port));
        EXPECT_EQ(sentinels, g.sentinels) << g.text;
    }

    struct Bad {
        std::string text;
        std::string says;
    };
    const std::vector<Bad> bad = {
        {"", "is not host:port"},
        {"localhost", "is not host:port"},
        {":6379", "is not host:port"},
        {"localhost:0", "is not a port"},
        {"localhost:70000", "is not a port"},
        {"localhost:63x9", "is not a port"},
        {"localhost:", "is not a port"},
        {"redis://localhost:6379", "neither host:port nor sentinel://"},
        {"sentinel://a:1,b:2", "names no master"},
        {"sentinel://a:1/", "is not a master name"},
        {"sentinel://a:1/y/f", "is not a master name"},
        {"sentinel:///yf", "sentinel \"\" is not host:port"},
        {"sentinel://a:1,,b:2/yf", "sentinel \"\" is not host:port"},
        {"sentinel://a:1,b/yf", "sentinel \"b\" is not host:port"},
        {"sentinel://a:1,b:99999/yf", "sentinel \"99999\" in \"b:99999\" is not a port"},
    };
    for (const Bad& b : bad) {
        const ServerCommandLine cl = parseServerCommandLine({"--redis", b.text});
        EXPECT_FALSE(cl.ok) << b.text;
        EXPECT_NE(cl.error.find("bad value for --redis: "), std::string::npos) << cl.error;
        EXPECT_NE(cl.error.find(b.says), std::string::npos) << b.text << ": " << cl.error;
    }
    EXPECT_FALSE(parseServerCommandLine({"--wait-replicas-ms", "0"}).ok);
    EXPECT_EQ(parseServerCommandLine({"--wait-replicas-ms", "2500"}).options.waitReplicasMs, 2500);

    // The program itself: the message on stderr and exit status 2.
    FILE* p = ::popen((std::string(YF_BOARDS_PROGRAM) +
                       " --redis sentinel://127.0.0.1:1,nohost/yf 2>&1; echo \"status $?\"")
                          .c_str(),
                      "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
    ::pclose(p);
    EXPECT_NE(out.find("sentinel \"nohost\" is not host:port"), std::string::npos) << out;
    EXPECT_NE(out.find("status 2"), std::string::npos) << out;
}

// A primary, its replica and three sentinels (quorum 2); the first sentinel
// the server is given is not there, so it must ask the next.
TEST(BoardsFailover, aPrimaryKilledIsReplacedAndNoAcknowledgedPostIsLost) {
    const RecordedRun& first = RecordedRuns::get("endless", 77);
    const RecordedRun& second = RecordedRuns::get("bossrush", 5);
    ASSERT_FALSE(first.board.empty());
    ASSERT_FALSE(second.board.empty());

    RedisServer primary;
    RedisServer replica;
    ASSERT_TRUE(primary.start());
    ASSERT_TRUE(replica.start(0, {"--replicaof", "127.0.0.1", std::to_string(primary.port())}));
    ASSERT_TRUE(within(30, [&] { return replicaLinked(replica.port()); }));
    RedisSentinel sentinels[3];
    std::vector<int> ports = {ChildProcess::freePort()};  // nobody listens there
    for (RedisSentinel& s : sentinels) {
        ASSERT_TRUE(s.start(kMaster, primary.port(), 2));
        ports.push_back(s.port());
    }
    // A failover needs the sentinels to know the replica and each other.
    ASSERT_TRUE(within(30, [&] {
        for (const RedisSentinel& s : sentinels) {
            size_t replicas = 0;
            size_t others = 0;
            ask(s.port(), {"SENTINEL", "replicas", kMaster}, &replicas);
            ask(s.port(), {"SENTINEL", "sentinels", kMaster}, &others);
            if (replicas < 1 || others < 2) return false;
        }
        return true;
    }));

    BoardsProcess server;
    ASSERT_TRUE(server.start(YF_BOARDS_PROGRAM, primary.port(),
                             {"--redis", sentinelAddress(ports), "--redis-timeout-ms", "500",
                              "--wait-replicas-ms", "3000", "--workers", "1"}));
    std::vector<const RecordedRun*> acknowledged;
    const json taken = postUntilTaken(server, 1, first);
    ASSERT_EQ(taken["status"], 200) << taken.dump();
    acknowledged.push_back(&first);
    EXPECT_NE(ask(replica.port(), {"DBSIZE"}), "0") << "acknowledged before the replica had it";

    ::kill(primary.pid(), SIGKILL);
    primary.stop();
    ASSERT_TRUE(within(30, [&] {
        const std::string named =
            ask(sentinels[1].port(), {"SENTINEL", "get-master-addr-by-name", kMaster});
        return named == "127.0.0.1 " + std::to_string(replica.port());
    })) << "the sentinels never promoted the replica";

    // The promoted replica has no replica of its own, so a post now is
    // refused (503: the store out of reach while the server finds the new
    // primary, then not confirmed by any replica), never acknowledged.
    auto lone = postRun(server, 2, second);
    ASSERT_TRUE(lone);
    EXPECT_EQ(lone->status, 503) << lone->body;

    // The old primary comes back (empty) and the sentinels make it a replica
    // of the new one; then the post is taken (retried while refused: as a
    // duplicate if a refused try had reached the primary, counted once).
    ASSERT_TRUE(primary.start(primary.port()));
    const json again = postUntilTaken(server, 2, second);
    EXPECT_EQ(again["status"], 200) << again.dump();
    if (again["status"] == 200) acknowledged.push_back(&second);
    EXPECT_NE(ask(replica.port(), {"ROLE"}).find("master"), std::string::npos);
    EXPECT_TRUE(replicaLinked(primary.port())) << "acknowledged with no replica following";

    for (const RecordedRun* run : acknowledged) {
        const json b = board(server, run->board);
        ASSERT_TRUE(b.contains("entries")) << run->board;
        ASSERT_EQ(b["entries"].size(), 1u) << b.dump();
        EXPECT_EQ(b["entries"][0]["score"], run->score);
    }
    EXPECT_EQ(acknowledged.size(), 2u);
}

// No replica confirms: the post is refused with nothing claimed, and the
// same run posted again once a replica follows is a duplicate, ranked once.
TEST(BoardsFailover, aPostNoReplicaConfirmsIsRefusedAndItsRetryCountedOnce) {
    const RecordedRun& run = RecordedRuns::get("endless", 77);
    ASSERT_FALSE(run.board.empty());
    RedisServer primary;
    ASSERT_TRUE(primary.start());
    RedisSentinel sentinel;
    ASSERT_TRUE(sentinel.start(kMaster, primary.port(), 1));
    BoardsProcess server;
    ASSERT_TRUE(server.start(YF_BOARDS_PROGRAM, primary.port(),
                             {"--redis", sentinelAddress({sentinel.port()}), "--wait-replicas-ms",
                              "1000", "--workers", "1"}));

    auto r = postRun(server, 3, run);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 503) << r->body;
    const json refused = json::parse(r->body);
    EXPECT_EQ(refused["error"], "not_replicated");
    EXPECT_NE(refused["message"].get<std::string>().find("post it again"), std::string::npos);
    EXPECT_TRUE(r->has_header("Retry-After"));

    RedisServer replica;
    ASSERT_TRUE(replica.start(0, {"--replicaof", "127.0.0.1", std::to_string(primary.port())}));
    ASSERT_TRUE(within(30, [&] { return primaryHasOnlineReplica(primary.port()); }));
    const json again = postUntilTaken(server, 3, run);
    ASSERT_EQ(again["status"], 200) << again.dump();
    EXPECT_TRUE(json::parse(again["body"].get<std::string>()).value("duplicate", false))
        << again.dump();
    const json b = board(server, run.board);
    ASSERT_TRUE(b.contains("entries"));
    EXPECT_EQ(b["entries"].size(), 1u) << b.dump();

    // A run not seen before, with the replica there, is taken as new.
    const RecordedRun& other = RecordedRuns::get("bossrush", 5);
    const json fresh = postUntilTaken(server, 4, other);
    ASSERT_EQ(fresh["status"], 200) << fresh.dump();
    EXPECT_FALSE(json::parse(fresh["body"].get<std::string>()).value("duplicate", false))
        << fresh.dump();
}
