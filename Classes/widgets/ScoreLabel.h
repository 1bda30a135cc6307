#pragma once
// A nine-digit score counter drawn from the digit sheet, units on the right
// at the widget's origin and the number growing to the left; leading zeros
// stay blank. It only shows the number it is given.

#include "engine/Node.h"

namespace engine {
class SpriteBatchNode;
}

class ScoreLabel : public engine::Node {
public:
    static constexpr int kDigitNum = 9;
    static constexpr int kTagDigitBatch = 2;
    static constexpr int kMaxScore = 999999999;
    static constexpr int kPicBlank = 0;
    static constexpr int kFirstDigitPic = 16;  // digit d is picture 16 + d

    static ScoreLabel* create();
    bool init() override;

    // n is held between 0 and 999999999.
    void updateScore(int n);

    int getScore() const { return score; }
    engine::SpriteBatchNode* getDigitBatch() const { return digitBatch; }

    ScoreLabel() = default;

private:
    engine::SpriteBatchNode* digitBatch = nullptr;  // child, order 2, tag 2
    int score = -1;
};
