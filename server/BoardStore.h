#pragma once
// The shared boards in Redis: per board a sorted set of each player's best
// (ZADD GT keeps the best, ties go to the earlier run), a hash per entry
// (name, score, date, replay id, run key), each best's recording and an
// index of the runs already taken (by run key), all under the board's hash
// tag so that a board lives on one Cluster slot and a post is one atomic
// script. The index keeps every ranking best and, of the runs that no longer
// rank, the latest `runWindow`. Throws StorageUnavailable when Redis can not
// be reached or the post script could not run; keeps no board in memory.

#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct redisContext;
struct redisReply;

class StorageUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BoardStore {
public:
    BoardStore(std::string host, int port, int timeoutMs = 1000, long runWindow = 10000);
    ~BoardStore();
    BoardStore(const BoardStore&) = delete;
    BoardStore& operator=(const BoardStore&) = delete;

    struct Entry {
        int rank = 0;
        std::string player;  // the public id (never the player's own id)
        std::string name;
        long score = 0;
        std::string date;
        std::string replay;
    };
    struct TakenRun {
        std::string player;
        std::string replay;
        long score = 0;
    };
    struct Outcome {
        bool improved = false;          // the run is now this player's best on the board
        std::optional<TakenRun> taken;  // the run was already on the board (set: nothing stored)
        bool ticketTaken = false;       // the ticket is another player's (nothing stored)
        int rank = 0;
        long best = 0;
    };

    // The run that this very recording (the key of its replay id) was
    // posted as, while the run index holds it.
    std::optional<TakenRun> findRecording(const std::string& boardShort,
                                          const std::string& replayKey);
    // Ranks the run unless its run key is already taken (then `taken` is
    // set and nothing is written); the player's superseded recording goes
    // in the same script. A run on a ticket (`ticketId` not empty) binds the
    // ticket on this board to its first player until it expires; another
    // player's post on it sets `ticketTaken` and writes nothing.
    Outcome accept(const std::string& boardShort, const std::string& player,
                   const std::string& name, long score, int64_t unixSeconds,
                   const std::string& replayId, const std::string& recording,
                   const std::string& runKey, const std::string& ticketId = "",
                   int64_t ticketExpires = 0);
    std::vector<Entry> top(const std::string& boardShort, int count);
    std::optional<std::string> recording(const std::string& boardShort,
                                         const std::string& replayKey);
    bool ping();

private:
    struct Reply;
    redisContext* acquire();
    void release(redisContext* c);
    Reply run(const std::vector<std::string>& args);
    std::vector<Reply> pipeline(const std::vector<std::vector<std::string>>& commands);

    std::string host;
    int port;
    int timeoutMs;
    long runWindow;
    std::mutex mutex;
    std::vector<redisContext*> idle;
};
