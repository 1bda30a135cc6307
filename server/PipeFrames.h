#pragma once
// Length-prefixed messages over a pipe between the server and its replay
// workers: four bytes of length (little-endian) and the bytes. Reads and
// writes whole messages or fail; never allocates past the given limit.

#include <cstddef>
#include <string>

class PipeFrames {
public:
    static constexpr size_t kMaxMessage = 64u << 20;

    static bool write(int fd, const std::string& message);
    // Waits at most timeoutMs for the start of a message (-1: for ever).
    // False on end of file, a fault, a message over the limit or the timeout
    // (then *timedOut is set).
    static bool read(int fd, std::string* message, int timeoutMs, bool* timedOut = nullptr);
};
