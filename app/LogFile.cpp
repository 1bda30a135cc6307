/*
 * Opens the log file on the first line written or the first request for its descriptor, and keeps
 * it open until destruction. Each message goes through one writer that adds the time and a mark;
 * the stderr copy is printed separately, so warnings and errors still show when there is no file.
 */
#include "app/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Makes every missing folder of `dir`, private to the user as the state
// folder should be.
bool makeFolders(const std::string& dir) {
    // Starting at 1 steps over a leading slash: "/a/b" makes "/a" at 2 and "/a/b" at 4, parents
    // first.
    for (size_t at = 1; at <= dir.size(); ++at) {
        if (at != dir.size() && dir[at] != '/') continue;
        const std::string part = dir.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also what a plain file of that name gives, so the end result must be checked to be
    // a folder.
    struct stat st {};
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

LogFile::LogFile(std::string path, bool verbose) : file(std::move(path)), verbose(verbose) {}

LogFile::~LogFile() {
    if (out != nullptr) std::fclose(out);
}

std::string LogFile::defaultPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/yarrowfell/" + kFileName;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/state/yarrowfell/" + kFileName;
    return "";
}

bool LogFile::open() {
    if (out != nullptr) return true;
    if (failed || file.empty()) return false;
    // Set before the attempt so that each early return below leaves it set; only full success
    // clears it.
    failed = true;
    const size_t slash = file.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(file.substr(0, slash))) {
        std::fprintf(stderr, "W can not make the log folder for %s (%s): information lines are not kept\n",
                     file.c_str(), std::strerror(errno));
        return false;
    }
    // O_APPEND puts every write at the current end, so lines from other writers are not
    // overwritten.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    out = fd >= 0 ? fdopen(fd, "a") : nullptr;
    if (out == nullptr) {
        std::fprintf(stderr, "W can not open the log file %s (%s): information lines are not kept\n",
                     file.c_str(), std::strerror(errno));
        // When fdopen fails the descriptor still belongs to us.
        if (fd >= 0) ::close(fd);
        return false;
    }
    setvbuf(out, nullptr, _IOLBF, 0);  // whole lines, so a crash loses at most the last one
    failed = false;
    return true;
}

int LogFile::descriptor() {
    // The stream keeps ownership: a caller must not close this descriptor.
    return open() ? fileno(out) : -1;
}

void LogFile::write(const char* mark, const std::string& text) {
    if (!open()) return;
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%F %T", &local);
    std::fprintf(out, "%s %s%s\n", stamp, mark, text.c_str());
}

void LogFile::line(const std::string& text) {
    write("", text);
    if (verbose) std::fprintf(stderr, "%s\n", text.c_str());
}

void LogFile::warning(const std::string& text) {
    write("W ", text);
    std::fprintf(stderr, "W %s\n", text.c_str());
}

void LogFile::error(const std::string& text) {
    write("E ", text);
    std::fprintf(stderr, "E %s\n", text.c_str());
}
