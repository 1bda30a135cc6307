#pragma once
// The web page's link to the shared boards (yarrowfell-boards): the common
// client (platform/boards) with its requests carried by the browser's fetch
// and its player, queue and run tickets kept in localStorage beside the save
// (items "yarrowfell.boards-player", "yarrowfell.boards-queue" and
// "yarrowfell.boards-tickets"; the game's own
// save item is untouched). Everything runs on the page's event loop from
// callbacks and timers: nothing waits, nothing runs inside the game's frame.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/boards/BoardsLink.h"
#include "platform/boards/BoardsTransport.h"
#include "platform/boards/SharedBoard.h"
#include "platform/hostui/SharedBoardFeed.h"
#include "platform/web/BrowserStorage.h"

namespace web {

class WebBoardsClient : private boards::BoardsTransport {
public:
    // baseUrl: "http://127.0.0.1:8080" (http or https; a trailing / is
    // dropped). name: the name shown on the boards; empty: the kept one.
    // keepNothing: a test run's player id and posts last as long as the page.
    WebBoardsClient(const std::string& baseUrl, const std::string& name, bool keepNothing = false);
    ~WebBoardsClient() override;
    WebBoardsClient(const WebBoardsClient&) = delete;
    WebBoardsClient& operator=(const WebBoardsClient&) = delete;

    // Queues a run for the board (with its session's ticket, "" for none);
    // it goes out from a timer, not this call.
    void submit(const std::string& board, long score, std::string recording,
                std::string ticket = "");
    // A kept run ticket for a session starting now; none when the pool is empty.
    std::optional<boards::BoardsLink::Ticket> takeTicket();
    // Asks for the board's top entries; board() answers them once fetched.
    void requestBoard(const std::string& board, int top = 10);
    boards::SharedBoard board(const std::string& board) const { return link->board(board); }

    // Feeds the ranking panel's shared board: the panel asking for a board
    // fetches it, and each answer is handed in (the rows, the player's own
    // marked by its name, or why there are none). `feed` outlives this.
    void feedInto(hostui::SharedBoardFeed& feed);

    // The page's test hook: the player, the queue and the boards fetched,
    // as a JSON object.
    std::string status() const;
    // The board as JSON: {"state": none|loading|ready|failed, "error", "entries": [{rank, name,
    // score, date, replay}]}.
    std::string boardJson(const std::string& board) const;

    // What the page's fetch callbacks and timers call.
    void answered(int id, const boards::BoardsResponse& response);
    void pump();
    void online();
    static WebBoardsClient* current() { return instance; }

    // "http://host:port" without the trailing /, or empty when the address
    // is not http or https.
    static std::string baseOf(const std::string& url);

private:
    void start(const boards::BoardsRequest& request, Done done) override;
    void pumpSoon(double seconds);
    void boardAnswered(const std::string& board, const boards::SharedBoard& answer);

    std::string base;
    std::unique_ptr<BrowserStorage> storage;
    std::unique_ptr<boards::BoardsStorage> items;
    std::unique_ptr<boards::BoardsLink> link;
    std::map<int, Done> waiting;  // fetches on their way, by id
    hostui::SharedBoardFeed* feed = nullptr;
    int nextId = 1;

    static WebBoardsClient* instance;
};

}  // namespace web
