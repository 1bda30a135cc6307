#pragma once
// What checking one recording found, as the replay worker answers it and the
// server reads it: the run's end (board, score, hash, frames) or the reason it
// was refused as a code with a message. Plain data plus its JSON form.

#include <nlohmann/json_fwd.hpp>
#include <string>

struct ReplayLimits {
    int maxFrames = 2 * 60 * 60 * 60;  // two hours of play
    double cpuSeconds = 30.0;          // per replay, measured by the worker itself
};

struct ReplayVerdict {
    std::string code;  // empty when the recording replayed to its own end
    std::string message;
    std::string board;  // the board the game itself posted to when the run ended
    long score = -1;    // what it posted there
    int frames = 0;
    std::string hash;       // the final state hash the replay reached
    std::string canonical;  // the recording as it is kept (comments dropped)
    // The run's identity: a digest of what decides it (seed, language, first
    // screen, the save as loaded, the touches that reached the game, keys'
    // and pads' included, up to the frame of the post), so idle frames after
    // it, reordered lines, keys that moved nothing or a new hash never make
    // another run of it.
    std::string runKey;
    double cpuSeconds = 0;  // spent on the replay

    bool ok() const { return code.empty(); }
    static ReplayVerdict refused(std::string code, std::string message);

    nlohmann::json toJson() const;
    static ReplayVerdict fromJson(const nlohmann::json& j);
};
