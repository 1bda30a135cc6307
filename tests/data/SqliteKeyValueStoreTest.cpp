// The SQLite store: typed values and fallbacks, what survives a close and a
// kill, and what happens to files that are not a readable save.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sqlite/SqliteKeyValueStore.h"
#include "support/TestServices.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteKeyValueStore;

// Reads in binary so a comparison covers the exact bytes. A file that cannot be opened gives an
// empty string, so comparing it with non-empty text fails the test.
std::string readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the whole file. The stream closes on return, so the bytes are in place before a store
// opens the file. The folder must exist already, as a stream creates no folders.
void writeBytes(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on the file directly, as another program (or a curious player) would.
void rawExec(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT macros return from the function they stand in, so a failed open leaves only this
    // helper. The calling test records the failure and runs on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err != nullptr ? err : "") << " in " << sql;
    // Runs on success too, when err is still null: sqlite3_free does nothing with a null pointer.
    sqlite3_free(err);
    sqlite3_close(db);
}

// Returns "ok" for a sound file, else the first problem row, SQLite's error message or "cannot
// open". The open mode lacks the create flag, so a missing file cannot pass as a new, sound
// database. It is read-write because rolling back a journal left by a killed process has to write
// to the file.
std::string integrityCheck(const std::string& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            // The text belongs to the statement and is gone once that is finalized, so it is
            // copied into result first.
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        } else {
            result = sqlite3_errmsg(db);
        }
        // The statement has to go before the connection: sqlite3_close refuses to close while one
        // is still open.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

// Tests of the store on real files under env.dir. Several open the same path more than once, and
// inner scopes decide when a store closes, so moving a brace can change what a test proves.
class SqliteKeyValueStoreTest : public ServicesTest {
protected:
    std::string path(const std::string& name = "game.db") const { return env.dir + "/" + name; }

    // Both texts must stand in the same log entry, in either order. With b left out only a counts,
    // since an empty text is found in any string.
    bool loggedContaining(const std::string& a, const std::string& b = "") const {
        for (const auto& e : env.log.entries()) {
            if (e.text.find(a) != std::string::npos && e.text.find(b) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // A store that works: what is written and flushed reads back after a reopen.
    void expectUsable(const std::string& file) {
        {
            // This store closes at the end of the scope, so the 4321 read below comes from the
            // file and not from the writer's own connection. The key "probe" stays in the file
            // afterwards.
            SqliteKeyValueStore s(file);
            EXPECT_FALSE(s.inMemory());
            s.setInteger("probe", 4321);
            s.flush();
            EXPECT_TRUE(s.lastFlushSucceeded());
        }
        SqliteKeyValueStore again(file);
        EXPECT_EQ(again.getInteger("probe", -1), 4321);
        EXPECT_TRUE(again.movedAsideTo().empty());
    }

    // A real store file holding a few values, to damage.
    std::string makeRealDatabase(const std::string& file, int keys) {
        // The store is closed by the time the caller has the path, so the file can then be copied,
        // damaged or locked. Key number i holds the value i, which later checks rely on: "key2"
        // reads 2.
        SqliteKeyValueStore s(file);
        for (int i = 0; i < keys; ++i) s.setInteger("key" + std::to_string(i), i);
        s.flush();
        return file;
    }
};

}  // namespace

TEST_F(SqliteKeyValueStoreTest, valuesKeepTheirTypeAcrossAReopen) {
    const int ints[] = {0, 1, -1, 255255255, 999999999, INT_MAX, INT_MIN};
    {
        SqliteKeyValueStore s(path());
        for (int i = 0; i < 7; ++i) s.setInteger("i" + std::to_string(i), ints[i]);
        s.setBool("yes", true);
        s.setBool("no", false);
        s.flush();
        EXPECT_TRUE(s.lastFlushSucceeded());
    }
    SqliteKeyValueStore s(path());
    // The fallback 42 is not among the values written, so a lost key cannot pass for a stored one.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s.getInteger("i" + std::to_string(i), 42), ints[i]);
    EXPECT_TRUE(s.getBool("yes", false));
    EXPECT_FALSE(s.getBool("no", true));
    // A missing key and a value of the other type read as the fallback.
    EXPECT_EQ(s.getInteger("missing", 17), 17);
    EXPECT_TRUE(s.getBool("missing", true));
    EXPECT_EQ(s.getInteger("yes", -5), -5);
    EXPECT_TRUE(s.getBool("i1", true)) << "an integer 1 is not a boolean";
    // i0 holds the integer 0. It reads false with the fallback false and true with the fallback
    // true, so the answer is the fallback and not the stored 0 taken for a boolean.
    EXPECT_FALSE(s.getBool("i0", false));
    EXPECT_TRUE(s.getBool("i0", true));
}

// Nothing is flushed here, so the change of type has to show to reads inside the open transaction.
TEST_F(SqliteKeyValueStoreTest, aKeyTakesTheTypeOfItsLastWrite) {
    SqliteKeyValueStore s(path());
    s.setInteger("k", 5);
    s.setBool("k", true);
    EXPECT_EQ(s.getInteger("k", -1), -1);
    EXPECT_TRUE(s.getBool("k", false));
    s.setInteger("k", 6);
    EXPECT_EQ(s.getInteger("k", -1), 6);
    EXPECT_FALSE(s.getBool("k", false));
}

TEST_F(SqliteKeyValueStoreTest, unflushedWritesAreReadBackAndACleanCloseKeepsThem) {
    {
        SqliteKeyValueStore s(path());
        s.setInteger("flushed", 1);
        s.flush();
        s.setInteger("flushed", 2);
        s.setInteger("pending", 3);
        EXPECT_EQ(s.getInteger("flushed", -1), 2) << "reads see the open transaction";
        EXPECT_EQ(s.getInteger("pending", -1), 3);
    }
    // No flush followed the 2 and the 3, so finding them here means that closing the first store
    // committed them.
    SqliteKeyValueStore s(path());
    EXPECT_EQ(s.getInteger("flushed", -1), 2);
    EXPECT_EQ(s.getInteger("pending", -1), 3);
}

TEST_F(SqliteKeyValueStoreTest, flushWithNothingPendingSucceeds) {
    SqliteKeyValueStore s(path());
    s.flush();
    s.flush();
    EXPECT_TRUE(s.lastFlushSucceeded());
}

TEST_F(SqliteKeyValueStoreTest, storedValuesOfTheWrongShapeReadAsTheFallback) {
    {
        SqliteKeyValueStore s(path());
        // The rows are made through the store, so they carry its own type marks. The SQL below
        // then spoils just the value column, and a fallback can only be due to the value.
        for (const char* key :
             {"text", "real", "blob", "null", "huge", "tiny", "bool7", "boolText"}) {
            s.setInteger(key, 1);
        }
        s.setBool("bool7", true);
        s.setBool("boolText", true);
        s.setInteger("fine", 12);
        s.flush();
    }
    // The two large numbers are valid SQLite integers but do not fit an int, whose limits are
    // about 2.1 billion either way. Cut down to 32 bits, they would read as plausible wrong
    // values.
    rawExec(path(),
            "UPDATE store SET value = 'abc' WHERE key = 'text';"
            "UPDATE store SET value = 3.5 WHERE key = 'real';"
            "UPDATE store SET value = x'0102' WHERE key = 'blob';"
            "UPDATE store SET value = NULL WHERE key = 'null';"
            "UPDATE store SET value = 5000000000 WHERE key = 'huge';"
            "UPDATE store SET value = -5000000000 WHERE key = 'tiny';"
            "UPDATE store SET value = 7 WHERE key = 'bool7';"
            "UPDATE store SET value = 'true' WHERE key = 'boolText';");
    SqliteKeyValueStore s(path());
    EXPECT_TRUE(s.movedAsideTo().empty()) << "a bad value is not a bad file";
    for (const char* key : {"text", "real", "blob", "null", "huge", "tiny"}) {
        // Cleared for each key, so the entry found below comes from this read and not from an
        // earlier one.
        env.log.clear();
        EXPECT_EQ(s.getInteger(key, 77), 77) << key;
        EXPECT_TRUE(loggedContaining(std::string("key ") + key)) << key;
    }
    // The fallback is false, so a 7 taken as "not zero, hence true" would fail here.
    EXPECT_FALSE(s.getBool("bool7", false));
    EXPECT_TRUE(s.getBool("boolText", true));
    EXPECT_EQ(s.getInteger("fine", 0), 12);
    // Writing the key again mends it.
    s.setInteger("text", 9);
    EXPECT_EQ(s.getInteger("text", 77), 9);
}

TEST_F(SqliteKeyValueStoreTest, unreadableFilesAreMovedAsideAndAFreshStoreStarts) {
    std::string realBytes = readBytes(makeRealDatabase(path("model.db"), 300));
    // Makes sure that the half kept for the truncated case is still more than 4096 bytes, so that
    // case differs from the one with the header only.
    ASSERT_GT(realBytes.size(), 8192u);
    // An SQLite file begins with a header of 100 bytes. This copy looks like a database at first
    // sight but has no content behind it.
    std::string headerOnly = realBytes.substr(0, 100);
    std::string garbage;
    // A fixed seed gives the same garbage in every run, so a failure can be repeated.
    std::mt19937 rng(11);
    for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>(rng()));

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"garbage bytes", garbage},
        {"text file", "this is not a database\n"},
        {"truncated database", realBytes.substr(0, realBytes.size() / 2)},
        {"database header only", headerOnly},
        {"header with garbage pages", headerOnly + garbage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.log.clear();
        // The distance from the start of the array is the case's index, giving save-0.db to
        // save-4.db. It needs c to be a reference into cases; a copy would have an unrelated
        // address. Separate names let each case expect the suffix .corrupt-1.
        const std::string file = path(std::string("save-") + std::to_string(&c - cases) + ".db");
        writeBytes(file, c.bytes);
        {
            SqliteKeyValueStore s(file);
            EXPECT_FALSE(s.inMemory());
            EXPECT_EQ(s.movedAsideTo(), file + ".corrupt-1");
            // The model file held key1 with the value 1, so the fallback shows that nothing of the
            // damaged copy was carried over.
            EXPECT_EQ(s.getInteger("key1", -1), -1) << "starts empty";
        }
        EXPECT_EQ(readBytes(file + ".corrupt-1"), c.bytes) << "moved whole, not changed";
        EXPECT_TRUE(loggedContaining(file, file + ".corrupt-1"))
            << "the log must say what was moved where";
        // Opens the path twice more, which also shows that the fresh store is not itself moved
        // aside at the next start.
        expectUsable(file);
    }
}

TEST_F(SqliteKeyValueStoreTest, aDatabaseOfAnotherProgramIsNotWrittenInto) {
    const std::string file = path();
    // This is a sound SQLite database, so it is the foreign content and not damage that must make
    // the store leave it.
    rawExec(file,
            "CREATE TABLE people(name TEXT, age INTEGER); INSERT INTO people VALUES('a', 3);");
    const std::string before = readBytes(file);
    {
        SqliteKeyValueStore s(file);
        EXPECT_EQ(s.movedAsideTo(), file + ".corrupt-1");
        // A write after the move has to land in the new file. The byte comparison below would show
        // it if it reached the other program's data.
        s.setInteger("x", 1);
        s.flush();
    }
    EXPECT_EQ(readBytes(file + ".corrupt-1"), before);
    EXPECT_TRUE(loggedContaining("another program"));
    expectUsable(file);
}

TEST_F(SqliteKeyValueStoreTest, ourMarkWithoutOurTableIsMovedAside) {
    const std::string file = path();
    // The table has the right name but a single column k, without the key and value columns that
    // the SQL in the other tests uses. A matching application_id alone must not be enough to
    // accept the file.
    rawExec(file, "PRAGMA application_id=1498564183; CREATE TABLE store(k TEXT);");
    SqliteKeyValueStore s(file);
    EXPECT_EQ(s.movedAsideTo(), file + ".corrupt-1");
    s.setInteger("x", 2);
    EXPECT_EQ(s.getInteger("x", 0), 2);
}

TEST_F(SqliteKeyValueStoreTest, movingAsideTakesTheNextFreeNameAndKeepsEarlierCopies) {
    const std::string file = path();
    writeBytes(file + ".corrupt-1", "first");
    writeBytes(file + ".corrupt-2", "second");
    // SQLite pairs a journal with a database by name. A file moved to .corrupt-3 would be taken
    // together with this old journal, so the number counts as used and the next free one is 4.
    writeBytes(file + ".corrupt-3-journal", "a journal of an earlier copy");
    writeBytes(file, "third and damaged");
    {
        SqliteKeyValueStore s(file);
        EXPECT_EQ(s.movedAsideTo(), file + ".corrupt-4");
    }
    EXPECT_EQ(readBytes(file + ".corrupt-1"), "first");
    EXPECT_EQ(readBytes(file + ".corrupt-2"), "second");
    EXPECT_FALSE(fs::exists(file + ".corrupt-3"));
    EXPECT_EQ(readBytes(file + ".corrupt-4"), "third and damaged");

    // The store above has closed, so this overwrites the fresh file it left. Numbers 1 to 4 are
    // now taken, which leads to 5.
    writeBytes(file, "fourth and damaged");
    SqliteKeyValueStore s(file);
    EXPECT_EQ(s.movedAsideTo(), file + ".corrupt-5");
}

TEST_F(SqliteKeyValueStoreTest, aJournalGoesAsideWithItsDatabase) {
    const std::string file = path();
    writeBytes(file, "damaged");
    // Left in place, the journal would sit beside the fresh store under the name SQLite looks for.
    // Moved along, it also stays with the copy it belongs to.
    writeBytes(file + "-journal", "its journal");
    {
        SqliteKeyValueStore s(file);
        EXPECT_EQ(s.movedAsideTo(), file + ".corrupt-1");
    }
    EXPECT_EQ(readBytes(file + ".corrupt-1-journal"), "its journal");
    expectUsable(file);
}

TEST_F(SqliteKeyValueStoreTest, aFileLockedByAnotherProcessIsNotMovedAside) {
    const std::string file = makeRealDatabase(path(), 3);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // A second connection in this process stands in for the other program, as SQLite keeps its
    // locks between connections too. The exclusive transaction stops others from reading, so the
    // store cannot tell whether the file is sound.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SqliteKeyValueStore s(file);
        EXPECT_TRUE(s.inMemory());
        EXPECT_TRUE(s.movedAsideTo().empty());
    }
    EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    SqliteKeyValueStore s(file);
    EXPECT_FALSE(s.inMemory());
    // With the lock gone the same path opens as a file again, and the old value shows that the
    // time in memory cost the save nothing.
    EXPECT_EQ(s.getInteger("key2", -1), 2);
}

TEST_F(SqliteKeyValueStoreTest, anEmptyFileBecomesANewStore) {
    const std::string file = path();
    writeBytes(file, "");
    SqliteKeyValueStore s(file);
    EXPECT_TRUE(s.movedAsideTo().empty()) << "an empty file holds nothing to keep";
    EXPECT_FALSE(s.inMemory());
    s.setInteger("a", 1);
    s.flush();
    // A store that had quietly gone to memory would leave the file at zero bytes.
    EXPECT_GT(fs::file_size(file), 0u);
}

TEST_F(SqliteKeyValueStoreTest, missingFoldersAreCreated) {
    const std::string file = path("deep/er/save.db");
    expectUsable(file);
}

TEST_F(SqliteKeyValueStoreTest, unusablePathsFallBackToMemory) {
    const std::string folder = path("in-the-way.db");
    fs::create_directory(folder);
    writeBytes(folder + "/keep.txt", "mine");
    const std::string notAFolder = path("plain-file");
    writeBytes(notAFolder, "x");
    // Two ways to make opening impossible: a folder stands where the database should be, and a
    // plain file stands where the parent folder should be, so that folder cannot be created.
    for (const std::string& file : {folder, notAFolder + "/save.db"}) {
        SCOPED_TRACE(file);
        env.log.clear();
        SqliteKeyValueStore s(file);
        EXPECT_TRUE(s.inMemory());
        EXPECT_TRUE(loggedContaining("memory only")) << "the player must be told progress is lost";
        s.setInteger("k", 8);
        s.setBool("b", true);
        s.flush();
        // The values stay readable for the session, yet the flush counts as failed because a file
        // was asked for. When memory itself is asked for, as in the next test, the flush counts as
        // a success.
        EXPECT_FALSE(s.lastFlushSucceeded()) << "nothing reached a file: no save may say it did";
        EXPECT_EQ(s.getInteger("k", 0), 8);
        EXPECT_TRUE(s.getBool("b", false));
    }
    EXPECT_EQ(readBytes(folder + "/keep.txt"), "mine") << "a folder in the way is left alone";
    EXPECT_EQ(readBytes(notAFolder), "x");
}

TEST_F(SqliteKeyValueStoreTest, memoryStoreNeedsNoFile) {
    for (const char* name : {"", ":memory:"}) {
        SqliteKeyValueStore s(name);
        EXPECT_TRUE(s.inMemory());
        s.setInteger("k", 3);
        s.flush();
        EXPECT_TRUE(s.lastFlushSucceeded());
        EXPECT_EQ(s.getInteger("k", 0), 3);
    }
    // The special name must not end up as a real file in the working directory.
    EXPECT_FALSE(fs::exists(":memory:"));
}

namespace {

// One generation is these 200 integers plus "odd" and "gen", all in one flush, so a partly written
// one would show as keys with differing numbers.
constexpr int KEYS_PER_GENERATION = 200;

// The child's loop: every generation rewrites all keys with its number, then
// flushes and reports the number through the pipe. It never returns.
[[noreturn]] void writeGenerationsForever(const std::string& file, int reportFd) {
    SqliteKeyValueStore s(file);
    // Goes on from the generation that survived the last kill, or from 0 in a new file, so the
    // numbers keep rising from round to round.
    int gen = s.getInteger("gen", 0);
    for (;;) {
        ++gen;
        for (int k = 0; k < KEYS_PER_GENERATION; ++k) s.setInteger("k" + std::to_string(k), gen);
        s.setBool("odd", gen % 2 == 1);
        s.setInteger("gen", gen);
        s.flush();
        // Reporting after the flush makes a number in the pipe proof that its flush returned. So
        // small a write to a pipe is not split, so the parent never gets half a number. Exit code
        // 3 would fail the parent's check for death by SIGKILL.
        if (write(reportFd, &gen, sizeof gen) != sizeof gen) _exit(3);
    }
}

}  // namespace

TEST_F(SqliteKeyValueStoreTest, aKillAtAnyMomentKeepsTheLastFlushWhole) {
    const std::string file = path();
    std::random_device seedSource;
    const unsigned seed = seedSource();
    std::mt19937 rng(seed);
    SCOPED_TRACE("kill delays seeded with " + std::to_string(seed));

    // YF_KILL_ROUNDS: scripts/soak.sh kills many more times than CI.
    const char* roundsEnv = std::getenv("YF_KILL_ROUNDS");
    // Unset, zero, negative or non-numeric settings all give 8 rounds.
    const int rounds = roundsEnv != nullptr && std::atoi(roundsEnv) > 0 ? std::atoi(roundsEnv) : 8;
    int lastReported = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The parent has no store open here, as the one of the previous round ended with its
        // scope. That matters because an SQLite connection must not be carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeGenerationsForever(file, fds[1]);
        }
        // The parent has to give up its copy of the write end. Otherwise the draining loop below
        // would never see the end of the pipe and would hang after the child's death.
        close(fds[1]);
        // Wait for one flush of this round, then kill at a random moment.
        int gen = 0;
        // Blocks until the first report. If the child dies before it, the pipe ends and the read
        // returns 0, so the test fails instead of waiting forever.
        ASSERT_EQ(read(fds[0], &gen, sizeof gen), static_cast<ssize_t>(sizeof gen));
        EXPECT_GT(gen, lastReported) << "a reopened store went on from what it had";
        lastReported = gen;
        usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(rng));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // Once the child is reaped it can write no more, so the pipe and the file are both final
        // before they are examined.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        // Reads the reports sent between the first one and the kill; the last whole number wins.
        // The loop ends because no write end is open any more.
        while (read(fds[0], &gen, sizeof gen) == static_cast<ssize_t>(sizeof gen)) {
            lastReported = gen;
        }
        close(fds[0]);

        // The file as the killed process left it (a hot journal included).
        EXPECT_EQ(integrityCheck(file), "ok");
        SqliteKeyValueStore s(file);
        ASSERT_TRUE(s.movedAsideTo().empty());
        ASSERT_FALSE(s.inMemory());
        // Example: 12 was the last report and the kill came after flush 13 returned but before its
        // write. The file then holds 13, which is allowed; 11 would be a lost flush.
        const int stored = s.getInteger("gen", -1);
        // The kill may land after a flush but before its report.
        EXPECT_TRUE(stored == lastReported || stored == lastReported + 1)
            << "stored " << stored << ", last reported flush " << lastReported;
        int mismatched = 0;
        for (int k = 0; k < KEYS_PER_GENERATION; ++k) {
            mismatched += s.getInteger("k" + std::to_string(k), -1) != stored;
        }
        EXPECT_EQ(mismatched, 0) << "a generation must be all there or not at all";
        // The fallback is the opposite of the expected flag. For stored 13 the flag must be true
        // and the fallback is false, so a missing flag cannot pass.
        EXPECT_EQ(s.getBool("odd", stored % 2 == 0), stored % 2 == 1);
        // The next child starts from what is stored, which may be one above the last report, so
        // its first number has to be greater than this.
        lastReported = stored;
    }
}

TEST_F(SqliteKeyValueStoreTest, aFullDiskIsReportedAndKeepsWhatWasFlushed) {
    const std::string file = path();
    makeRealDatabase(file, 10);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child may write no file past its present size, like a full disk.
        signal(SIGXFSZ, SIG_IGN);
        // The store opens before the limit is set, so only the later writes meet it. The limit
        // cannot be raised again by an ordinary process, which is one reason to do this in a
        // child. With SIGXFSZ ignored, a write past the limit returns an error instead of ending
        // the process.
        SqliteKeyValueStore s(file);
        struct stat st;
        stat(file.c_str(), &st);
        const rlimit limit{static_cast<rlim_t>(st.st_size), static_cast<rlim_t>(st.st_size)};
        setrlimit(RLIMIT_FSIZE, &limit);
        // 2,000 keys of over 900 characters come to about 1.8 MB, far more than a file made for
        // ten short keys can take without growing.
        const std::string longName(900, 'x');
        for (int i = 0; i < 2000; ++i) s.setInteger(longName + std::to_string(i), i);
        // Changes an existing row inside the batch that fails. The parent expects the old 3, which
        // shows that the batch was undone as a whole and not just cut short.
        s.setInteger("key3", 333);
        s.flush();
        // The exit code carries both results: 10 or 20 for the first flush passing or failing,
        // plus 1 if the second passed. The expected 21 means failed, then passed; 11 would mean
        // that the lost batch was reported as saved.
        const int first = s.lastFlushSucceeded() ? 10 : 20;
        // The next batch is a new start: a small change still fits.
        s.setInteger("key4", 444);
        s.flush();
        // Leaves without running destructors, so no commit at closing can help: key4 must have
        // reached the file through its flush. It also keeps the child from going on with the other
        // tests.
        _exit(first + (s.lastFlushSucceeded() ? 1 : 0));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 21)
        << "a lost flush must be reported, and must not stop the next one";

    EXPECT_EQ(integrityCheck(file), "ok");
    SqliteKeyValueStore s(file);
    EXPECT_TRUE(s.movedAsideTo().empty());
    EXPECT_EQ(s.getInteger("key3", -1), 3) << "a failed batch is dropped whole";
    EXPECT_EQ(s.getInteger(std::string(900, 'x') + "0", -1), -1);
    EXPECT_EQ(s.getInteger("key4", -1), 444);
    EXPECT_EQ(s.getInteger("key9", -1), 9);
}

TEST(TempStoreTest, keepsFlushedValuesAcrossAReopenAndRemovesItsFolder) {
    std::string dir;
    {
        TempStore temp;
        // Copied because temp is gone by the time the folder is looked for.
        dir = temp.dir;
        ASSERT_FALSE(temp.store->inMemory());
        temp.store->setInteger("k", 5);
        temp.store->flush();
        temp.reopen();
        EXPECT_EQ(temp.store->getInteger("k", 0), 5);
    }
    EXPECT_FALSE(fs::exists(dir));
}

TEST(TestServicesTest, installsItsRecordersAndRestoresWhatWasThereBefore) {
    // Kept by value to compare with after the scope, since the inner environment replaces the
    // installed services while it lives.
    const engine::Services before = engine::services();
    std::string dir;
    {
        TestServices env;
        dir = env.dir;
        EXPECT_EQ(engine::services().store, env.store.get());
        EXPECT_EQ(engine::services().audio, &env.audio);
        EXPECT_EQ(engine::services().log, &env.log);
        engine::logLine("recorded");
        EXPECT_TRUE(env.log.contains("recorded"));
        env.reopenStore();
        // The installed pointer has to follow the reopened store, or code that goes through the
        // services would use the old one.
        EXPECT_EQ(engine::services().store, env.store.get());
    }
    EXPECT_EQ(engine::services().store, before.store);
    EXPECT_EQ(engine::services().log, before.log);
    EXPECT_FALSE(fs::exists(dir));
}

TEST_F(SqliteKeyValueStoreTest, valuesAreListedByKeyAndReplacedWholeAtTheFlush) {
    const std::string file = path();
    {
        SqliteKeyValueStore s(file);
        s.setInteger("b", 2);
        s.setBool("a", true);
        s.setInteger("c", INT_MIN);
        s.flush();
    }
    // These rows go in behind the store's back, with values that are no int: a text and a number
    // beyond the int range. The listing below must leave them out and still return true.
    rawExec(file, "INSERT INTO store VALUES('text', 1, 'seven'), ('huge', 1, 9999999999)");
    SqliteKeyValueStore s(file);
    std::vector<engine::StoredValue> listed;
    ASSERT_TRUE(s.listValues(listed));
    // Written in the order b, a, c and listed as a, b, c, so the order comes from the key.
    EXPECT_EQ(listed, (std::vector<engine::StoredValue>{
                          {"a", true, 1}, {"b", false, 2}, {"c", false, INT_MIN}}));
    ASSERT_TRUE(s.replaceValues({{"kills", false, 19}, {"done", true, 0}}));
    // The replacement shows to reads before any flush: b is gone although the new list never
    // mentions it.
    EXPECT_EQ(s.getInteger("b", -1), -1);
    EXPECT_EQ(s.getInteger("kills", 0), 19);
    s.flush();
    ASSERT_TRUE(s.lastFlushSucceeded());
    // A second connection, opened while s is still open, sees committed data only, so it proves
    // that the flush wrote the new set.
    SqliteKeyValueStore again(file + "");
    ASSERT_TRUE(again.listValues(listed));
    // The vector still held three values from the first listing, so finding exactly two shows that
    // listValues replaces its contents and does not append.
    EXPECT_EQ(listed, (std::vector<engine::StoredValue>{{"done", true, 0}, {"kills", false, 19}}));
}
