/*
 * Builds the layer the screens share and drives their hooks from the engine's update. A subclass's
 * init calls the one here first, since it makes the background, clock and back button and
 * schedules the updates. Each update advances the global time, then runs the per-frame,
 * every-second-frame and per-second hooks in that order. The back button ends in the virtual
 * actionBack, so a screen overrides only that. Messages reuse one label per lane, made on first
 * use.
 */
#include "scenes/GameBase.h"

#include "Data/Global.h"
#include "engine/DesignCanvas.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MoveTo.h"
#include "util/ImageButton.h"
#include "util/MyUtil.h"
#include "widgets/Clock.h"

namespace {

constexpr const char* kMessageFont = "fonts/RE120v.ttf";
constexpr int kButtonOpacity = ImageButton::kOpacity;

}  // namespace

GameBase* GameBase::create() {
    return createScreen<GameBase>();
}

engine::Scene* GameBase::scene() {
    return sceneWith<GameBase>();
}

bool GameBase::init() {
    if (!Layer::init()) return false;
    // Starting at true makes the very first update run updatePer2Frame; after that it runs on
    // alternate frames.
    per2FrameFlg = true;
    secTimer = 0.0f;

    const SaveData& save = Global::instance()->saveData;
    const engine::Color4B background{static_cast<uint8_t>(save.getBackColorR()),
                                     static_cast<uint8_t>(save.getBackColorG()),
                                     static_cast<uint8_t>(save.getBackColorB()), 255};
    if (engine::LayerColor* layer = engine::LayerColor::create(
            background, engine::DesignCanvas::kWidth, engine::DesignCanvas::kHeight)) {
        addChild(layer, 0);
    }

    clock = Clock::create(Clock::TYPE_BACK_CLOCK);
    // A missing clock fails the whole screen, and createScreen then deletes it; a missing
    // background layer is merely left out.
    if (clock == nullptr) return false;
    clock->setPosition(100, 230);
    addChild(clock, kTagClock, kTagClock);
    Global::instance()->updateClock();
    clock->updateClock(Global::instance()->getClockHour(), Global::instance()->getClockMin());

    addButton(
        "img/btn_exit_on.png", "img/btn_exit_off.png", 18, 282,
        [this](engine::Ref* sender) { btnBackCallback(sender); }, kTagBackButton);
    scheduleUpdate();
    return true;
}

void GameBase::update(float dt) {
    Global::instance()->updateNowTime(dt);
    updatePerFrame();
    if (per2FrameFlg) updatePer2Frame();
    per2FrameFlg = !per2FrameFlg;

    // One call per frame at most: a long frame carries its debt in secTimer,
    // so the seconds it missed follow one per frame instead of being lost.
    secTimer -= dt;
    // The timer starts at 0, so the first frame already counts a second: with dt 0.02 it falls to
    // -0.02 and is set to 0.98. After a 3 second frame from 0.5 it goes to -2.5, then -1.5, and
    // the next frames pay the rest.
    if (secTimer <= 0.0f) {
        Global::instance()->saveData.playTime += 1;
        updatePerSec();
        secTimer += 1.0f;
    }
}

// An override has to call this one too, or the clock on its screen stands still.
void GameBase::updatePerFrame() {
    Global* global = Global::instance();
    global->updateClock();
    if (clock != nullptr) clock->updateClock(global->getClockHour(), global->getClockMin());
}

void GameBase::btnBackCallback(engine::Ref*) {
    actionBack();
}

engine::Menu* GameBase::addButton(const std::string& normalPic, const std::string& selectedPic,
                                  float x, float y, engine::MenuCallback callback, int tag) {
    return ImageButton::add(this, normalPic, selectedPic, x, y, std::move(callback), tag);
}

void GameBase::setButtonEnable(int tag, bool enable, int opacity) {
    auto* menu = dynamic_cast<engine::Menu*>(getChildByTag(tag));
    if (menu == nullptr) return;
    int shown;
    if (opacity < 0) {
        shown = enable ? kButtonOpacity : 0;
    } else {
        shown = opacity < kButtonOpacity ? opacity : kButtonOpacity;
    }
    menu->setOpacity(static_cast<uint8_t>(shown));
    menu->setEnabled(enable);
}

bool GameBase::addMessage(const std::string& text, int yTop, int yBottom) {
    if (yBottom == kUnlimited) yBottom = yTop;
    const int start = MyUtil::getRand(0, kMessageLaneCount);
    int lane = -1;
    for (int i = 0; i < kMessageLaneCount; ++i) {
        const int candidate = (start + i) % kMessageLaneCount;
        const engine::Label* label = messageLabels[candidate];
        // The move covers 610 units in 10 seconds, so a label passes -200 after about 6.7 seconds.
        // Its lane is free from then on, although the move to -400 still runs; hence the
        // stopAllActions before the label is placed again.
        if (label == nullptr || label->getPositionX() < -200.0f) {
            lane = candidate;
            break;
        }
    }
    if (lane < 0) return false;

    engine::Label* label = messageLabels[lane];
    if (label == nullptr) {
        label = engine::Label::create(text, kMessageFont, 32);
        if (label == nullptr) return false;
        label->setColor({70, 70, 70});
        label->setScale(0.7f);
        label->setAnchorPoint({0.0f, 0.5f});
        addChild(label, kTagMessage, kTagMessage);
        messageLabels[lane] = label;
    } else {
        label->setString(text);
    }
    // The division is in whole numbers: 200 and 250 give a step of 10, so lanes 0 to 4 lie at 200
    // to 240 and yBottom itself is not reached.
    const float y = static_cast<float>(yTop + ((yBottom - yTop) / kMessageLaneCount) * lane);
    label->stopAllActions();
    label->setPosition(210, y);
    label->runAction(engine::MoveTo::create(10.0f, engine::Vec2(-400, y)));
    return true;
}

void GameBase::exitGame() {
    engine::Director::getInstance()->end();
}
