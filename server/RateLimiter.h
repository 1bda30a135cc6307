#pragma once
// Token buckets by key (a player id, an address): `perMinute` requests a
// minute with bursts of up to `burst`. Thread-safe; forgets full buckets when
// it holds too many keys, so a flood of new keys can not grow it for ever.
// Time comes from the caller, so tests never wait.

#include <cstddef>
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

private:
    struct Bucket {
        double tokens;
        double updated;
    };
    void refill(Bucket& b, double now) const;
    void prune(double now);

    double perSecond;
    double burst;
    size_t maxKeys;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
};
