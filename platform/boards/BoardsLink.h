#pragma once
// The part of a shared boards client that every host has alike: the player
// (an anonymous id and a name, kept in the host's storage), the posts still
// to go out (kept there too, retried with growing pauses or as Retry-After
// says, dropped when the server refuses them for good), the requests and
// the reading of their answers, and the last copy of each board fetched.
// Single-threaded and never waits: the host calls it from one thread (or
// under its own lock), and its transport carries the requests.

#include <cstddef>
#include <deque>
#include <functional>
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
        // Seconds on a steady clock; empty: std::chrono::steady_clock.
        std::function<double()> now;
        // Hears each board answer as it arrives (a host that pushes boards
        // into its panel); may be empty.
        std::function<void(const std::string& board, const SharedBoard&)> boardAnswered;
    };

    // storage may be null: the player and the queue last as long as this.
    BoardsLink(Options options, BoardsStorage* storage, BoardsTransport& transport);
    BoardsLink(const BoardsLink&) = delete;
    BoardsLink& operator=(const BoardsLink&) = delete;

    // Queues a run for the board; it is written to storage and sent by the
    // next pump().
    void submit(const std::string& board, long score, std::string recording);
    // Asks for the board's top entries; board() answers them once fetched.
    void requestBoard(const std::string& board, int top = 10);
    // The last copy of the board (Loading while asked for, None never asked).
    SharedBoard board(const std::string& board) const;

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

    // What the server is sent for a post, and how a board answer is read
    // (exposed for the hosts' tests).
    BoardsRequest postRequest(const std::string& board, long score,
                              const std::string& recording) const;
    static SharedBoard parseBoard(const BoardsResponse& answer);
    static bool isPlayerId(const std::string& s);

private:
    struct Post {
        std::string board;
        long score = 0;
        std::string recording;
    };
    void load();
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
    std::vector<std::pair<std::string, int>> boardRequests;
    std::vector<std::pair<std::string, SharedBoard>> boards;
    bool inFlight = false;
    bool queueDirty = false;
    double delay = 0;
    double nextTry = 0;
};

}  // namespace boards
