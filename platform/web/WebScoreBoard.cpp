// Browser-kept leaderboards: one item per board of scores, one per line.
// Reads and writes only through its storage area; every refusal is logged.
#include "platform/web/WebScoreBoard.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "engine/Log.h"

namespace web {

WebScoreBoard::WebScoreBoard(StorageArea& storage_) : storage(storage_) {}

bool WebScoreBoard::parseScore(const std::string& text, int64_t* value) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    const size_t digits = text.size() - i;
    if (digits < 1 || digits > 18) return false;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    *value = negative ? -v : v;
    return true;
}

bool WebScoreBoard::usableBoardId(const std::string& id) {
    if (id.empty() || id.size() > 100) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-';
    });
}

std::vector<int64_t>& WebScoreBoard::load(const std::string& boardId) {
    auto it = boards.find(boardId);
    if (it != boards.end()) return it->second;
    std::vector<int64_t>& scores = boards[boardId];
    if (const std::optional<std::string> text = storage.read(itemName(boardId))) {
        std::istringstream in(*text);
        std::string line;
        bool skipped = false;
        while (std::getline(in, line)) {
            int64_t v = 0;
            if (parseScore(line, &v)) {
                scores.push_back(v);
            } else {
                skipped = true;
            }
        }
        if (skipped) {
            engine::logLine("leaderboard %s: skipped stored lines that are not scores",
                            boardId.c_str());
        }
        std::sort(scores.begin(), scores.end(), std::greater<>());
        if (scores.size() > static_cast<size_t>(kKeptScores)) scores.resize(kKeptScores);
    }
    return scores;
}

bool WebScoreBoard::post(const std::string& boardId, const std::string& scoreText) {
    int64_t score = 0;
    if (!usableBoardId(boardId)) {
        engine::logLine("leaderboard: refused a score for the board id \"%s\"",
                        boardId.substr(0, 40).c_str());
        return false;
    }
    if (!parseScore(scoreText, &score)) {
        engine::logLine("leaderboard %s: refused \"%s\", not a whole number", boardId.c_str(),
                        scoreText.substr(0, 40).c_str());
        return false;
    }
    std::vector<int64_t>& scores = load(boardId);
    if (scores.size() >= static_cast<size_t>(kKeptScores) && score <= scores.back()) return false;
    scores.insert(std::upper_bound(scores.begin(), scores.end(), score, std::greater<>()), score);
    if (scores.size() > static_cast<size_t>(kKeptScores)) scores.pop_back();
    std::string text;
    for (int64_t s : scores) text += std::to_string(s) + "\n";
    if (!storage.write(itemName(boardId), text)) {
        engine::logError(
            "leaderboard %s: the browser refused to keep the scores; they last "
            "until the page closes",
            boardId.c_str());
    }
    return true;
}

std::vector<int64_t> WebScoreBoard::best(const std::string& boardId, int limit) {
    if (!usableBoardId(boardId) || limit <= 0) return {};
    const std::vector<int64_t>& scores = load(boardId);
    return {scores.begin(), scores.begin() + std::min<size_t>(scores.size(), limit)};
}

}  // namespace web
