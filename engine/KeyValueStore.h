#pragma once
// The persistent key/value store: typed integer and boolean values under text
// keys. Writes are kept until flush() makes them durable; a missing key (or a
// value of the other type) reads as the fallback.

#include <string>

namespace engine {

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
};

}  // namespace engine
