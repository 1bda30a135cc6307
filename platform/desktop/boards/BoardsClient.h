#pragma once
// The desktop host's link to the shared boards (yarrowfell-boards): the
// common client (platform/boards) with its requests carried by cpp-httplib
// on a worker thread and its player and queue in files beside the save.
// The game's thread only hands things over and reads the last copy of a
// board: nothing here ever blocks a frame.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/boards/BoardsLink.h"
#include "platform/boards/BoardsTransport.h"
#include "platform/boards/SharedBoard.h"

namespace desktop {

class BoardsClient : private boards::BoardsTransport {
public:
    struct Options {
        std::string baseUrl;   // "http://127.0.0.1:8080"
        std::string stateDir;  // the player file and the queue; empty: memory only
        std::string name;      // the name shown on the boards; empty: the kept one
        double firstRetrySeconds = 1.0;
        double maxRetrySeconds = 300.0;
        int connectSeconds = 3;
        int timeoutSeconds = 10;
        // Run tickets fetched ahead and kept beside the queue (the window
        // keeps 4); 0: none.
        size_t ticketPool = 0;
    };
    using Board = boards::SharedBoard;
    using Entry = boards::SharedBoard::Entry;

    explicit BoardsClient(Options options);
    // Stops the worker at once (a request on its way is cut off); a post
    // not answered yet stays in the queue file.
    ~BoardsClient() override;
    BoardsClient(const BoardsClient&) = delete;
    BoardsClient& operator=(const BoardsClient&) = delete;

    // Queues a run for the board (with its session's ticket, "" for none);
    // returns at once.
    void submit(const std::string& board, long score, std::string recording,
                std::string ticket = "");
    // A kept run ticket for a session starting now; none when the pool is
    // empty (the session then plays on a seed of its own, unranked where
    // tickets are required).
    std::optional<boards::BoardsLink::Ticket> takeTicket();
    size_t ticketsKept() const;
    // Asks for the board's top entries; board() answers them once fetched.
    void requestBoard(const std::string& board, int top = 10);
    Board board(const std::string& board) const;

    size_t pending() const;
    std::string playerId() const;
    std::string playerName() const;
    // Waits until no post is queued and no board is being fetched (tests).
    bool waitIdle(double seconds) const;

    static constexpr const char* kQueueFile = boards::BoardsLink::kQueueItem;
    static constexpr const char* kPlayerFile = boards::BoardsLink::kPlayerItem;

private:
    // The link's requests wait here for the worker, which sends them
    // outside the lock.
    void start(const boards::BoardsRequest& request, Done done) override;
    boards::BoardsResponse perform(const boards::BoardsRequest& request);
    void work();

    Options options;
    std::unique_ptr<boards::BoardsStorage> files;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::unique_ptr<boards::BoardsLink> link;  // used under the mutex only
    std::optional<boards::BoardsRequest> next;
    Done nextDone;
    bool sending = false;
    bool stopping = false;
    void* inFlight = nullptr;  // the worker's HTTP client while it waits on one
    std::thread worker;
};

}  // namespace desktop
