#pragma once
// A shared board as the boards service answered it, in the rows a ranking
// panel draws (rank, name, score, date, replay id), with whether it is there
// yet, and the player's unranked runs kept beside it. Plain data: it knows
// no server, panel or thread.

#include <string>
#include <vector>

namespace boards {

struct SharedBoard {
    struct Entry {
        int rank = 0;
        std::string name;
        long score = 0;
        std::string date;
        std::string replay;
    };
    enum class State { None, Loading, Ready, Failed };
    State state = State::None;
    std::vector<Entry> entries;
    std::string error;  // why it is Failed
    // The player's own runs the server would not rank (posted without a run
    // ticket to a server that wants one), kept on this device: the best few,
    // rank 0, whatever the state of the board.
    std::vector<Entry> unranked;
};

}  // namespace boards
