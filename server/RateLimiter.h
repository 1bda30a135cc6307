#pragma once
// Token buckets by key (a player id, an address): `perMinute` requests a
// minute with bursts of up to `burst`. Thread-safe and bounded: once it holds
// `maxKeys` keys, a new key pushes out the one idle longest (a bucket that has
// refilled meanwhile is worth nothing anyway), so a flood of new keys never
// grows it nor locks everyone else out. Time comes from the caller, so tests
// never wait.

#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
public:
    RateLimiter(double perMinute, double burst, size_t maxKeys = 100000);

    // Takes one token of `key` at `nowSeconds` (steady clock); false when
    // the bucket is empty (the request is refused). A rate of 0 or less
    // never refuses.
    bool allow(const std::string& key, double nowSeconds);
    // Seconds until the key has a token again.
    double retryAfter(const std::string& key, double nowSeconds);
    size_t keys();

private:
    struct Bucket {
        double tokens;
        double updated;
        std::list<std::string>::iterator use;  // its place in `byUse`
    };
    void refill(Bucket& b, double now) const;

    double perSecond;
    double burst;
    size_t maxKeys;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
    std::list<std::string> byUse;  // the most recently used key first
};
