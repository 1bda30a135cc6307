// Run tickets against the real server and a real Redis: a ticket fetched
// from the server carries a run played on its seed to the board; a forged,
// altered, expired or wrong-seed ticket is refused before any replay and
// another player's ticket after it, each with nothing stored; a server that
// requires tickets refuses a post without one, and a key file it can not
// use stops it before it serves.

#include <gtest/gtest.h>
#include <hiredis/hiredis.h>
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "Master/ScoreCenterMaster.h"
#include "server/TicketBook.h"
#include "server/bench/BoardsProcess.h"
#include "server/bench/RecordedRuns.h"
#include "server/bench/RedisServer.h"

using nlohmann::json;

namespace {

const std::string kNovice = ScoreCenterMaster::getEndlessBoardId(false);
constexpr int64_t kWeek = 7 * 24 * 60 * 60;
const std::string kKey(64, 'c');

int64_t now() {
    return static_cast<int64_t>(std::time(nullptr));
}

std::string nameOf(const std::string& player) {
    return "T" + player.substr(4, 4);
}

// The keys the test's own Redis holds that match `pattern`.
long redisCount(int port, const std::string& pattern) {
    redisContext* c = redisConnect("127.0.0.1", port);
    if (c == nullptr || c->err != 0) {
        if (c != nullptr) redisFree(c);
        return -1;
    }
    auto* r = static_cast<redisReply*>(redisCommand(c, "KEYS %s", pattern.c_str()));
    const long n =
        r != nullptr && r->type == REDIS_REPLY_ARRAY ? static_cast<long>(r->elements) : -1;
    if (r != nullptr) freeReplyObject(r);
    redisFree(c);
    return n;
}

long redisTtl(int port, const std::string& key) {
    redisContext* c = redisConnect("127.0.0.1", port);
    if (c == nullptr || c->err != 0) {
        if (c != nullptr) redisFree(c);
        return -3;
    }
    auto* r = static_cast<redisReply*>(redisCommand(c, "TTL %s", key.c_str()));
    const long ttl =
        r != nullptr && r->type == REDIS_REPLY_INTEGER ? static_cast<long>(r->integer) : -3;
    if (r != nullptr) freeReplyObject(r);
    redisFree(c);
    return ttl;
}

class BoardsTicketTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        keyFile =
            (std::filesystem::temp_directory_path() / ("yf-ticket-key-" + std::to_string(getpid())))
                .string();
        std::ofstream(keyFile) << kKey << "\n";
        redis = new RedisServer;
        ASSERT_TRUE(redis->start()) << "redis-server did not start";
        server = new BoardsProcess;
        ASSERT_TRUE(server->start(YF_BOARDS_PROGRAM, redis->port(),
                                  {"--workers", "2", "--posts-per-minute", "0",
                                   "--requests-per-minute", "0", "--ticket-key-file", keyFile}));
    }
    static void TearDownTestSuite() {
        delete server;
        delete redis;
        server = nullptr;
        redis = nullptr;
        std::filesystem::remove(keyFile);
    }

    static httplib::Result post(BoardsProcess& to, const std::string& player,
                                const RecordedRun& run, const json& ticket) {
        json body = RecordedRuns::postBody(player, nameOf(player), run.score, run.text);
        if (!ticket.is_null()) body["ticket"] = ticket;
        return to.client()->Post(("/v1/boards/" + run.board + "/scores").c_str(), body.dump(),
                                 "application/json");
    }
    static bool onBoard(BoardsProcess& from, const std::string& player) {
        auto r = from.client()->Get(("/v1/boards/" + kNovice + "?top=100").c_str());
        EXPECT_TRUE(r);
        if (!r) return false;
        const json board = json::parse(r->body);
        for (const json& e : board["entries"]) {
            if (e["name"] == nameOf(player)) return true;
        }
        return false;
    }
    static long replaysDone() {
        auto r = server->client()->Get("/v1/health");
        EXPECT_TRUE(r);
        return r ? json::parse(r->body)["replays"].get<long>() : -1;
    }
    static json fetchTicket(BoardsProcess& from) {
        auto r = from.client()->Post("/v1/tickets", "{}", "application/json");
        EXPECT_TRUE(r);
        if (!r) return json{};
        EXPECT_EQ(r->status, 200) << r->body;
        return json::parse(r->body);
    }

    static std::string keyFile;
    static RedisServer* redis;
    static BoardsProcess* server;
};

std::string BoardsTicketTest::keyFile;
RedisServer* BoardsTicketTest::redis = nullptr;
BoardsProcess* BoardsTicketTest::server = nullptr;

}  // namespace

TEST_F(BoardsTicketTest, aRunPlayedOnAFetchedTicketIsRanked) {
    const json t = fetchTicket(*server);
    ASSERT_TRUE(t["ticket"].is_string());
    const int64_t seed = t["seed"].get<int64_t>();
    EXPECT_GE(seed, 0);
    EXPECT_LT(seed, TicketBook::kSeedLimit);
    EXPECT_LE(std::abs(t["issued"].get<int64_t>() - now()), 5);
    EXPECT_EQ(t["expires"].get<int64_t>() - t["issued"].get<int64_t>(), kWeek);
    // Signed with the key of the file, and a fresh seed each time.
    const TicketBook::Verdict v = TicketBook(kKey, kWeek).check(t["ticket"], now());
    ASSERT_TRUE(v.ok()) << v.message;
    EXPECT_EQ(v.ticket.seed, seed);
    EXPECT_NE(fetchTicket(*server)["ticket"], t["ticket"]);

    // The ticket's seed is drawn afresh each time, and now and then the CPU
    // player falls before scoring and nothing is posted: such a session has
    // no run to rank, so the next ticket is played instead.
    json played = t;
    const RecordedRun* run = &RecordedRuns::get("endless", static_cast<long>(seed));
    for (int tries = 1; run->board.empty() && tries < 10; ++tries) {
        played = fetchTicket(*server);
        run = &RecordedRuns::get("endless", static_cast<long>(played["seed"].get<int64_t>()));
    }
    ASSERT_EQ(run->board, kNovice);
    const std::string player = RecordedRuns::playerId(500);
    auto r = post(*server, player, *run, played["ticket"]);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
    EXPECT_TRUE(onBoard(*server, player));
}

TEST_F(BoardsTicketTest, aBadTicketIsRefusedAndNothingIsStored) {
    const RecordedRun& run = RecordedRuns::get("endless", 82);
    ASSERT_EQ(run.board, kNovice);
    const TicketBook book(kKey, kWeek);
    const std::string genuine = book.sign(82, now()).text;
    const size_t seedEnd = genuine.find('.', 3);
    struct Case {
        const char* what;
        json ticket;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {"signed with another key", TicketBook(std::string(64, 'd'), kWeek).sign(82, now()).text,
         403, "bad_ticket"},
        {"its seed edited", genuine.substr(0, 3) + "83" + genuine.substr(seedEnd), 403,
         "bad_ticket"},
        {"not a text", 82, 403, "bad_ticket"},
        {"ended a minute ago", book.sign(82, now() - kWeek - 60).text, 403, "ticket_expired"},
        {"genuine, for another seed", book.sign(83, now()).text, 409, "ticket_seed"},
    };
    const long replays = replaysDone();
    const long bound = redisCount(redis->port(), "yf:*:t:*");
    int n = 510;
    for (const Case& c : cases) {
        const std::string player = RecordedRuns::playerId(n++);
        auto r = post(*server, player, run, c.ticket);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
        EXPECT_EQ(json::parse(r->body).value("error", ""), c.error) << c.what;
        EXPECT_FALSE(onBoard(*server, player)) << c.what;
    }
    EXPECT_EQ(redisCount(redis->port(), "yf:*:t:*"), bound) << "no ticket was bound";
    EXPECT_EQ(replaysDone(), replays) << "a bad ticket is refused before any replay";
}

// One session posts every run of it on its one ticket: the ticket is its
// first player's, and anyone else's run on it is refused, even a copy of
// that very run made new.
TEST_F(BoardsTicketTest, aTicketIsBoundToItsFirstPlayer) {
    const RecordedRun& run = RecordedRuns::get("endless", 81);
    ASSERT_EQ(run.board, kNovice);
    const RecordedRun later =
        RecordedRuns::replayed(run.text, *Replay::parse(run.text).frames + 60);
    ASSERT_EQ(later.score, run.score);
    const std::string ticket = TicketBook(kKey, kWeek).sign(81, now()).text;
    const std::string owner = RecordedRuns::playerId(520);
    const std::string other = RecordedRuns::playerId(521);

    const std::string binding =
        "yf:{endless_novice}:t:" + TicketBook(kKey, kWeek).check(ticket, now()).ticket.id;
    auto r = post(*server, owner, run, ticket);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    EXPECT_EQ(redisCount(redis->port(), binding), 1);
    // Kept until the ticket ends, not for ever.
    const long ttl = redisTtl(redis->port(), binding);
    EXPECT_GT(ttl, kWeek - 60);
    EXPECT_LE(ttl, kWeek);

    r = post(*server, other, later, ticket);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 409) << r->body;
    EXPECT_EQ(json::parse(r->body).value("error", ""), "ticket_taken");
    EXPECT_FALSE(onBoard(*server, other));

    // The owner's later post of the same session on the same ticket is taken.
    r = post(*server, owner, later, ticket);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
}

TEST_F(BoardsTicketTest, aServerRequiringTicketsRefusesAPostWithoutOne) {
    RedisServer ownRedis;
    ASSERT_TRUE(ownRedis.start());
    BoardsProcess strict;
    ASSERT_TRUE(strict.start(YF_BOARDS_PROGRAM, ownRedis.port(),
                             {"--workers", "1", "--posts-per-minute", "0", "--requests-per-minute",
                              "0", "--ticket-key-file", keyFile, "--require-tickets"}));
    const RecordedRun& run = RecordedRuns::get("endless", 82);
    const std::string player = RecordedRuns::playerId(530);
    auto r = post(strict, player, run, json{});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 403) << r->body;
    EXPECT_EQ(json::parse(r->body).value("error", ""), "ticket_required");
    EXPECT_FALSE(onBoard(strict, player));

    // Same key: a ticket of the other server is good here too.
    r = post(strict, player, run, TicketBook(kKey, kWeek).sign(82, now()).text);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
    EXPECT_TRUE(onBoard(strict, player));

    // Without the flag a post without a ticket is still ranked.
    const std::string lax = RecordedRuns::playerId(531);
    r = post(*server, lax, run, json{});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
    EXPECT_TRUE(onBoard(*server, lax));
}

TEST_F(BoardsTicketTest, aKeyFileTheServerCanNotUseStopsItBeforeServing) {
    const std::string shortKey = keyFile + ".short";
    std::ofstream(shortKey) << "too short\n";
    const std::string out = keyFile + ".out";
    for (const std::string& path : {keyFile + ".missing", shortKey}) {
        const std::string command =
            std::string(YF_BOARDS_PROGRAM) + " --port 0 --ticket-key-file " + path + " 2> " + out;
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << path;
        EXPECT_EQ(WEXITSTATUS(status), 2) << path;
        std::ifstream in(out);
        const std::string printed((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        EXPECT_NE(printed.find(path), std::string::npos) << printed;
    }
    std::filesystem::remove(shortKey);
    std::filesystem::remove(out);
}
