/*
 * Places, slides and hides the controls and marks that the mode screens share. The button table is
 * the single source of pictures and positions: a button is added at its parked place, and later
 * slides look the same entry up again by tag. The nodes are children of the layer and are found
 * there by tag or passed in by the mode, so the panel keeps no state beyond its reference to the
 * layer. Every slide and blink first stops what the node was doing, so the latest request wins.
 */
#include "scenes/ModePanel.h"

#include <cstdio>
#include <utility>

#include "Data/Global.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "scenes/BattleBase.h"
#include "util/MySprite.h"
#include "widgets/LifeMeter.h"
#include "widgets/ScoreBoard.h"
#include "widgets/ScoreLabel.h"

namespace {

// One table for every mode: a button has the same pictures and places
// wherever it appears.
const ModePanel::Button kButtons[] = {
    {ModePanel::kTagPause, "img/btn_pause_on.png", "img/btn_pause_off.png", {68, 382}, {68, 282}},
    {ModePanel::kTagMode, "img/btn_mode_on.png", "img/btn_mode_off.png", {66, 382}, {66, 282}},
    {ModePanel::kTagChara, "img/btn_chara_on.png", "img/btn_chara_off.png", {-56, 166}, {44, 166}},
    {ModePanel::kTagFight, "img/btn_fight_on.png", "img/btn_fight_off.png", {256, 166}, {156, 166}},
    {ModePanel::kTagDeathChange,
     "img/btn_death_change_on.png",
     "img/btn_death_change_off.png",
     {-56, 166},
     {44, 166}},
    {ModePanel::kTagRetry, "img/btn_retry_on.png", "img/btn_retry_off.png", {256, 166}, {156, 166}},
    {ModePanel::kTagTweet, "img/btn_tweet_on.png", "img/btn_tweet_off.png", {-74, 106}, {26, 106}},
    {ModePanel::kTagRanking,
     "img/btn_ranking_on.png",
     "img/btn_ranking_off.png",
     {80, 382},
     {80, 282}},
    {ModePanel::kTagAdv, "img/btn_adv_on.png", "img/btn_adv_off.png", {276, 106}, {176, 106}},
    {ModePanel::kTagQuestLeft, "img/btn_left_on.png", "img/btn_left_off.png", {-74, 70}, {26, 70}},
    {ModePanel::kTagQuestRight,
     "img/btn_right_on.png",
     "img/btn_right_off.png",
     {274, 70},
     {174, 70}},
};

// Each out and in pair shares one coordinate, so these elements slide in a straight line: board
// and hearts rise by 150, the score moves left by 100.
const engine::Vec2 kBoardOut(100, -88);
const engine::Vec2 kBoardIn(100, 62);
const engine::Vec2 kScoreOut(286, 284);
const engine::Vec2 kScoreIn(186, 284);
const engine::Vec2 kLifeMeterOut(100, -44);
const engine::Vec2 kLifeMeterIn(100, 106);

constexpr float kNewScoreBlink = 0.75f;  // half a blink of the new-record mark

}  // namespace

// The result points into the constant table and stays valid for the whole run; callers must expect
// null for an unknown tag.
const ModePanel::Button* ModePanel::findButton(int tag) {
    for (const Button& b : kButtons) {
        if (b.tag == tag) return &b;
    }
    return nullptr;
}

// --- buttons ----------------------------------------------------------------------

engine::Menu* ModePanel::addParkedButton(int tag, engine::MenuCallback callback) {
    const Button* button = findButton(tag);
    if (button == nullptr) {
        engine::logLine("ModePanel: tag (%d) is no panel button; nothing is added.", tag);
        return nullptr;
    }
    engine::Menu* menu = layer.addButton(button->normalPic, button->selectedPic, button->out.x,
                                         button->out.y, std::move(callback), tag);
    // Parked buttons take no touch, also while they slide.
    if (menu != nullptr) layer.setButtonEnable(tag, false, kParkedOpacity);
    return menu;
}

void ModePanel::slide(int tag, bool in, bool enable, int opacity) {
    const Button* button = findButton(tag);
    if (button == nullptr) {
        engine::logLine("ModePanel: tag (%d) is no panel button; nothing slides.", tag);
        return;
    }
    // The touch state changes at once, not when the slide ends: a button coming in can be pressed
    // on its way, and one going out no longer reacts.
    layer.setButtonEnable(tag, enable, opacity);
    // A mode that never added this button loses nothing by naming it: the lookup gives null, which
    // setButtonEnable and slideTo both ignore.
    slideTo(layer.getChildByTag(tag), in ? button->in : button->out);
}

void ModePanel::moveIn(std::initializer_list<int> tags, int opacity) {
    for (int tag : tags) slide(tag, true, true, opacity);
}

void ModePanel::moveOut(std::initializer_list<int> tags) {
    for (int tag : tags) slide(tag, false, false, kParkedOpacity);
}

void ModePanel::dropOut(int tag) {
    const Button* button = findButton(tag);
    if (button == nullptr) return;
    layer.setButtonEnable(tag, false, 0);
    if (engine::Node* node = layer.getChildByTag(tag)) {
        // The slide has to stop before x is set, or it would carry the button on from there. Only
        // x changes: kTagPause has x 68 in both places, so it would keep its height and be hidden
        // by its opacity alone.
        node->stopAllActions();
        node->setPositionX(button->out.x);
    }
}

// --- the other elements -------------------------------------------------------------

ScoreBoard* ModePanel::addScoreBoard() {
    ScoreBoard* board = ScoreBoard::create();
    if (board == nullptr) return nullptr;
    // The slide starts from wherever the node stands, so the parked place must be set before
    // slideTo is called.
    board->setPosition(kBoardOut);
    layer.addChild(board, kTagScoreBoard, kTagScoreBoard);
    slideTo(board, kBoardIn);
    return board;
}

ScoreLabel* ModePanel::addScoreLabel() {
    ScoreLabel* label = ScoreLabel::create();
    if (label == nullptr) return nullptr;
    label->updateScore(0);
    label->setPosition(kScoreOut);
    layer.addChild(label, kTagScoreLabel, kTagScoreLabel);
    slideTo(label, kScoreIn);
    return label;
}

MySprite* ModePanel::addNewRecordMark() {
    return addHiddenMark("img/deco_new_record.png", 48, 7, 1.5f, engine::Vec2(162, 268),
                         kTagNewRecord);
}

MySprite* ModePanel::addExtraLifeMark() {
    return addHiddenMark("img/deco_heart_plus.png", 15, 12, 2.0f, engine::Vec2(176, 106),
                         kTagExtraLife);
}

MySprite* ModePanel::addHiddenMark(const char* file, int cellWidth, int cellHeight, float scale,
                                   const engine::Vec2& at, int tag) {
    MySprite* mark = MySprite::create(file, cellWidth, cellHeight, 1, scale);
    if (mark == nullptr) return nullptr;
    mark->setPicNo(0);
    mark->setPosition(at);
    // Hidden by opacity because the fades of blinkForever work on that same value, so a blink
    // brings the mark up without another switch.
    mark->setOpacity(0);
    layer.addChild(mark, tag, tag);
    return mark;
}

// The meter already belongs to the layer and is only moved here. A second call puts it back under
// the screen and lets it rise again.
void ModePanel::slideInLifeMeter() {
    LifeMeter* meter = layer.getLifeMeter();
    if (meter == nullptr) return;
    meter->setPosition(kLifeMeterOut);
    slideTo(meter, kLifeMeterIn);
}

// The mark and the message are independent: a null mark still lets the text scroll, and when all
// lanes are busy the text is dropped and only the mark tells of the record.
void ModePanel::announceNewScore(MySprite* mark, int old, int score) {
    blinkForever(mark, kNewScoreBlink);
    // Room enough for both languages: the Japanese text takes three bytes for each kana and, with
    // two numbers of 11 characters, stays near 50 bytes.
    char text[96];
    if (Global::instance()->englishFlg) {
        std::snprintf(text, sizeof text, "NEW RECORD %d → %d", old, score);
    } else {
        std::snprintf(text, sizeof text, "スコアこうしん %d → %d", old, score);
    }
    layer.addMessage(text, 200, 250);
}

// --- moves ------------------------------------------------------------------------------

void ModePanel::slideTo(engine::Node* node, const engine::Vec2& to) {
    if (node == nullptr) return;
    // Without this, an earlier slide still under way would go on pulling the node to its old
    // target alongside the new one.
    node->stopAllActions();
    node->runAction(engine::MoveTo::create(kSlideTime, to));
}

void ModePanel::blinkForever(engine::Node* node, float halfPeriod) {
    if (node == nullptr) return;
    node->stopAllActions();
    // The fade in comes first because the marks start at opacity 0. A half period of 0.75 makes
    // one full blink last 1.5 seconds.
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeIn::create(halfPeriod), engine::FadeOut::create(halfPeriod))));
}

void ModePanel::hideMark(engine::Node* node) {
    if (node == nullptr) return;
    // The order matters for a blinking mark: the endless fade has to end first, or its next step
    // would raise the opacity again. The node stays a child, so it can blink again later.
    node->stopAllActions();
    node->setOpacity(0);
}
