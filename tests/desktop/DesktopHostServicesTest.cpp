// The desktop host: what reaches the browser launcher, adverts, and the local
// leaderboards in the save database.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "Data/SaveKeys.h"
#include "DesktopTestSupport.h"
#include "platform/desktop/DesktopHostServices.h"
#include "platform/desktop/WebAddress.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

using desktop::DesktopHostServices;
using desktop::LocalScoreBoard;
using desktop::WebAddress;

namespace {

using Argv = std::vector<std::string>;

// Tests hand the host a launcher that only records, so no browser starts, then judge it by the
// recorded argument vectors, the captured log lines and the scores read back. gtest builds a new
// fixture for each test, so the log, the directory and the launch list start afresh. Tests about
// stored scores give the host a database path and build a second host or store on the same path to
// see what reached the file; the others pass an empty path.
class DesktopHostServicesTest : public ::testing::Test {
protected:
    // The lambda keeps a pointer to the fixture, so a host must not outlive it; here the hosts are
    // locals of the test bodies. The answer is what the host is told about the start: with false
    // the call is still recorded, but counts as a browser that failed.
    DesktopHostServices::Launcher recorder(bool answer = true) {
        return [this, answer](const Argv& argv) {
            launched.push_back(argv);
            return answer;
        };
    }
    // Keeps the order best() returned, so comparing against a list checks the ranking as well as
    // the values.
    std::vector<int64_t> bestScores(DesktopHostServices& host, const std::string& board,
                                    int limit = 10) {
        std::vector<int64_t> out;
        for (const auto& e : host.scores().best(board, limit)) out.push_back(e.score);
        return out;
    }

    // The save database as the game leaves it: set up by the key/value store.
    std::string saveDatabase() {
        const std::string path = tmp.file("save.db");
        // A local, so the store is closed again before the caller opens the path and holds no lock
        // on it by then.
        engine::SqliteKeyValueStore store(path);
        store.setInteger(SaveKeys::TOTAL_KILL, 3);
        store.flush();
        return path;
    }

    desktoptest::LogCapture capture;
    desktoptest::TempDir tmp;
    // One entry per launch, added up over the whole test; a loop that expects exactly one launch
    // per round has to clear it first.
    std::vector<Argv> launched;
};

// However hostile the text, the launcher gets exactly two arguments, the
// second a share address whose query holds only unreserved bytes and escapes,
// and which decodes back to the very text.
TEST_F(DesktopHostServicesTest, shareTextNeverChangesTheArgumentVector) {
    DesktopHostServices host("", recorder());
    // Each text tries another way out of a single argument: quotes, command substitution, line
    // breaks, shell operators, a leading dash, multi-byte UTF-8, and nothing at all.
    const std::string texts[] = {
        "STAGE 1 CLEAR! 0:42 #yarrowfell",
        "\"; rm -rf ~; echo \"",
        "$(touch /tmp/yf-pwned) `touch /tmp/yf-pwned`",
        "first line\nsecond line\r\n--help",
        "' || true; & | > /dev/null < x",
        "-x --new-window",
        "ステージ1をクリア！\xF0\x9F\x8F\x86",
        "",
    };
    for (const std::string& text : texts) {
        launched.clear();
        host.openTweetDialog(text);
        ASSERT_EQ(launched.size(), 1u) << text;
        const Argv& argv = launched[0];
        ASSERT_EQ(argv.size(), 2u) << text;
        EXPECT_EQ(argv[0], "xdg-open");
        const std::string prefix = WebAddress::kShareIntent;
        // Has to stop the test on a mismatch, because the substr below cuts at the prefix length
        // and would throw on a shorter address.
        ASSERT_EQ(argv[1].compare(0, prefix.size(), prefix), 0) << argv[1];
        std::string decoded;
        ASSERT_TRUE(desktoptest::percentDecode(argv[1].substr(prefix.size()), &decoded)) << argv[1];
        EXPECT_EQ(decoded, text);
        EXPECT_TRUE(WebAddress::isWebAddress(argv[1])) << argv[1];
    }
}

TEST_F(DesktopHostServicesTest, webAddressesOpenAsTheyAreOrAreRefused) {
    DesktopHostServices host("", recorder());
    host.openSite("https://kvo.jp/more-games?lang=ja");
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (Argv{"xdg-open", "https://kvo.jp/more-games?lang=ja"}));

    // Other schemes, no scheme at all, a text that would read as an option, and an https address
    // with a line break in it: a good start alone is not enough to be opened.
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "$(reboot)",
                             "https://a.b/\n$(reboot)", "--help"};
    for (const char* url : refused) {
        // Without this the refusal logged for the previous address would satisfy the check for the
        // next one.
        capture.log.clear();
        host.openSite(url);
        EXPECT_TRUE(capture.hasLineContaining("refused to open")) << url;
    }
    // Still the one launch from the accepted address above, so none of the refused ones got
    // through.
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(DesktopHostServicesTest, aBrowserThatDoesNotStartIsLogged) {
    DesktopHostServices host("", recorder(false));
    host.openSite("https://example.com/");
    // The failed start is tried once and not repeated.
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_TRUE(capture.hasLineContaining("could not be started for https://example.com/"));
}

TEST_F(DesktopHostServicesTest, advertsAreLoggedAndStartNothing) {
    DesktopHostServices host("", recorder());
    host.loadInterstitial();
    host.showInterstitial();
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(capture.hasLineContaining("interstitial advert requested"));
    EXPECT_TRUE(capture.hasLineContaining("interstitial advert shown"));
}

TEST_F(DesktopHostServicesTest, scoresAreKeptPerBoardBestFirstAndSurviveAReopen) {
    const std::string db = saveDatabase();
    const std::string endless = "jp.kvo.corvel.app.yarrowfell_endless";
    const std::string knight = "jp.kvo.corvel.app.yarrowfell_br_knight";
    {
        DesktopHostServices host(db, recorder());
        ASSERT_TRUE(host.scores().isPersistent());
        // Posted out of order, with a duplicate, a negative and a zero: both 40s must stay, and 0
        // and -3 rank below the rest. The limit applies after sorting, so 3 gives 40, 40, 12.
        for (const char* s : {"12", "40", "7", "40", "-3", "0"}) host.postScoreCenter(endless, s);
        host.postScoreCenter(knight, "5");
        EXPECT_EQ(bestScores(host, endless), (std::vector<int64_t>{40, 40, 12, 7, 0, -3}));
        EXPECT_EQ(bestScores(host, endless, 3), (std::vector<int64_t>{40, 40, 12}));
        EXPECT_EQ(bestScores(host, knight), (std::vector<int64_t>{5}));
        EXPECT_TRUE(bestScores(host, "jp.kvo.corvel.app.yarrowfell_br_alien").empty());
    }
    DesktopHostServices reopened(db, recorder());
    EXPECT_EQ(bestScores(reopened, endless), (std::vector<int64_t>{40, 40, 12, 7, 0, -3}));
    // A new score ranks together with those read from the file: 9 goes above the stored 5.
    reopened.postScoreCenter(knight, "9");
    EXPECT_EQ(bestScores(reopened, knight), (std::vector<int64_t>{9, 5}));
    // Equal scores keep their order of posting, across the reopen too.
    const auto entries = reopened.scores().best(endless, 2);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_LT(entries[0].order, entries[1].order);
    EXPECT_TRUE(launched.empty());
}

TEST_F(DesktopHostServicesTest, badScoresAndBoardsAreRefusedWithALogLine) {
    DesktopHostServices host(saveDatabase(), recorder());
    // The last one has 19 digits and would still fit in an int64_t, yet it is refused, while the
    // 18 nines further down are accepted.
    const char* bad[] = {
        "", "-", "12a", "1e3", " 5", "5 ", "--1", "+4", "0x10", "3.5", "1234567890123456789"};
    for (const char* score : bad) {
        capture.log.clear();
        host.postScoreCenter("board", score);
        EXPECT_TRUE(capture.hasWarningContaining("is not a whole decimal number")) << score;
    }
    host.postScoreCenter("", "10");
    EXPECT_TRUE(capture.hasWarningContaining("empty board id"));
    EXPECT_TRUE(bestScores(host, "board").empty());
    EXPECT_TRUE(bestScores(host, "").empty());

    int64_t v = 0;
    EXPECT_TRUE(LocalScoreBoard::parseScore("999999999999999999", &v));
    EXPECT_EQ(v, 999999999999999999);
    // Leading zeros are allowed and don't mean octal.
    EXPECT_TRUE(LocalScoreBoard::parseScore("-0042", &v));
    EXPECT_EQ(v, -42);
}

TEST_F(DesktopHostServicesTest, showScoreCenterLogsTheBoardsBestScores) {
    DesktopHostServices host("", recorder());
    for (const char* s : {"3", "11", "7"}) host.postScoreCenter("b", s);
    // Makes 15 scores in all, more than are shown: places 1 to 3 are 11, 7 and 3, and ones fill
    // the places down to 10.
    for (int i = 0; i < 12; ++i) host.postScoreCenter("b", "1");
    capture.log.clear();
    host.showScoreCenter("b");
    const auto lines = capture.log.texts();
    ASSERT_EQ(lines.size(), 1u + DesktopHostServices::kShownScores);
    EXPECT_EQ(lines[0], "Leaderboard b: 10 best score(s)");
    EXPECT_EQ(lines[1], "   1. 11");
    EXPECT_EQ(lines[2], "   2. 7");
    EXPECT_EQ(lines[3], "   3. 3");
    // The rank is padded to four characters, hence one space fewer before 10 than before 1.
    EXPECT_EQ(lines[10], "  10. 1");

    capture.log.clear();
    host.showScoreCenter("nobody");
    EXPECT_EQ(capture.log.texts(),
              (std::vector<std::string>{"Leaderboard nobody: 0 best score(s)"}));
}

// The key/value store takes an empty or unknown database for damage and moves
// it aside, so the board must neither create the file nor be first in it.
TEST_F(DesktopHostServicesTest, theBoardNeverClaimsASaveFileTheStoreHasNotSetUp) {
    const std::string path = tmp.file("save.db");
    {
        DesktopHostServices host(path, recorder());
        host.postScoreCenter("b", "30");
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_FALSE(host.scores().isPersistent());
        // Until there is a file to write to, scores are served from memory.
        EXPECT_EQ(bestScores(host, "b"), (std::vector<int64_t>{30}));

        // The game's store sets the file up; the next score takes both in.
        { engine::SqliteKeyValueStore store(path); }
        host.postScoreCenter("b", "10");
        EXPECT_TRUE(host.scores().isPersistent());
        EXPECT_EQ(host.scores().pendingCount(), 0u);
    }
    engine::SqliteKeyValueStore store(path);
    // The file now holds the score table as well, and the store must still take it for its own.
    EXPECT_TRUE(store.movedAsideTo().empty());
    EXPECT_FALSE(store.inMemory());
    store.setInteger(SaveKeys::TOTAL_KILL, 7);
    store.flush();
    // Opened while the store is still open on the same file: the 30 posted before the file existed
    // must be there, and the store's value must be unharmed.
    DesktopHostServices again(path, recorder());
    EXPECT_EQ(bestScores(again, "b"), (std::vector<int64_t>{30, 10}));
    EXPECT_EQ(store.getInteger(SaveKeys::TOTAL_KILL, 0), 7);
}

// The save store keeps a write transaction open between two flushes; a score
// posted meanwhile must neither block the frame for long nor get lost.
TEST_F(DesktopHostServicesTest, aScorePostedWhileTheSaveStoreHoldsTheLockIsKept) {
    const std::string db = tmp.file("save.db");
    // A bare connection plays the save store, so the test decides exactly when the lock is taken
    // and released.
    sqlite3* store = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &store), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(store, "CREATE TABLE kv (k TEXT PRIMARY KEY, v INTEGER)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        DesktopHostServices host(db, recorder());
        // IMMEDIATE takes the write lock at once instead of at the first write, so the host's post
        // below is sure to find the database locked.
        ASSERT_EQ(sqlite3_exec(store, "BEGIN IMMEDIATE; INSERT INTO kv VALUES ('5801', 1)", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        host.postScoreCenter("b", "21");
        EXPECT_EQ(host.scores().pendingCount(), 1u);
        // The ranking has to include scores still waiting to be written.
        EXPECT_EQ(bestScores(host, "b"), (std::vector<int64_t>{21}));

        ASSERT_EQ(sqlite3_exec(store, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        // This post writes the waiting 21 along with its own 8, which leaves nothing pending.
        host.postScoreCenter("b", "8");
        EXPECT_EQ(host.scores().pendingCount(), 0u);
    }
    sqlite3_close(store);
    DesktopHostServices reopened(db, recorder());
    EXPECT_EQ(bestScores(reopened, "b"), (std::vector<int64_t>{21, 8}));
}

// The table is created lazily too: a store that held the lock from the start
// (fresh file) only delays it.
TEST_F(DesktopHostServicesTest, theScoreTableIsCreatedOnceTheLockIsFree) {
    const std::string db = tmp.file("save.db");
    sqlite3* store = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &store), SQLITE_OK);
    // The table is created inside the open transaction, so other connections can't see it before
    // the COMMIT.
    ASSERT_EQ(sqlite3_exec(store, "BEGIN IMMEDIATE; CREATE TABLE kv (k TEXT, v INTEGER)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    DesktopHostServices host(db, recorder());
    host.postScoreCenter("b", "4");
    host.postScoreCenter("b", "6");
    EXPECT_EQ(host.scores().pendingCount(), 2u);
    ASSERT_EQ(sqlite3_exec(store, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(store);
    host.postScoreCenter("b", "5");
    EXPECT_EQ(host.scores().pendingCount(), 0u);
    // The 5 was posted last but ranks between the two that had waited.
    EXPECT_EQ(bestScores(host, "b"), (std::vector<int64_t>{6, 5, 4}));
    EXPECT_TRUE(host.scores().isPersistent());
}

TEST_F(DesktopHostServicesTest, aFileThatIsNotADatabaseIsLeftAloneAndScoresStayInMemory) {
    const std::string path = tmp.file("save.db");
    const std::string junk = "this is not an SQLite file, but it is the player's\n";
    { std::ofstream(path, std::ios::binary) << junk; }
    DesktopHostServices host(path, recorder());
    EXPECT_FALSE(host.scores().isPersistent());
    EXPECT_TRUE(capture.hasLineContaining("is not usable"));
    host.postScoreCenter("b", "3");
    EXPECT_EQ(bestScores(host, "b"), (std::vector<int64_t>{3}));
    std::ifstream in(path, std::ios::binary);
    // Compares the whole content, so neither opening nor posting may have changed a byte.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
}

// A save whose score table comes from before scores had dates: the table
// gains the column, its scores keep their places with no date, and new
// scores carry theirs, also after a reopen.
TEST_F(DesktopHostServicesTest, scoresFromBeforeDatesKeepTheirPlacesWithoutADate) {
    const std::string path = saveDatabase();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The older layout, without a date column; the scores 70 and 20 leave room for a new one
        // between them.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE host_scores (ord INTEGER PRIMARY KEY, board TEXT NOT "
                               "NULL, score INTEGER NOT NULL);"
                               "INSERT INTO host_scores VALUES (1, 'b', 70), (2, 'b', 20);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // The first round upgrades the table and posts; the second meets a table that already has the
    // column and must read the same three scores from the file.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        DesktopHostServices host(path, recorder());
        ASSERT_TRUE(host.scores().isPersistent());
        // Posting in both rounds would make four scores in the second.
        if (open == 0) {
            // The time is passed in, so the expected date is fixed and doesn't depend on the
            // clock.
            ASSERT_TRUE(host.scores().post("b", "40", 1798200000));
        }
        const std::vector<LocalScoreBoard::Entry> best = host.scores().best("b", 10);
        ASSERT_EQ(best.size(), 3u);
        EXPECT_EQ(best[0].score, 70);
        EXPECT_EQ(best[0].posted, 0) << "an old score has no date";
        EXPECT_EQ(best[1].score, 40);
        EXPECT_EQ(best[1].posted, 1798200000);
        EXPECT_EQ(best[2].score, 20);
        const hostui::ScorePanel::Board shown = host.localBoard("b");
        ASSERT_EQ(shown.rows.size(), 3u);
        EXPECT_EQ(shown.rows[1].posted, 1798200000);
        // Ranks count from 1, so the row at index 2 is third.
        EXPECT_EQ(shown.rows[2].rank, 3);
    }
}

}  // namespace
