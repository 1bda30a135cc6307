#include "scenes/BattleQuest.h"

#include <cstdio>

#include "Data/Global.h"
#include "Master/QuestMaster.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MoveTo.h"
#include "util/HostBridge.h"
#include "util/MySprite.h"
#include "util/MyUtil.h"
#include "widgets/LifeMeter.h"
#include "widgets/ScoreBoard.h"

namespace {

constexpr const char* kCursorSound = "snd_ogg/cursor_katai2.ogg";
constexpr const char* kRefuseSound = "snd_ogg/off_shoto.ogg";
constexpr const char* kFightSound = "snd_ogg/trap_fall.ogg";
constexpr const char* kBattleBgm = "snd_ogg/BGM084-100511-moyashitsukusuze-mp3.ogg";
constexpr const char* kBossBgm = "snd_ogg/BGM050-071114-ryuuseinokirameki-mp3.ogg";
constexpr const char* kLostBgm = "snd_ogg/BGM049-071005-kamennnokyuuden-mp3.ogg";
constexpr const char* kTitleBgm = "snd_ogg/BGM097-100811-shiaikaishida-mp3.ogg";

constexpr float kMoveTime = 0.5f;
constexpr int kShownOpacity = 192;
constexpr int kParkedOpacity = 128;

// Where each element stands on screen ("in") and parked off it ("out").
const engine::Vec2 kBoardOut(100, -88), kBoardIn(100, 62);
const engine::Vec2 kLifeMeterOut(100, -44), kLifeMeterIn(100, 106);
const engine::Vec2 kPauseOut(68, 382), kPauseIn(68, 282);
const engine::Vec2 kLeftOut(-56, 166), kLeftIn(44, 166);     // change character (both kinds)
const engine::Vec2 kRightOut(256, 166), kRightIn(156, 166);  // fight and retry
const engine::Vec2 kAdvOut(276, 106), kAdvIn(176, 106);
const engine::Vec2 kQuestLeftOut(-74, 70), kQuestLeftIn(26, 70);
const engine::Vec2 kQuestRightOut(274, 70), kQuestRightIn(174, 70);

// Where a boss comes out, and how fast the holes open.
constexpr int kBossX = 180;
constexpr int kBossY = 10;
constexpr float kBossHoleTime = 0.8f;
constexpr float kMobHoleTime = 0.75f;

engine::Vec2 inPositionOf(int tag) {
    switch (tag) {
        case BattleQuest::kTagPause:
            return kPauseIn;
        case BattleQuest::kTagChara:
        case BattleQuest::kTagDeathChange:
            return kLeftIn;
        case BattleQuest::kTagFight:
        case BattleQuest::kTagRetry:
            return kRightIn;
        case BattleQuest::kTagAdv:
            return kAdvIn;
        case BattleQuest::kTagQuestLeft:
            return kQuestLeftIn;
        case BattleQuest::kTagQuestRight:
            return kQuestRightIn;
        default:
            return kBoardIn;
    }
}

engine::Vec2 outPositionOf(int tag) {
    switch (tag) {
        case BattleQuest::kTagPause:
            return kPauseOut;
        case BattleQuest::kTagChara:
        case BattleQuest::kTagDeathChange:
            return kLeftOut;
        case BattleQuest::kTagFight:
        case BattleQuest::kTagRetry:
            return kRightOut;
        case BattleQuest::kTagAdv:
            return kAdvOut;
        case BattleQuest::kTagQuestLeft:
            return kQuestLeftOut;
        case BattleQuest::kTagQuestRight:
            return kQuestRightOut;
        default:
            return kBoardOut;
    }
}

void slide(engine::Node* node, const engine::Vec2& to) {
    node->stopAllActions();
    node->runAction(engine::MoveTo::create(kMoveTime, to));
}

}  // namespace

BattleQuest* BattleQuest::create() {
    return createScreen<BattleQuest>();
}

engine::Scene* BattleQuest::scene() {
    return sceneWith<BattleQuest>();
}

bool BattleQuest::init() {
    if (!BattleBase::init()) return false;
    questNo = 1;
    isAdvertised = false;
    isBossBgm = false;
    dataManager.mode = MODE_HARD;
    createBackObjSet(static_cast<BACK_OBJ_SET>(MyUtil::getRand(1, 5)));

    lifeMeter->setPosition(kLifeMeterOut);
    slide(lifeMeter, kLifeMeterIn);
    if (!initElements()) return false;
    slide(scoreBoard, kBoardIn);
    moveIn(charaButton, 200);
    moveIn(fightButton, 200);
    moveIn(questLeftButton, 200);
    moveIn(questRightButton, 200);

    initQuest(Global::instance()->saveData.questClearIndex + 1, true);
    return true;  // stopped until the fight button
}

bool BattleQuest::initElements() {
    scoreBoard = ScoreBoard::create();
    if (scoreBoard == nullptr) return false;
    scoreBoard->setPosition(kBoardOut);
    addChild(scoreBoard, kTagScoreBoard, kTagScoreBoard);

    newRecordMark = MySprite::create("img/deco_new_record.png", 48, 7, 1, 1.5f);
    if (newRecordMark == nullptr) return false;
    newRecordMark->setPicNo(0);
    newRecordMark->setPosition(162, 268);
    newRecordMark->setOpacity(0);
    addChild(newRecordMark, kTagNewRecordMark, kTagNewRecordMark);

    extraLifeMark = MySprite::create("img/deco_heart_plus.png", 15, 12, 1, 2.0f);
    if (extraLifeMark == nullptr) return false;
    extraLifeMark->setPicNo(0);
    extraLifeMark->setPosition(176, 106);
    extraLifeMark->setOpacity(0);
    addChild(extraLifeMark, kTagExtraLifeMark, kTagExtraLifeMark);

    pauseButton = addPanelButton("img/btn_pause_on.png", "img/btn_pause_off.png", kPauseOut,
                                 kTagPause, &BattleQuest::btnPauseCallback);
    charaButton = addPanelButton("img/btn_chara_on.png", "img/btn_chara_off.png", kLeftOut,
                                 kTagChara, &BattleQuest::btnChangePlayerCallback);
    fightButton = addPanelButton("img/btn_fight_on.png", "img/btn_fight_off.png", kRightOut,
                                 kTagFight, &BattleQuest::btnStartGameCallback);
    deathChangeButton =
        addPanelButton("img/btn_death_change_on.png", "img/btn_death_change_off.png", kLeftOut,
                       kTagDeathChange, &BattleQuest::btnDeathChangeCallback);
    retryButton = addPanelButton("img/btn_retry_on.png", "img/btn_retry_off.png", kRightOut,
                                 kTagRetry, &BattleQuest::btnRetryCallback);
    advButton = addPanelButton("img/btn_adv_on.png", "img/btn_adv_off.png", kAdvOut, kTagAdv,
                               &BattleQuest::btnAdvertisingCallback);
    questLeftButton = addPanelButton("img/btn_left_on.png", "img/btn_left_off.png", kQuestLeftOut,
                                     kTagQuestLeft, &BattleQuest::btnQuestLeftCallback);
    questRightButton =
        addPanelButton("img/btn_right_on.png", "img/btn_right_off.png", kQuestRightOut,
                       kTagQuestRight, &BattleQuest::btnQuestRightCallback);
    return pauseButton != nullptr && charaButton != nullptr && fightButton != nullptr &&
           deathChangeButton != nullptr && retryButton != nullptr && advButton != nullptr &&
           questLeftButton != nullptr && questRightButton != nullptr;
}

engine::Menu* BattleQuest::addPanelButton(const char* normalPic, const char* selectedPic,
                                          const engine::Vec2& out, int tag,
                                          void (BattleQuest::*callback)(engine::Ref*)) {
    engine::Menu* button = addButton(
        normalPic, selectedPic, out.x, out.y,
        [this, callback](engine::Ref* sender) { (this->*callback)(sender); }, tag);
    // A parked button is off screen; it is disabled as well, so nothing can
    // press it before it has come in.
    if (button != nullptr) setButtonEnable(tag, false, kParkedOpacity);
    return button;
}

void BattleQuest::moveIn(engine::Menu* button, int opacity) {
    setButtonEnable(button->getTag(), true, opacity);
    slide(button, inPositionOf(button->getTag()));
}

void BattleQuest::moveOut(engine::Menu* button) {
    setButtonEnable(button->getTag(), false, kParkedOpacity);
    slide(button, outPositionOf(button->getTag()));
}

// --- quests ---------------------------------------------------------------------

void BattleQuest::initQuest(int n, bool fresh) {
    const int last = QuestMaster::getLastQuestIndex();
    if (n < 1) n = 1;
    if (n > last) n = last;
    questNo = n;
    updateQuestMoveBtn();

    QuestMaster::setQuestData(n, &quest);
    if (isFreeChara()) {
        changePlayer(Global::instance()->saveData.nowCharaId, fresh);
    } else {
        changePlayer(quest.playerCharaId, fresh);  // the saved choice stays as it is
        closeCharaSelect();
    }
    lifeMeter->setMaxLife(dataManager.charaData[BattleDataManager::PLAYER_INDEX].param.maxLife);
    scoreBoard->setQuest(questNo, quest.getName(), isFreeChara());
}

void BattleQuest::updateQuestMoveBtn() {
    if (questNo >= 2) {
        setButtonEnable(kTagQuestLeft, true, 255);
    } else {
        setButtonEnable(kTagQuestLeft, false, 0);
    }
    const int cleared = Global::instance()->saveData.questClearIndex;
    if (questNo < QuestMaster::getLastQuestIndex() && questNo <= cleared) {
        setButtonEnable(kTagQuestRight, true, 255);
    } else {
        setButtonEnable(kTagQuestRight, false, 0);
    }
}

void BattleQuest::btnQuestLeftCallback(engine::Ref*) {
    if (questNo < 2) {
        Global::instance()->playSound(kRefuseSound);
        return;
    }
    initQuest(questNo - 1, !isLost);
    Global::instance()->playSound(kCursorSound);
}

void BattleQuest::btnQuestRightCallback(engine::Ref*) {
    int limit = Global::instance()->saveData.questClearIndex + 1;
    if (limit > QuestMaster::getLastQuestIndex()) limit = QuestMaster::getLastQuestIndex();
    if (questNo >= limit) {
        Global::instance()->playSound(kRefuseSound);
        return;
    }
    initQuest(questNo + 1, !isLost);
    Global::instance()->playSound(kCursorSound);
}

int BattleQuest::getParallelZakoNum() {
    return quest.parallelZakoNum;
}

// --- runs -------------------------------------------------------------------------

void BattleQuest::initGame() {
    isClear = false;
    isLost = false;
    isBossBgm = false;
    newRecordMark->stopAllActions();
    newRecordMark->setOpacity(0);
    initQuest(questNo, true);
    if (isAdvertised) {
        CharaData& p = dataManager.charaData[BattleDataManager::PLAYER_INDEX];
        p.setLife(p.life + kAdvExtraLife, true);
        lifeMeter->setMaxLife(p.life);
        isAdvertised = false;
    }
}

void BattleQuest::btnStartGameCallback(engine::Ref*) {
    dataManager.retryData();
    initGame();
    moveIn(pauseButton, kShownOpacity);
    moveOut(charaButton);
    moveOut(fightButton);
    moveOut(questLeftButton);
    moveOut(questRightButton);
    stopFlg = false;
    Global::instance()->playSound(kFightSound);
    requestBgm(kBattleBgm, 0.6f);
    startGameAction();
}

void BattleQuest::btnRetryCallback(engine::Ref*) {
    dataManager.retryData();
    initGame();
    moveIn(pauseButton, kShownOpacity);
    moveOut(deathChangeButton);
    moveOut(retryButton);
    moveOut(advButton);
    moveOut(questLeftButton);
    moveOut(questRightButton);
    extraLifeMark->setOpacity(0);
    Global::instance()->playSound(kFightSound);
    requestBgm(kBattleBgm, 0.6f);
    startGameAction();
}

void BattleQuest::btnAdvertisingCallback(engine::Ref*) {
    Global::instance()->playSound(kCursorSound);
    isAdvertised = true;
    setButtonEnable(kTagAdv, false, 0);
    advButton->stopAllActions();
    advButton->setPositionX(kAdvOut.x);
    extraLifeMark->setOpacity(255);
    loadAdmobInterstitialJNI();
}

void BattleQuest::btnPauseCallback(engine::Ref*) {
    pauseGame();
}

void BattleQuest::btnChangePlayerCallback(engine::Ref*) {
    if (!isFreeChara()) {
        Global::instance()->playSound(kRefuseSound);
        return;
    }
    changeNextPlayer(true);
    Global::instance()->playSound(kCursorSound);
}

void BattleQuest::btnDeathChangeCallback(engine::Ref*) {
    if (!isFreeChara()) {
        Global::instance()->playSound(kRefuseSound);
        return;
    }
    changeNextPlayer(false);
    Global::instance()->playSound(kCursorSound);
}

// --- timeline -----------------------------------------------------------------------

void BattleQuest::updatePerSec() {
    BattleBase::updatePerSec();
    if (isClear || stopFlg) return;
    checkDefeat();
    if (isLost) return;
    clearFallenEnemy();
    if (quest.enemyList.empty()) {
        if (isAbleReserveEnemy() && dataManager.countZakoNum() == 0 && isEnemySlotEmpty()) {
            clearQuest();
        }
        return;
    }
    callNextEnemy();
}

void BattleQuest::checkDefeat() {
    if (isLost || !dataManager.charaData[BattleDataManager::PLAYER_INDEX].isDeath()) return;
    isLost = true;
    moveOut(pauseButton);
    moveIn(deathChangeButton, kShownOpacity);
    moveIn(retryButton, kShownOpacity);
    if (Global::instance()->saveData.totalKillNum >= kAdvKillNum &&
        MyUtil::getRand() <= kAdvChance) {
        moveIn(advButton, kShownOpacity);
    }
    moveIn(questLeftButton, kShownOpacity);
    moveIn(questRightButton, kShownOpacity);
    showAdmobInterstitialJNI();
    updateQuestMoveBtn();
    requestBgm(kLostBgm, 0.5f);
}

bool BattleQuest::isEnemySlotEmpty() {
    return dataManager.charaData[BattleDataManager::ENEMY_INDEX].charaId == CHARA_NONE;
}

void BattleQuest::clearFallenEnemy() {
    CharaData& enemy = dataManager.charaData[BattleDataManager::ENEMY_INDEX];
    if (enemy.charaId == CHARA_NONE) return;
    if (enemy.life < 1 && enemy.pos.y <= 0.0f) {
        enemy.initData(CHARA_NONE, TEAM_ENEMY, CharaData::CPU_LEVEL_NONE);
    }
}

void BattleQuest::clearQuest() {
    isClear = true;
    Global* global = Global::instance();
    if (global->saveData.updateQuestClearIndex(questNo)) {
        char text[128];
        snprintf(text, sizeof(text), "QUEST%d %s", questNo,
                 global->englishFlg ? "FIRST CLEAR" : "はじめてクリア");
        addMessage(text, 132, kUnlimited);
        updateQuestMoveBtn();
    } else {
        initQuest(questNo, true);
    }
    moveOut(pauseButton);
    moveIn(charaButton, kShownOpacity);
    moveIn(fightButton, kShownOpacity);
    moveIn(questLeftButton, kShownOpacity);
    moveIn(questRightButton, kShownOpacity);
    updateQuestMoveBtn();
    requestBgm(kTitleBgm, 0.5f);
}

void BattleQuest::callNextEnemy() {
    bool boss = isBossBgm;
    const CHARA_ID next = quest.getFrontEnemy();
    if (!quest.isBoss()) {
        const int x = MyUtil::getRand(20, 180);
        const int y = MyUtil::getRand(30, 100);
        if (reserveEnemy(next, x, y, false, kMobHoleTime)) {
            quest.popFrontEnemy();
            if (isEnemySlotEmpty()) boss = false;
        }
    } else if (isEnemySlotEmpty()) {  // a boss still in the slot keeps the next one waiting
        if (reserveEnemy(next, kBossX, kBossY, true, kBossHoleTime)) {
            quest.popFrontEnemy();
            requestBgm(kBossBgm, 0.6f);
            boss = true;
        }
    }
    // The boss track lasts until the first mob called after the boss is gone.
    if (boss != isBossBgm) {
        requestBgm(boss ? kBossBgm : kBattleBgm, 0.6f);
        isBossBgm = boss;
    }
}

void BattleQuest::requestBgm(const char* file, float delay) {
    Global::instance()->stopBgm();
    Global::instance()->delayPlayBgm(file, delay);
}
