#pragma once
// The key/value store on an SQLite file: one table of keys with typed values
// (integer or boolean). Writes gather in one open transaction until flush()
// commits them with full synchronous writes, so a killed process loses at most
// what it wrote since its last flush and never damages what was flushed.
// A file that is not our database is moved aside (never deleted or
// overwritten); a path that can't be used falls back to a store in memory.
// It never throws and never aborts: every failure is a log line.

#include <sqlite3.h>

#include <string>

#include "engine/KeyValueStore.h"

namespace engine {

class SqliteKeyValueStore : public KeyValueStore {
public:
    // Opens (or creates) the store at `path`. An empty path, or ":memory:",
    // gives a store that lives only as long as this object.
    explicit SqliteKeyValueStore(const std::string& path);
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

    // True when everything lives in memory (asked for, or the file could not
    // be used; then every flush reports failure).
    bool inMemory() const { return memoryOnly; }
    // Where a damaged file was moved to on opening; empty when nothing was.
    const std::string& movedAsideTo() const { return movedAside; }

private:
    enum class Kind { INTEGER = 1, BOOLEAN = 2 };
    enum class OpenResult { OK, NOT_OURS, CANNOT_OPEN };

    OpenResult openFile(const std::string& file);
    OpenResult checkDatabase();
    int queryText(const char* sql, std::string* out);
    OpenResult failureKind(int rc);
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
    sqlite3* db = nullptr;
    sqlite3_stmt* selectStmt = nullptr;
    sqlite3_stmt* upsertStmt = nullptr;
    bool inTransaction = false;
    bool memoryOnly = false;
    bool fellBack = false;     // a file was asked for but could not be used
    bool freshFile = false;
    bool writeFailed = false;  // since the last flush
    bool flushOk = true;
};

}  // namespace engine
