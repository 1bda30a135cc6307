#pragma once
// A test VFS that simulates a power cut, the way SQLite's crash tests do:
// every write goes to the real file at once (the page cache), but only what
// a sync made durable survives. At the chosen event (the Nth write, sync,
// truncation or deletion) the power goes: from then on nothing reaches the
// files, and applyCrash() puts on disk what a machine would find after the
// reboot — the synced content, none (or a random part) of the writes not yet
// synced, the write that was under way torn, files created but never synced
// gone, files deleted without a folder sync back.
// Must not be used where the test needs the files to stay as SQLite wrote them.

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/sqlite/SqliteVfsShim.h"

class CrashVfs : public engine::SqliteVfsShim {
public:
    enum class Unsynced {
        DROPPED,  // every write not synced is lost
        SOME,     // each one independently reaches the disk or not
    };

    // Crashes at event `crashAt` (1: the first); 0 never crashes, which
    // measures how many events a session makes.
    CrashVfs(long crashAt, uint32_t seed, Unsynced unsynced = Unsynced::DROPPED);

    bool crashed() const { return down; }
    long events() const { return eventCount; }
    // What happened at the crash, for messages: "torn write of 3 of 8 sectors
    // to save.db-journal at 0".
    const std::string& crashNote() const { return note; }

    // Writes the files as they are after the reboot. Call once every
    // connection through this VFS is closed.
    void applyCrash();

protected:
    int onWrite(File& f, const void* data, int amount, sqlite3_int64 offset) override;
    int onTruncate(File& f, sqlite3_int64 size) override;
    int onSync(File& f, int flags) override;
    int onOpen(const char* path, File& f, int flags, int* outFlags) override;
    int onDelete(const char* path, int syncDir) override;

private:
    struct Change {
        bool truncate = false;
        sqlite3_int64 offset = 0;  // or the new size of a truncation
        std::string data;
    };
    // One name and the file it stands for. A file deleted without a folder
    // sync is still there after a reboot; a new one whose name was never
    // synced is not.
    struct Disk {
        enum class Name { GONE, OLD, CURRENT };  // what the name shows after a reboot
        bool tracked = false;
        bool existsNow = false;
        std::string synced;           // the current file's durable content
        std::vector<Change> pending;  // its writes since the last sync
        Name afterReboot = Name::GONE;
        std::string oldContent;  // the deleted file's, when OLD
    };

    Disk& disk(const std::string& path);
    // True when the power goes at this event (and it must not happen).
    bool powerCut();
    static void apply(std::string& bytes, const Change& c);

    long crashAt;
    long eventCount = 0;
    bool down = false;
    Unsynced unsynced;
    std::mt19937 rng;
    std::map<std::string, Disk> disks;
    std::string note;
};
