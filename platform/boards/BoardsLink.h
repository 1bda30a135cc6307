#pragma once
// The part of a shared boards client that every host has alike: the player
// (an anonymous id and a name, kept in the host's storage), the posts still
// to go out (kept there too, retried with growing pauses or as Retry-After
// says, dropped when the server refuses them for good, kept aside as
// unranked runs when it refuses them only for want of a run ticket), the
// requests and the reading of their answers, the last copy of each board
// fetched, and a small pool of run tickets fetched ahead (kept in storage
// beside the queue) so that a session started offline still plays on a
// server's seed.
// Single-threaded and never waits: the host calls it from one thread (or
// under its own lock), and its transport carries the requests.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/boards/BoardsStorage.h"
#include "platform/boards/BoardsTransport.h"
#include "platform/boards/SharedBoard.h"

namespace boards {

class BoardsLink {
public:
    struct Options {
        std::string name;  // the name shown on the boards; empty: the kept one
        double firstRetrySeconds = 1.0;
        double maxRetrySeconds = 300.0;
        // Posts kept at most; beyond it the oldest falls off with a log line
        // (browser storage is small, and a run is kilobytes).
        size_t maxQueued = 32;
        // Unranked runs kept at most per board; beyond it the oldest falls
        // off with a log line.
        size_t maxUnranked = 32;
        // Seconds on a steady clock; empty: std::chrono::steady_clock.
        std::function<double()> now;
        // Run tickets kept ready (a host that starts its sessions on them
        // keeps 4); 0: none are fetched.
        size_t ticketPool = 0;
        // Unix seconds, for the tickets' ends; empty: std::time.
        std::function<long long()> unixNow;
        // Hears each board answer as it arrives (a host that pushes boards
        // into its panel); may be empty.
        std::function<void(const std::string& board, const SharedBoard&)> boardAnswered;
    };

    // storage may be null: the player and the queue last as long as this.
    BoardsLink(Options options, BoardsStorage* storage, BoardsTransport& transport);
    BoardsLink(const BoardsLink&) = delete;
    BoardsLink& operator=(const BoardsLink&) = delete;

    // A run ticket: the seed a session plays on and the text every post of
    // that session carries.
    struct Ticket {
        std::string text;
        long long seed = 0;
        long long expires = 0;  // unix seconds
    };
    // Takes a ticket out of the pool for a session starting now (one that
    // ends within the hour is not handed out); none when the pool is empty.
    std::optional<Ticket> takeTicket();
    size_t ticketsKept() const { return tickets.size(); }

    // Queues a run for the board; it is written to storage and sent by the
    // next pump(). `ticket`: the session's ticket text ("" for none: the
    // run is posted without one, ranked only by servers that take such runs).
    void submit(const std::string& board, long score, std::string recording,
                std::string ticket = "");
    // Asks for the board's top entries; board() answers them once fetched.
    void requestBoard(const std::string& board, int top = 10);
    // The last copy of the board (Loading while asked for, None never asked),
    // with the player's unranked runs of it.
    SharedBoard board(const std::string& board) const;
    // The player's unranked runs of the board, best score first (the newer
    // of two alike first), at most `most`: rank 0, the player's name, the
    // day each was kept.
    std::vector<SharedBoard::Entry> unranked(const std::string& board,
                                             size_t most = kUnrankedShown) const;
    // As many a ranking panel shows under the shared rows.
    static constexpr size_t kUnrankedShown = 3;
    size_t unrankedKept() const { return kept.size(); }

    // Writes what changed to storage and starts the next request when none
    // is on its way and one is due. Answers the seconds until it wants to be
    // pumped again (a retry waiting), or a negative number when only a new
    // submit, request or answer can give it work.
    double pump();
    // Writes what changed to storage, and starts nothing (a host quitting).
    void flush();
    // The network is back (the browser says so): the next pump sends at
    // once, and the pauses start short again.
    void retryNow();

    size_t pending() const { return queue.size(); }
    bool idle() const { return queue.empty() && boardRequests.empty() && !inFlight; }
    bool waiting() const { return inFlight; }
    const std::string& playerId() const { return player; }
    const std::string& playerName() const { return name; }

    // The items in storage.
    static constexpr const char* kPlayerItem = "boards-player.json";
    static constexpr const char* kQueueItem = "boards-queue.json";
    static constexpr const char* kTicketItem = "boards-tickets.json";
    static constexpr const char* kUnrankedItem = "boards-unranked.json";

    // What the server is sent for a post, and how a board answer is read
    // (exposed for the hosts' tests).
    BoardsRequest postRequest(const std::string& board, long score, const std::string& recording,
                              const std::string& ticket = "") const;
    static SharedBoard parseBoard(const BoardsResponse& answer);
    static bool isPlayerId(const std::string& s);

private:
    struct Post {
        std::string board;
        long score = 0;
        std::string recording;
        std::string ticket;
    };
    struct Kept {
        std::string board;
        long score = 0;
        std::string recording;
        long long when = 0;  // unix seconds
    };
    void load();
    void loadUnranked();
    void saveUnranked();
    void keepUnranked(const Post& p);
    void loadTickets();
    void saveTickets();
    void answeredTicket(const BoardsResponse& r);
    long long unixNow() const;
    void save();
    void answeredPost(const BoardsResponse& r);
    void answeredBoard(const std::string& board, const BoardsResponse& r);
    double now() const;

    Options options;
    BoardsStorage* storage;
    BoardsTransport& transport;
    std::string player;
    std::string name;
    std::deque<Post> queue;
    std::vector<Kept> kept;  // oldest first
    std::vector<std::pair<std::string, int>> boardRequests;
    std::vector<std::pair<std::string, SharedBoard>> boards;
    bool inFlight = false;
    bool queueDirty = false;
    double delay = 0;
    double nextTry = 0;
    std::vector<Ticket> tickets;
    double ticketDelay = 0;
    double nextTicketTry = 0;
};

}  // namespace boards
