// Browser-kept leaderboards: one item per board, a line per score ("340"
// from before dates were kept, "340 1798106400" since).
// Reads and writes only through its storage area; every refusal is logged.
#include "platform/web/WebScoreBoard.h"

#include <algorithm>
#include <ctime>
#include <sstream>

#include "engine/Log.h"

namespace web {

WebScoreBoard::WebScoreBoard(StorageArea& storage_) : storage(storage_) {}

// Accepts an optional minus sign and 1 to 18 digits, nothing else: "-12" gives -12, while "+5",
// "-" and "5 " are refused. Eighteen digits stay below the int64_t limit of about 9.2e18, so the
// sum can not overflow. The value is left untouched on failure.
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

// Reads a board from storage on first use and afterwards answers from memory, so later changes to
// the stored item from elsewhere are not seen. The reference is to the cached list itself, which
// post() edits in place.
std::vector<WebScoreBoard::Entry>& WebScoreBoard::load(const std::string& boardId) {
    auto it = boards.find(boardId);
    if (it != boards.end()) return it->second;
    std::vector<Entry>& scores = boards[boardId];
    if (const std::optional<std::string> text = storage.read(itemName(boardId))) {
        std::istringstream in(*text);
        std::string line;
        bool skipped = false;
        while (std::getline(in, line)) {
            // Without a space, substr takes the whole line as the score, and posted keeps its
            // initial value. "340 1798106400" splits into the score 340 and its time.
            const size_t space = line.find(' ');
            Entry e;
            if (parseScore(line.substr(0, space), &e.score) &&
                (space == std::string::npos ||
                 (parseScore(line.substr(space + 1), &e.posted) && e.posted >= 0))) {
                scores.push_back(e);
            } else {
                skipped = true;
            }
        }
        if (skipped) {
            engine::logWarning("leaderboard %s: skipped stored lines that are not scores",
                               boardId.c_str());
        }
        // Sorting comes before trimming so that the lowest scores are the ones dropped. Ties keep
        // their stored order.
        std::stable_sort(scores.begin(), scores.end(),
                         [](const Entry& a, const Entry& b) { return a.score > b.score; });
        if (scores.size() > static_cast<size_t>(kKeptScores)) scores.resize(kKeptScores);
    }
    return scores;
}

bool WebScoreBoard::post(const std::string& boardId, const std::string& scoreText,
                         int64_t postedAt) {
    int64_t score = 0;
    if (!usableBoardId(boardId)) {
        engine::logWarning("leaderboard: refused a score for the board id \"%s\"",
                           boardId.substr(0, 40).c_str());
        return false;
    }
    if (!parseScore(scoreText, &score)) {
        engine::logWarning("leaderboard %s: refused \"%s\", not a whole number", boardId.c_str(),
                           scoreText.substr(0, 40).c_str());
        return false;
    }
    // A negative time means now.
    if (postedAt < 0) postedAt = static_cast<int64_t>(std::time(nullptr));
    std::vector<Entry>& scores = load(boardId);
    // On a full board a score that merely equals the last one is refused, as the earlier one ranks
    // higher.
    if (scores.size() >= static_cast<size_t>(kKeptScores) && score <= scores.back().score)
        return false;
    // Finds the first lower score in the descending list, so a new score goes behind its equals:
    // 340 posted to 500, 340, 100 lands just before 100.
    const auto at = std::upper_bound(scores.begin(), scores.end(), score,
                                     [](int64_t s, const Entry& e) { return s > e.score; });
    scores.insert(at, Entry{score, postedAt});
    if (scores.size() > static_cast<size_t>(kKeptScores)) scores.pop_back();
    std::string text;
    for (const Entry& e : scores)
        text += std::to_string(e.score) + " " + std::to_string(e.posted) + "\n";
    // A refused write still counts as posted, because the cached list already holds the score.
    if (!storage.write(itemName(boardId), text)) {
        engine::logError(
            "leaderboard %s: the browser refused to keep the scores; they last "
            "until the page closes",
            boardId.c_str());
    }
    return true;
}

// The limit is checked before it is converted to an unsigned size, where -1 would become huge.
// Checking the id first keeps bad ids out of the cache.
std::vector<WebScoreBoard::Entry> WebScoreBoard::entries(const std::string& boardId, int limit) {
    if (!usableBoardId(boardId) || limit <= 0) return {};
    const std::vector<Entry>& scores = load(boardId);
    return {scores.begin(), scores.begin() + std::min<size_t>(scores.size(), limit)};
}

std::vector<int64_t> WebScoreBoard::best(const std::string& boardId, int limit) {
    std::vector<int64_t> out;
    for (const Entry& e : entries(boardId, limit)) out.push_back(e.score);
    return out;
}

}  // namespace web
