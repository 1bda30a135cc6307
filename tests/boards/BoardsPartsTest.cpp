// The server's small parts on their own: the board table against the game's
// leaderboard identifiers, the player name rules, the token buckets and the
// refusal codes' statuses.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Master/ScoreCenterMaster.h"
#include "app/CommandLine.h"
#include "server/BoardServer.h"
#include "server/BoardTable.h"
#include "server/PlayerName.h"
#include "server/RateLimiter.h"

// Sets drop repeats, so a size of 32 means 32 different ids and 32 different short names. The
// count is fixed here: a board added to or taken from the table must change both numbers.
TEST(BoardTableTest, holdsExactlyTheGamesBoardsWithTheirModes) {
    std::set<std::string> ids;
    std::set<std::string> shorts;
    for (const BoardInfo& b : BoardTable::all()) {
        ids.insert(b.id);
        shorts.insert(b.shortName);
        EXPECT_EQ(b.shortName.find('-'), std::string::npos) << "replay ids split at the dash";
    }
    EXPECT_EQ(ids.size(), 32u);
    EXPECT_EQ(shorts.size(), 32u);
    EXPECT_EQ(BoardTable::find(ScoreCenterMaster::getEndlessBoardId(true))->mode,
              BoardMode::Endless);
    EXPECT_EQ(BoardTable::find(ScoreCenterMaster::getEndlessBoardId(false))->shortName,
              "endless_novice");
    // The lookup's result tests false when no board matches, so the ASSERT has to stand before the
    // dereferences that follow. From here the board is followed both ways: full id to short name,
    // then short name back to the same id.
    const auto ogre2 = BoardTable::find(ScoreCenterMaster::getBossRushBoardId(CHARA_OGRE2));
    ASSERT_TRUE(ogre2);
    EXPECT_EQ(ogre2->mode, BoardMode::BossRush);
    EXPECT_EQ(ogre2->shortName, "br_ogre2");
    EXPECT_EQ(BoardTable::findShort("br_ogre2")->id, ogre2->id);
    // Lookup is by the whole id: the usual prefix with a name the table lacks, a bare word without
    // the prefix and an id ending in a blank all find nothing.
    for (const char* unknown : {"", "jp.kvo.corvel.app.yarrowfell_br_slime", "endless",
                                "jp.kvo.corvel.app.yarrowfell_endless "}) {
        EXPECT_FALSE(BoardTable::find(unknown)) << unknown;
    }
}

TEST(PlayerNameTest, takesPlainNamesInEitherScriptAndRefusesTheRest) {
    struct Case {
        const char* name;
        bool ok;
    };
    // The limit of 16 counts characters, not bytes: the six full-width ones take 18 bytes in UTF-8
    // and still pass. A single blank may stand inside a name, but not at either end or doubled.
    // The override case is split into two literals because a hex escape takes in every hex digit
    // after it, and the "b" would become part of it.
    const Case cases[] = {
        {"Rin", true},
        {"rin_07.x-y", true},
        {"Ada Lovelace", true},
        {"ゆうしゃ", true},
        {"カタナ使い", true},
        {"ＡＢＣ１２３", true},
        {"abcdefghijklmnop", true},    // 16
        {"abcdefghijklmnopq", false},  // 17
        {"", false},
        {" Rin", false},
        {"Rin ", false},
        {"R  in", false},
        {"<script>", false},
        {"Rin\n", false},
        {"Rin\t", false},
        {"a\xe2\x80\xae"
         "b",
         false},                  // right-to-left override
        {"\xc0\xaf", false},      // overlong '/'
        {"\xed\xa0\x80", false},  // a surrogate
        {"\xe3\x81", false},      // cut short
        {"😀", false},
        {"'; DROP", false},
    };
    // An empty problem text means the name is accepted; otherwise the text is the reason, printed
    // when a case fails.
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerName::problem(c.name).empty(), c.ok)
            << "\"" << c.name << "\": " << PlayerName::problem(c.name);
    }
}

// The caller passes the time in seconds, so the test steps through the refill without sleeping.
TEST(RateLimiterTest, refusesPastTheBurstAndRefillsWithTime) {
    RateLimiter limiter(60, 3);  // one a second, bursts of three
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("a", 100.0)) << i;
    EXPECT_FALSE(limiter.allow("a", 100.0));
    EXPECT_NEAR(limiter.retryAfter("a", 100.0), 1.0, 1e-9);
    EXPECT_TRUE(limiter.allow("b", 100.0)) << "keys are apart";
    // Half a second gives back half a token, too little for a call. The refusal costs nothing: by
    // 101.0 the token is whole, is spent at once, and the next call at that instant is refused.
    EXPECT_FALSE(limiter.allow("a", 100.5));
    EXPECT_TRUE(limiter.allow("a", 101.0));
    EXPECT_FALSE(limiter.allow("a", 101.0));
    EXPECT_TRUE(limiter.allow("a", 1000.0));

    // A rate of 0 switches limiting off: a hundred calls at one instant pass in spite of a burst
    // of 1.
    RateLimiter off(0, 1);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(off.allow("a", 0.0));
}

// Full, it lets every new key in by pushing out the key idle longest; the
// keys in use keep their buckets (a spent one stays spent).
TEST(RateLimiterTest, whenFullTheKeyIdleLongestMakesRoom) {
    RateLimiter limiter(60, 1, 3);  // one a second, no burst, three keys
    EXPECT_TRUE(limiter.allow("old", 0.0));
    EXPECT_TRUE(limiter.allow("other", 1.0));
    EXPECT_TRUE(limiter.allow("busy", 2.0));
    // A refused call still counts as use, so busy was last used at 2.5, after old (0.0) and other
    // (1.0).
    EXPECT_FALSE(limiter.allow("busy", 2.5)) << "busy has spent its token";
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(limiter.allow("flood" + std::to_string(i), 2.6))
            << "a new key is let in when the map is full: " << i;
        EXPECT_LE(limiter.keys(), 3u);
    }
    // The flood pushed out old, other and busy in the order they were last
    // used; a refilled bucket is the same as a new one, so nobody gained.
    EXPECT_TRUE(limiter.allow("old", 2.6));

    // With a, b and c held, d needs room. The last uses are a 0.1, b 0.0 and c 0.2, so b goes. At
    // 0.4 a has regained only 0.4 of a token; had it been pushed out, it would have come back with
    // a full bucket and been let in.
    RateLimiter kept(60, 1, 3);
    EXPECT_TRUE(kept.allow("a", 0.0));
    EXPECT_TRUE(kept.allow("b", 0.0));
    EXPECT_FALSE(kept.allow("a", 0.1)) << "a used again: now the latest";
    EXPECT_TRUE(kept.allow("c", 0.2));
    EXPECT_TRUE(kept.allow("d", 0.3)) << "b, idle longest, goes";
    EXPECT_FALSE(kept.allow("a", 0.4)) << "a kept its spent bucket";
    EXPECT_TRUE(kept.allow("b", 0.5)) << "b comes back as a new key";
}

TEST(BoardServerTest, everyRefusalHasItsStatus) {
    // The last row is a code the server has no status for: it falls back to 500.
    const std::pair<const char*, int> cases[] = {
        {"bad_json", 400},
        {"bad_name", 400},
        {"bad_recording", 400},
        {"unknown_board", 404},
        {"score_mismatch", 409},
        {"board_mismatch", 409},
        {"replay_taken", 409},
        {"too_large", 413},
        {"too_many_frames", 413},
        {"format_version", 422},
        {"tampered", 422},
        {"run_not_over", 422},
        {"replay_budget", 422},
        {"impossible_save", 422},
        {"rate_limited", 429},
        {"storage_unavailable", 503},
        {"busy", 503},
        {"something_new", 500},
    };
    for (const auto& [code, status] : cases) EXPECT_EQ(BoardServer::statusOf(code), status) << code;
    EXPECT_EQ(BoardServer::publicId(std::string(32, 'a')).size(), 16u);
    EXPECT_NE(BoardServer::publicId(std::string(32, 'a')),
              BoardServer::publicId(std::string(32, 'b')));
}

TEST(BoardsCommandLineTest, theBoardsAddressIsHttpOrNone) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string url;
    };
    const Case cases[] = {
        {{"--boards", "http://127.0.0.1:8080"}, true, "http://127.0.0.1:8080"},
        {{"--boards", "https://boards.example"}, true, "https://boards.example"},
        {{"--boards", "none"}, true, "none"},
        {{"--boards", "ftp://boards.example"}, false, ""},
        {{"--boards", "boards.example"}, false, ""},
        {{"--boards"}, false, ""},
        {{"--boards-name"}, false, ""},
    };
    for (const Case& c : cases) {
        const CommandLineResult r = parseCommandLine(c.args);
        EXPECT_EQ(r.ok, c.ok) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "") << ": "
                              << r.error;
        // Refused rows carry no address, so it is compared only where parsing succeeds.
        if (c.ok) {
            EXPECT_EQ(r.options.boardsUrl, c.url);
        }
    }
    EXPECT_EQ(parseCommandLine({"--boards-name", "Rin"}).options.boardsName, "Rin");
    EXPECT_NE(commandLineHelp().find("--boards URL"), std::string::npos);
}
