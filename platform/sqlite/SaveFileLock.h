#pragma once
// One writer per save file: an exclusive advisory lock (flock) on the file,
// held for as long as the object lives, so that a second copy of the game on
// the same save can tell and keep its hands off. Also opens the file (never
// blocking on a pipe) and tells a regular file from a folder or device.
// It reads nothing but the file's first bytes and writes nothing.

#include <sys/types.h>

#include <string>

namespace engine {

class SaveFileLock {
public:
    enum class State {
        NONE,            // not tried yet, or released
        LOCKED,          // ours: we may write the file
        HELD_ELSEWHERE,  // another process (or another store here) holds it
        READ_ONLY,       // the file can be read but not written (permissions)
        NOT_REGULAR,     // a folder, device, pipe or socket
        FAILED,          // can't be opened or created at all
    };

    SaveFileLock() = default;
    ~SaveFileLock() { release(); }
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;

    // Opens (creating an empty file when there is none) and locks `path`.
    State acquire(const std::string& path);
    // Drops the lock. Call only once no SQLite connection of this process
    // has the file open: closing a descriptor drops the process's POSIX
    // locks on the file, SQLite's own included.
    void release();

    State state() const { return current; }
    // What went wrong, for log lines ("Permission denied").
    const std::string& reason() const { return why; }
    // Reads up to `n` bytes from the start of the locked file; -1 on error.
    ssize_t readHead(char* buffer, size_t n) const;

private:
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    State current = State::NONE;
    std::string why;
};

}  // namespace engine
