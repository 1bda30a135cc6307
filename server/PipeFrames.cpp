/*
 * Sends each message as a four-byte length followed by its bytes, over descriptors that may move
 * less than asked in one call. write() and read() handle the header and the size limit, while
 * writeAll() and readAll() loop until the exact count has moved. One deadline, fixed at the start
 * of read(), covers the header and the body together. A failure can leave part of a frame in the
 * pipe or already consumed, so the next read need not begin at a message boundary.
 */
#include "server/PipeFrames.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

namespace {

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        // A signal that arrives before any byte has moved is a reason to retry, not a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads exactly size bytes before the deadline (steady clock, ms; <0 none).
bool readAll(int fd, char* data, size_t size, int64_t deadlineMs, bool* timedOut) {
    using clock = std::chrono::steady_clock;
    while (size > 0) {
        int wait = -1;
        if (deadlineMs >= 0) {
            const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    clock::now().time_since_epoch())
                                    .count();
            if (now >= deadlineMs) {
                if (timedOut) *timedOut = true;
                return false;
            }
            // Worked out again on each pass, so interrupted or partial reads do not stretch the
            // total wait.
            wait = static_cast<int>(deadlineMs - now);
        }
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, wait);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        if (r == 0) continue;  // the deadline check above ends it
        const ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the other end was closed: a message cut short fails here with *timedOut still
        // false.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool PipeFrames::write(int fd, const std::string& message) {
    if (message.size() > kMaxMessage) return false;
    const auto n = static_cast<uint32_t>(message.size());
    // A message of 300 bytes (0x12C) gets the header 2C 01 00 00.
    const char header[4] = {static_cast<char>(n & 0xff), static_cast<char>((n >> 8) & 0xff),
                            static_cast<char>((n >> 16) & 0xff),
                            static_cast<char>((n >> 24) & 0xff)};
    return writeAll(fd, header, 4) && writeAll(fd, message.data(), message.size());
}

bool PipeFrames::read(int fd, std::string* message, int timeoutMs, bool* timedOut) {
    if (timedOut) *timedOut = false;
    int64_t deadline = -1;
    if (timeoutMs >= 0) {
        deadline = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count() +
                   timeoutMs;
    }
    unsigned char header[4];
    if (!readAll(fd, reinterpret_cast<char*>(header), 4, deadline, timedOut)) return false;
    const uint32_t n =
        header[0] | (header[1] << 8) | (header[2] << 16) | (static_cast<uint32_t>(header[3]) << 24);
    if (n > kMaxMessage) return false;
    message->assign(n, '\0');
    return readAll(fd, message->data(), n, deadline, timedOut);
}
