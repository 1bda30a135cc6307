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

// A journal SQLite itself would play back: it starts with SQLite's journal
// magic. Anything else lying there is not handed to SQLite.
bool hasRollbackJournal(const std::string& db) {
    static const unsigned char MAGIC[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    FILE* f = std::fopen((db + "-journal").c_str(), "rb");
    if (f == nullptr) return false;
    unsigned char head[8];
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == sizeof head && std::memcmp(head, MAGIC, sizeof head) == 0;
}

// How often a file that failed to read is tried before the run goes on
// without it, and the pauses between the tries (a disk that is waking up, a
// network folder that is back a moment later).
constexpr int kMaxTries = 4;
constexpr int kRetryPauseMs[kMaxTries] = {0, 50, 200, 500};
// A key read during play is retried at once and then briefly: it holds up a
// frame, and a disk that fails every read gets no better by waiting long.
constexpr int kReadRetryPauseMs[kMaxTries] = {0, 0, 10, 40};

void pauseMs(int ms) {
    if (ms > 0) usleep(static_cast<useconds_t>(ms) * 1000);
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const std::string& path, const std::string& vfs)
    : path(path), watch(vfs) {
    if (path.empty() || path == ":memory:") {
        openMemory();
        return;
    }
    if (!watch.ok()) {
        fallBack("the SQLite file system \"" + vfs + "\" does not exist",
                 "the save can't be opened");
        return;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        fallBack(path + " is a folder, not a file; move the folder away to keep progress",
                 "the save path is a folder");
        return;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            fallBack("can't create the folder " + parent.string() + " (" + ec.message() + ")",
                     "the save folder can't be made");
            return;
        }
    }
    openLocked();
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    if (inTransaction) flush();
    closeDb();
    lock.release();  // only now: no connection of ours has the file open
}

void SqliteKeyValueStore::openLocked() {
    // A second round follows moving a damaged file aside.
    for (int round = 0; round < 2; ++round) {
        switch (lock.acquire(path)) {
            case SaveFileLock::State::LOCKED:
                break;
            case SaveFileLock::State::HELD_ELSEWHERE:
                openCopy("is in use by another copy of the game (" + lock.reason() + ")");
                return;
            case SaveFileLock::State::READ_ONLY:
                openCopy("can't be written (" + lock.reason() + ")");
                return;
            case SaveFileLock::State::NOT_REGULAR:
                fallBack(path + " is not a regular file (" + lock.reason() + "); it is left alone",
                         "the save path is not a file");
                return;
            default:
                fallBack("can't open " + path + " (" + lock.reason() + ")",
                         "the save file can't be opened");
                return;
        }
        const Verdict verdict = openWithRetries(false);
        if (verdict == Verdict::OK) return;
        if (verdict == Verdict::FAILED) {
            lock.release();
            const std::string how =
                problemMayPass ? "could not be read after " + std::to_string(kMaxTries) + " tries"
                               : "can't be opened by this program";
            fallBack(path + " " + how + " (" + problem +
                         "); the file is left exactly as it is, the game runs on without "
                         "writing to it",
                     "the save file could not be read");
            return;
        }
        // Damaged, read the same way twice: the file goes aside whole.
        const bool moved = moveAside();
        lock.release();
        if (!moved) break;
    }
    fallBack("can't use " + path, "the save file can't be used");
}

// Damage must read the same twice in a row; a failure to read is tried again
// after a pause. A file that opens on a later try was only read badly.
SqliteKeyValueStore::Verdict SqliteKeyValueStore::openWithRetries(bool readOnly) {
    int damagedInARow = 0;
    int failures = 0;
    for (int attempt = 0; attempt < kMaxTries + 1; ++attempt) {
        watch.reset();
        const Verdict v = tryOpen(readOnly);
        if (v == Verdict::OK) {
            if (failures > 0 || damagedInARow > 0) {
                // A warning: the disk had trouble, even if it read in the end.
                logWarning(
                    "save store: %s opened on a later try; the earlier read had failed (%s).",
                    path.c_str(), problem.c_str());
            }
            return v;
        }
        closeDb();
        if (v == Verdict::DAMAGED) {
            if (++damagedInARow >= 2) return v;
            continue;
        }
        damagedInARow = 0;
        // A refusal that no pause can change (a file format of a newer
        // SQLite) is not tried again.
        if (!problemMayPass || ++failures >= kMaxTries) return v;
        logLine("save store: %s can't be read just now (%s); trying again.", path.c_str(),
                problem.c_str());
        pauseMs(kRetryPauseMs[failures]);
    }
    return Verdict::FAILED;
}

SqliteKeyValueStore::Verdict SqliteKeyValueStore::failed(const std::string& why, bool transient) {
    problem = why;
    problemMayPass = transient;
    return Verdict::FAILED;
}

SqliteKeyValueStore::Verdict SqliteKeyValueStore::damaged(const std::string& why) {
    // Content that looks wrong while the system reported a failed read says
    // nothing about the content.
    if (watch.failures() > 0) return failed(watch.lastFailure());
    problem = why;
    return Verdict::DAMAGED;
}

// An empty file, or one that starts with SQLite's header. A file that isn't
// a database at all is not handed to SQLite: it would clear a journal lying
// beside it.
SqliteKeyValueStore::Verdict SqliteKeyValueStore::checkHead() {
    static const char HEADER[16] = "SQLite format 3";  // with its final NUL
    char head[16];
    const ssize_t n = lock.readHead(head, sizeof head);
    if (n < 0)
        return failed(std::string("reading its first bytes failed: ") + std::strerror(errno));
    if (n == 0 || (n == sizeof head && std::memcmp(head, HEADER, sizeof head) == 0)) {
        return Verdict::OK;
    }
    if (hasRollbackJournal(path)) {
        // A power cut can tear the first page of a commit; the journal beside
        // it holds the page as it was, and SQLite puts it back.
        logLine(
            "save store: %s starts damaged, but a journal of an interrupted save lies beside "
            "it; it is played back.",
            path.c_str());
        return Verdict::OK;
    }
    logWarning("save store: %s is not an SQLite database.", path.c_str());
    return damaged("not an SQLite database");
}

SqliteKeyValueStore::Verdict SqliteKeyValueStore::tryOpen(bool readOnly) {
    if (!readOnly || lock.state() == SaveFileLock::State::READ_ONLY) {
        const Verdict head = checkHead();
        if (head != Verdict::OK) return head;
    }
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
        SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, watch.name());
    if (rc != SQLITE_OK) {
        const std::string why = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        closeDb();
        return failed("opening it failed: " + why);
    }
    sqlite3_extended_result_codes(db, 1);
    // The other copy may hold the file for the moment of its save.
    sqlite3_busy_timeout(db, 500);
    // A rollback journal with full syncs, and the folder synced when the
    // journal is deleted (EXTRA): a commit is on disk when COMMIT returns,
    // even across a power cut, and one cut short is rolled back on the next
    // open. With FULL alone the deleted journal can come back after a power
    // cut and undo the last flush.
    if (!readOnly && (!exec("PRAGMA journal_mode=DELETE") || !exec("PRAGMA synchronous=EXTRA"))) {
        // A file that isn't a database fails already here.
        return failureKind(sqlite3_extended_errcode(db));
    }
    freshFile = false;
    const Verdict checked = checkDatabase();
    if (checked != Verdict::OK) return checked;
    if (readOnly) return copyIntoMemory() ? Verdict::OK : failed("copying it into memory failed");
    if (freshFile && !createSchema()) return failureKind(sqlite3_extended_errcode(db));
    if (!prepareStatements()) return failureKind(sqlite3_extended_errcode(db));
    if (watch.failures() > 0) return failed(watch.lastFailure());
    return Verdict::OK;
}

// OK when the file is our store (or an empty database that can become one),
// DAMAGED for anything damaged or foreign, FAILED when it can't be read just
// now (locked by another process, an I/O error): a file we merely failed to
// read is never moved aside.
SqliteKeyValueStore::Verdict SqliteKeyValueStore::checkDatabase() {
    std::string check;
    // The full check, not the quick one: only it compares each index with
    // its table, and a damaged key index would silently lose what is written
    // through it. The store is a few hundred bytes, so it costs nothing.
    int rc = queryText("PRAGMA integrity_check", &check);
    if (rc == SQLITE_OK && check != "ok") {
        if (watch.failures() > 0) return failed(watch.lastFailure());
        logWarning("save store: %s is damaged (%s).", path.c_str(), check.c_str());
        return damaged(check);
    }
    if (rc != SQLITE_OK) return failureKind(rc);

    std::string appId;
    std::string tables;
    rc = queryText("PRAGMA application_id", &appId);
    if (rc == SQLITE_OK) rc = queryText("SELECT count(*) FROM sqlite_master", &tables);
    if (rc != SQLITE_OK) return failureKind(rc);
    if (appId == "0" && tables == "0") {
        freshFile = true;  // a new, empty database
        return Verdict::OK;
    }
    if (appId != std::to_string(APPLICATION_ID)) {
        logLine("save store: %s is a database of another program (application id %s).",
                path.c_str(), appId.c_str());
        return damaged("a database of another program");
    }
    // Ours by its mark: its table must have the columns we read.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM store LIMIT 0", -1, &st, nullptr);
    sqlite3_finalize(st);
    if (rc == SQLITE_ERROR) {
        logWarning("save store: %s has an unknown layout (%s).", path.c_str(), sqlite3_errmsg(db));
        return damaged("an unknown layout");
    }
    return rc == SQLITE_OK ? Verdict::OK : failureKind(rc);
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

SqliteKeyValueStore::Verdict SqliteKeyValueStore::failureKind(int rc) {
    if (watch.failures() > 0) return failed(watch.lastFailure());
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        logWarning("save store: %s is damaged (%s).", path.c_str(), sqlite3_errstr(rc));
        return damaged(sqlite3_errstr(rc));
    }
    // What a moment may cure: the disk, a lock, memory, a file being replaced.
    const bool transient = primary == SQLITE_IOERR || primary == SQLITE_BUSY ||
                           primary == SQLITE_LOCKED || primary == SQLITE_FULL ||
                           primary == SQLITE_CANTOPEN || primary == SQLITE_NOMEM ||
                           primary == SQLITE_PROTOCOL;
    return failed(sqlite3_errstr(rc), transient);
}

// The open read-only connection's content goes into a database in memory,
// which the run then uses; the file is closed again at once.
bool SqliteKeyValueStore::copyIntoMemory() {
    sqlite3* mem = nullptr;
    if (sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(mem);
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(mem, "main", db, "main");
    int rc = backup != nullptr ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    if (backup != nullptr) sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE || watch.failures() > 0) {
        sqlite3_close(mem);
        return false;
    }
    closeDb();
    db = mem;
    if ((freshFile && !createSchema()) || !prepareStatements()) {
        closeDb();
        return false;
    }
    return true;
}

// The file is another store's (or not writable): its values are read into
// memory once, so the game starts where the player is, and nothing is ever
// written back.
void SqliteKeyValueStore::openCopy(const std::string& why) {
    memoryOnly = true;
    copyOnly = true;
    fellBack = true;
    notSaved = "the save " + why.substr(0, why.find(" ("));
    if (openWithRetries(true) == Verdict::OK) {
        logError(
            "save store: %s %s; this run reads the save but writes nothing to it, so "
            "progress made now is not saved.",
            path.c_str(), why.c_str());
        return;
    }
    logError(
        "save store: %s %s, and reading it failed (%s); it is left alone and progress is "
        "kept in memory only and will not be saved.",
        path.c_str(), why.c_str(), problem.c_str());
    openMemory();
}

void SqliteKeyValueStore::fallBack(const std::string& why, const std::string& shortReason) {
    logError("save store: %s; progress is kept in memory only and will not be saved.", why.c_str());
    notSaved = shortReason;
    closeDb();
    openMemory();
    fellBack = true;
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
    closeDb();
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
    logWarning("save store: \"%s\" failed: %s", sql, err != nullptr ? err : "unknown error");
    sqlite3_free(err);
    return false;
}

bool SqliteKeyValueStore::beginIfNeeded() {
    if (inTransaction) return true;
    if (!exec("BEGIN IMMEDIATE")) return false;
    inTransaction = true;
    return true;
}

// A read that the disk failed is tried again a few times before the key
// reads as its fallback: a value lost to one bad read would be saved over
// the good one by the next save.
bool SqliteKeyValueStore::read(const std::string& key, Kind kind, long long* value) {
    if (selectStmt == nullptr) return false;
    bool found = false;
    for (int attempt = 1; attempt <= kMaxTries; ++attempt) {
        sqlite3_bind_text(selectStmt, 1, key.data(), static_cast<int>(key.size()),
                          SQLITE_TRANSIENT);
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
        }
        const bool answered = rc == SQLITE_ROW || rc == SQLITE_DONE;
        if (!answered) {
            logWarning("save store: reading key %s failed: %s%s", key.c_str(), sqlite3_errmsg(db),
                       attempt < kMaxTries ? "; trying again" : "; reading the fallback");
        }
        sqlite3_reset(selectStmt);
        sqlite3_clear_bindings(selectStmt);
        if (inTransaction && sqlite3_get_autocommit(db)) {
            // SQLite rolled the open batch back on that error: the flush must say so.
            inTransaction = false;
            writeFailed = true;
            logError("save store: the writes since the last flush were dropped by that error.");
        }
        if (answered) break;
        if (attempt < kMaxTries) pauseMs(kReadRetryPauseMs[attempt]);
    }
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
        logWarning("save store: key %s holds %lld, too large for an integer; reading the fallback.",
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
        logWarning("save store: key %s holds %lld, not a boolean; reading the fallback.",
                   key.c_str(), v);
        return fallback;
    }
    return v == 1;
}

void SqliteKeyValueStore::setBool(const std::string& key, bool value) {
    write(key, Kind::BOOLEAN, value ? 1 : 0);
}

bool SqliteKeyValueStore::listValues(std::vector<StoredValue>& out) {
    out.clear();
    if (db == nullptr) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM store ORDER BY key", -1, &st,
                           nullptr) != SQLITE_OK) {
        logWarning("save store: listing the save failed: %s", sqlite3_errmsg(db));
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const std::string key = text != nullptr ? text : "";
        const int kind = sqlite3_column_int(st, 1);
        const long long v = sqlite3_column_int64(st, 2);
        const bool number = sqlite3_column_type(st, 2) == SQLITE_INTEGER;
        if (number && kind == static_cast<int>(Kind::INTEGER) && v >= INT_MIN && v <= INT_MAX) {
            out.push_back({key, false, static_cast<int>(v)});
        } else if (number && kind == static_cast<int>(Kind::BOOLEAN) && (v == 0 || v == 1)) {
            out.push_back({key, true, static_cast<int>(v)});
        } else {
            logWarning("save store: key %s holds no value of its type; not listed.", key.c_str());
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        logWarning("save store: listing the save failed: %s", sqlite3_errmsg(db));
        out.clear();
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::replaceValues(const std::vector<StoredValue>& values) {
    if (db == nullptr || writeFailed || !beginIfNeeded()) return false;
    if (!exec("DELETE FROM store")) {
        failBatch("(all)");
        return false;
    }
    for (const StoredValue& v : values) {
        write(v.key, v.boolean ? Kind::BOOLEAN : Kind::INTEGER, v.value);
        if (writeFailed) return false;
    }
    return true;
}

void SqliteKeyValueStore::flush() {
    bool ok = !writeFailed;
    writeFailed = false;
    if (inTransaction) {
        if (exec("COMMIT")) {
            inTransaction = false;
        } else {
            ok = false;
            logError("save store: flushing %s failed: %s", path.c_str(), sqlite3_errmsg(db));
            // A commit that SQLite didn't roll back stays open for the next flush.
            if (sqlite3_get_autocommit(db)) inTransaction = false;
        }
    }
    // A store that fell back to memory keeps nothing: saying the flush
    // worked would report lost progress as saved.
    flushOk = ok && !fellBack;
}

}  // namespace engine
