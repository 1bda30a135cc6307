/*
 * Builds a scrolling list of unlock entries in one pass during init and leaves it unchanged
 * afterwards. The content height is fixed first, from the player's pro flag, because the captions,
 * the boards and the opening scroll offset are all measured from it. Positions count upwards from
 * the bottom, so later boards get smaller y values. Going back replaces the scene with a new
 * title.
 */
#include "scenes/LockList.h"

#include <string>

#include "Data/Global.h"
#include "Data/LockInfoData.h"
#include "Master/LockInfoMaster.h"
#include "engine/DesignCanvas.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/TransitionPageTurn.h"
#include "scenes/Title.h"
#include "widgets/Clock.h"
#include "widgets/LockInfoBoard.h"

namespace {

constexpr const char* kFont = "fonts/RE120v.ttf";
constexpr const char* kBackSound = "snd_ogg/off_shoto.ogg";
constexpr int kLockIdCount = 37;
constexpr int kProEntries = 38;  // room kept for the pro list (one board more than it has)
constexpr int kPlainEntries = 16;

// The anchor is at the right edge, so caption and count both end at x 188 and a longer number
// grows to the left.
engine::Label* killLabel(const std::string& text, float x, float y) {
    engine::Label* label = engine::Label::create(text, kFont, 32);
    if (label == nullptr) return nullptr;
    label->setScale(0.5f);
    label->setColor({70, 70, 70});
    label->setAnchorPoint({1.0f, 0.5f});
    label->setPosition(x, y);
    return label;
}

}  // namespace

LockList* LockList::create() {
    return createScreen<LockList>();
}

engine::Scene* LockList::scene() {
    return sceneWith<LockList>();
}

bool LockList::init() {
    if (!GameBase::init()) return false;
    Global* global = Global::instance();
    const bool pro = global->proFlg;
    // A plain player gets 52 * 16 = 832, a pro player 52 * 38 = 1976. The extra 32 in the content
    // size is the strip above the boards that holds the kill count.
    const int h = kBoardHeight * (pro ? kProEntries : kPlainEntries);
    const engine::Size content(engine::DesignCanvas::kWidth, static_cast<float>(h + 32));

    scrollView = engine::ScrollView::create(engine::DesignCanvas::kSize);
    if (scrollView == nullptr) return false;
    addChild(scrollView, kTagScrollView, kTagScrollView);
    scrollView->setPositionX(0);
    scrollView->setContentSize(content);
    scrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    scrollView->setBounceable(false);

    engine::Layer* container = engine::Layer::create();
    if (container == nullptr) return false;
    container->setPosition(0, 0);
    container->setContentSize(content);
    scrollView->setContainer(container);

    if (engine::Label* caption = killLabel("TOTAL KILL", 188, static_cast<float>(h + 23))) {
        container->addChild(caption, kTagKillCaption, kTagKillCaption);
    }
    const std::string kills = std::to_string(global->saveData.totalKillNum);
    if (engine::Label* count = killLabel(kills, 188, static_cast<float>(h + 10))) {
        container->addChild(count, kTagKillCount, kTagKillCount);
    }

    LockInfoData data;
    int n = 0;
    for (int i = 0; i < kLockIdCount; ++i) {
        LockInfoMaster::setLockInfoData(static_cast<LOCK_ID>(i), &data);
        // Pro entries are never mentioned to a player who can't earn them yet.
        if (data.proFlg && !pro) continue;
        LockInfoBoard* board = LockInfoBoard::create();
        if (board == nullptr) continue;
        board->initBoard(&data, &global->saveData);
        // The place depends on n, the boards added so far, and not on i, so a skipped entry leaves
        // no gap. With h = 832 the first board is at y 806 and the next at 754.
        board->setPosition(118, static_cast<float>(h + 32 - kBoardHeight * n - 58));
        // The tag follows i instead, so a board keeps the tag of its entry whatever was skipped
        // before it.
        container->addChild(board, kBoardOrderBase + i, kBoardOrderBase + i);
        ++n;
    }

    // Opens the list at its top: with h = 832 the offset is -564, which brings the content's upper
    // edge, 864, to y 300 of the view.
    scrollView->setContentOffset(engine::Vec2(0, static_cast<float>(268 - h)), false);
    // The clock is moved out of sight and not removed, because the base's frame loop goes on
    // updating it through its pointer.
    if (Clock* clock = getClock()) clock->setPositionX(-200);
    return true;
}

void LockList::actionBack() {
    Global::instance()->playSound(kBackSound);
    engine::Scene* title = Title::scene();
    if (title == nullptr) {
        engine::logWarning("LockList: the title could not be made; the list stays");
        return;
    }
    engine::Director::getInstance()->replaceScene(
        engine::TransitionPageTurn::create(0.5f, title, true));
}
