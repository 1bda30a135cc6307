// Counting of failed I/O calls; every call still goes to the VFS below
// unchanged. A short read past the end of a file is normal for SQLite and is
// not counted; one that stops inside the file is.

#include "platform/sqlite/SqliteIoWatch.h"

#include <atomic>
#include <cstring>

namespace engine {

namespace {

std::string uniqueName() {
    static std::atomic<unsigned> next{1};
    return "yarrowfell-watch-" + std::to_string(next++);
}

const char* baseName(const char* path) {
    if (path == nullptr) return "a temporary file";
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

}  // namespace

SqliteIoWatch::SqliteIoWatch(const std::string& below) : SqliteVfsShim(uniqueName(), below) {}

void SqliteIoWatch::reset() {
    failed = 0;
    last.clear();
}

int SqliteIoWatch::note(int rc, const char* what, const char* path) {
    const int primary = rc & 0xff;
    // Busy is another connection at work, not a failure of the system.
    if (rc == SQLITE_OK || primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return rc;
    ++failed;
    last = std::string(what) + " of " + baseName(path) + " failed (" + sqlite3_errstr(rc) + ")";
    return rc;
}

int SqliteIoWatch::onRead(File& f, void* buffer, int amount, sqlite3_int64 offset) {
    const int rc = SqliteVfsShim::onRead(f, buffer, amount, offset);
    if (rc == SQLITE_IOERR_SHORT_READ) {
        sqlite3_int64 size = 0;
        if (f.real->pMethods->xFileSize(f.real, &size) == SQLITE_OK && offset + amount > size) {
            return rc;  // reading past the end: the file is just shorter
        }
    }
    return note(rc, "a read", f.path);
}

int SqliteIoWatch::onWrite(File& f, const void* data, int amount, sqlite3_int64 offset) {
    return note(SqliteVfsShim::onWrite(f, data, amount, offset), "a write", f.path);
}

int SqliteIoWatch::onTruncate(File& f, sqlite3_int64 size) {
    return note(SqliteVfsShim::onTruncate(f, size), "a truncation", f.path);
}

int SqliteIoWatch::onSync(File& f, int flags) {
    return note(SqliteVfsShim::onSync(f, flags), "a sync", f.path);
}

int SqliteIoWatch::onLock(File& f, int level) {
    return note(SqliteVfsShim::onLock(f, level), "a lock", f.path);
}

int SqliteIoWatch::onOpen(const char* path, File& f, int flags, int* outFlags) {
    return note(SqliteVfsShim::onOpen(path, f, flags, outFlags), "opening", path);
}

int SqliteIoWatch::onDelete(const char* path, int syncDir) {
    const int rc = SqliteVfsShim::onDelete(path, syncDir);
    return rc == SQLITE_IOERR_DELETE_NOENT ? rc : note(rc, "deleting", path);
}

}  // namespace engine
