#pragma once
// The persistent key/value store: typed integer and boolean values under text
// keys. Writes are kept until flush() makes them durable; a missing key (or a
// value of the other type) reads as the fallback.

#include <string>
#include <vector>

namespace engine {

// One stored value with its key: what a save file carries between stores.
struct StoredValue {
    std::string key;
    bool boolean = false;  // else an integer
    int value = 0;         // 0 or 1 for a boolean
    bool operator==(const StoredValue&) const = default;
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int getInteger(const std::string& key, int fallback) = 0;
    virtual void setInteger(const std::string& key, int value) = 0;
    virtual bool getBool(const std::string& key, bool fallback) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void flush() = 0;
    // Whether the last flush() made the writes durable. Stores that can't fail
    // keep the default; a caller that must not report a lost save checks it.
    virtual bool lastFlushSucceeded() const { return true; }
    // Why this run's progress does not reach lasting storage, in a few words
    // for the player; empty when it does (or when none was asked for).
    virtual std::string notSavedReason() const { return {}; }

    // Every value that reads as its type, ordered by key (a save written to
    // a file). False when this store can not list its values.
    virtual bool listValues(std::vector<StoredValue>& out) {
        out.clear();
        return false;
    }
    // Makes `values` the whole save, kept until flush() (a save read from a
    // file). False, with nothing changed, when this store can not.
    virtual bool replaceValues(const std::vector<StoredValue>& values) {
        (void)values;
        return false;
    }
};

}  // namespace engine
