#pragma once
// The score from which the game posts a run to a board (lower runs are kept
// as the save's record but never posted), so that the hosts' ranking panel
// can say why a board is still empty. Reads the game's own rules only.

#include <cstdint>
#include <string>

class RankThreshold {
public:
    // 0 for a board that takes every score (or that the game has none of).
    static int64_t from(const std::string& boardId);
};
