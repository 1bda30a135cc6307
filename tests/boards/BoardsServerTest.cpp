// The score server against a real Redis: genuine runs of endless and boss
// rush are replayed, accepted, ranked and can be fetched and watched again;
// every kind of forgery is refused with its status and leaves the boards as
// they were.

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Master/ScoreCenterMaster.h"
#include "server/bench/BoardsProcess.h"
#include "server/bench/RecordedRuns.h"
#include "server/bench/RedisServer.h"

using nlohmann::json;

namespace {

// One Redis and one server are shared by the whole suite, so whatever a test posts is still on the
// boards for the next. The tests stay apart by using their own player numbers, names and seeds.
class BoardsServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Redis comes first because the server is started with its port. The two zero rates keep
        // rate limiting out of the way, as RateLimiter lets everything through at 0; otherwise the
        // many posts in a row could be answered with 429.
        redis = new RedisServer;
        ASSERT_TRUE(redis->start()) << "redis-server did not start";
        server = new BoardsProcess;
        ASSERT_TRUE(server->start(
            YF_BOARDS_PROGRAM, redis->port(),
            {"--workers", "2", "--posts-per-minute", "0", "--requests-per-minute", "0"}));
    }
    static void TearDownTestSuite() {
        // The server goes before the Redis it depends on.
        delete server;
        delete redis;
        server = nullptr;
        redis = nullptr;
    }

    static std::string scoresPath(const std::string& board) {
        return "/v1/boards/" + board + "/scores";
    }

    // Each call makes a new client. The result is false when no answer came at all, so callers
    // check it before they read the status.
    httplib::Result post(const std::string& board, const json& body) {
        return server->client()->Post(scoresPath(board).c_str(), body.dump(), "application/json");
    }
    json board(const std::string& id, int top = 10) {
        auto r =
            server->client()->Get(("/v1/boards/" + id + "?top=" + std::to_string(top)).c_str());
        EXPECT_TRUE(r);
        // A missing answer has already marked the test as failed; returning null JSON here avoids
        // dereferencing an empty result.
        if (!r) return {};
        EXPECT_EQ(r->status, 200) << r->body;
        return json::parse(r->body);
    }

    static RedisServer* redis;
    static BoardsProcess* server;
};

RedisServer* BoardsServerTest::redis = nullptr;
BoardsProcess* BoardsServerTest::server = nullptr;

// Runs from a fresh save belong to the novice board. The pro board serves as one that exists but
// does not match them, so it draws a mismatch and not "unknown_board".
const std::string kNovice = ScoreCenterMaster::getEndlessBoardId(false);
const std::string kPro = ScoreCenterMaster::getEndlessBoardId(true);

}  // namespace

TEST_F(BoardsServerTest, genuineRunsAreAcceptedRankedAndCanBeWatchedAgain) {
    // This test has to run ahead of the others that post to the novice board: it expects rank 1
    // and exactly one entry there. GoogleTest runs the tests of a suite in the order they are
    // declared unless told to shuffle.
    const RecordedRun& endless = RecordedRuns::get("endless", 77);
    const RecordedRun& rush = RecordedRuns::get("bossrush", 5);
    ASSERT_EQ(endless.board, kNovice) << "a fresh save plays the novice board";
    ASSERT_GE(endless.score, 5);
    ASSERT_FALSE(rush.board.empty());
    ASSERT_GT(rush.score, 0);

    auto r = post(endless.board, RecordedRuns::postBody(RecordedRuns::playerId(1), "Rin",
                                                        endless.score, endless.text));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    json a = json::parse(r->body);
    EXPECT_TRUE(a["accepted"].get<bool>());
    EXPECT_EQ(a["score"], endless.score);
    EXPECT_EQ(a["rank"], 1);
    // Kept to compare with the board's entry and to fetch the recording further down.
    const std::string replayId = a["replay"];

    r = post(rush.board,
             RecordedRuns::postBody(RecordedRuns::playerId(1), "Rin", rush.score, rush.text));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;

    const json top = board(endless.board);
    ASSERT_EQ(top["entries"].size(), 1u) << top.dump();
    const json& e = top["entries"][0];
    EXPECT_EQ(e["rank"], 1);
    EXPECT_EQ(e["name"], "Rin");
    EXPECT_EQ(e["score"], endless.score);
    EXPECT_EQ(e["replay"], replayId);
    // The length fits a form like 2026-12-24T10:00:00Z, which has 20 characters.
    EXPECT_EQ(e["date"].get<std::string>().size(), 20u) << "an ISO date: " << e["date"];
    EXPECT_NE(e["player"], RecordedRuns::playerId(1))
        << "a board never shows the id a player posts with";
    EXPECT_EQ(board(rush.board)["entries"][0]["score"], rush.score);

    // The stored recording is the same run: the game replays it to the same end.
    auto got = server->client()->Get(("/v1/replays/" + replayId).c_str());
    ASSERT_TRUE(got);
    ASSERT_EQ(got->status, 200);
    // Named after this process: other test runs on the machine watch their own.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("yf-boards-watch-" + std::to_string(getpid()) + ".rec"))
                                 .string();
    // The unnamed stream closes at the end of this statement, so the file is fully written before
    // the game opens it.
    std::ofstream(file) << got->body;
    const std::string command =
        std::string(YF_GAME_PROGRAM) + " --replay " + file + " > " + file + ".out 2>&1";
    // system returns 0 when the shell ran the game and it exited with 0. Both output streams go to
    // the .out file, so the text can be checked and shown on failure.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream out(file + ".out");
    // The extra parentheses around the first iterator stop the line from being read as a function
    // declaration.
    const std::string printed((std::istreambuf_iterator<char>(out)),
                              std::istreambuf_iterator<char>());
    EXPECT_NE(printed.find("replay: the same as the recording"), std::string::npos) << printed;
    std::filesystem::remove(file);
    std::filesystem::remove(file + ".out");
}

// The desktop host does not stop the game to post: it hands over the run so
// far at the end of the frame in which the game posted, and the server's
// replay of exactly those frames reaches the same state.
TEST_F(BoardsServerTest, aRunTakenAtThePostFrameAsTheHostTakesItIsAccepted) {
    // Both scenes are posted by the same player, which works because they go to different boards.
    for (const char* scene : {"endless", "bossrush"}) {
        const RecordedRun& run = RecordedRuns::takenAtPost(scene, 91);
        ASSERT_FALSE(run.board.empty()) << scene;
        auto r = post(run.board, RecordedRuns::postBody(RecordedRuns::playerId(4), "Host",
                                                        run.score, run.text));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200) << scene << ": " << r->body;
    }
}

// A better run replaces the player's entry; a worse or repeated one keeps it.
TEST_F(BoardsServerTest, eachPlayerKeepsOneEntryWithTheBestScore) {
    const RecordedRun& a = RecordedRuns::get("endless", 81);
    const RecordedRun& b = RecordedRuns::get("endless", 78);
    ASSERT_EQ(b.board, kNovice);
    ASSERT_NE(a.score, b.score) << "two seeds with different scores make this test";
    // Which seed scores higher is worked out from the runs, so a change in the game that swaps
    // them does not break the test. Equal scores would leave nothing to compare, hence the
    // assertion above.
    const RecordedRun& low = a.score < b.score ? a : b;
    const RecordedRun& high = a.score < b.score ? b : a;
    const std::string me = RecordedRuns::playerId(2);

    // The better run goes first, so that the weaker one posted later has an entry it could wrongly
    // replace.
    auto r = post(kNovice, RecordedRuns::postBody(me, "Mio", high.score, high.text));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    r = post(kNovice, RecordedRuns::postBody(me, "Mio", high.score, high.text));
    ASSERT_EQ(r->status, 200) << "a repeated post is answered, not counted twice: " << r->body;
    EXPECT_TRUE(json::parse(r->body)["duplicate"].get<bool>());
    r = post(kNovice, RecordedRuns::postBody(me, "Mio", low.score, low.text));
    // The weaker run may also be answered with another status; the fields are checked only when it
    // was taken. The count below holds either way.
    if (r->status == 200) {
        EXPECT_FALSE(json::parse(r->body)["improved"].get<bool>());
        EXPECT_EQ(json::parse(r->body)["best"], high.score);
    }
    int mine = 0;
    // 100 is the largest count the server accepts, so entries left by other tests are unlikely to
    // push this player out of view.
    const json entries = board(kNovice, 100)["entries"];
    for (const json& e : entries) {
        if (e["name"] == "Mio") {
            ++mine;
            EXPECT_EQ(e["score"], high.score);
        }
    }
    EXPECT_EQ(mine, 1);
}

TEST_F(BoardsServerTest, forgeriesAreRefusedAndStoreNothing) {
    const RecordedRun& run = RecordedRuns::get("endless", 79);
    ASSERT_EQ(run.board, kNovice);
    // Stopped after 300 frames, five seconds of play, so that the battle is still going when the
    // recording ends.
    const RecordedRun& unfinished = RecordedRuns::get("endless", 80, 300);
    const std::string forger = RecordedRuns::playerId(66);

    // Changes one touch of the run (its first coordinate line after the header).
    std::string touched = run.text;
    // Finds the first line starting with 1 and replaces the number after its last space with 12. A
    // line ending in " 200" would end in " 12", with the rest of the text, including the hash
    // line, left alone.
    const size_t line = touched.find("\n1");
    const size_t lineEnd = touched.find('\n', line + 1);
    touched.replace(touched.rfind(' ', lineEnd) + 1, lineEnd - touched.rfind(' ', lineEnd) - 1,
                    "12");
    std::string rehashed = run.text;
    // "# hash " is 7 characters long, so h points at the first of the 16 digits. The replacement
    // has the same length, and the comparison picks the other value should the run already carry
    // the first one, so the hash is sure to change.
    const size_t h = rehashed.find("# hash ") + 7;
    rehashed.replace(
        h, 16,
        rehashed.substr(h, 16) == "0123456789abcdef" ? "fedcba9876543210" : "0123456789abcdef");
    std::string otherVersion = run.text;
    // The whole first line is swapped up to its line break, which stays. Versions on both sides,
    // 99 and 1, must be refused with the same code.
    otherVersion.replace(0, otherVersion.find('\n'), "# yarrowfell recording 99");
    std::string olderVersion = run.text;
    olderVersion.replace(0, olderVersion.find('\n'), "# yarrowfell recording 1");
    std::string endless = run.text;
    // Changes just the stated frame count and keeps the touches as they are, so the refusal has to
    // come from the count itself.
    endless.replace(endless.find("# frames "),
                    endless.find('\n', endless.find("# frames ")) - endless.find("# frames "),
                    "# frames 999999999");
    // Drops everything from the frame count line on, as if the upload had stopped early.
    std::string cutShort = run.text.substr(0, run.text.find("# frames "));

    struct Case {
        const char* what;
        std::string board;
        json body;
        int status;
        const char* code;
    };
    // The expected code matters as much as the status, since several refusals share one: 409
    // stands for a wrong score and a wrong board, 422 for tampering, a format version and an
    // unfinished run. Nearly all bodies carry the name "X", which the search of the boards below
    // relies on.
    const Case cases[] = {
        {"forged score", kNovice, RecordedRuns::postBody(forger, "X", run.score + 1, run.text), 409,
         "score_mismatch"},
        {"tampered touch", kNovice, RecordedRuns::postBody(forger, "X", run.score, touched), 422,
         "tampered"},
        {"tampered hash", kNovice, RecordedRuns::postBody(forger, "X", run.score, rehashed), 422,
         "tampered"},
        {"unknown board", "jp.kvo.corvel.app.yarrowfell_quest",
         RecordedRuns::postBody(forger, "X", run.score, run.text), 404, "unknown_board"},
        {"another board", kPro, RecordedRuns::postBody(forger, "X", run.score, run.text), 409,
         "board_mismatch"},
        {"boss rush board", ScoreCenterMaster::getBossRushBoardId(CHARA_KNIGHT),
         RecordedRuns::postBody(forger, "X", run.score, run.text), 409, "board_mismatch"},
        {"a newer format version", kNovice,
         RecordedRuns::postBody(forger, "X", run.score, otherVersion), 422, "format_version"},
        {"an older format version", kNovice,
         RecordedRuns::postBody(forger, "X", run.score, olderVersion), 422, "format_version"},
        {"not a recording", kNovice, RecordedRuns::postBody(forger, "X", run.score, "hello"), 400,
         "bad_recording"},
        {"too many frames", kNovice, RecordedRuns::postBody(forger, "X", run.score, endless), 413,
         "too_many_frames"},
        {"cut short", kNovice, RecordedRuns::postBody(forger, "X", run.score, cutShort), 400,
         "incomplete_recording"},
        {"run not over", kNovice, RecordedRuns::postBody(forger, "X", 0, unfinished.text), 422,
         "run_not_over"},
        {"bad name", kNovice, RecordedRuns::postBody(forger, "<b>\x07</b>", run.score, run.text),
         400, "bad_name"},
        {"bad player", kNovice, RecordedRuns::postBody("me", "X", run.score, run.text), 400,
         "bad_player"},
        {"negative claim", kNovice, RecordedRuns::postBody(forger, "X", -1, run.text), 400,
         "bad_claim"},
        {"claim as text", kNovice,
         json{{"player", forger}, {"name", "X"}, {"score", "7"}, {"recording", run.text}}, 400,
         "bad_claim"},
    };
    for (const Case& c : cases) {
        auto r = post(c.board, c.body);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
        // With false as the third argument, parse returns a discarded value instead of throwing on
        // a body that is not JSON. The next assertion then fails with the case's name and the
        // body.
        const json j = json::parse(r->body, nullptr, false);
        ASSERT_TRUE(j.is_object()) << c.what << ": " << r->body;
        EXPECT_EQ(j.value("error", ""), c.code) << c.what << ": " << r->body;
        EXPECT_FALSE(j.value("message", "").empty()) << c.what;
    }
    // Sent without the post helper, which dumps a json value and so cannot produce broken text.
    auto bad = server->client()->Post(scoresPath(kNovice).c_str(), "{not json", "application/json");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    EXPECT_EQ(json::parse(bad->body)["error"], "bad_json");
    // One byte more than 8 MiB, 8388609 in all. The body is not JSON either, so getting
    // "too_large" and not "bad_json" shows that size is judged first.
    auto huge = server->client()->Post(scoresPath(kNovice).c_str(),
                                       std::string((8u << 20) + 1, 'x'), "application/json");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
    EXPECT_EQ(json::parse(huge->body)["error"], "too_large");

    // Looks at the boards the forged posts aimed at that do exist; a single entry named "X" would
    // mean a refused post was stored after all.
    for (const std::string& id :
         {kNovice, kPro, std::string(ScoreCenterMaster::getBossRushBoardId(CHARA_KNIGHT))}) {
        const json entries = board(id, 100)["entries"];
        for (const json& e : entries) EXPECT_NE(e["name"], "X") << id;
    }

    // The genuine run is still welcome from its own player, and only once.
    auto r = post(kNovice,
                  RecordedRuns::postBody(RecordedRuns::playerId(3), "Aki", run.score, run.text));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
    // Depends on the post just above: the run is now held by player 3, so the same recording from
    // another id is turned away although it is genuine.
    r = post(kNovice, RecordedRuns::postBody(forger, "X", run.score, run.text));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 409) << "another player posting a run already on the board";
    EXPECT_EQ(json::parse(r->body)["error"], "replay_taken");

    // Its own player re-posting the run with a touch changed (the end state
    // and hash kept) is a new recording: it is replayed, and refused.
    r = post(kNovice, RecordedRuns::postBody(RecordedRuns::playerId(3), "Aki", run.score, touched));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 422) << r->body;
    EXPECT_EQ(json::parse(r->body)["error"], "tampered") << r->body;
    // A true retry of the same run is still answered from the run index.
    r = post(kNovice,
             RecordedRuns::postBody(RecordedRuns::playerId(3), "Aki", run.score, run.text));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
    // value supplies false when the field is missing, so an answer without it fails the check
    // instead of throwing.
    EXPECT_TRUE(json::parse(r->body).value("duplicate", false)) << r->body;
}

TEST_F(BoardsServerTest, readsRefuseUnknownBoardsReplaysAndCounts) {
    struct Case {
        std::string path;
        int status;
        const char* code;
    };
    // Counts from 1 to 100 are valid, so 0 and 101 sit just outside on either side. The replay ids
    // cover a well-formed one that is not stored, one whose board part is unknown and one that is
    // malformed; all three get the same answer.
    const Case cases[] = {
        {"/v1/boards/jp.kvo.corvel.app.yarrowfell_br_slime", 404, "unknown_board"},
        {"/v1/boards/" + kNovice + "?top=0", 400, "bad_top"},
        {"/v1/boards/" + kNovice + "?top=101", 400, "bad_top"},
        {"/v1/boards/" + kNovice + "?top=ten", 400, "bad_top"},
        {"/v1/replays/endless-000000000000000000000000", 404, "unknown_replay"},
        {"/v1/replays/nowhere-000000000000000000000000", 404, "unknown_replay"},
        {"/v1/replays/endless-..", 404, "unknown_replay"},
        {"/v2/anything", 404, "not_found"},
    };
    for (const Case& c : cases) {
        auto r = server->client()->Get(c.path.c_str());
        ASSERT_TRUE(r) << c.path;
        EXPECT_EQ(r->status, c.status) << c.path << ": " << r->body;
        // Unlike the forgery test, this parse throws on a body that is not JSON, so even the
        // unknown path /v2/anything must be answered with a JSON error.
        EXPECT_EQ(json::parse(r->body)["error"], c.code) << c.path;
    }
    auto list = server->client()->Get("/v1/boards");
    ASSERT_TRUE(list);
    EXPECT_EQ(json::parse(list->body)["boards"].size(), 32u)
        << "two endless boards and thirty boss rush boards";
}
