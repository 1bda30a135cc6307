#pragma once
// The shared boards in Redis: per board a sorted set of each player's best
// (ZADD GT keeps the best, ties go to the earlier run), a hash per entry
// (name, score, date, replay id, run key), each best's recording and an
// index of the runs already taken (by run key), all under the board's hash
// tag so that a board lives on one Cluster slot and a post is one atomic
// script. The index keeps every ranking best and, of the runs that no longer
// rank, the latest `runWindow`. Throws StorageUnavailable when Redis can not
// be reached or the post script could not run; keeps no board in memory.
// Via sentinels it asks them for the primary, asks again when a connection
// drops or the server it reached is a replica now (READONLY), and a post is
// only done once a replica has confirmed it (WAIT).

#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/RedisAddress.h"

struct redisContext;
struct redisReply;

class StorageUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The post reached the primary but no replica confirmed it in time: it can
// not be taken back, so nothing is claimed and the client posts it again.
class ReplicaUnconfirmed : public StorageUnavailable {
public:
    using StorageUnavailable::StorageUnavailable;
};

class BoardStore {
public:
    BoardStore(RedisAddress address, int timeoutMs = 1000, long runWindow = 10000,
               int waitReplicasMs = 1000);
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
    // posted as, while the run index holds it. Via sentinels only once a
    // replica has it too (a post refused unconfirmed may be there already).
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
    struct Connection {
        redisContext* context = nullptr;
        uint64_t generation = 0;  // of the primary it was made to
    };
    Connection acquire();
    void release(Connection c);
    RedisAddress::Endpoint primary(uint64_t* generation);
    RedisAddress::Endpoint askSentinels();
    void forgetPrimary(uint64_t generation);
    void confirmOnReplica(const std::string& board);
    Reply run(const std::vector<std::string>& args);
    std::vector<Reply> pipeline(const std::vector<std::vector<std::string>>& commands);
    std::vector<Reply> pipelineOnce(const std::vector<std::vector<std::string>>& commands);

    RedisAddress address;
    int timeoutMs;
    long runWindow;
    int waitReplicasMs;
    std::mutex mutex;
    std::vector<Connection> idle;
    std::optional<RedisAddress::Endpoint> knownPrimary;  // via sentinels, once asked
    uint64_t generation = 0;                             // one more for each primary forgotten
};
