#pragma once
// Leaderboard identifiers handed to the host bridge: two endless boards and
// one boss rush board per player character. The Java side and the leaderboard
// service know the boards by exactly these texts: never rename them.

#include "Data/GameIds.h"

class ScoreCenterMaster {
public:
    ScoreCenterMaster() = delete;

    // The pro board when pro is true, the novice board otherwise.
    static const char* getEndlessBoardId(bool pro);
    // The boss rush board of a player character; "" (and a log line) otherwise.
    static const char* getBossRushBoardId(CHARA_ID id);
};
