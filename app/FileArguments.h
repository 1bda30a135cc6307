#pragma once
// The files named on the command line: what each may be (a regular file, or
// for an output one that does not exist yet) and the bounded reading of the
// input ones. Refuses folders, devices, pipes and sockets before anything
// opens them; never creates, writes or removes a file.

#include <cstddef>
#include <string>

class FileArguments {
public:
    FileArguments() = delete;

    // The most an input file (--input, --replay) may hold.
    static constexpr size_t kMaxInputBytes = 16u << 20;

    // Empty when `path` names a regular file (or a link to one), else what is
    // wrong, naming the flag: "--input x: is a folder, not a file".
    static std::string checkInput(const std::string& flag, const std::string& path);
    // As checkInput, but a path that does not exist yet is fine too.
    static std::string checkOutput(const std::string& flag, const std::string& path);

    // Reads the whole of a regular file of at most kMaxInputBytes; false with
    // *error set otherwise (a pipe put there after the check included).
    static bool readInput(const std::string& path, std::string* text, std::string* error);
};
