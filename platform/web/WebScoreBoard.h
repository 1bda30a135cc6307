#pragma once
// Leaderboards kept in the browser: the best scores of each board as one
// storage item per board, highest first. Refuses board ids and scores that
// are not what the game sends, with a log line. Knows no page or panel.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/web/StorageArea.h"

namespace web {

class WebScoreBoard {
public:
    static constexpr int kKeptScores = 100;  // per board; lower ones fall off

    explicit WebScoreBoard(StorageArea& storage);

    // Keeps a score given as decimal text ("-12", "340"). Answers whether it
    // was kept (a refused or lower-than-all-kept score is not).
    bool post(const std::string& boardId, const std::string& scoreText);

    // The board's best scores, highest first, at most `limit`.
    std::vector<int64_t> best(const std::string& boardId, int limit);

    // A whole decimal integer: optional '-', 1 to 18 digits, nothing else.
    static bool parseScore(const std::string& text, int64_t* value);
    // Board ids are the game's own names: letters, digits, '.', '_', '-'.
    static bool usableBoardId(const std::string& id);
    static std::string itemName(const std::string& boardId) {
        return "yarrowfell.board." + boardId;
    }

private:
    std::vector<int64_t>& load(const std::string& boardId);

    StorageArea& storage;
    std::map<std::string, std::vector<int64_t>> boards;  // read once, then kept here too
};

}  // namespace web
