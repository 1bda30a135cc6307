#pragma once
// Genuine recorded runs of endless and boss rush for the boards' tests and
// load runs: played by the autoplayer from a fresh save, each in a child
// process of its own (the game keeps some state for a whole process), and
// recorded exactly as --record writes them until the run has ended. Made
// once per process, seed and starting save. Also the post body the hosts send.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Replay.h"

struct RecordedRun {
    std::string scene;  // "endless", "bossrush"
    long seed = 0;
    std::string text;   // the recording
    std::string board;  // where the game posted at its end ("" when it did not)
    long score = -1;
};

class RecordedRuns {
public:
    // Recorded until the run has ended, or for exactly `frames` frames when
    // that is above 0. Forks: call it while this process runs no other
    // thread (a thread holding a lock at the fork would hang the child).
    static const RecordedRun& get(const std::string& scene, long seed, int frames = 0);
    // The way the desktop host takes a run: the session keeps its recording
    // in memory and hands over the run so far at the end of the frame in
    // which the game posted its score, while the game goes on.
    static const RecordedRun& takenAtPost(const std::string& scene, long seed);
    // Played and recorded until the run has ended from a save holding
    // `save` (whatever it holds: a player who edits a save plays it).
    static const RecordedRun& fromSave(const std::string& scene, long seed,
                                       const std::vector<StoredValue>& save);

    // What a player with the game's own programs can make of a recording:
    // its inputs played again, as written, for `frames` frames (0: until the
    // run has ended) and its frame count and hash written anew (the rest of
    // the text kept as it was). Forks, like get().
    static RecordedRun replayed(const std::string& text, int frames = 0);

    static nlohmann::json postBody(const std::string& player, const std::string& name, long score,
                                   const std::string& recording);
    // A player id as a host makes one (32 hex digits), different per n.
    static std::string playerId(int n);

private:
    static const RecordedRun& make(const std::string& scene, long seed, int frames, bool atPost,
                                   const std::vector<StoredValue>& save);
};
