// The pushed shared board: the last thing heard of each board, as the panel's
// board with a plain note for each state. Keeps no connection of its own.
#include "platform/hostui/SharedBoardFeed.h"

#include <sstream>

#include "platform/hostui/HostWords.h"

namespace hostui {

void SharedBoardFeed::fetching(const std::string& boardId) {
    // Earlier rows stay in place, so a repeated fetch does not empty the panel.
    boards[boardId].state = State::Fetching;
}

void SharedBoardFeed::ready(const std::string& boardId, std::vector<ScorePanel::Row> rows) {
    Known& k = boards[boardId];
    k.state = State::Ready;
    // Set even when `rows` is empty: a board fetched with no scores differs from one never
    // fetched, and it shows no fetching note on later requests.
    k.haveRows = true;
    k.rows = std::move(rows);
    k.why.clear();
}

void SharedBoardFeed::offline(const std::string& boardId, const std::string& why) {
    // Leaves rows and haveRows alone, so board() can show the old copy with the reason under it.
    Known& k = boards[boardId];
    k.state = State::Offline;
    k.why = why;
}

namespace {

// A whole decimal number, optionally negative, at most 18 digits.
bool wholeNumber(const std::string& text, int64_t* value) {
    const bool negative = !text.empty() && text[0] == '-';
    const size_t first = negative ? 1 : 0;
    // Refuses "" and a lone "-". Eighteen digits stay below the int64 limit of about 9.2e18, so
    // the sum below can not overflow.
    if (text.size() == first || text.size() - first > 18) return false;
    int64_t v = 0;
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    *value = negative ? -v : v;
    return true;
}

}  // namespace

std::vector<ScorePanel::Row> SharedBoardFeed::rowsFromText(const std::string& text) {
    std::vector<ScorePanel::Row> rows;
    std::istringstream in(text);
    std::string line;
    while (rows.size() < kMaxRows && std::getline(in, line)) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t')) f.push_back(field);
        // getline yields no empty field after a final tab. Adding it makes a row with a surplus
        // tab at its end count six fields, and so be skipped.
        if (!line.empty() && line.back() == '\t') f.emplace_back();
        int64_t rank = 0, score = 0;
        // The upper limit on the rank also keeps the cast to int below in range.
        if (f.size() != 5 || !wholeNumber(f[0], &rank) || rank < 1 || rank > 1000000 ||
            !wholeNumber(f[2], &score) || (f[4] != "0" && f[4] != "1"))
            continue;
        // An empty or unreadable date does not drop the row; parseDate() gives 0, which is drawn
        // as dashes.
        rows.push_back(
            {static_cast<int>(rank), score, ScorePanel::parseDate(f[3]), f[4] == "1", f[1]});
    }
    return rows;
}

void SharedBoardFeed::request(const std::string& boardId) {
    if (!requester) return;
    Known& k = boards[boardId];
    // A board already Ready keeps that state during the new fetch. The state is set before the
    // call, so an answer given from inside the requester is not overwritten.
    if (k.state != State::Ready) k.state = State::Fetching;
    requester(boardId);
}

ScorePanel::Board SharedBoardFeed::board(const std::string& boardId) const {
    ScorePanel::Board b;
    b.title = HostWords::get(HostWords::Word::Shared);
    const auto it = boards.find(boardId);
    if (it == boards.end()) {
        b.note = HostWords::get(HostWords::Word::NotFetched);
        return b;
    }
    const Known& k = it->second;
    b.rows = k.rows;
    switch (k.state) {
        case State::NotFetched:
            b.note = HostWords::get(HostWords::Word::NotFetched);
            break;
        case State::Fetching:
            // With rows from an earlier fetch, even an empty list, the new fetch goes on without a
            // note.
            if (!k.haveRows) b.note = HostWords::get(HostWords::Word::Fetching);
            break;
        case State::Ready:
            break;
        case State::Offline:
            const std::string offline = HostWords::get(HostWords::Word::Offline);
            // A reason of "timeout" gives the offline word followed by ": timeout"; the panel puts
            // it under the old rows, or in their place if there are none.
            b.note = k.why.empty() ? offline : offline + ": " + k.why;
            break;
    }
    return b;
}

}  // namespace hostui
