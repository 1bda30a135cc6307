#pragma once
// Leaderboards kept on this machine: every posted score per board, in a table
// of its own inside the save database (its own connection, so the key/value
// store's transaction is never touched). Scores it can not write yet wait in
// memory and are retried; it never blocks the frame for long.

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace desktop {

class LocalScoreBoard {
public:
    struct Entry {
        int64_t score = 0;
        int64_t order = 0;  // order of posting (earlier first among equal scores)
        int64_t posted = 0;  // when, in seconds since 1970 (0: from before dates were kept)
    };

    // Keeps the table in the save database at path, once the key/value store
    // has set that file up (the board never creates the file). An empty path,
    // or a file that is not a database, leaves the board in memory only.
    explicit LocalScoreBoard(const std::string& databasePath);
    ~LocalScoreBoard();
    LocalScoreBoard(const LocalScoreBoard&) = delete;
    LocalScoreBoard& operator=(const LocalScoreBoard&) = delete;

    // Keeps a score given as decimal text ("-12", "340"). A board id that is
    // empty or a score that is not a whole decimal number is refused with a
    // log line. Answers whether it was kept.
    // `postedAt` is the time in seconds since 1970; -1 takes the clock's.
    bool post(const std::string& boardId, const std::string& scoreText, int64_t postedAt = -1);

    // The board's best scores, highest first, at most limit of them.
    std::vector<Entry> best(const std::string& boardId, int limit);

    // The table is in the database: posted scores are written there.
    bool isPersistent() const { return tableReady; }
    size_t pendingCount() const { return pending.size(); }

    // Parses a whole decimal integer (optional '-', 1 to 18 digits, nothing else).
    static bool parseScore(const std::string& text, int64_t* value);

private:
    struct Pending {
        std::string boardId;
        int64_t score;
        int64_t order;
        int64_t posted;
    };
    void open(const std::string& path);
    bool ensureTable();  // creates the table once; false while busy, waiting or memory only
    bool giveUpUnlessBusy(int rc, const char* message);
    void noteWaiting(const char* why);
    void close();
    bool insert(const Pending& p);
    void flushPending();

    sqlite3* db = nullptr;
    std::string databasePath;
    bool tableReady = false;
    bool unusable = false;         // memory only for good (no path, or not a database)
    bool waitingNoted = false;     // the "waiting for the store" line is written once
    std::vector<Pending> pending;  // not written yet (database busy or memory only)
    int64_t nextOrder = 1;
};

}  // namespace desktop
