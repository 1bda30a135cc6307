#pragma once
// Watches the I/O under one SQLite connection and counts the calls that the
// operating system failed (read, write, sync, lock errors, a full disk, a
// read cut short inside the file). The save store asks it whether a database
// that looked damaged was only read badly. It changes no call and no data.

#include <string>

#include "platform/sqlite/SqliteVfsShim.h"

namespace engine {

class SqliteIoWatch : public SqliteVfsShim {
public:
    // On top of the VFS named `below` (empty: SQLite's default).
    explicit SqliteIoWatch(const std::string& below);

    int failures() const { return failed; }
    // "read of save.db-journal failed (disk I/O error)", for log lines.
    const std::string& lastFailure() const { return last; }
    void reset();

protected:
    int onRead(File& f, void* buffer, int amount, sqlite3_int64 offset) override;
    int onWrite(File& f, const void* data, int amount, sqlite3_int64 offset) override;
    int onTruncate(File& f, sqlite3_int64 size) override;
    int onSync(File& f, int flags) override;
    int onLock(File& f, int level) override;
    int onOpen(const char* path, File& f, int flags, int* outFlags) override;
    int onDelete(const char* path, int syncDir) override;

private:
    int note(int rc, const char* what, const char* path);

    int failed = 0;
    std::string last;
};

}  // namespace engine
