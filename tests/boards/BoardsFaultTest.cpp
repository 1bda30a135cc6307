// The score server when things go wrong around it: Redis stopped in the
// middle of serving (503, no crash, and posts work again once it is back),
// a replay over its processor budget, rate limits per player and per
// address, and cross-origin requests from anywhere but the game's web page
// (whose refusals carry the CORS headers too, so its fetch reads them).

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "Master/ScoreCenterMaster.h"
#include "server/bench/BoardsProcess.h"
#include "server/bench/RecordedRuns.h"
#include "server/bench/RedisServer.h"

using nlohmann::json;

namespace {

const std::string kNovice = ScoreCenterMaster::getEndlessBoardId(false);
const std::string kScores = "/v1/boards/" + kNovice + "/scores";

class BoardsFaultTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(redis.start()); }
    void startServer(const std::vector<std::string>& flags) {
        ASSERT_TRUE(server.start(YF_BOARDS_PROGRAM, redis.port(), flags));
    }
    httplib::Result post(const json& body, const std::string& board = kNovice) {
        return server.client()->Post(("/v1/boards/" + board + "/scores").c_str(), body.dump(),
                                     "application/json");
    }
    RedisServer redis;
    BoardsProcess server;
};

}  // namespace

TEST_F(BoardsFaultTest, redisGoneAnswers503AndTheServerRecoversWhenItReturns) {
    startServer({"--redis-timeout-ms", "300", "--workers", "1"});
    const RecordedRun& run = RecordedRuns::get("endless", 77);
    const RecordedRun& later = RecordedRuns::get("bossrush", 5);
    ASSERT_GE(run.score, 5);

    redis.stop();
    auto r = post(RecordedRuns::postBody(RecordedRuns::playerId(10), "Sora", run.score, run.text));
    ASSERT_TRUE(r) << "the server must still answer";
    EXPECT_EQ(r->status, 503) << r->body;
    EXPECT_EQ(json::parse(r->body)["error"], "storage_unavailable");
    EXPECT_TRUE(r->has_header("Retry-After"));
    auto g = server.client()->Get(("/v1/boards/" + kNovice).c_str());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->status, 503);
    auto h = server.client()->Get("/v1/health");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->status, 503);
    EXPECT_FALSE(json::parse(h->body)["redis"].get<bool>());

    // Back on the same port (empty: it keeps nothing on disk in this test).
    ASSERT_TRUE(redis.start(redis.port()));
    r = post(RecordedRuns::postBody(RecordedRuns::playerId(10), "Sora", run.score, run.text));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
    g = server.client()->Get(("/v1/boards/" + kNovice).c_str());
    ASSERT_TRUE(g);
    ASSERT_EQ(g->status, 200);
    EXPECT_EQ(json::parse(g->body)["entries"].size(), 1u);

    // Gone while a post is being replayed: that post is refused with 503, and
    // nothing of it is stored once Redis is there again. The worker is held
    // (SIGSTOP) until Redis has gone, so the replay can not finish first.
    std::vector<int> workers;
    for (int i = 0; i < 500 && (workers = server.children()).empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(workers.size(), 1u);
    ::kill(workers[0], SIGSTOP);
    int status = 0;
    std::string body;
    std::thread poster([&] {
        auto during = post(
            RecordedRuns::postBody(RecordedRuns::playerId(11), "Sora", later.score, later.text),
            later.board);
        if (during) {
            status = during->status;
            body = during->body;
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    redis.stop();
    ::kill(workers[0], SIGCONT);
    poster.join();
    EXPECT_EQ(status, 503) << body;
    ASSERT_TRUE(redis.start(redis.port()));
    g = server.client()->Get(("/v1/boards/" + later.board).c_str());
    ASSERT_TRUE(g);
    EXPECT_EQ(json::parse(g->body)["entries"].size(), 0u);
}

// A worker that dies in the middle of a replay costs that post a 503, and
// the next post finds a fresh worker.
TEST_F(BoardsFaultTest, aWorkerKilledMidReplayIsReplaced) {
    startServer({"--workers", "1"});
    const RecordedRun& run = RecordedRuns::get("endless", 77);
    for (int i = 0; i < 200 && server.children().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::vector<int> workers = server.children();
    ASSERT_EQ(workers.size(), 1u) << "one warm worker";
    // Held first, so that it dies with the replay in its hands however fast
    // the replay would have been.
    ::kill(workers[0], SIGSTOP);
    int status = 0;
    std::string body;
    std::thread poster([&] {
        auto r =
            post(RecordedRuns::postBody(RecordedRuns::playerId(13), "Nao", run.score, run.text));
        if (r) {
            status = r->status;
            body = r->body;
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(workers[0], SIGKILL);
    poster.join();
    EXPECT_EQ(status, 503) << body;
    EXPECT_NE(body.find("worker_failed"), std::string::npos) << body;
    auto r = post(RecordedRuns::postBody(RecordedRuns::playerId(13), "Nao", run.score, run.text));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
}

TEST_F(BoardsFaultTest, aReplayOverItsProcessorBudgetIsRefused) {
    startServer({"--replay-cpu-seconds", "0.001"});
    const RecordedRun& run = RecordedRuns::get("endless", 77);
    auto r = post(RecordedRuns::postBody(RecordedRuns::playerId(12), "Kai", run.score, run.text));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 422) << r->body;
    EXPECT_EQ(json::parse(r->body)["error"], "replay_budget");
    // The worker that gave up is ready for the next post.
    r = post(RecordedRuns::postBody(RecordedRuns::playerId(12), "Kai", run.score, run.text));
    ASSERT_TRUE(r);
    EXPECT_EQ(json::parse(r->body)["error"], "replay_budget");
}

// A replay's budget grows with the frames it declares: with a tiny share a
// frame and nothing else, a genuine run is over its budget long before the
// 30 s that any replay may take.
TEST_F(BoardsFaultTest, theReplayBudgetFollowsTheDeclaredFrames) {
    startServer({"--replay-cpu-base-seconds", "0", "--replay-cpu-ms-per-frame", "0.0005"});
    const RecordedRun& run = RecordedRuns::get("endless", 77);
    auto r = post(RecordedRuns::postBody(RecordedRuns::playerId(14), "Kai", run.score, run.text));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 422) << r->body;
    EXPECT_EQ(json::parse(r->body)["error"], "replay_budget") << r->body;
}

TEST_F(BoardsFaultTest, ratesAreLimitedPerPlayerAndPerAddress) {
    startServer({"--posts-per-minute", "2", "--requests-per-minute", "0"});
    // Refused recordings still count: a flood of junk is a flood.
    const json junk = RecordedRuns::postBody(RecordedRuns::playerId(20), "Ren", 5, "junk");
    for (int i = 0; i < 2; ++i) {
        auto r = post(junk);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << r->body;
    }
    auto r = post(junk);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 429) << r->body;
    EXPECT_EQ(json::parse(r->body)["error"], "rate_limited");
    EXPECT_TRUE(r->has_header("Retry-After"));
    r = post(RecordedRuns::postBody(RecordedRuns::playerId(21), "Ren", 5, "junk"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400) << "another player has a bucket of its own";
    server.stop();

    ASSERT_TRUE(server.start(YF_BOARDS_PROGRAM, redis.port(),
                             {"--requests-per-minute", "8"}));  // bursts of 2
    int limited = 0;
    for (int i = 0; i < 4; ++i) {
        auto g = server.client()->Get(("/v1/boards/" + kNovice).c_str());
        ASSERT_TRUE(g);
        if (g->status == 429) ++limited;
    }
    EXPECT_GE(limited, 1) << "four reads at once from one address with a burst of two";
}

TEST_F(BoardsFaultTest, crossOriginRequestsOnlyFromTheGamesOrigin) {
    startServer({"--cors-origin", "https://play.yarrowfell.example"});
    struct Case {
        const char* origin;
        bool allowed;
    };
    for (const Case c :
         {Case{"https://play.yarrowfell.example", true}, Case{"https://evil.example", false},
          Case{"http://play.yarrowfell.example", false}}) {
        httplib::Headers headers = {{"Origin", c.origin},
                                    {"Access-Control-Request-Method", "POST"}};
        auto pre = server.client()->Options(kScores.c_str(), headers);
        ASSERT_TRUE(pre) << c.origin;
        EXPECT_EQ(pre->status, c.allowed ? 204 : 403) << c.origin;
        EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "")
            << c.origin;
        auto g = server.client()->Get(("/v1/boards/" + kNovice).c_str(), headers);
        ASSERT_TRUE(g) << c.origin;
        EXPECT_EQ(g->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "")
            << c.origin;
    }
}

// The web page reads every refusal's status and Retry-After; a refusal
// without the CORS headers would reach its fetch as a network error, and the
// client would retry a refused post for ever.
TEST_F(BoardsFaultTest, refusalsCarryTheCorsHeadersForTheGamesOriginOnly) {
    startServer({"--cors-origin", "http://127.0.0.1:8080", "--max-body", "2000"});
    // Another page's posts are refused whatever they hold (403), but for a
    // body too large to be read at all.
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        int status;
        int foreignStatus;
    };
    const std::vector<Case> cases = {
        {"bad JSON", kScores, "{nope", 400, 403},
        {"unknown board", "/v1/boards/no_such_board/scores", "{}", 404, 403},
        {"no such address", "/v1/nowhere", "{}", 404, 403},
        {"oversized body", kScores, std::string(5000, 'x'), 413, 413},
    };
    for (const Case& c : cases) {
        for (const char* origin : {"http://127.0.0.1:8080", "http://127.0.0.1:9999"}) {
            const bool allowed = std::string(origin) == "http://127.0.0.1:8080";
            auto r = server.client()->Post(c.path.c_str(), {{"Origin", origin}}, c.body,
                                           "application/json");
            ASSERT_TRUE(r) << c.what;
            EXPECT_EQ(r->status, allowed ? c.status : c.foreignStatus)
                << c.what << " from " << origin;
            EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), allowed ? origin : "")
                << c.what << " from " << origin;
            EXPECT_EQ(r->get_header_value_count("Access-Control-Allow-Origin"), allowed ? 1u : 0u)
                << c.what;
            EXPECT_EQ(r->get_header_value("Access-Control-Expose-Headers"),
                      allowed ? "Retry-After" : "")
                << c.what;
            EXPECT_EQ(r->get_header_value("Vary"), "Origin") << c.what;
            EXPECT_TRUE(json::parse(r->body, nullptr, false).contains("error")) << c.what;
        }
    }
    // The preflight names what the page may send.
    auto pre = server.client()->Options(kScores.c_str(),
                                        {{"Origin", "http://127.0.0.1:8080"},
                                         {"Access-Control-Request-Method", "POST"},
                                         {"Access-Control-Request-Headers", "content-type"}});
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->status, 204);
    EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Methods"), "GET, POST");
    EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
}

TEST_F(BoardsFaultTest, withoutAConfiguredOriginNoCrossOriginRequestIsAllowed) {
    startServer({});
    auto pre = server.client()->Options(
        kScores.c_str(),
        {{"Origin", "http://127.0.0.1:8080"}, {"Access-Control-Request-Method", "POST"}});
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->status, 403);
    EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Origin"), "");
    auto g = server.client()->Get(("/v1/boards/" + kNovice).c_str(), {{"Origin", "null"}});
    ASSERT_TRUE(g);
    EXPECT_EQ(g->get_header_value("Access-Control-Allow-Origin"), "");
    // Nor a post from any page.
    auto p = server.client()->Post(kScores.c_str(), {{"Origin", "http://127.0.0.1:8080"}}, "{}",
                                   "application/json");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->status, 403) << p->body;
    EXPECT_EQ(json::parse(p->body)["error"], "forbidden_origin");
}
