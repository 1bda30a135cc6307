#pragma once
// Whether a recording's starting save is one a player could have had: every
// value under a key of the save data, of that key's kind, once; each one as
// the game itself loads it (nothing the game would have to correct); the
// kill count at least what the records took; and the character in use one
// that this save's own counters have opened, by the game's unlock table.
// Also the save as the game loaded it, written out in one fixed way, which
// is what the run's identity counts of the save.

#include <string>
#include <vector>

#include "app/Replay.h"

class SaveData;

class StartingSave {
public:
    StartingSave() = delete;

    // "" when a player could have had `declared`; otherwise why not.
    // `loaded` is the game's own copy of it once the game has started (so
    // that the unlock table reads the progress flag the game worked out).
    static std::string problem(const std::vector<StoredValue>& declared, SaveData& loaded);
    // "key=value" lines of every value of the loaded save, in the save
    // data's key order.
    static std::string canonical(const SaveData& loaded);
};
