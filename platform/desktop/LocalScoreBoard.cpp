// The local leaderboards in SQLite. Each score is its own short transaction;
// while another connection holds the write lock (the save store between two
// flushes) a score waits in memory and goes in with the next call.

#include "platform/desktop/LocalScoreBoard.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>

#include "engine/Log.h"

namespace desktop {

namespace {

// Short on purpose: this runs on the main thread, inside a frame.
constexpr int kBusyTimeoutMs = 50;

// ord is SQLite's row key, so two scores can't share an order number. IF NOT EXISTS leaves an
// older table exactly as it is, even without the posted column, which is why ensureTable looks at
// the columns afterwards.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS host_scores ("
    " ord INTEGER PRIMARY KEY,"
    " board TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " posted INTEGER NOT NULL DEFAULT 0)";
// Tables made before scores had dates get the column; their old scores show no date.
constexpr const char* kAddPosted =
    "ALTER TABLE host_scores ADD COLUMN posted INTEGER NOT NULL DEFAULT 0";

}  // namespace

// Opening may leave the board without a table; that is no error here, since each later post or
// best tries again through flushPending.
LocalScoreBoard::LocalScoreBoard(const std::string& databasePath) {
    open(databasePath);
}

LocalScoreBoard::~LocalScoreBoard() {
    // Last chance for waiting scores. In memory-only mode their loss is expected and was logged
    // when that mode began, so the error line is kept for a database that could still have taken
    // them.
    flushPending();
    if (!unusable && !pending.empty()) {
        engine::logError("LocalScoreBoard: %zu score(s) could not be written and are lost",
                         pending.size());
    }
    close();
}

void LocalScoreBoard::open(const std::string& path) {
    if (path.empty()) {
        engine::logLine("LocalScoreBoard: no database path; scores are kept in memory only");
        unusable = true;
        return;
    }
    databasePath = path;
    ensureTable();
}

// The save database belongs to the key/value store, which takes an empty or
// foreign-looking file for damage. So the board never creates the file nor
// puts the first table into an empty one: until the store has set the file
// up, scores wait in memory.
bool LocalScoreBoard::ensureTable() {
    // Reached on every post and best, so both settled outcomes return before SQLite is touched.
    // Any other state tries the setup again from the top.
    if (tableReady) return true;
    if (unusable) return false;
    if (!db) {
        // Without SQLITE_OPEN_CREATE a missing file makes the open fail. SQLite usually hands back
        // a handle even then, so close() releases it, and the null db makes the next call open
        // afresh.
        if (sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            close();
            noteWaiting("does not exist yet");
            return false;
        }
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
    }
    sqlite3_stmt* st = nullptr;
    // Opening does not yet read the file; this first query does, so a file that is no database
    // shows up here. It also counts the tables, where zero means the store has not set the file
    // up.
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    const int64_t tables = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return giveUpUnlessBusy(rc, sqlite3_errmsg(db));
    if (tables == 0) {
        noteWaiting("is not set up by the save store yet");
        return false;
    }
    char* error = nullptr;
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The text is copied before sqlite3_free releases it, and errstr stands in when SQLite
        // gave no message.
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        return giveUpUnlessBusy(rc, message.c_str());
    }
    bool hasPosted = false;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(host_scores)", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(st, 1);
            hasPosted = hasPosted || (name != nullptr &&
                                      std::string(reinterpret_cast<const char*>(name)) == "posted");
        }
    }
    sqlite3_finalize(st);
    st = nullptr;
    if (!hasPosted) {
        rc = sqlite3_exec(db, kAddPosted, nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            const std::string message = error ? error : sqlite3_errstr(rc);
            sqlite3_free(error);
            return giveUpUnlessBusy(rc, message.c_str());
        }
    }
    // Set before the orders are shifted, and the early return above then keeps the shift from
    // running a second time.
    tableReady = true;
    if (sqlite3_prepare_v2(db, "SELECT COALESCE(MAX(ord), 0) FROM host_scores", -1, &st, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        // Orders handed out while the table was out of reach move up behind
        // the stored ones, keeping their own sequence.
        const int64_t stored = sqlite3_column_int64(st, 0);
        // With scores waiting as 1 and 2, nextOrder at 3 and a stored maximum of 7, they become 8
        // and 9 and the next post gets 10. Without the shift they would collide with stored keys.
        for (Pending& p : pending) p.order += stored;
        nextOrder += stored;
    }
    sqlite3_finalize(st);
    return true;
}

// Sorts failures into passing and final, and answers false for both so callers can return it
// directly. Busy or locked keeps the connection open for the next try; any other code ends
// database use for this object's lifetime. The message may belong to the connection, so it is
// logged before close().
bool LocalScoreBoard::giveUpUnlessBusy(int rc, const char* message) {
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) return false;  // the store holds the lock
    engine::logError("LocalScoreBoard: %s is not usable (%s); scores are kept in memory only",
                     databasePath.c_str(), message);
    unusable = true;
    close();
    return false;
}

void LocalScoreBoard::noteWaiting(const char* why) {
    if (waitingNoted) return;
    waitingNoted = true;
    engine::logLine("LocalScoreBoard: %s %s; scores wait in memory", databasePath.c_str(), why);
}

void LocalScoreBoard::close() {
    if (db) sqlite3_close(db);
    db = nullptr;
}

// Eighteen digits at most keep v within int64_t without an overflow check: the largest,
// 999999999999999999, is below the limit of about 9.22e18. "-12" gives -12 and "007" gives 7,
// while "", "-", "+5" and "1.5" are refused. *value is written only on success.
bool LocalScoreBoard::parseScore(const std::string& text, int64_t* value) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    const size_t digits = text.size() - i;
    if (digits == 0 || digits > 18) return false;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    *value = negative ? -v : v;
    return true;
}

bool LocalScoreBoard::post(const std::string& boardId, const std::string& scoreText,
                           int64_t postedAt) {
    if (boardId.empty()) {
        engine::logWarning("LocalScoreBoard: a score for an empty board id is not kept");
        return false;
    }
    int64_t score = 0;
    if (!parseScore(scoreText, &score)) {
        engine::logWarning(
            "LocalScoreBoard: score \"%s\" for %s is not a whole decimal number; "
            "not kept",
            scoreText.c_str(), boardId.c_str());
        return false;
    }
    // Any negative time takes the clock's, not just -1.
    if (postedAt < 0) postedAt = static_cast<int64_t>(std::time(nullptr));
    // Every score passes through pending, even when the database is free, so there is one path to
    // the table. The result is true once it is queued, whether or not the flush manages to write
    // it.
    pending.push_back({boardId, score, nextOrder++, postedAt});
    flushPending();
    return true;
}

// Needs an open db with the table ready, which flushPending ensures. Outside an explicit
// transaction the statement commits by itself, so SQLITE_DONE means the score is stored and may
// leave pending.
bool LocalScoreBoard::insert(const Pending& p) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(
            db, "INSERT INTO host_scores (ord, board, score, posted) VALUES (?, ?, ?, ?)", -1, &st,
            nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_bind_int64(st, 1, p.order);
    sqlite3_bind_text(st, 2, p.boardId.c_str(), static_cast<int>(p.boardId.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 3, p.score);
    sqlite3_bind_int64(st, 4, p.posted);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

void LocalScoreBoard::flushPending() {
    if (!ensureTable()) return;
    // Stops at the first failure, so scores go in by order of posting and a held lock costs about
    // one busy timeout rather than one per score. Only the written front part is erased: if the
    // third of five fails, two go and three stay.
    size_t written = 0;
    while (written < pending.size() && insert(pending[written])) ++written;
    if (written < pending.size()) {
        engine::logLine("LocalScoreBoard: database busy (%s); %zu score(s) wait in memory",
                        sqlite3_errmsg(db), pending.size() - written);
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(written));
}

std::vector<LocalScoreBoard::Entry> LocalScoreBoard::best(const std::string& boardId, int limit) {
    std::vector<Entry> out;
    if (limit <= 0) return out;
    // Writes what it can first; a score is then either in the table or in pending, so the merge
    // below counts none twice.
    flushPending();
    if (tableReady) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT score, ord, posted FROM host_scores WHERE board = ?"
                               " ORDER BY score DESC, ord ASC LIMIT ?",
                               -1, &st, nullptr) == SQLITE_OK) {
            // Parameters are numbered from 1, but result columns from 0.
            sqlite3_bind_text(st, 1, boardId.c_str(), static_cast<int>(boardId.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, limit);
            while (sqlite3_step(st) == SQLITE_ROW) {
                out.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1),
                               sqlite3_column_int64(st, 2)});
            }
        } else {
            engine::logWarning("LocalScoreBoard: can not read %s (%s)", boardId.c_str(),
                               sqlite3_errmsg(db));
        }
        sqlite3_finalize(st);
    }
    // Scores still waiting for the database count too.
    for (const Pending& p : pending) {
        if (p.boardId == boardId) out.push_back({p.score, p.order, p.posted});
    }
    // Repeats the query's ordering over stored and waiting scores together. Ten stored rows and
    // two waiting ones with limit 10 make twelve, cut back to the best ten. Limiting the query
    // loses nothing, since a stored row beyond the limit already has that many better ones ahead
    // of it.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        return a.score != b.score ? a.score > b.score : a.order < b.order;
    });
    if (out.size() > static_cast<size_t>(limit)) out.resize(static_cast<size_t>(limit));
    return out;
}

}  // namespace desktop
