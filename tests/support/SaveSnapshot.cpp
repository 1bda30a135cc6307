// Reads the save data's keys (the settings, progress, character and the
// fourteen records) with two fallbacks, so an absent key is told from one
// that holds the fallback.

#include "support/SaveSnapshot.h"

#include <climits>

#include "Data/SaveKeys.h"

SaveSnapshot snapshotSaveKeys(engine::KeyValueStore& s) {
    SaveSnapshot snap;
    for (const SaveKeys::Key& key : SaveKeys::all()) {
        const std::string& k = key.name;
        if (key.isBool) {
            const bool b = s.getBool(k, false);
            if (b == s.getBool(k, true)) snap[k] = b ? 1 : 0;
        } else {
            const int a = s.getInteger(k, INT_MIN);
            if (a != INT_MIN || s.getInteger(k, INT_MAX) != INT_MAX) snap[k] = a;
        }
    }
    return snap;
}

std::string describeSnapshot(const SaveSnapshot& s) {
    std::string out;
    for (const auto& [k, v] : s) out += k + "=" + std::to_string(v) + " ";
    return out;
}
