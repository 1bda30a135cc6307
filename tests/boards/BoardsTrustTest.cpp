// What a hostile player does with the boards' own answers and the game's
// programs, against the real server and a real Redis: another player's run
// fetched, padded and re-hashed is still that player's run; the recording
// served is the one verified, keys and pads included; a starting save no
// player could have is refused; a post that fails half way leaves the old
// state; the run index stays within its window; a tiny recording declaring
// hours of frames is refused before any replay.

#include <gtest/gtest.h>
#include <hiredis/hiredis.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "Data/SaveKeys.h"
#include "Master/ScoreCenterMaster.h"
#include "app/Replay.h"
#include "server/BoardServer.h"
#include "server/ReplayVerifier.h"
#include "server/Sha256.h"
#include "server/bench/BoardsProcess.h"
#include "server/bench/RecordedRuns.h"
#include "server/bench/RedisServer.h"

using nlohmann::json;

namespace {

const std::string kNovice = ScoreCenterMaster::getEndlessBoardId(false);
const std::string kTag = "yf:{endless_novice}:";
constexpr int kWindow = 2;

// One command to the test's own Redis; the reply as text (or its integer,
// or "(nil)", or the error text).
std::string redisCommand(int port, const std::vector<std::string>& args) {
    redisContext* c = redisConnect("127.0.0.1", port);
    if (c == nullptr || c->err != 0) {
        if (c != nullptr) redisFree(c);
        return "(no connection)";
    }
    std::vector<const char*> argv;
    std::vector<size_t> lens;
    for (const std::string& a : args) {
        argv.push_back(a.data());
        lens.push_back(a.size());
    }
    auto* r = static_cast<redisReply*>(
        redisCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lens.data()));
    std::string out = "(nil)";
    if (r != nullptr) {
        if (r->type == REDIS_REPLY_INTEGER) out = std::to_string(r->integer);
        if (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS ||
            r->type == REDIS_REPLY_ERROR)
            out.assign(r->str, r->len);
        if (r->type == REDIS_REPLY_ARRAY) {
            out.clear();
            for (size_t i = 0; i < r->elements; ++i) {
                if (r->element[i]->type == REDIS_REPLY_STRING)
                    out += std::string(r->element[i]->str, r->element[i]->len) + "\n";
            }
        }
        freeReplyObject(r);
    }
    redisFree(c);
    return out;
}

// The text with `lines` put in just before its "# frames" line.
std::string withLines(const std::string& text, const std::string& lines) {
    std::string out = text;
    out.insert(out.find("# frames "), lines);
    return out;
}

// The name each test player posts under (letters and digits of its id).
std::string nameOf(const std::string& player) {
    return "P" + player.substr(4, 4);
}

int framesOf(const std::string& text) {
    return *Replay::parse(text).frames;
}

class BoardsTrustTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        redis = new RedisServer;
        ASSERT_TRUE(redis->start()) << "redis-server did not start";
        server = new BoardsProcess;
        ASSERT_TRUE(
            server->start(YF_BOARDS_PROGRAM, redis->port(),
                          {"--workers", "2", "--posts-per-minute", "0", "--requests-per-minute",
                           "0", "--run-window", std::to_string(kWindow)}));
    }
    static void TearDownTestSuite() {
        delete server;
        delete redis;
        server = nullptr;
        redis = nullptr;
    }

    httplib::Result post(const std::string& player, long score, const std::string& text) {
        return server->client()->Post(
            ("/v1/boards/" + kNovice + "/scores").c_str(),
            RecordedRuns::postBody(player, nameOf(player), score, text).dump(), "application/json");
    }
    json entries() {
        auto r = server->client()->Get(("/v1/boards/" + kNovice + "?top=100").c_str());
        EXPECT_TRUE(r);
        if (!r) return json::array();
        return json::parse(r->body)["entries"];
    }
    std::string served(const std::string& replayId) {
        auto r = server->client()->Get(("/v1/replays/" + replayId).c_str());
        EXPECT_TRUE(r);
        if (!r || r->status != 200) return "";
        return r->body;
    }
    long replaysDone() {
        auto r = server->client()->Get("/v1/health");
        EXPECT_TRUE(r);
        return r ? json::parse(r->body)["replays"].get<long>() : -1;
    }
    // What `yarrowfell --replay` says of the text.
    static std::string watch(const std::string& text) {
        const std::string file = (std::filesystem::temp_directory_path() /
                                  ("yf-trust-" + std::to_string(getpid()) + ".rec"))
                                     .string();
        std::ofstream(file) << text;
        const std::string command =
            std::string(YF_GAME_PROGRAM) + " --replay " + file + " > " + file + ".out 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream out(file + ".out");
        const std::string printed((std::istreambuf_iterator<char>(out)),
                                  std::istreambuf_iterator<char>());
        std::filesystem::remove(file);
        std::filesystem::remove(file + ".out");
        return printed;
    }
    static std::string redisDo(const std::vector<std::string>& args) {
        return redisCommand(redis->port(), args);
    }

    static RedisServer* redis;
    static BoardsProcess* server;
};

RedisServer* BoardsTrustTest::redis = nullptr;
BoardsProcess* BoardsTrustTest::server = nullptr;

}  // namespace

// The stolen run: fetch a served replay, pad it, re-hash it with the game's
// own replay, post it under a new player. However it is padded it is the
// owner's run.
TEST_F(BoardsTrustTest, aStolenRunIsTakenWhateverItsPadding) {
    const RecordedRun& run = RecordedRuns::get("endless", 83);
    ASSERT_EQ(run.board, kNovice);
    const std::string owner = RecordedRuns::playerId(300);
    auto r = post(owner, run.score, run.text);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    const std::string replayId = json::parse(r->body)["replay"];
    const std::string stolen = served(replayId);
    ASSERT_FALSE(stolen.empty());
    const int frames = framesOf(stolen);

    std::string reordered = stolen;
    {
        // Seed and language lines swapped, a comment, a value the game
        // already had by default declared (the kill count of a fresh save).
        const size_t seed = reordered.find("# seed");
        const size_t lang = reordered.find("# lang");
        const std::string seedLine = reordered.substr(seed, lang - seed);
        reordered.erase(seed, seedLine.size());
        reordered.insert(
            reordered.find('\n', reordered.find("# lang")) + 1,
            seedLine + "# taken from the boards\n# store int " + SaveKeys::TOTAL_KILL + " 0\n");
    }
    struct Case {
        const char* what;
        RecordedRun thief;
    };
    const Case cases[] = {
        {"one idle frame more", RecordedRuns::replayed(stolen, frames + 1)},
        {"a minute of idle frames", RecordedRuns::replayed(stolen, frames + 3600)},
        {"lines after the end",
         RecordedRuns::replayed(
             withLines(stolen, std::to_string(frames + 2) + " key down shift\n" +
                                   std::to_string(frames + 3) + " key up shift\n"),
             frames + 10)},
        {"header reordered, a default declared", RecordedRuns::replayed(reordered, frames)},
        {"a key that moves nothing, early in the run",
         RecordedRuns::replayed(withLines(stolen, "5 key down shift\n6 key up shift\n"), frames)},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.thief.score, run.score) << c.what << ": the padded run scores the same";
        ASSERT_NE(c.thief.text, stolen) << c.what;
        EXPECT_EQ(
            watch(c.thief.text).find("replay: the same as the recording") != std::string::npos,
            true)
            << c.what << ": the thief's copy replays to its own new hash";
        r = post(RecordedRuns::playerId(301), run.score, c.thief.text);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, 409) << c.what << ": " << r->body;
        EXPECT_EQ(json::parse(r->body).value("error", ""), "replay_taken") << c.what;
        // Its owner re-posting it padded is the same entry, not a second one.
        r = post(owner, run.score, c.thief.text);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, 200) << c.what << ": " << r->body;
    }
    int owners = 0;
    for (const json& e : entries()) {
        EXPECT_NE(e["name"], nameOf(RecordedRuns::playerId(301)));
        if (e["replay"] == replayId) ++owners;
    }
    EXPECT_EQ(owners, 1);
    EXPECT_EQ(served(replayId), stolen) << "the owner's recording is untouched";

    // A run of its own (another seed) is still welcome from the same player.
    const RecordedRun& own = RecordedRuns::get("endless", 82);
    r = post(RecordedRuns::playerId(301), own.score, own.text);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
}

// A run played with touches, one with keys and one with a pad: the copy
// served replays to its hash, so the key and pad lines are kept.
TEST_F(BoardsTrustTest, everyServedReplayReplaysToItsHash) {
    const RecordedRun& base = RecordedRuns::get("endless", 84);
    ASSERT_EQ(base.board, kNovice);
    // The pause pressed shortly before the run's end and let go of after
    // 30 frames: the run ends later, with the same kills. (A key and a pad
    // button that tap the same pause button make the same run, so each
    // pauses a run of its own.)
    auto paused = [&](long seed, const char* down, const char* up) {
        const RecordedRun& played = RecordedRuns::get("endless", seed);
        const int end = framesOf(played.text);
        std::string lines;
        for (int at : {end - 60, end - 30}) {
            lines += std::to_string(at) + " " + down + "\n";
            lines += std::to_string(at + 1) + " " + up + "\n";
        }
        return RecordedRuns::replayed(withLines(played.text, lines), 0);
    };
    struct Case {
        const char* what;
        RecordedRun run;
        const char* line;  // a line the served copy must hold
    };
    const Case cases[] = {
        {"touches", base, " began "},
        {"keys", paused(84, "key down p", "key up p"), " key down p\n"},
        {"pad", paused(110, "pad down start", "pad up start"), " pad down start\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(c.run.board, kNovice) << c.what << ": the run still posts";
        const std::string player = RecordedRuns::playerId(310 + n++);
        if (std::string(c.what) != "touches") {
            // The controls matter: without them the same frames end elsewhere.
            std::string bare;
            std::istringstream in(c.run.text);
            for (std::string line; std::getline(in, line);) {
                if (line.find(" key ") == std::string::npos &&
                    line.find(" pad ") == std::string::npos)
                    bare += line + "\n";
            }
            ASSERT_NE(RecordedRuns::replayed(bare, framesOf(c.run.text)).text, c.run.text)
                << c.what;
        }
        auto r = post(player, c.run.score, c.run.text);
        ASSERT_TRUE(r) << c.what;
        ASSERT_EQ(r->status, 200) << c.what << ": " << r->body;
        const std::string copy = served(json::parse(r->body)["replay"]);
        EXPECT_NE(copy.find(c.line), std::string::npos) << c.what << ":\n" << copy;
        EXPECT_NE(watch(copy).find("replay: the same as the recording"), std::string::npos)
            << c.what;
    }
    // The key run again with the pad's pause button in place of P: the same
    // touches reached the game, so it is the same run.
    const RecordedRun same = paused(84, "pad down start", "pad up start");
    auto r = post(RecordedRuns::playerId(319), same.score, same.text);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 409) << r->body;
    EXPECT_EQ(json::parse(r->body).value("error", ""), "replay_taken");
}

// A save declared at the start that no player could have: refused with
// nothing stored. The runs are genuine: the CPU player plays from that very
// save, so each replays to its own end and posts a score.
TEST_F(BoardsTrustTest, aStartingSaveNoPlayerCouldHaveIsRefused) {
    auto value = [](const char* key, int v) { return StoredValue{key, false, v}; };
    const char* kills = SaveKeys::TOTAL_KILL;
    const char* chara = SaveKeys::NOW_CHARA;
    const std::string endless = SaveKeys::record(0);
    const std::string rush = SaveKeys::record(13);
    struct Case {
        const char* what;
        std::vector<StoredValue> save;
        int status;
        const char* scene = "endless";
    };
    const Case cases[] = {
        {"a locked character in use", {value(chara, CHARA_SAMURAI)}, 422},
        {"a boss rush with a locked character", {value(chara, CHARA_NINJA)}, 422, "bossrush"},
        {"the last character to open, with no kills", {value(chara, CHARA_ALIEN)}, 422},
        {"one kill short of the character", {value(kills, 99), value(chara, CHARA_SAMURAI)}, 422},
        {"records that took more kills than counted",
         {value(endless.c_str(), 30), value(rush.c_str(), 10), value(kills, 39)},
         422},
        {"a volume out of range", {value(kills, 50), value(SaveKeys::SOUND_VOLUME, 11)}, 422},
        {"a negative counter", {value(kills, 50), value(SaveKeys::PLAY_TIME, -5)}, 422},
        {"the character its kills opened", {value(kills, 100), value(chara, CHARA_SAMURAI)}, 200},
        {"records within the kills",
         {value(endless.c_str(), 30), value(rush.c_str(), 10), value(kills, 40)},
         200},
    };
    int n = 0;
    for (const Case& c : cases) {
        const RecordedRun& run = RecordedRuns::fromSave(c.scene, 85, c.save);
        ASSERT_FALSE(run.board.empty()) << c.what << ": the run posts a score";
        const std::string player = RecordedRuns::playerId(320 + n++);
        auto r = server->client()->Post(
            ("/v1/boards/" + run.board + "/scores").c_str(),
            RecordedRuns::postBody(player, nameOf(player), run.score, run.text).dump(),
            "application/json");
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
        if (c.status != 422) continue;
        EXPECT_EQ(json::parse(r->body).value("error", ""), "impossible_save")
            << c.what << ": " << r->body;
        EXPECT_FALSE(json::parse(r->body).value("message", "").empty());
        auto top = server->client()->Get(("/v1/boards/" + run.board + "?top=100").c_str());
        ASSERT_TRUE(top);
        const json board = json::parse(top->body);
        for (const json& e : board["entries"]) EXPECT_NE(e["name"], nameOf(player)) << c.what;
    }

    // Lines no save of the game writes, put into a genuine recording and
    // re-hashed.
    const RecordedRun& base = RecordedRuns::get("endless", 85);
    const std::string tv = std::string("# store int ") + kills + " ";
    const std::pair<const char*, std::string> edits[] = {
        {"a key the game does not have", "# store int 1234 5\n"},
        {"a number where the game keeps a flag",
         std::string("# store int ") + SaveKeys::SLING_REVERSE + " 1\n"},
        {"a flag where the game keeps a number", std::string("# store bool ") + kills + " 1\n"},
        {"a key twice", tv + "5\n" + tv + "500\n"},
    };
    for (const auto& [what, lines] : edits) {
        std::string text = base.text;
        text.insert(text.find('\n', text.find("# scene")) + 1, lines);
        const RecordedRun run = RecordedRuns::replayed(text, framesOf(text));
        auto r = post(RecordedRuns::playerId(320 + n++), base.score, run.text);
        ASSERT_TRUE(r) << what;
        EXPECT_EQ(r->status, 422) << what << ": " << r->body;
        EXPECT_EQ(json::parse(r->body).value("error", ""), "impossible_save") << what;
    }
}

// The post is one script: planted keys of the wrong kind make it fail at
// its writes, and Redis out of memory refuses it; each time the old best,
// its recording and the run index stay as they were, and the next post
// goes through whole (the superseded recording removed by the same script).
TEST_F(BoardsTrustTest, aPostThatFailsLeavesTheOldState) {
    const RecordedRun& a = RecordedRuns::get("endless", 86);
    long other = 87;
    while (other < 99 && RecordedRuns::get("endless", other).score == a.score) ++other;
    const RecordedRun& b = RecordedRuns::get("endless", other);
    ASSERT_NE(a.score, b.score) << "two seeds with different scores make this test";
    const RecordedRun& low = a.score < b.score ? a : b;
    const RecordedRun& high = a.score < b.score ? b : a;
    const std::string player = RecordedRuns::playerId(330);
    auto r = post(player, low.score, low.text);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    const std::string oldReplay = json::parse(r->body)["replay"];
    const std::string oldRecording = served(oldReplay);
    const std::string newKey =
        Sha256::hex(ReplayVerifier::canonicalText(Replay::parse(high.text))).substr(0, 24);
    auto snapshot = [&] {
        return redisDo({"ZRANGE", kTag + "top", "0", "-1", "WITHSCORES"}) + "|" +
               redisDo({"HGETALL", kTag + "runs"}) + "|" +
               redisDo({"ZRANGE", kTag + "window", "0", "-1"}) + "|" +
               redisDo({"HGETALL", kTag + "p:" + BoardServer::publicId(player)}) + "|" +
               redisDo({"GET", kTag + "r:" + oldReplay.substr(oldReplay.rfind('-') + 1)});
    };

    struct Case {
        const char* what;
        std::vector<std::string> plant;  // the fault put in before the post
        std::vector<std::string> undo;   // and taken away after
    };
    const std::string window = kTag + "window";
    const std::string aside = kTag + "window-aside";
    const Case cases[] = {
        {"the window of runs is a text",
         {"EVAL",
          "if redis.call('EXISTS', KEYS[1]) == 1 then redis.call('RENAME', KEYS[1], KEYS[2]) end "
          "redis.call('SET', KEYS[1], 'x') return 'OK'",
          "2", window, aside},
         {"EVAL",
          "redis.call('DEL', KEYS[1]) if redis.call('EXISTS', KEYS[2]) == 1 then "
          "redis.call('RENAME', KEYS[2], KEYS[1]) end return 'OK'",
          "2", window, aside}},
        {"the new recording's key is a list",
         {"RPUSH", kTag + "r:" + newKey, "x"},
         {"DEL", kTag + "r:" + newKey}},
        {"Redis out of memory",
         {"CONFIG", "SET", "maxmemory", "1"},
         {"CONFIG", "SET", "maxmemory", "0"}},
    };
    for (const Case& c : cases) {
        const std::string before = snapshot();
        const std::string planted = redisDo(c.plant);
        ASSERT_TRUE(planted == "OK" || planted == "1") << c.what << ": " << planted;
        r = post(player, high.score, high.text);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, 503) << c.what << ": " << r->body;
        EXPECT_EQ(json::parse(r->body).value("error", ""), "storage_unavailable") << c.what;
        ASSERT_NE(redisDo(c.undo), "(no connection)");
        EXPECT_EQ(snapshot(), before) << c.what << ": nothing of the post was written";
        EXPECT_EQ(served(oldReplay), oldRecording) << c.what;
    }

    r = post(player, high.score, high.text);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    EXPECT_TRUE(json::parse(r->body)["improved"].get<bool>());
    auto gone = server->client()->Get(("/v1/replays/" + oldReplay).c_str());
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->status, 404) << "the superseded recording went with the post";
    EXPECT_EQ(served(json::parse(r->body)["replay"]).empty(), false);
}

// The run index keeps every ranking best and a window of the runs that no
// longer rank: posting many runs never grows it past that, and the bests
// stay taken.
TEST_F(BoardsTrustTest, theRunIndexKeepsTheBestsAndAWindow) {
    const std::string player = RecordedRuns::playerId(340);
    for (long seed : {100, 101, 102, 103, 104}) {
        const RecordedRun& run = RecordedRuns::get("endless", seed);
        ASSERT_EQ(run.board, kNovice) << seed;
        auto r = post(player, run.score, run.text);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200) << seed << ": " << r->body;
        EXPECT_LE(std::stoi(redisDo({"ZCARD", kTag + "window"})), kWindow) << seed;
    }
    // Every entry's run is in the index: another player can not take it.
    const std::string ids = redisDo({"ZRANGE", kTag + "top", "0", "-1"});
    std::istringstream in(ids);
    int bests = 0;
    for (std::string id; std::getline(in, id);) {
        const std::string run = redisDo({"HGET", kTag + "p:" + id, "run"});
        ASSERT_NE(run, "(nil)") << id;
        EXPECT_EQ(redisDo({"HEXISTS", kTag + "runs", run}), "1") << id;
        ++bests;
    }
    // Two fields a run (its key and its recording's), for bests and window.
    EXPECT_LE(std::stoi(redisDo({"HLEN", kTag + "runs"})), 2 * (bests + kWindow));
    const json mine = [&] {
        for (const json& e : entries())
            if (e["name"] == nameOf(player)) return e;
        return json();
    }();
    ASSERT_TRUE(mine.is_object());
    const std::string best = served(mine["replay"]);
    auto r = post(RecordedRuns::playerId(341), mine["score"].get<long>(), best);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 409) << r->body;
}

// Frames declared against what the recording holds, before any replay: a
// few lines declaring two hours, or a genuine run declaring a long idle
// tail, are refused without taking a worker.
TEST_F(BoardsTrustTest, aTinyRecordingDeclaringHoursIsRefusedBeforeAnyReplay) {
    const RecordedRun& run = RecordedRuns::get("endless", 83);
    const int frames = framesOf(run.text);
    std::string tail = run.text;
    tail.replace(tail.find("# frames "),
                 tail.find('\n', tail.find("# frames ")) - tail.find("# frames "),
                 "# frames " + std::to_string(frames + ReplayVerifier::kMostIdleFrames + 5));
    const std::string tiny = std::string(Replay::kFirstLine) +
                             "\n# seed 1\n# lang en\n# scene endless\n10 began 100 200\n"
                             "20 ended 60 260\n# frames 432000\n# hash 0123456789abcdef\n";
    // The same few lines with the last one moved near the declared end.
    std::string late = tiny;
    late.replace(late.find("20 ended"), 8, "431990 ended");
    for (const std::string& text : {tiny, late, tail}) {
        const long before = replaysDone();
        auto r = post(RecordedRuns::playerId(350), run.score, text);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 413) << r->body;
        EXPECT_EQ(json::parse(r->body).value("error", ""), "too_many_frames") << r->body;
        EXPECT_EQ(replaysDone(), before) << "refused before a replay";
    }
}
