#pragma once
// Leaderboards kept in the browser: the best scores of each board, with the
// time each was posted, as one storage item per board, highest first. Refuses board ids and scores
// that are not what the game sends, with a log line. Knows no page or panel.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/web/StorageArea.h"

namespace web {

class WebScoreBoard {
public:
    static constexpr int kKeptScores = 100;  // per board; lower ones fall off

    struct Entry {
        int64_t score = 0;
        int64_t posted = 0;  // seconds since 1970; 0: kept before dates were
        bool operator==(const Entry&) const = default;
    };

    explicit WebScoreBoard(StorageArea& storage);

    // Keeps a score given as decimal text ("-12", "340"), posted at
    // `postedAt` (seconds since 1970; -1 takes the clock's). Answers whether
    // it was kept (a refused or lower-than-all-kept score is not).
    bool post(const std::string& boardId, const std::string& scoreText, int64_t postedAt = -1);

    // The board's best scores, highest first (the earlier of equal ones
    // first), at most `limit`.
    std::vector<int64_t> best(const std::string& boardId, int limit);
    std::vector<Entry> entries(const std::string& boardId, int limit);

    // A whole decimal integer: optional '-', 1 to 18 digits, nothing else.
    static bool parseScore(const std::string& text, int64_t* value);
    // Board ids are the game's own names: letters, digits, '.', '_', '-'.
    static bool usableBoardId(const std::string& id);
    static std::string itemName(const std::string& boardId) {
        return "yarrowfell.board." + boardId;
    }

private:
    std::vector<Entry>& load(const std::string& boardId);

    StorageArea& storage;
    std::map<std::string, std::vector<Entry>> boards;  // read once, then kept here too
};

}  // namespace web
