// The pushed shared board: the last thing heard of each board, as the panel's
// board with a plain note for each state. Keeps no connection of its own.
#include "platform/hostui/SharedBoardFeed.h"

namespace hostui {

void SharedBoardFeed::fetching(const std::string& boardId) {
    boards[boardId].state = State::Fetching;
}

void SharedBoardFeed::ready(const std::string& boardId, std::vector<ScorePanel::Row> rows) {
    Known& k = boards[boardId];
    k.state = State::Ready;
    k.haveRows = true;
    k.rows = std::move(rows);
    k.why.clear();
}

void SharedBoardFeed::offline(const std::string& boardId, const std::string& why) {
    Known& k = boards[boardId];
    k.state = State::Offline;
    k.why = why;
}

void SharedBoardFeed::request(const std::string& boardId) {
    if (!requester) return;
    Known& k = boards[boardId];
    if (k.state != State::Ready) k.state = State::Fetching;
    requester(boardId);
}

ScorePanel::Board SharedBoardFeed::board(const std::string& boardId) const {
    ScorePanel::Board b;
    b.title = kTitle;
    const auto it = boards.find(boardId);
    if (it == boards.end()) {
        b.note = kNotFetched;
        return b;
    }
    const Known& k = it->second;
    b.rows = k.rows;
    switch (k.state) {
        case State::NotFetched:
            b.note = kNotFetched;
            break;
        case State::Fetching:
            if (!k.haveRows) b.note = kFetching;
            break;
        case State::Ready:
            break;
        case State::Offline:
            b.note = k.why.empty() ? std::string(kOffline) : std::string(kOffline) + ": " + k.why;
            break;
    }
    return b;
}

}  // namespace hostui
