// BoardsClient's boards in the panel's plain rows. Dates come as the
// server's UTC text and are shown in local time; states become notes.
#include "platform/desktop/boards/BoardsPanelSource.h"

#include <algorithm>

#include "platform/hostui/HostWords.h"

namespace desktop {

hostui::ScorePanel::Board BoardsPanelSource::toPanel(const BoardsClient::Board& board,
                                                     const std::string& playerName) {
    using hostui::ScorePanel;
    ScorePanel::Board out;
    out.title = hostui::HostWords::get(hostui::HostWords::Word::Shared);
    // The player's unranked runs stand under the shared rows, in the room
    // of the last ones.
    const size_t shared = static_cast<size_t>(kTop) - std::min<size_t>(board.unranked.size(), kTop);
    for (const BoardsClient::Entry& e : board.entries) {
        if (out.rows.size() >= shared) break;
        out.rows.push_back({e.rank, static_cast<int64_t>(e.score), ScorePanel::parseDate(e.date),
                            !playerName.empty() && e.name == playerName, e.name});
    }
    for (const BoardsClient::Entry& e : board.unranked) {
        if (static_cast<int>(out.rows.size()) >= kTop) break;
        out.rows.push_back({0, static_cast<int64_t>(e.score), ScorePanel::parseDate(e.date), false,
                            hostui::HostWords::get(hostui::HostWords::Word::Unranked)});
    }
    using State = BoardsClient::Board::State;
    switch (board.state) {
        case State::None:
            out.note = hostui::HostWords::get(hostui::HostWords::Word::NotFetched);
            break;
        case State::Loading:
            if (out.rows.empty())
                out.note = hostui::HostWords::get(hostui::HostWords::Word::Fetching);
            break;
        case State::Ready:
            break;
        case State::Failed:
            out.note = board.error.empty() || !out.rows.empty()
                           ? std::string(hostui::HostWords::get(hostui::HostWords::Word::Offline))
                           : std::string(hostui::HostWords::get(hostui::HostWords::Word::Offline)) +
                                 ": " + board.error;
            break;
    }
    return out;
}

}  // namespace desktop
