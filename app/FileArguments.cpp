// File kind checks with stat, and reading through one descriptor opened
// without blocking, so that a pipe can never hang the program and a device
// can never feed it without end.

#include "app/FileArguments.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Turns the file type bits of a stat mode into words that fit after "is" in a message. Both
// callers have already ruled out regular files, so the last line only catches a type not named
// above it.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// Answers an empty string when the path is acceptable, else the whole message. stat follows
// symbolic links, so a link is judged by what it points to, and nothing is opened here.
std::string check(const std::string& flag, const std::string& path, bool mayBeMissing) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        // Only ENOENT counts as "not there yet"; a refused permission or a file used as a folder
        // is still an error. A missing parent folder gives ENOENT too, so it passes here and shows
        // only when the output is opened.
        if (mayBeMissing && errno == ENOENT) return {};
        return flag + " " + path + ": " + std::strerror(errno);
    }
    if (S_ISREG(st.st_mode)) return {};
    return flag + " " + path + ": is " + kindOf(st.st_mode) + ", not a regular file";
}

}  // namespace

std::string FileArguments::checkInput(const std::string& flag, const std::string& path) {
    return check(flag, path, false);
}

std::string FileArguments::checkOutput(const std::string& flag, const std::string& path) {
    return check(flag, path, true);
}

bool FileArguments::readInput(const std::string& path, std::string* text, std::string* error) {
    // With O_NONBLOCK, opening a named pipe that has no writer returns at once instead of waiting.
    // O_NOCTTY stops a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        *error = "can not read " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st;
    // Asks about the open descriptor, not the path, so the file judged is the file read even if
    // the path has been replaced meanwhile.
    if (fstat(fd, &st) != 0) {
        *error = "can not read " + path + ": " + std::strerror(errno);
        close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *error = path + " is " + kindOf(st.st_mode) + ", not a regular file";
        close(fd);
        return false;
    }
    // Refuses by the reported size before anything is read. The limit is 16 << 20 = 16777216
    // bytes; a file of exactly that size passes, and the message shows 16 MiB.
    if (static_cast<unsigned long long>(st.st_size) > kMaxInputBytes) {
        *error = path + " is larger than " + std::to_string(kMaxInputBytes >> 20) + " MiB";
        close(fd);
        return false;
    }
    // Cleared only once the checks have passed, so an earlier refusal leaves the caller's text as
    // it was. A failure inside the loop can leave part of the file in it.
    text->clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A signal that interrupts the read is no error; the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = "reading " + path + " failed: " + std::strerror(errno);
            close(fd);
            return false;
        }
        if (n == 0) break;
        // A file that grows while it is read still stops at the limit.
        if (text->size() + static_cast<size_t>(n) > kMaxInputBytes) {
            *error = path + " is larger than " + std::to_string(kMaxInputBytes >> 20) + " MiB";
            close(fd);
            return false;
        }
        text->append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return true;
}
