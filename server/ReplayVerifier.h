#pragma once
// Replays one recording with the game library headless, as --replay does,
// inside a replay worker process (the game keeps process-wide state, so one
// replay runs at a time per process). Answers where the run ended and what
// the game itself posted to its leaderboard there; stores nothing, trusts no
// number written in the recording but its inputs, seed and starting save,
// and refuses a starting save no player could have had.

#include <string>

#include "app/Replay.h"
#include "server/ReplayVerdict.h"

class ReplayVerifier {
public:
    explicit ReplayVerifier(std::string assetDir);

    ReplayVerdict verify(const std::string& recording, const ReplayLimits& limits);

    // "format_version" when the text is a recording of another format
    // version, "bad_recording" when it is no recording, "" when it reads.
    static std::string formatProblem(const std::string& recording, std::string* message);
    // The recording as the server keeps and hands out: the same run written
    // the way --record writes it, so comments or odd spacing never make two
    // copies of one run look different.
    static std::string canonicalText(const Replay& replay);
    // The touch, key and pad lines, written one way whatever order or
    // spacing the recording had.
    static std::string inputText(const InputScript& input);
    // The cheap check before a replay: "" when the frame count the
    // recording declares fits what it holds, else why not. A run ends
    // within kMostIdleFrames of its last input (the hero stands still and
    // loses), and a long recording has inputs all along: one every
    // kMostIdleFrames on average at least (a game left open on the title
    // for an hour before a minute's run still passes).
    static std::string framesProblem(const Replay& replay);
    static constexpr int kMostIdleFrames = 5 * 60 * 60;

private:
    std::string assetDir;
};
