// The save file's lock. flock locks belong to the open file description, so
// they don't mix with SQLite's byte-range locks on the same file; a second
// store in this process is recognised by the file's identity, without
// opening (and then closing) another descriptor on it.

#include "platform/sqlite/SaveFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

namespace engine {

namespace {

std::mutex& heldMutex() {
    static std::mutex m;
    return m;
}

// The files this process holds locks on, by device and inode.
std::set<std::pair<dev_t, ino_t>>& held() {
    static std::set<std::pair<dev_t, ino_t>> files;
    return files;
}

// A new file's name is only durable once its folder is synced.
void syncParent(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string dir =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int d = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return;
    fsync(d);
    close(d);
}

}  // namespace

SaveFileLock::State SaveFileLock::acquire(const std::string& path) {
    release();
    struct stat st;
    const bool existed = stat(path.c_str(), &st) == 0;
    if (existed) {
        if (!S_ISREG(st.st_mode)) {
            why = S_ISDIR(st.st_mode) ? "it is a folder" : "it is a device, pipe or socket";
            return current = State::NOT_REGULAR;
        }
        std::lock_guard<std::mutex> guard(heldMutex());
        if (held().count({st.st_dev, st.st_ino}) != 0) {
            why = "another save store of this program has it open";
            return current = State::HELD_ELSEWHERE;
        }
    }
    // O_NONBLOCK: a pipe put there after the check must not hang the start.
    int flags = O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    fd = open(path.c_str(), flags | O_CREAT, 0644);
    bool writable = true;
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        why = std::strerror(errno);
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        writable = false;
    }
    if (fd < 0) {
        why = std::strerror(errno);
        return current = State::FAILED;
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
        close(fd);
        fd = -1;
        return current = State::NOT_REGULAR;
    }
    if (!existed) syncParent(path);
    device = st.st_dev;
    inode = st.st_ino;
    if (!writable) return current = State::READ_ONLY;
    {
        std::lock_guard<std::mutex> guard(heldMutex());
        if (held().count({device, inode}) != 0) {
            why = "another save store of this program has it open";
            close(fd);
            fd = -1;
            return current = State::HELD_ELSEWHERE;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            why = errno == EWOULDBLOCK ? "another copy of the game is using it"
                                       : std::strerror(errno);
            const bool busy = errno == EWOULDBLOCK;
            close(fd);
            fd = -1;
            return current = busy ? State::HELD_ELSEWHERE : State::FAILED;
        }
        held().insert({device, inode});
    }
    why.clear();
    return current = State::LOCKED;
}

void SaveFileLock::release() {
    if (fd >= 0) {
        if (current == State::LOCKED) {
            std::lock_guard<std::mutex> guard(heldMutex());
            held().erase({device, inode});
        }
        close(fd);
    }
    fd = -1;
    current = State::NONE;
}

ssize_t SaveFileLock::readHead(char* buffer, size_t n) const {
    if (fd < 0) return -1;
    size_t got = 0;
    while (got < n) {
        const ssize_t r = pread(fd, buffer + got, n - got, static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

}  // namespace engine
