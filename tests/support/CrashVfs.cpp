// The power-cut simulation. Sectors are 512 bytes: a torn write keeps a
// random number of its first sectors, and the next one may come out as
// garbage; the bytes around a write are never touched (SQLite is told the
// disk overwrites safely, as Linux file systems do).

#include "support/CrashVfs.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr int kSector = 512;

std::string uniqueName() {
    static std::atomic<unsigned> next{1};
    return "crash-" + std::to_string(next++);
}

std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CrashVfs::CrashVfs(long crashAt_, uint32_t seed, Unsynced unsynced_)
    : SqliteVfsShim(uniqueName(), ""), crashAt(crashAt_), unsynced(unsynced_), rng(seed) {}

CrashVfs::Disk& CrashVfs::disk(const std::string& path) {
    Disk& d = disks[path];
    if (!d.tracked) {
        // A file that is there before the session was durable already.
        d.tracked = true;
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream bytes;
            bytes << in.rdbuf();
            d.synced = bytes.str();
            d.existsNow = true;
            d.afterReboot = Disk::Name::CURRENT;
        }
    }
    return d;
}

void CrashVfs::apply(std::string& bytes, const Change& c) {
    if (c.truncate) {
        bytes.resize(static_cast<size_t>(c.offset));
        return;
    }
    const size_t end = static_cast<size_t>(c.offset) + c.data.size();
    if (bytes.size() < end) bytes.resize(end, '\0');
    bytes.replace(static_cast<size_t>(c.offset), c.data.size(), c.data);
}

bool CrashVfs::powerCut() {
    if (down) return true;
    ++eventCount;
    if (crashAt <= 0 || eventCount < crashAt) return false;
    down = true;
    // What each file holds after the reboot: its synced content and, when
    // some unsynced writes make it, those, in their order.
    for (auto& [path, d] : disks) {
        if (unsynced == Unsynced::SOME) {
            for (const Change& c : d.pending) {
                if (rng() % 2 == 0) apply(d.synced, c);
            }
        }
        d.pending.clear();
    }
    return true;
}

int CrashVfs::onWrite(File& f, const void* data, int amount, sqlite3_int64 offset) {
    if (f.path[0] == '\0') return SqliteVfsShim::onWrite(f, data, amount, offset);
    Disk& d = disk(f.path);
    if (powerCut()) {
        if (!note.empty()) return SQLITE_IOERR_WRITE;
        // The write under way when the power went: torn.
        const int sectors = (amount + kSector - 1) / kSector;
        const int kept = static_cast<int>(rng() % static_cast<uint32_t>(sectors + 1));
        Change torn;
        torn.offset = offset;
        torn.data.assign(static_cast<const char*>(data),
                         static_cast<size_t>(std::min(amount, kept * kSector)));
        if (kept < sectors && rng() % 2 == 0) {
            const int garbage = std::min(kSector, amount - kept * kSector);
            for (int i = 0; i < garbage; ++i) torn.data.push_back(static_cast<char>(rng()));
        }
        if (!torn.data.empty()) apply(d.synced, torn);
        note = "torn write of " + std::to_string(kept) + " of " + std::to_string(sectors) +
               " sectors to " + baseName(f.path) + " at " + std::to_string(offset) +
               (torn.data.size() > static_cast<size_t>(kept) * kSector ? ", then garbage" : "");
        return SQLITE_IOERR_WRITE;
    }
    const int rc = SqliteVfsShim::onWrite(f, data, amount, offset);
    if (rc == SQLITE_OK) {
        Change c;
        c.offset = offset;
        c.data.assign(static_cast<const char*>(data), static_cast<size_t>(amount));
        d.pending.push_back(std::move(c));
    }
    return rc;
}

int CrashVfs::onTruncate(File& f, sqlite3_int64 size) {
    if (f.path[0] == '\0') return SqliteVfsShim::onTruncate(f, size);
    Disk& d = disk(f.path);
    if (powerCut()) {
        if (note.empty()) note = "before truncating " + baseName(f.path);
        return SQLITE_IOERR_TRUNCATE;
    }
    const int rc = SqliteVfsShim::onTruncate(f, size);
    if (rc == SQLITE_OK) {
        Change c;
        c.truncate = true;
        c.offset = size;
        d.pending.push_back(std::move(c));
    }
    return rc;
}

// Nothing is really synced: durability is what this VFS remembers. The VFS
// below syncs a new journal's folder on its first sync, so a synced journal
// exists after a reboot.
int CrashVfs::onSync(File& f, int) {
    if (f.path[0] == '\0') return SQLITE_OK;
    Disk& d = disk(f.path);
    if (powerCut()) {
        if (note.empty()) note = "before syncing " + baseName(f.path);
        return SQLITE_IOERR_FSYNC;
    }
    for (const Change& c : d.pending) apply(d.synced, c);
    d.pending.clear();
    const int journals = SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL;
    if ((f.openFlags & journals) != 0) d.afterReboot = Disk::Name::CURRENT;
    return SQLITE_OK;
}

int CrashVfs::onOpen(const char* path, File& f, int flags, int* outFlags) {
    if (path == nullptr) return SqliteVfsShim::onOpen(path, f, flags, outFlags);
    Disk& d = disk(path);  // learns what it held before
    if (down && (flags & SQLITE_OPEN_CREATE) != 0) return SQLITE_CANTOPEN;
    const bool existed = std::filesystem::exists(path);
    const int rc = SqliteVfsShim::onOpen(path, f, flags, outFlags);
    if (rc == SQLITE_OK && !existed) {
        // A new, empty file under the name; the name's reboot state stays.
        d.existsNow = true;
        d.synced.clear();
        d.pending.clear();
    }
    return rc;
}

int CrashVfs::onDelete(const char* path, int syncDir) {
    Disk& d = disk(path);
    if (powerCut()) {
        if (note.empty()) note = "before deleting " + baseName(path);
        return SQLITE_IOERR_DELETE;
    }
    // The folder sync is ours to remember, not the disk's to do.
    const int rc = SqliteVfsShim::onDelete(path, 0);
    if (syncDir) {
        d.afterReboot = Disk::Name::GONE;
    } else if (d.afterReboot == Disk::Name::CURRENT) {
        d.afterReboot = Disk::Name::OLD;
        d.oldContent = d.synced;
    }
    d.existsNow = false;
    d.synced.clear();
    d.pending.clear();
    return rc;
}

void CrashVfs::applyCrash() {
    if (!down) return;
    for (const auto& [path, d] : disks) {
        std::error_code ec;
        if (d.afterReboot == Disk::Name::GONE) {
            std::filesystem::remove(path, ec);
            continue;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << (d.afterReboot == Disk::Name::OLD ? d.oldContent : d.synced);
    }
}
