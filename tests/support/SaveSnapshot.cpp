// Reads the save data's keys (the settings, progress, character and the
// fourteen records) with two fallbacks, so an absent key is told from one
// that holds the fallback.

#include "support/SaveSnapshot.h"

#include <climits>
#include <iterator>
#include <vector>

SaveSnapshot snapshotSaveKeys(engine::KeyValueStore& s) {
    static const char* const kIntKeys[] = {"5456", "7209", "1532", "9174", "9273", "8153", "3215"};
    static const char* const kBoolKey = "6125";
    constexpr int kRecords = 14;
    SaveSnapshot snap;
    std::vector<std::string> keys(std::begin(kIntKeys), std::end(kIntKeys));
    for (int i = 0; i < kRecords; ++i) keys.push_back("5809" + std::to_string(i));
    for (const std::string& k : keys) {
        const int a = s.getInteger(k, INT_MIN);
        if (a != INT_MIN || s.getInteger(k, INT_MAX) != INT_MAX) snap[k] = a;
    }
    const bool b = s.getBool(kBoolKey, false);
    if (b == s.getBool(kBoolKey, true)) snap[kBoolKey] = b ? 1 : 0;
    return snap;
}

std::string describeSnapshot(const SaveSnapshot& s) {
    std::string out;
    for (const auto& [k, v] : s) out += k + "=" + std::to_string(v) + " ";
    return out;
}
