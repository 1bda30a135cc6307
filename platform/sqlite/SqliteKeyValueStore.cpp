#include "platform/sqlite/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"

namespace engine {

namespace {

// Marks a file as ours, so that a database of some other program is never
// taken for a save and written into.
constexpr int APPLICATION_ID = 0x59524657;  // "YRFW"
constexpr int SCHEMA_VERSION = 1;

// The files SQLite keeps beside a database. They belong to it: a journal
// left behind next to a fresh database would be played back into it.
const char* const SIDE_FILES[] = {"-journal", "-wal", "-shm"};

bool exists(const std::string& file) {
    struct stat st;
    return lstat(file.c_str(), &st) == 0;
}

// Renames without ever replacing an existing file.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system can't rename atomically without replacing: check first.
    if (exists(to)) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}

// An empty file, a missing one or one that starts with SQLite's header.
bool looksLikeDatabase(const std::string& file) {
    static const char HEADER[16] = "SQLite format 3";  // with its final NUL
    FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) return true;  // missing (or unreadable: opening will tell)
    char head[16];
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == 0 || (n == sizeof head && std::memcmp(head, HEADER, sizeof head) == 0);
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const std::string& path) : path(path) {
    if (path.empty() || path == ":memory:") {
        openMemory();
        return;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        logError(
            "save store: %s is a folder, not a file; progress is kept in memory only and "
            "will not be saved. Move the folder away to keep progress.",
            path.c_str());
        openMemory();
        fellBack = true;
        return;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            logError(
                "save store: can't create the folder %s (%s); progress is kept in memory "
                "only and will not be saved.",
                parent.c_str(), ec.message().c_str());
            openMemory();
            fellBack = true;
            return;
        }
    }
    // A file that isn't a database at all goes aside before SQLite opens it:
    // SQLite would otherwise clear a journal lying beside it.
    OpenResult result = looksLikeDatabase(path) ? openFile(path) : OpenResult::NOT_OURS;
    if (result == OpenResult::NOT_OURS) {
        if (moveAside()) {
            result = openFile(path);
        } else {
            result = OpenResult::CANNOT_OPEN;
        }
    }
    if (result != OpenResult::OK) {
        logError(
            "save store: can't use %s; progress is kept in memory only and will not be "
            "saved.",
            path.c_str());
        openMemory();
        fellBack = true;
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    if (inTransaction) flush();
    closeDb();
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::openFile(const std::string& file) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        logError("save store: can't open %s: %s", file.c_str(),
                 db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        closeDb();
        return OpenResult::CANNOT_OPEN;
    }
    sqlite3_extended_result_codes(db, 1);
    // A rollback journal with full syncs: a commit is on disk when COMMIT
    // returns, and a commit cut short is rolled back on the next open.
    // Another instance of the game may hold the file for the moment of a save.
    sqlite3_busy_timeout(db, 1000);
    if (!exec("PRAGMA journal_mode=DELETE") || !exec("PRAGMA synchronous=FULL")) {
        // A file that isn't a database fails already here.
        const OpenResult kind = failureKind(sqlite3_extended_errcode(db));
        closeDb();
        return kind;
    }
    freshFile = false;
    const OpenResult checked = checkDatabase();
    if (checked != OpenResult::OK) {
        closeDb();
        return checked;
    }
    if ((freshFile && !createSchema()) || !prepareStatements()) {
        closeDb();
        return OpenResult::CANNOT_OPEN;
    }
    return OpenResult::OK;
}

// OK when the file is our store (or an empty database that can become one),
// NOT_OURS for anything damaged or foreign, CANNOT_OPEN when it can't be
// read just now (locked by another process, an I/O error): a file we merely
// failed to read is never moved aside.
SqliteKeyValueStore::OpenResult SqliteKeyValueStore::checkDatabase() {
    std::string check;
    // The full check, not the quick one: only it compares each index with
    // its table, and a damaged key index would silently lose what is written
    // through it. The store is a few hundred bytes, so it costs nothing.
    int rc = queryText("PRAGMA integrity_check", &check);
    if (rc == SQLITE_OK && check != "ok") {
        logLine("save store: %s is damaged (%s).", path.c_str(), check.c_str());
        return OpenResult::NOT_OURS;
    }
    if (rc != SQLITE_OK) return failureKind(rc);

    std::string appId;
    std::string tables;
    rc = queryText("PRAGMA application_id", &appId);
    if (rc == SQLITE_OK) rc = queryText("SELECT count(*) FROM sqlite_master", &tables);
    if (rc != SQLITE_OK) return failureKind(rc);
    if (appId == "0" && tables == "0") {
        freshFile = true;  // a new, empty database
        return OpenResult::OK;
    }
    if (appId != std::to_string(APPLICATION_ID)) {
        logLine("save store: %s is a database of another program (application id %s).",
                path.c_str(), appId.c_str());
        return OpenResult::NOT_OURS;
    }
    // Ours by its mark: its table must have the columns we read.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM store LIMIT 0", -1, &st, nullptr);
    sqlite3_finalize(st);
    if (rc == SQLITE_ERROR) {
        logLine("save store: %s has an unknown layout (%s).", path.c_str(), sqlite3_errmsg(db));
        return OpenResult::NOT_OURS;
    }
    return rc == SQLITE_OK ? OpenResult::OK : failureKind(rc);
}

// Runs a query of one value; its text goes to *out.
int SqliteKeyValueStore::queryText(const char* sql, std::string* out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            *out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return rc;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::failureKind(int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        logLine("save store: %s is damaged (%s).", path.c_str(), sqlite3_errstr(rc));
        return OpenResult::NOT_OURS;
    }
    logLine("save store: %s can't be read now (%s).", path.c_str(), sqlite3_errstr(rc));
    return OpenResult::CANNOT_OPEN;
}

// One transaction, so that a kill while a file is set up leaves either an
// empty database or a complete store.
bool SqliteKeyValueStore::createSchema() {
    char sql[320];
    std::snprintf(sql, sizeof sql,
                  "BEGIN;"
                  "PRAGMA application_id=%d;"
                  "PRAGMA user_version=%d;"
                  // `value` has no declared type, so SQLite keeps what it is given.
                  "CREATE TABLE IF NOT EXISTS store("
                  "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                  "COMMIT",
                  APPLICATION_ID, SCHEMA_VERSION);
    if (exec(sql)) return true;
    if (!sqlite3_get_autocommit(db)) exec("ROLLBACK");
    return false;
}

bool SqliteKeyValueStore::prepareStatements() {
    return sqlite3_prepare_v2(db, "SELECT kind, value FROM store WHERE key = ?1", -1, &selectStmt,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db,
                              "INSERT INTO store(key, kind, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = ?2, value = ?3",
                              -1, &upsertStmt, nullptr) == SQLITE_OK;
}

void SqliteKeyValueStore::openMemory() {
    memoryOnly = true;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        !createSchema() || !prepareStatements()) {
        // Out of memory at start-up: every read answers its fallback.
        logError("save store: even a store in memory could not be made.");
        closeDb();
    }
}

void SqliteKeyValueStore::closeDb() {
    sqlite3_finalize(selectStmt);
    sqlite3_finalize(upsertStmt);
    selectStmt = nullptr;
    upsertStmt = nullptr;
    if (db != nullptr) sqlite3_close(db);
    db = nullptr;
    inTransaction = false;
}

// Moves the file (and its journals) to "<path>.corrupt-N" with the first N
// that names nothing yet, so no earlier copy is ever replaced.
bool SqliteKeyValueStore::moveAside() {
    for (int n = 1; n < 1000; ++n) {
        const std::string target = path + ".corrupt-" + std::to_string(n);
        bool taken = false;
        for (const char* side : SIDE_FILES) taken = taken || exists(target + side);
        if (taken) continue;
        if (!renameNoReplace(path, target)) {
            if (errno == EEXIST) continue;
            logError("save store: %s can't be read as a save and can't be moved aside (%s).",
                     path.c_str(), std::strerror(errno));
            return false;
        }
        for (const char* side : SIDE_FILES) {
            if (exists(path + side) && !renameNoReplace(path + side, target + side)) {
                logError("save store: could not move %s%s aside (%s).", path.c_str(), side,
                         std::strerror(errno));
                return false;
            }
        }
        movedAside = target;
        logError(
            "save store: %s could not be read as a save; it was moved to %s and the game "
            "starts from a new save.",
            path.c_str(), target.c_str());
        return true;
    }
    logError("save store: %s can't be read and every name to move it to is taken.", path.c_str());
    return false;
}

bool SqliteKeyValueStore::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    logLine("save store: \"%s\" failed: %s", sql, err != nullptr ? err : "unknown error");
    sqlite3_free(err);
    return false;
}

bool SqliteKeyValueStore::beginIfNeeded() {
    if (inTransaction) return true;
    if (!exec("BEGIN IMMEDIATE")) return false;
    inTransaction = true;
    return true;
}

bool SqliteKeyValueStore::read(const std::string& key, Kind kind, long long* value) {
    if (selectStmt == nullptr) return false;
    sqlite3_bind_text(selectStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = false;
    const int rc = sqlite3_step(selectStmt);
    if (rc == SQLITE_ROW) {
        const int storedKind = sqlite3_column_int(selectStmt, 0);
        if (storedKind == static_cast<int>(kind)) {
            if (sqlite3_column_type(selectStmt, 1) == SQLITE_INTEGER) {
                *value = sqlite3_column_int64(selectStmt, 1);
                found = true;
            } else {
                logLine(
                    "save store: key %s holds a value that is not a number; reading the "
                    "fallback.",
                    key.c_str());
            }
        }
    } else if (rc != SQLITE_DONE) {
        logLine("save store: reading key %s failed: %s", key.c_str(), sqlite3_errmsg(db));
    }
    sqlite3_reset(selectStmt);
    sqlite3_clear_bindings(selectStmt);
    return found;
}

// The writes between two flushes succeed or fail as one: after a failed
// write the whole batch is rolled back and later writes are dropped until
// flush() reports the failure, so a half-written save never becomes durable.
void SqliteKeyValueStore::write(const std::string& key, Kind kind, long long value) {
    if (writeFailed) return;
    if (upsertStmt == nullptr || !beginIfNeeded()) {
        failBatch(key);
        return;
    }
    sqlite3_bind_text(upsertStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsertStmt, 2, static_cast<int>(kind));
    sqlite3_bind_int64(upsertStmt, 3, value);
    const bool ok = sqlite3_step(upsertStmt) == SQLITE_DONE;
    sqlite3_reset(upsertStmt);
    sqlite3_clear_bindings(upsertStmt);
    if (!ok) failBatch(key);
}

void SqliteKeyValueStore::failBatch(const std::string& key) {
    logLine(
        "save store: writing key %s failed (%s); the writes since the last flush are "
        "dropped.",
        key.c_str(), db != nullptr ? sqlite3_errmsg(db) : "no database");
    writeFailed = true;
    if (db != nullptr && !sqlite3_get_autocommit(db)) exec("ROLLBACK");
    inTransaction = false;
}

int SqliteKeyValueStore::getInteger(const std::string& key, int fallback) {
    long long v = 0;
    if (!read(key, Kind::INTEGER, &v)) return fallback;
    if (v < INT_MIN || v > INT_MAX) {
        logLine("save store: key %s holds %lld, too large for an integer; reading the fallback.",
                key.c_str(), v);
        return fallback;
    }
    return static_cast<int>(v);
}

void SqliteKeyValueStore::setInteger(const std::string& key, int value) {
    write(key, Kind::INTEGER, value);
}

bool SqliteKeyValueStore::getBool(const std::string& key, bool fallback) {
    long long v = 0;
    if (!read(key, Kind::BOOLEAN, &v)) return fallback;
    if (v != 0 && v != 1) {
        logLine("save store: key %s holds %lld, not a boolean; reading the fallback.", key.c_str(),
                v);
        return fallback;
    }
    return v == 1;
}

void SqliteKeyValueStore::setBool(const std::string& key, bool value) {
    write(key, Kind::BOOLEAN, value ? 1 : 0);
}

void SqliteKeyValueStore::flush() {
    bool ok = !writeFailed;
    writeFailed = false;
    if (inTransaction) {
        if (exec("COMMIT")) {
            inTransaction = false;
        } else {
            ok = false;
            logLine("save store: flushing %s failed: %s", path.c_str(), sqlite3_errmsg(db));
            // A commit that SQLite didn't roll back stays open for the next flush.
            if (sqlite3_get_autocommit(db)) inTransaction = false;
        }
    }
    // A store that fell back to memory keeps nothing: saying the flush
    // worked would report lost progress as saved.
    flushOk = ok && !fellBack;
}

}  // namespace engine
