/*
 * Shows a score with nine digit sprites that are made once and then only change picture. A
 * sprite's tag is its power of ten, so tag 0 holds the units and higher tags stand further left.
 * An update clamps the number, returns if it is already shown, and otherwise peels off digits from
 * the units upward.
 */
#include "widgets/ScoreLabel.h"

#include "engine/SpriteBatchNode.h"
#include "util/MySprite.h"

namespace {

constexpr const char* kDigitSheet = "img/font_score.png";
constexpr int kDigitCellWidth = 8;
constexpr int kDigitCellHeight = 12;
constexpr int kDigitColumns = 16;
constexpr float kDigitScale = 1.5f;
constexpr float kDigitSpacing = 12.0f;

}  // namespace

ScoreLabel* ScoreLabel::create() {
    return engine::createWithInit<ScoreLabel>();
}

bool ScoreLabel::init() {
    if (!Node::init()) return false;
    digitBatch = engine::SpriteBatchNode::create(kDigitSheet, 29);
    if (digitBatch == nullptr) return false;
    addChild(digitBatch, kTagDigitBatch, kTagDigitBatch);
    for (int i = 0; i < kDigitNum; ++i) {
        MySprite* digit = MySprite::createWithTexture(digitBatch->getTexture(), kDigitCellWidth,
                                                      kDigitCellHeight, kDigitColumns, kDigitScale);
        if (digit == nullptr) return false;
        digit->setPicNo(kPicBlank);
        digit->setLeft(false);
        digit->setPosition(-kDigitSpacing * static_cast<float>(i), 0.0f);
        digitBatch->addChild(digit, 0, i);
    }
    return true;
}

void ScoreLabel::updateScore(int n) {
    if (n < 0) n = 0;
    if (n > kMaxScore) n = kMaxScore;
    if (n == score) return;
    score = n;
    int rest = n;
    for (int i = 0; i < kDigitNum; ++i) {
        // Testing rest rather than the digit keeps inner zeros: 405 gives pictures 21, 16 and 20
        // from the units up, then rest is 0 and the other places go blank.
        int pic = rest > 0 ? kFirstDigitPic + rest % 10 : kPicBlank;
        if (i == 0 && n == 0) pic = kFirstDigitPic;  // a score of 0 still shows "0"
        if (auto* digit = static_cast<MySprite*>(digitBatch->getChildByTag(i))) {
            digit->setPicNo(pic);
        }
        rest /= 10;
    }
}
