/*
 * Draws a value as a row of lit and dark cells and lets two arrow buttons step it. A button press
 * goes through its call-back to setValue, which clamps the number and repaints the cells by tag.
 * Creation makes the batch and the buttons but no cells; setMaxValue builds those and also resets
 * the value, so it has to come before setValue.
 */
#include "widgets/InputMeter.h"

#include "Data/Global.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "util/ImageButton.h"
#include "util/MySprite.h"

namespace {

constexpr const char* kBarPicture = "img/deco_meter_bar.png";
constexpr const char* kArrowSound = "snd_ogg/cursor_katai2.ogg";
constexpr int kCellLit = 0;
constexpr int kCellDark = 1;

}  // namespace

InputMeter* InputMeter::create() {
    auto* meter = new InputMeter();
    if (meter->init()) {
        meter->autorelease();
        return meter;
    }
    delete meter;
    return nullptr;
}

bool InputMeter::init() {
    if (!Node::init()) return false;
    barBatch = engine::SpriteBatchNode::create(kBarPicture, 29);
    if (barBatch == nullptr) return false;
    addChild(barBatch, kTagBarBatch, kTagBarBatch);
    maxValue = 5;
    value = 0;
    leftButton = addButton(
        "img/btn_left_on.png", "img/btn_left_off.png", -20, 1,
        [this](engine::Ref* sender) { btnLeftCallback(sender); }, kTagLeftButton);
    rightButton = addButton(
        "img/btn_right_on.png", "img/btn_right_off.png", 20, 1,
        [this](engine::Ref* sender) { btnRightCallback(sender); }, kTagRightButton);
    // Either button missing makes init fail, and create then deletes the meter and returns null.
    return leftButton != nullptr && rightButton != nullptr;
}

engine::Menu* InputMeter::addButton(const std::string& normalPic, const std::string& selectedPic,
                                    float x, float y, engine::MenuCallback callback, int tag) {
    return ImageButton::add(this, normalPic, selectedPic, x, y, std::move(callback), tag);
}

void InputMeter::setMaxValue(int n) {
    if (n < 0) {
        engine::logLine("InputMeter: maximum %d is below 0; 0 is taken", n);
        n = 0;
    }
    // The old cells must go first, because the new ones reuse the tags 0 to n - 1 by which
    // showCells finds them.
    barBatch->removeAllChildren();
    maxValue = n;
    value = n;
    const float half = static_cast<float>(n) / 2.0f;
    for (int i = 0; i < n; ++i) {
        MySprite* cell = MySprite::createWithTexture(barBatch->getTexture(), 6, 14, 2, 2.0f);
        if (cell == nullptr) continue;
        cell->setPicNo(kCellLit);
        cell->setLeft(false);
        // For n = 5, half is 2.5 and the cells stand at x -19, -9, 1, 11 and 21; the buttons below
        // move to -41 and 41, so they stay outside the row at any length.
        cell->setPosition((static_cast<float>(i) - half) * 10.0f + 6.0f, 0.0f);
        barBatch->addChild(cell, i, i);
    }
    if (leftButton != nullptr) leftButton->setPositionX(-(half * 10.0f + 16.0f));
    if (rightButton != nullptr) rightButton->setPositionX(half * 10.0f + 16.0f);
}

void InputMeter::setValue(int v) {
    if (v == value) return;
    if (v < 0) v = 0;
    // A right press at the maximum asks for maxValue + 1 and ends up here, so the call-backs need
    // no range check of their own.
    if (v > maxValue) v = maxValue;
    value = v;
    showCells();
}

void InputMeter::showCells() {
    for (int i = 0; i < maxValue; ++i) {
        // A tag without a cell gives null and is skipped, as happens before setMaxValue has run or
        // when a cell could not be made.
        if (auto* cell = dynamic_cast<MySprite*>(barBatch->getChildByTag(i))) {
            cell->setPicNo(i < value ? kCellLit : kCellDark);
        }
    }
}

void InputMeter::btnLeftCallback(engine::Ref*) {
    Global::instance()->playSound(kArrowSound);
    setValue(value - 1);
}

void InputMeter::btnRightCallback(engine::Ref*) {
    Global::instance()->playSound(kArrowSound);
    setValue(value + 1);
}
