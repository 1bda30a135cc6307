// Forwarding of every VFS and file call to the VFS below; the hooks are the
// only place a derived class changes anything. Must not keep any state of
// its own about files beyond what File holds.

#include "platform/sqlite/SqliteVfsShim.h"

#include <cstring>

namespace engine {

// Puts a named VFS between SQLite and another one. The constructor finds the VFS below, fills in
// the function table and registers it; from then on a connection that names it opens its files
// through xOpen, which prepares a File, lets onOpen open the real file and installs this table.
// Each later file call arrives at one of the f functions, which recovers the File and passes the
// call either to a hook of the shim stored in it or straight to the real file. The File points
// back at the shim, so the shim must outlive every connection opened through it.
const sqlite3_io_methods SqliteVfsShim::kMethods = {
    3,
    &SqliteVfsShim::fClose,
    &SqliteVfsShim::fRead,
    &SqliteVfsShim::fWrite,
    &SqliteVfsShim::fTruncate,
    &SqliteVfsShim::fSync,
    &SqliteVfsShim::fFileSize,
    &SqliteVfsShim::fLock,
    &SqliteVfsShim::fUnlock,
    &SqliteVfsShim::fCheckReservedLock,
    &SqliteVfsShim::fFileControl,
    &SqliteVfsShim::fSectorSize,
    &SqliteVfsShim::fDeviceCharacteristics,
    &SqliteVfsShim::fShmMap,
    &SqliteVfsShim::fShmLock,
    &SqliteVfsShim::fShmBarrier,
    &SqliteVfsShim::fShmUnmap,
    &SqliteVfsShim::fFetch,
    &SqliteVfsShim::fUnfetch,
};

SqliteVfsShim::SqliteVfsShim(std::string name, const std::string& belowName)
    : vfsName(std::move(name)) {
    // A null name asks SQLite for its default VFS.
    lower = sqlite3_vfs_find(belowName.empty() ? nullptr : belowName.c_str());
    // With an unknown name nothing gets registered, so opening a database through this VFS fails
    // in SQLite instead of reaching a null pointer here.
    if (lower == nullptr) return;
    // Version 2 of the table includes xCurrentTimeInt64 but not the system call functions of
    // version 3, which stay unset.
    vfs.iVersion = 2;
    // SQLite allocates one block of this size per open file, and it has to hold our File plus the
    // lower VFS's own file object behind it. With a File of 600 bytes and a lower size of 120,
    // SQLite allocates 720 and the real file starts at byte 600.
    vfs.szOsFile = static_cast<int>(sizeof(File)) + lower->szOsFile;
    vfs.mxPathname = lower->mxPathname;
    // SQLite keeps this pointer, so vfsName must stay unchanged while the VFS is registered.
    vfs.zName = vfsName.c_str();
    // Stored as a SqliteVfsShim pointer, the type self() casts back to; a derived class's hooks
    // are then reached by virtual call.
    vfs.pAppData = this;
    vfs.xOpen = &SqliteVfsShim::xOpen;
    vfs.xDelete = &SqliteVfsShim::xDelete;
    vfs.xAccess = &SqliteVfsShim::xAccess;
    vfs.xFullPathname = &SqliteVfsShim::xFullPathname;
    vfs.xDlOpen = &SqliteVfsShim::xDlOpen;
    vfs.xDlError = &SqliteVfsShim::xDlError;
    vfs.xDlSym = &SqliteVfsShim::xDlSym;
    vfs.xDlClose = &SqliteVfsShim::xDlClose;
    vfs.xRandomness = &SqliteVfsShim::xRandomness;
    vfs.xSleep = &SqliteVfsShim::xSleep;
    vfs.xCurrentTime = &SqliteVfsShim::xCurrentTime;
    vfs.xGetLastError = &SqliteVfsShim::xGetLastError;
    vfs.xCurrentTimeInt64 = &SqliteVfsShim::xCurrentTimeInt64;
    // The 0 leaves the default VFS as it is: only connections that ask for this name go through
    // the shim.
    registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
}

SqliteVfsShim::~SqliteVfsShim() {
    if (registered) sqlite3_vfs_unregister(&vfs);
}

SqliteVfsShim* SqliteVfsShim::self(sqlite3_vfs* v) {
    return static_cast<SqliteVfsShim*>(v->pAppData);
}

// --- the hooks' defaults -------------------------------------------------

int SqliteVfsShim::onRead(File& f, void* buffer, int amount, sqlite3_int64 offset) {
    // f.real carries the lower VFS's method table. Going through f.base instead would lead back to
    // fRead and recurse without end.
    return f.real->pMethods->xRead(f.real, buffer, amount, offset);
}

int SqliteVfsShim::onWrite(File& f, const void* data, int amount, sqlite3_int64 offset) {
    return f.real->pMethods->xWrite(f.real, data, amount, offset);
}

int SqliteVfsShim::onTruncate(File& f, sqlite3_int64 size) {
    return f.real->pMethods->xTruncate(f.real, size);
}

int SqliteVfsShim::onSync(File& f, int flags) {
    return f.real->pMethods->xSync(f.real, flags);
}

int SqliteVfsShim::onLock(File& f, int level) {
    return f.real->pMethods->xLock(f.real, level);
}

int SqliteVfsShim::onOpen(const char* path, File& f, int flags, int* outFlags) {
    return lower->xOpen(lower, path, f.real, flags, outFlags);
}

// Runs before the real file is closed, so an override can still use f.real. It returns nothing and
// therefore can't stop the close.
void SqliteVfsShim::onClose(File&) {}

int SqliteVfsShim::onDelete(const char* path, int syncDir) {
    return lower->xDelete(lower, path, syncDir);
}

// --- the VFS -------------------------------------------------------------

int SqliteVfsShim::xOpen(sqlite3_vfs* v, sqlite3_filename path, sqlite3_file* out, int flags,
                         int* outFlags) {
    SqliteVfsShim* shim = self(v);
    File& f = file(out);
    // SQLite calls xClose on any file whose pMethods is set, even after a failed open, so this
    // stays null until the real file is known to need closing.
    f.base.pMethods = nullptr;
    f.shim = shim;
    // The real file lives in the bytes right after File, the room reserved by szOsFile.
    f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
    f.openFlags = flags;
    f.path[0] = '\0';
    // SQLite passes a null path for temporary files; f.path is then empty.
    if (path != nullptr) {
        // strncpy writes no terminator when the path fills the buffer, hence the next line. An
        // overlong path is cut only in this copy; onOpen gets the full one.
        std::strncpy(f.path, path, sizeof f.path - 1);
        f.path[sizeof f.path - 1] = '\0';
    }
    // f.real->pMethods is read right after this, so an onOpen that doesn't call the VFS below must
    // set it itself, to null if nothing was opened.
    const int rc = shim->onOpen(path, f, flags, outFlags);
    // A file the VFS below did not open is never closed through us.
    if (f.real->pMethods != nullptr) f.base.pMethods = &kMethods;
    return rc;
}

int SqliteVfsShim::xDelete(sqlite3_vfs* v, const char* path, int syncDir) {
    return self(v)->onDelete(path, syncDir);
}

int SqliteVfsShim::xAccess(sqlite3_vfs* v, const char* path, int flags, int* out) {
    sqlite3_vfs* l = self(v)->lower;
    return l->xAccess(l, path, flags, out);
}

int SqliteVfsShim::xFullPathname(sqlite3_vfs* v, const char* path, int n, char* out) {
    sqlite3_vfs* l = self(v)->lower;
    return l->xFullPathname(l, path, n, out);
}

void* SqliteVfsShim::xDlOpen(sqlite3_vfs* v, const char* path) {
    sqlite3_vfs* l = self(v)->lower;
    return l->xDlOpen(l, path);
}

void SqliteVfsShim::xDlError(sqlite3_vfs* v, int n, char* out) {
    sqlite3_vfs* l = self(v)->lower;
    l->xDlError(l, n, out);
}

void (*SqliteVfsShim::xDlSym(sqlite3_vfs* v, void* handle, const char* symbol))(void) {
    sqlite3_vfs* l = self(v)->lower;
    return l->xDlSym(l, handle, symbol);
}

void SqliteVfsShim::xDlClose(sqlite3_vfs* v, void* handle) {
    sqlite3_vfs* l = self(v)->lower;
    l->xDlClose(l, handle);
}

int SqliteVfsShim::xRandomness(sqlite3_vfs* v, int n, char* out) {
    sqlite3_vfs* l = self(v)->lower;
    return l->xRandomness(l, n, out);
}

int SqliteVfsShim::xSleep(sqlite3_vfs* v, int micros) {
    sqlite3_vfs* l = self(v)->lower;
    return l->xSleep(l, micros);
}

int SqliteVfsShim::xCurrentTime(sqlite3_vfs* v, double* out) {
    sqlite3_vfs* l = self(v)->lower;
    return l->xCurrentTime(l, out);
}

int SqliteVfsShim::xGetLastError(sqlite3_vfs* v, int n, char* out) {
    sqlite3_vfs* l = self(v)->lower;
    return l->xGetLastError != nullptr ? l->xGetLastError(l, n, out) : 0;
}

int SqliteVfsShim::xCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) {
    sqlite3_vfs* l = self(v)->lower;
    // A version 1 table ends before xCurrentTimeInt64, so the version has to be tested before the
    // field is read.
    if (l->iVersion >= 2 && l->xCurrentTimeInt64 != nullptr) return l->xCurrentTimeInt64(l, out);
    // The fallback turns days into milliseconds: 2.5 days times 86400000 gives 216000000.
    double days = 0;
    const int rc = l->xCurrentTime(l, &days);
    *out = static_cast<sqlite3_int64>(days * 86400000.0);
    return rc;
}

// --- the file ------------------------------------------------------------

int SqliteVfsShim::fClose(sqlite3_file* p) {
    File& f = file(p);
    f.shim->onClose(f);
    // Nothing is freed here, because both file objects lie in the block SQLite allocated.
    return f.real->pMethods->xClose(f.real);
}

int SqliteVfsShim::fRead(sqlite3_file* p, void* buffer, int amount, sqlite3_int64 offset) {
    File& f = file(p);
    return f.shim->onRead(f, buffer, amount, offset);
}

int SqliteVfsShim::fWrite(sqlite3_file* p, const void* data, int amount, sqlite3_int64 offset) {
    File& f = file(p);
    return f.shim->onWrite(f, data, amount, offset);
}

int SqliteVfsShim::fTruncate(sqlite3_file* p, sqlite3_int64 size) {
    File& f = file(p);
    return f.shim->onTruncate(f, size);
}

int SqliteVfsShim::fSync(sqlite3_file* p, int flags) {
    File& f = file(p);
    return f.shim->onSync(f, flags);
}

int SqliteVfsShim::fFileSize(sqlite3_file* p, sqlite3_int64* size) {
    File& f = file(p);
    return f.real->pMethods->xFileSize(f.real, size);
}

int SqliteVfsShim::fLock(sqlite3_file* p, int level) {
    File& f = file(p);
    return f.shim->onLock(f, level);
}

int SqliteVfsShim::fUnlock(sqlite3_file* p, int level) {
    File& f = file(p);
    // Unlocking has no hook: a derived class sees locks requested through onLock but not their
    // release.
    return f.real->pMethods->xUnlock(f.real, level);
}

int SqliteVfsShim::fCheckReservedLock(sqlite3_file* p, int* out) {
    File& f = file(p);
    return f.real->pMethods->xCheckReservedLock(f.real, out);
}

int SqliteVfsShim::fFileControl(sqlite3_file* p, int op, void* arg) {
    File& f = file(p);
    return f.real->pMethods->xFileControl(f.real, op, arg);
}

int SqliteVfsShim::fSectorSize(sqlite3_file* p) {
    File& f = file(p);
    return f.real->pMethods->xSectorSize(f.real);
}

int SqliteVfsShim::fDeviceCharacteristics(sqlite3_file* p) {
    File& f = file(p);
    return f.real->pMethods->xDeviceCharacteristics(f.real);
}

int SqliteVfsShim::fShmMap(sqlite3_file* p, int region, int size, int extend, void volatile** out) {
    File& f = file(p);
    // kMethods announces version 3 whatever the lower file supports, so SQLite may call this on a
    // file without shared memory methods. The error makes it give up on the mapping.
    if (f.real->pMethods->iVersion < 2) return SQLITE_IOERR_SHMMAP;
    return f.real->pMethods->xShmMap(f.real, region, size, extend, out);
}

int SqliteVfsShim::fShmLock(sqlite3_file* p, int offset, int n, int flags) {
    File& f = file(p);
    if (f.real->pMethods->iVersion < 2) return SQLITE_IOERR_SHMLOCK;
    return f.real->pMethods->xShmLock(f.real, offset, n, flags);
}

void SqliteVfsShim::fShmBarrier(sqlite3_file* p) {
    File& f = file(p);
    if (f.real->pMethods->iVersion >= 2) f.real->pMethods->xShmBarrier(f.real);
}

int SqliteVfsShim::fShmUnmap(sqlite3_file* p, int deleteFlag) {
    File& f = file(p);
    // fShmMap refused every mapping for such a file, so there is nothing to undo and success is
    // the right answer.
    if (f.real->pMethods->iVersion < 2) return SQLITE_OK;
    return f.real->pMethods->xShmUnmap(f.real, deleteFlag);
}

int SqliteVfsShim::fFetch(sqlite3_file* p, sqlite3_int64 offset, int amount, void** out) {
    File& f = file(p);
    // No memory-mapped reads: every read goes through onRead, where it is seen.
    (void)f;
    (void)offset;
    (void)amount;
    *out = nullptr;
    // Success with a null pointer means "not mapped" to SQLite, which then falls back to xRead; an
    // error code would fail the read.
    return SQLITE_OK;
}

int SqliteVfsShim::fUnfetch(sqlite3_file* p, sqlite3_int64 offset, void* page) {
    File& f = file(p);
    // A null page is SQLite's request to drop mappings, not to release one page; fFetch hands none
    // out, so there is nothing to do.
    if (page == nullptr) return SQLITE_OK;
    return f.real->pMethods->iVersion >= 3 ? f.real->pMethods->xUnfetch(f.real, offset, page)
                                           : SQLITE_OK;
}

}  // namespace engine
