/*
 * Shows two numbers as digit pictures with a fixed colon between them. Creation lays five sprites
 * into one batch, tagged 0 to 4 from right to left, and each update splits its numbers into digits
 * and finds the sprites again by tag. Updates reach through the batch, so they need a clock that
 * create returned.
 */
#include "widgets/Clock.h"

#include "engine/SpriteBatchNode.h"
#include "util/MySprite.h"

namespace {

constexpr const char* kDigitSheet = "img/font_score.png";
constexpr int kDigitCellWidth = 8;
constexpr int kDigitCellHeight = 12;
constexpr int kDigitColumns = 16;
constexpr int kFirstDigitPic = 16;  // digit d is picture 16 + d
constexpr int kColonPic = 26;
constexpr int kColonTag = 2;

struct ClockLook {
    float scale;
    uint8_t opacity;
    float spacing;
};

ClockLook lookOf(Clock::TYPE type) {
    return type == Clock::TYPE_TIMER ? ClockLook{1.5f, 255, 12.0f} : ClockLook{4.0f, 32, 34.0f};
}

}  // namespace

Clock* Clock::create(TYPE type) {
    Clock* clock = new Clock();
    if (clock->initWithType(type)) {
        clock->autorelease();
        return clock;
    }
    delete clock;
    return nullptr;
}

bool Clock::initWithType(TYPE type_) {
    if (!Node::init()) return false;
    type = type_;
    batch = engine::SpriteBatchNode::create(kDigitSheet, 29);
    if (batch == nullptr) return false;
    addChild(batch, 2, 2);

    const ClockLook look = lookOf(type);
    for (int tag = 0; tag < 5; ++tag) {
        MySprite* digit = MySprite::createWithTexture(batch->getTexture(), kDigitCellWidth,
                                                      kDigitCellHeight, kDigitColumns, look.scale);
        if (digit == nullptr) return false;
        digit->setLeft(false);
        digit->setOpacity(look.opacity);
        // Tag 0 sits furthest right: with a spacing of 12, tags 0 to 4 land at x 24, 12, 0, -12
        // and -24, which centres the colon on the node.
        digit->setPosition(2 * look.spacing - tag * look.spacing, 0);
        digit->setPicNo(tag == kColonTag ? kColonPic : kFirstDigitPic);
        batch->addChild(digit, 0, tag);
    }
    return true;
}

void Clock::showDigit(int tag, int digit) {
    if (auto* sprite = static_cast<MySprite*>(batch->getChildByTag(tag))) {
        sprite->setPicNo(kFirstDigitPic + digit);
    }
}

void Clock::updateClock(int left, int right) {
    // A negative number would pick cells left of the digits.
    if (left < 0) left = 0;
    if (right < 0) right = 0;
    // The outer % 10 keeps the tens within one digit picture: 7 shows as 07 and 123 as 23.
    showDigit(4, (left / 10) % 10);
    showDigit(3, left % 10);
    showDigit(1, (right / 10) % 10);
    showDigit(0, right % 10);
}
