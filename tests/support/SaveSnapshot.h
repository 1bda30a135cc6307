#pragma once
// The save data's values as a store holds them, for tests that compare what
// survived a fault or a power cut with what was flushed. Reads only.

#include <map>
#include <string>

#include "engine/KeyValueStore.h"

using SaveSnapshot = std::map<std::string, long long>;

// Every save data key the store holds (absent keys are left out).
SaveSnapshot snapshotSaveKeys(engine::KeyValueStore& store);
// "9273=58 8153=4 ...", for failure messages.
std::string describeSnapshot(const SaveSnapshot& snapshot);
