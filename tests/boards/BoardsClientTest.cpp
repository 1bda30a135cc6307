// The desktop host's client of the shared boards against the real server:
// posts reach the board and the board comes back for the ranking panel;
// posts made while the server is away wait in a file beside the save, survive
// a restart of the game and go out once the server is there; a post the
// server refuses is dropped instead of retried for ever.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "Master/ScoreCenterMaster.h"
#include "platform/desktop/boards/BoardsClient.h"
#include "server/bench/BoardsProcess.h"
#include "server/bench/ChildProcess.h"
#include "server/bench/RecordedRuns.h"
#include "server/bench/RedisServer.h"

namespace {

// Each test works in its own state directory with a fresh Redis, and starts the boards server only
// if it needs one. Recorded runs go in through submit, which only queues them, so tests call
// waitIdle before they trust pending or ask for a board. Two tests let the client go out of scope
// and then read the queue file it leaves behind.
class BoardsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps test programs running at the same time out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() /
              ("yf-boards-client-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover directory from an earlier process with the same id would hand the client an
        // old player or queue.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(redis.start());
    }
    // Clients are locals of the test bodies, so they are gone before their directory is removed.
    void TearDown() override { std::filesystem::remove_all(dir); }

    desktop::BoardsClient::Options options(int port, const std::string& name = "Yui") {
        desktop::BoardsClient::Options o;
        o.baseUrl = "http://127.0.0.1:" + std::to_string(port);
        o.stateDir = dir.string();
        o.name = name;
        // Short retry delays let a test see several attempts, or a recovery, without a long wait.
        o.firstRetrySeconds = 0.1;
        o.maxRetrySeconds = 0.5;
        o.timeoutSeconds = 60;
        return o;
    }

    std::filesystem::path dir;
    // Declared before the server so that it is destroyed after it: members go in reverse order.
    RedisServer redis;
    BoardsProcess server;
};

}  // namespace

TEST_F(BoardsClientTest, aPostReachesTheBoardAndTheBoardComesBack) {
    ASSERT_TRUE(server.start(YF_BOARDS_PROGRAM, redis.port()));
    const RecordedRun& run = RecordedRuns::get("endless", 77);
    desktop::BoardsClient client(options(server.port()));
    EXPECT_EQ(client.board(run.board).state, desktop::BoardsClient::Board::State::None);
    client.submit(run.board, run.score, run.text);
    ASSERT_TRUE(client.waitIdle(120));
    EXPECT_EQ(client.pending(), 0u);
    // Asked for only once the post has gone out; an earlier read could find the board still empty.
    client.requestBoard(run.board, 5);
    ASSERT_TRUE(client.waitIdle(30));
    const desktop::BoardsClient::Board b = client.board(run.board);
    ASSERT_EQ(b.state, desktop::BoardsClient::Board::State::Ready) << b.error;
    ASSERT_EQ(b.entries.size(), 1u);
    EXPECT_EQ(b.entries[0].name, "Yui");
    EXPECT_EQ(b.entries[0].score, run.score);
    EXPECT_EQ(b.entries[0].rank, 1);
    EXPECT_FALSE(b.entries[0].replay.empty());
}

TEST_F(BoardsClientTest, postsWaitBesideTheSaveAcrossARestartUntilTheServerIsThere) {
    const RecordedRun& run = RecordedRuns::get("endless", 77);
    // Chosen before anything listens there, so the first client is refused and the server can
    // later take the same port.
    const int port = ChildProcess::freePort();
    std::string id;
    {
        desktop::BoardsClient client(options(port));
        id = client.playerId();
        client.submit(run.board, run.score, run.text);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));  // a few refused connections
        EXPECT_EQ(client.pending(), 1u);
        // The panel asking meanwhile hears that the boards are away.
        client.requestBoard(run.board);
        // Polls for at most 500 x 10 ms, about 5 seconds, and stops as soon as the state leaves
        // Loading.
        for (int i = 0; i < 500 && client.board(run.board).state ==
                                       desktop::BoardsClient::Board::State::Loading;
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(client.board(run.board).state, desktop::BoardsClient::Board::State::Failed);
    }
    std::ifstream queued(dir / desktop::BoardsClient::kQueueFile);
    // With exceptions off, a missing or broken file gives a discarded value, which the is_array
    // check turns into a plain failure.
    const nlohmann::json q = nlohmann::json::parse(queued, nullptr, false);
    ASSERT_TRUE(q.is_array());
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0]["score"], run.score);

    ASSERT_TRUE(server.start(YF_BOARDS_PROGRAM, redis.port(), {"--port", std::to_string(port)}));
    // The empty name means "Yui" can only come from the saved state. Nothing is submitted here
    // either, so the entry found below must come from the queue file.
    desktop::BoardsClient again(options(port, ""));
    EXPECT_EQ(again.playerId(), id) << "the anonymous id is kept beside the save";
    EXPECT_EQ(again.playerName(), "Yui");
    ASSERT_TRUE(again.waitIdle(120));
    again.requestBoard(run.board);
    ASSERT_TRUE(again.waitIdle(30));
    const auto b = again.board(run.board);
    ASSERT_EQ(b.state, desktop::BoardsClient::Board::State::Ready) << b.error;
    ASSERT_EQ(b.entries.size(), 1u);
    EXPECT_EQ(b.entries[0].score, run.score);
}

TEST_F(BoardsClientTest, aRefusedPostIsDroppedAndDamagedFilesAreSetAside) {
    ASSERT_TRUE(server.start(YF_BOARDS_PROGRAM, redis.port()));
    const RecordedRun& run = RecordedRuns::get("endless", 77);
    // Both damaged files must be in place before the client is constructed.
    std::ofstream(dir / desktop::BoardsClient::kPlayerFile) << "{ not json";
    std::ofstream(dir / desktop::BoardsClient::kQueueFile) << "[{\"board\": 3";
    desktop::BoardsClient client(options(server.port()));
    EXPECT_EQ(client.playerId().size(), 32u) << "a damaged player file gives a new id";
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_TRUE(
        std::filesystem::exists(dir / (std::string(desktop::BoardsClient::kQueueFile) + ".bad")));
    // One point more than the recording yields, so the server refuses it. An empty queue alone
    // would also fit an accepted post; the empty board below rules that out.
    client.submit(run.board, run.score + 1, run.text);
    ASSERT_TRUE(client.waitIdle(120));
    EXPECT_EQ(client.pending(), 0u);
    client.requestBoard(run.board);
    ASSERT_TRUE(client.waitIdle(30));
    EXPECT_TRUE(client.board(run.board).entries.empty());
}

// A server that takes the connection and never answers must not hold up the
// game's quitting: the client is cut off, and the post stays queued.
TEST_F(BoardsClientTest, quittingCutsOffAServerThatNeverAnswers) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 4), 0);  // connections wait in the backlog, unanswered
    // The port was left at zero for the system to choose, so it is read back here.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len), 0);
    const RecordedRun& run = RecordedRuns::get("endless", 77);
    // Started before the client's scope and checked after it, so the time its destructor takes is
    // counted.
    const auto started = std::chrono::steady_clock::now();
    {
        desktop::BoardsClient::Options o = options(ntohs(a.sin_port));
        // Twice the 300 second limit below, so a destructor that sat out the timeout would fail
        // the test.
        o.timeoutSeconds = 600;
        desktop::BoardsClient client(o);
        client.submit(run.board, run.score, run.text);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(300))
        << "quitting waited for the read timeout";
    ::close(listener);
    std::ifstream queued(dir / desktop::BoardsClient::kQueueFile);
    const nlohmann::json q = nlohmann::json::parse(queued, nullptr, false);
    ASSERT_TRUE(q.is_array());
    EXPECT_EQ(q.size(), 1u);
}

// Run tickets: the client keeps a pool from the server beside its queue; a
// session played on a kept ticket's seed and posted with it is ranked by a
// server that ranks only ticketed runs, and one posted without is refused
// and kept here as unranked.
TEST_F(BoardsClientTest, aRunOnAKeptTicketIsRankedWhereTicketsAreRequired) {
    ASSERT_TRUE(server.start(YF_BOARDS_PROGRAM, redis.port(), {"--require-tickets"}));
    desktop::BoardsClient::Options o = options(server.port());
    o.ticketPool = 4;
    {
        desktop::BoardsClient client(o);
        for (int i = 0; i < 300 && client.ticketsKept() < 4; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(client.ticketsKept(), 4u);
    }
    ASSERT_TRUE(std::filesystem::exists(dir / boards::BoardsLink::kTicketItem));
    // The next game start takes one from the file, without the network.
    std::optional<boards::BoardsLink::Ticket> ticket;
    {
        desktop::BoardsClient::Options offline = o;
        offline.baseUrl = "http://127.0.0.1:1";
        desktop::BoardsClient client(offline);
        ticket = client.takeTicket();
        ASSERT_TRUE(ticket);
        EXPECT_EQ(client.ticketsKept(), 3u);
    }
    const RecordedRun& run = RecordedRuns::get("endless", static_cast<long>(ticket->seed));
    desktop::BoardsClient client(o);
    client.submit(run.board, run.score, run.text);  // no ticket: refused for good
    client.submit(run.board, run.score, run.text, ticket->text);
    ASSERT_TRUE(client.waitIdle(120));
    EXPECT_EQ(client.pending(), 0u);
    client.requestBoard(run.board, 5);
    ASSERT_TRUE(client.waitIdle(30));
    const desktop::BoardsClient::Board b = client.board(run.board);
    ASSERT_EQ(b.state, desktop::BoardsClient::Board::State::Ready) << b.error;
    ASSERT_EQ(b.entries.size(), 1u);
    EXPECT_EQ(b.entries[0].score, run.score);
    auto health = server.client()->Get("/v1/health");
    ASSERT_TRUE(health);
    const nlohmann::json h = nlohmann::json::parse(health->body);
    EXPECT_EQ(h["refused"], 1) << "the run without a ticket: " << health->body;
    EXPECT_EQ(h["accepted"], 1) << health->body;
    // The refused run is kept on this computer as unranked, recording and all.
    ASSERT_EQ(b.unranked.size(), 1u);
    EXPECT_EQ(b.unranked[0].score, run.score);
    EXPECT_EQ(b.unranked[0].rank, 0);
    std::ifstream kept(dir / boards::BoardsLink::kUnrankedItem);
    const nlohmann::json k = nlohmann::json::parse(kept, nullptr, false);
    ASSERT_TRUE(k.is_array());
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0]["recording"], run.text);
}
