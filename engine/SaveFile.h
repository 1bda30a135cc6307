#pragma once
// A save as a file the player keeps: the same text on the desktop and in
// the browser, so a save taken from one plays on in the other. A first line
// naming the format and its version, one "i KEY VALUE" or "b KEY 0|1" line a
// value, and a last line "sum XXXXXXXX", the CRC-32 of every byte before it.
// Reading checks all of it: a file that is not ours, from a newer version,
// cut short or changed by hand is refused with a reason for the player, and
// nothing of it is taken.

#include <string>
#include <vector>

#include "engine/KeyValueStore.h"

namespace engine {

class SaveFile {
public:
    static constexpr const char* kFirstLine = "yarrowfell save file 1";
    static constexpr const char* kSuggestedName = "yarrowfell-save.txt";
    // A save is a few kilobytes; anything much larger is not one.
    static constexpr size_t kMaxBytes = 1 << 20;

    struct Reading {
        std::vector<StoredValue> values;  // ordered by key; empty when refused
        std::string error;                // why the file is refused; empty when taken
        bool ok() const { return error.empty(); }
    };

    SaveFile() = delete;

    // The file's text for `values`. A key the line format can not hold
    // (empty, spaces, control characters) is left out with a log line.
    static std::string write(const std::vector<StoredValue>& values);
    // The values of a file's text, or why it is refused. Line ends written
    // as CR LF (a file passed through another system) read as LF.
    static Reading read(const std::string& text);

    // Whether `key` fits a line of the format.
    static bool usableKey(const std::string& key);
    // CRC-32 (the polynomial of zip and PNG) of `text`.
    static unsigned crc32(const std::string& text);
};

}  // namespace engine
