#pragma once
// The desktop host's link to the shared boards (yarrowfell-boards): posts
// each run the game posts, with its recording, from a worker thread; keeps
// the posts that could not go out yet in a file beside the save, so they
// survive a restart, and retries them with growing pauses; fetches a shared
// board for the ranking panel on request. The game's thread only hands
// things over and reads the last copy: nothing here ever blocks a frame.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace desktop {

class BoardsClient {
public:
    struct Options {
        std::string baseUrl;   // "http://127.0.0.1:8080"
        std::string stateDir;  // the player file and the queue; empty: memory only
        std::string name;      // the name shown on the boards; empty: the kept one
        double firstRetrySeconds = 1.0;
        double maxRetrySeconds = 300.0;
        int connectSeconds = 3;
        int timeoutSeconds = 10;
    };
    struct Entry {
        int rank = 0;
        std::string name;
        long score = 0;
        std::string date;
        std::string replay;
    };
    struct Board {
        enum class State { None, Loading, Ready, Failed };
        State state = State::None;
        std::vector<Entry> entries;
        std::string error;
    };

    explicit BoardsClient(Options options);
    // Stops the worker at once (a request on its way is cut off); a post
    // not answered yet stays in the queue file.
    ~BoardsClient();
    BoardsClient(const BoardsClient&) = delete;
    BoardsClient& operator=(const BoardsClient&) = delete;

    // Queues a run for the board; returns at once.
    void submit(const std::string& board, long score, std::string recording);
    // Asks for the board's top entries; board() answers them once fetched.
    void requestBoard(const std::string& board, int top = 10);
    Board board(const std::string& board) const;

    size_t pending() const;
    const std::string& playerId() const { return player; }
    const std::string& playerName() const { return name; }
    // Waits until no post is queued and no board is being fetched (tests).
    bool waitIdle(double seconds) const;

    static constexpr const char* kQueueFile = "boards-queue.json";
    static constexpr const char* kPlayerFile = "boards-player.json";

private:
    struct Post {
        std::string board;
        long score = 0;
        std::string recording;
    };
    void work();
    void persistLocked();
    void loadState();
    bool send(const Post& p, double* retryAfter);
    void fetch(const std::string& board, int top);

    Options options;
    std::string player;
    std::string name;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::deque<Post> queue;
    std::vector<std::pair<std::string, int>> boardRequests;
    std::vector<std::pair<std::string, Board>> boards;
    bool busy = false;
    bool stopping = false;
    bool queueDirty = false;
    void* inFlight = nullptr;  // the worker's HTTP client while it waits on one
    std::thread worker;
};

}  // namespace desktop
