#pragma once
// A meter of the option screen: a row of bar cells (lit up to the value,
// dark after it) between a left and a right arrow button that lower and raise
// the value by one. It only shows and holds the value; whoever owns it reads
// the value and decides what it means.

#include <string>

#include "engine/MenuItem.h"
#include "engine/Node.h"

namespace engine {
class Menu;
class SpriteBatchNode;
}  // namespace engine

class InputMeter : public engine::Node {
public:
    static constexpr int kTagBarBatch = 2;
    static constexpr int kTagLeftButton = 3;
    static constexpr int kTagRightButton = 4;

    static InputMeter* create();
    bool init() override;

    // Makes n cells, all lit: maxValue and value both become n. A negative n
    // is logged and taken as 0.
    void setMaxValue(int n);
    // Clamped to 0 .. maxValue; lights the cells below the value.
    void setValue(int v);
    int getValue() const { return value; }
    int getMaxValue() const { return maxValue; }

    void btnLeftCallback(engine::Ref* sender);
    void btnRightCallback(engine::Ref* sender);

    // An image button in a menu of its own on the meter, made as the scene
    // base makes its buttons (ImageButton).
    engine::Menu* addButton(const std::string& normalPic, const std::string& selectedPic, float x,
                            float y, engine::MenuCallback callback, int tag);

    engine::SpriteBatchNode* getBarBatch() const { return barBatch; }
    engine::Menu* getLeftButton() const { return leftButton; }
    engine::Menu* getRightButton() const { return rightButton; }

    InputMeter() = default;

private:
    void showCells();

    engine::SpriteBatchNode* barBatch = nullptr;  // child, order and tag 2
    int maxValue = 5;
    int value = 0;
    engine::Menu* leftButton = nullptr;   // child, tag 3
    engine::Menu* rightButton = nullptr;  // child, tag 4
};
