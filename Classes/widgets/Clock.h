#pragma once
// Two two-digit numbers with a colon between them, drawn from the digit
// sheet: the faint wall clock behind every screen, or the stage timer.
// Numbers of 100 or more are not supported (only two digits are shown).

#include "engine/Node.h"

namespace engine {
class SpriteBatchNode;
}

class Clock : public engine::Node {
public:
    enum TYPE : int {
        TYPE_BACK_CLOCK = 0,  // scale 4, opacity 32, digits 34 points apart
        TYPE_TIMER = 1,       // scale 1.5, opaque, digits 12 points apart
    };

    static Clock* create(TYPE type);

    // Shows `left` in the two left digits (tags 4 and 3) and `right` in the
    // two right ones (tags 1 and 0).
    void updateClock(int left, int right);

    TYPE getType() const { return type; }

    Clock() = default;

private:
    bool initWithType(TYPE type);
    void showDigit(int tag, int digit);

    TYPE type = TYPE_BACK_CLOCK;
    engine::SpriteBatchNode* batch = nullptr;  // child, order 2, tag 2
};
