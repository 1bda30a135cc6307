#pragma once
// The key/value store on an SQLite file: one table of keys with typed values
// (integer or boolean). Writes gather in one open transaction until flush()
// commits them with full synchronous writes, so a killed process or a power
// cut loses at most what was written since the last flush and never damages
// what was flushed. Only one store writes a file at a time (a lock on it); a
// second one reads a copy of it and writes nothing.
// A file whose content is damaged or foreign is moved aside (never deleted or
// overwritten); a file that merely failed to read is retried and then left as
// it is, the run going on in memory. It never throws and never aborts: every
// failure is a log line.

#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "platform/sqlite/SaveFileLock.h"
#include "platform/sqlite/SqliteIoWatch.h"

namespace engine {

class SqliteKeyValueStore : public KeyValueStore {
public:
    // Opens (or creates) the store at `path`. An empty path, or ":memory:",
    // gives a store that lives only as long as this object. `vfs` names the
    // SQLite VFS to open the file through (empty: SQLite's default).
    explicit SqliteKeyValueStore(const std::string& path, const std::string& vfs = "");
    // Closing is a clean shutdown: writes not yet flushed are committed too.
    // Only a crash (or a kill) loses unflushed writes.
    ~SqliteKeyValueStore() override;

    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    int getInteger(const std::string& key, int fallback) override;
    void setInteger(const std::string& key, int value) override;
    bool getBool(const std::string& key, bool fallback) override;
    void setBool(const std::string& key, bool value) override;
    void flush() override;
    bool lastFlushSucceeded() const override { return flushOk; }
    // Every value of its type, ordered by key; false when the store can not
    // be read (then `out` is empty).
    bool listValues(std::vector<StoredValue>& out) override;
    // Deletes every value and writes `values` in the open batch: the next
    // flush makes the whole replacement durable, or none of it.
    bool replaceValues(const std::vector<StoredValue>& values) override;

    // True when everything lives in memory (asked for, the file could not be
    // used, or it is a read-only copy; then every flush reports failure).
    bool inMemory() const { return memoryOnly; }
    // True when the file's values were copied in but the file is another
    // store's to write (or can't be written): nothing is written to it.
    bool readOnlyCopy() const { return copyOnly; }
    // Where a damaged file was moved to on opening; empty when nothing was.
    const std::string& movedAsideTo() const { return movedAside; }
    // Why progress of this run does not reach the file, in a few words for
    // the player ("the save is in use by another copy of the game"); empty
    // when it does, or when a store in memory was asked for.
    std::string notSavedReason() const override { return notSaved; }

private:
    enum class Kind { INTEGER = 1, BOOLEAN = 2 };
    // What an attempt to open found: a usable store, damaged or foreign
    // content, or a failure to read it (I/O error, locked) that says nothing
    // about the content.
    enum class Verdict { OK, DAMAGED, FAILED };

    void openLocked();
    Verdict openWithRetries(bool readOnly);
    Verdict tryOpen(bool readOnly);
    Verdict checkHead();
    Verdict checkDatabase();
    Verdict failureKind(int rc);
    Verdict failed(const std::string& why, bool transient = true);
    Verdict damaged(const std::string& why);
    bool copyIntoMemory();
    void openCopy(const std::string& why);
    void fallBack(const std::string& why, const std::string& shortReason);
    int queryText(const char* sql, std::string* out);
    bool createSchema();
    bool prepareStatements();
    void openMemory();
    void closeDb();
    bool moveAside();
    bool exec(const char* sql);
    bool beginIfNeeded();
    bool read(const std::string& key, Kind kind, long long* value);
    void write(const std::string& key, Kind kind, long long value);
    void failBatch(const std::string& key);

    std::string path;
    std::string movedAside;
    std::string notSaved;
    std::string problem;         // what the last failed or damaged attempt found
    bool problemMayPass = true;  // a failure that a later try may not meet
    SqliteIoWatch watch;         // outlives the connection that uses it
    SaveFileLock lock;
    sqlite3* db = nullptr;
    sqlite3_stmt* selectStmt = nullptr;
    sqlite3_stmt* upsertStmt = nullptr;
    bool inTransaction = false;
    bool memoryOnly = false;
    bool copyOnly = false;
    bool fellBack = false;  // a file was asked for but is not written
    bool freshFile = false;
    bool writeFailed = false;  // since the last flush
    bool flushOk = true;
};

}  // namespace engine
