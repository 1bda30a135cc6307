#pragma once
// The words of the hosts' layer (the pause veil, the ranking panel, the
// hosts' notices) in the player's language: English, or Japanese in the
// game's dot font, which carries the kana and kanji. The host sets the
// language once at start, as the game takes it from the device.

#include <cstdint>
#include <string>

namespace hostui {

class HostWords {
public:
    enum class Word {
        Paused,
        Resume,
        Quit,
        Close,
        NoScores,
        NotFetched,
        Fetching,
        Offline,
        Shared,
        ThisComputer,
        ThisDevice,
        NoWebAddress,
        Unranked,  // a kept run the shared board does not rank
    };

    static void setJapanese(bool japanese);
    static bool isJapanese();
    static const char* get(Word word);
    // The note of a board that ranks scores from `from` on (a run below it
    // is a record of the save, but is not posted): "SCORES FROM 5 ARE RANKED".
    static std::string rankedFrom(int64_t from);
};

}  // namespace hostui
