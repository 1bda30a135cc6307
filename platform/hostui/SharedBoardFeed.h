#pragma once
// A shared board source that a boards client pushes into: the client is told
// which board the panel wants (the requester) and hands in what it learns,
// a board fetching, its rows, or why it is out of reach. Made for clients
// whose answers arrive as callbacks on the game's thread (the web build's
// fetches); it keeps the last rows of each board and never blocks. Not
// thread-safe: feed it from the thread that draws.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/hostui/SharedBoardSource.h"

namespace hostui {

class SharedBoardFeed : public SharedBoardSource {
public:
    using Requester = std::function<void(const std::string& boardId)>;

    // The client's side. The requester starts a fetch of the board (and
    // returns at once); until one is set, the feed has nothing to show.
    void setRequester(Requester r) { requester = std::move(r); }
    bool hasRequester() const { return static_cast<bool>(requester); }
    void fetching(const std::string& boardId);
    // The board's rows, best first; `mine` marks the player's own.
    void ready(const std::string& boardId, std::vector<ScorePanel::Row> rows);
    // The board could not be fetched; `why` is shown under "OFFLINE" (the
    // rows of an earlier fetch stay, marked as an old copy).
    void offline(const std::string& boardId, const std::string& why);

    // Rows as text, one a line: rank, name, score, date ("2026-12-24T10:00:00Z"
    // or empty), and 1 when it is the player's, separated by tabs (a client
    // in JavaScript hands its rows over so). Lines that are not such a row
    // are skipped; at most kMaxRows are read.
    static std::vector<ScorePanel::Row> rowsFromText(const std::string& text);
    static constexpr size_t kMaxRows = 100;

    // The panel's side.
    void request(const std::string& boardId) override;
    ScorePanel::Board board(const std::string& boardId) const override;

private:
    enum class State { NotFetched, Fetching, Ready, Offline };
    struct Known {
        State state = State::NotFetched;
        bool haveRows = false;
        std::vector<ScorePanel::Row> rows;
        std::string why;
    };

    Requester requester;
    std::map<std::string, Known> boards;
};

}  // namespace hostui
