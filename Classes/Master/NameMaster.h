#pragma once
// Display names of the thirty player characters in English and Japanese.
// Stateless: the answers are constant texts that callers must never free.

#include "Data/GameIds.h"

class NameMaster {
public:
    NameMaster() = delete;

    // The English name when english is true, else the Japanese one (UTF-8).
    // An id outside the player characters logs and answers "".
    static const char* getCharaName(CHARA_ID id, bool english);
};
