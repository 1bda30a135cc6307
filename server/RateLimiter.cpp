/*
 * Buckets are topped up lazily: each call credits the time since the key's last one, under the one
 * lock, so no timer runs. The map and the use list change together, since each bucket keeps an
 * iterator into the list.
 */
#include "server/RateLimiter.h"

#include <algorithm>

RateLimiter::RateLimiter(double perMinute, double burst_, size_t maxKeys_)
    : perSecond(perMinute / 60.0),
      burst(std::max(1.0, burst_)),
      maxKeys(std::max<size_t>(1, maxKeys_)) {}

// At 30 a minute, 4 idle seconds add 2 tokens, capped at the burst. An earlier time than the last
// changes nothing.
void RateLimiter::refill(Bucket& b, double now) const {
    if (now > b.updated) {
        b.tokens = std::min(burst, b.tokens + (now - b.updated) * perSecond);
        b.updated = now;
    }
}

bool RateLimiter::allow(const std::string& key, double now) {
    if (perSecond <= 0) return true;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = buckets.find(key);
    if (it == buckets.end()) {
        if (buckets.size() >= maxKeys) {
            // The map entry goes first: its key is read from the list node dropped next.
            buckets.erase(byUse.back());
            byUse.pop_back();
        }
        byUse.push_front(key);
        it = buckets.emplace(key, Bucket{burst, now, byUse.begin()}).first;
    } else {
        byUse.splice(byUse.begin(), byUse, it->second.use);
    }
    Bucket& b = it->second;
    refill(b, now);
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

size_t RateLimiter::keys() {
    std::lock_guard<std::mutex> lock(mutex);
    return buckets.size();
}

double RateLimiter::retryAfter(const std::string& key, double now) {
    if (perSecond <= 0) return 0;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = buckets.find(key);
    if (it == buckets.end()) return 0;
    refill(it->second, now);
    return it->second.tokens >= 1.0 ? 0 : (1.0 - it->second.tokens) / perSecond;
}
