#pragma once
// An SQLite VFS that hands every call to the VFS below it, with virtual hooks
// around the file calls, so that a derived class can watch (or, in tests,
// disturb) the I/O of a connection. Registered under a name of its own while
// the object lives; it never becomes the process's default VFS.

#include <sqlite3.h>

#include <string>

namespace engine {

class SqliteVfsShim {
public:
    // `name` must be unique in the process; `below` empty means SQLite's
    // default VFS. ok() is false when that VFS does not exist.
    SqliteVfsShim(std::string name, const std::string& below);
    virtual ~SqliteVfsShim();
    SqliteVfsShim(const SqliteVfsShim&) = delete;
    SqliteVfsShim& operator=(const SqliteVfsShim&) = delete;

    bool ok() const { return registered; }
    // The name to hand to sqlite3_open_v2.
    const char* name() const { return vfsName.c_str(); }

protected:
    // One open file: ours in front, the real one of the VFS below behind it.
    struct File {
        sqlite3_file base;  // must come first: SQLite sees this
        SqliteVfsShim* shim;
        sqlite3_file* real;
        int openFlags;   // SQLITE_OPEN_* as asked for
        char path[512];  // empty for temporary files
    };

    // The hooks; each default passes the call on to the file below.
    virtual int onRead(File& f, void* buffer, int amount, sqlite3_int64 offset);
    virtual int onWrite(File& f, const void* data, int amount, sqlite3_int64 offset);
    virtual int onTruncate(File& f, sqlite3_int64 size);
    virtual int onSync(File& f, int flags);
    virtual int onLock(File& f, int level);
    virtual int onOpen(const char* path, File& f, int flags, int* outFlags);
    virtual void onClose(File& f);
    virtual int onDelete(const char* path, int syncDir);

    sqlite3_vfs* below() const { return lower; }

private:
    static int xOpen(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*);
    static int xDelete(sqlite3_vfs*, const char*, int);
    static int xAccess(sqlite3_vfs*, const char*, int, int*);
    static int xFullPathname(sqlite3_vfs*, const char*, int, char*);
    static void* xDlOpen(sqlite3_vfs*, const char*);
    static void xDlError(sqlite3_vfs*, int, char*);
    static void (*xDlSym(sqlite3_vfs*, void*, const char*))(void);
    static void xDlClose(sqlite3_vfs*, void*);
    static int xRandomness(sqlite3_vfs*, int, char*);
    static int xSleep(sqlite3_vfs*, int);
    static int xCurrentTime(sqlite3_vfs*, double*);
    static int xGetLastError(sqlite3_vfs*, int, char*);
    static int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64*);

    static int fClose(sqlite3_file*);
    static int fRead(sqlite3_file*, void*, int, sqlite3_int64);
    static int fWrite(sqlite3_file*, const void*, int, sqlite3_int64);
    static int fTruncate(sqlite3_file*, sqlite3_int64);
    static int fSync(sqlite3_file*, int);
    static int fFileSize(sqlite3_file*, sqlite3_int64*);
    static int fLock(sqlite3_file*, int);
    static int fUnlock(sqlite3_file*, int);
    static int fCheckReservedLock(sqlite3_file*, int*);
    static int fFileControl(sqlite3_file*, int, void*);
    static int fSectorSize(sqlite3_file*);
    static int fDeviceCharacteristics(sqlite3_file*);
    static int fShmMap(sqlite3_file*, int, int, int, void volatile**);
    static int fShmLock(sqlite3_file*, int, int, int);
    static void fShmBarrier(sqlite3_file*);
    static int fShmUnmap(sqlite3_file*, int);
    static int fFetch(sqlite3_file*, sqlite3_int64, int, void**);
    static int fUnfetch(sqlite3_file*, sqlite3_int64, void*);

    static SqliteVfsShim* self(sqlite3_vfs* vfs);
    static File& file(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }

    static const sqlite3_io_methods kMethods;
    std::string vfsName;
    sqlite3_vfs vfs{};
    sqlite3_vfs* lower = nullptr;
    bool registered = false;
};

}  // namespace engine
