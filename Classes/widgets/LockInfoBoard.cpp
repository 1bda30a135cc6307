/*
 * Builds a board of a gradient, an icon and three text lines, then fills it from one list entry.
 * Creation makes the parts with empty texts; initBoard asks the entry whether the save data opens
 * it and writes the matching icon and name. The parts are not kept as fields but looked up by tag,
 * so the tags are what ties init to the getters. Calling initBoard again with another entry
 * overwrites the icon and all three texts.
 */
#include "widgets/LockInfoBoard.h"

#include "Data/LockInfoData.h"
#include "engine/Label.h"
#include "engine/LayerGradient.h"
#include "engine/Log.h"
#include "util/MySprite.h"

namespace {

constexpr const char* kFont = "fonts/RE120v.ttf";
constexpr const char* kIconSheet = "img/other_lock_list.png";
const engine::Color3B kTextColor{70, 70, 70};

engine::Label* makeLabel(float scale, float x, float y) {
    engine::Label* label = engine::Label::create("", kFont, 32);
    if (label == nullptr) return nullptr;
    label->setScale(scale);
    label->setColor(kTextColor);
    // Anchored at the middle of its left edge, a label keeps its start at x however long the text
    // set later is.
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(x, y);
    return label;
}

}  // namespace

LockInfoBoard* LockInfoBoard::create() {
    auto* board = new LockInfoBoard();
    if (board->init()) {
        board->autorelease();
        return board;
    }
    delete board;
    return nullptr;
}

bool LockInfoBoard::init() {
    if (!Node::init()) return false;

    engine::LayerGradient* background =
        engine::LayerGradient::create(engine::Color4B{128, 128, 128, 64},
                                      engine::Color4B{255, 255, 255, 16}, engine::Vec2(0, -1));
    if (background == nullptr) return false;
    background->setContentSize(engine::Size(164, 52));
    // Half of 164 by 52, negated.
    background->setPosition(-82, -26);  // the board is centred on the node
    addChild(background, kTagBackground, kTagBackground);

    MySprite* icon = MySprite::create(kIconSheet, 20, 20, 12, 1.5f);
    if (icon == nullptr) return false;
    icon->setPosition(-64, -8);
    icon->setPicNo(0);
    addChild(icon, kTagIcon, kTagIcon);

    engine::Label* name = makeLabel(0.5f, -76, 20);
    engine::Label* info1 = makeLabel(0.4f, -46, 0);
    engine::Label* info2 = makeLabel(0.4f, -46, -13);
    // The labels are tested together before the first is added, so addChild is not given a null
    // label.
    if (name == nullptr || info1 == nullptr || info2 == nullptr) return false;
    addChild(name, kTagName, kTagName);
    addChild(info1, kTagInfo1, kTagInfo1);
    addChild(info2, kTagInfo1, kTagInfo2);  // drawn with the first line
    return true;
}

void LockInfoBoard::initBoard(LockInfoData* data, SaveData* save) {
    if (data == nullptr) {
        engine::logLine("LockInfoBoard: no entry to show; the board stays empty");
        return;
    }
    // Judged once, so the icon and the name cannot disagree about whether the entry is open.
    const bool open = data->judge(save);
    // Each entry has two neighbouring pictures, locked first: a picNo of 4 shows picture 4 while
    // locked and 5 once open.
    if (MySprite* icon = getIcon()) icon->setPicNo(open ? data->picNo + 1 : data->picNo);
    if (engine::Label* name = getNameLabel()) name->setString(open ? data->getName() : kLockedName);
    if (engine::Label* info1 = getInfoLabel1()) info1->setString(data->getInfo1());
    if (engine::Label* info2 = getInfoLabel2()) info2->setString(data->getInfo2());
}

MySprite* LockInfoBoard::getIcon() const {
    // Gives null when no child has the tag or the child is of another type, which is why initBoard
    // tests each result before using it.
    return dynamic_cast<MySprite*>(getChildByTag(kTagIcon));
}

engine::Label* LockInfoBoard::getNameLabel() const {
    return dynamic_cast<engine::Label*>(getChildByTag(kTagName));
}

engine::Label* LockInfoBoard::getInfoLabel1() const {
    return dynamic_cast<engine::Label*>(getChildByTag(kTagInfo1));
}

engine::Label* LockInfoBoard::getInfoLabel2() const {
    return dynamic_cast<engine::Label*>(getChildByTag(kTagInfo2));
}
