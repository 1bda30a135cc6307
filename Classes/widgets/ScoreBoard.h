#pragma once
// A small centred text board for the best times of a stage, the endless
// scores and the name of a quest. It formats what it is given; it never
// reads records or the save data itself.

#include <string>

#include "engine/Node.h"

namespace engine {
class Label;
}

class ScoreBoard : public engine::Node {
public:
    static constexpr int kTagBoardLabel = 2;

    static ScoreBoard* create();
    bool init() override;

    // Times in seconds, shown as minutes and seconds; 0 or less shows "--：--".
    void setScoreTime(int easy, int normal, int hard);
    void setScoreKillNum(int best, int total);
    // `freeChara`: the player may choose the character (else it is fixed).
    void setQuest(int number, const std::string& name, bool freeChara);

    // "mm：ss" of a time in seconds, "--：--" for 0 or less.
    static std::string timeText(int seconds);

    engine::Label* getBoardLabel() const { return boardLabel; }
    const std::string& getText() const;

    ScoreBoard() = default;

private:
    engine::Label* boardLabel = nullptr;  // child, order 2, tag 2
};
