/*
 * Plays one quest at a time from a queue of enemies held in quest. initQuest loads the shown quest
 * and its player character; the fight and retry buttons go through initGame, which loads it again
 * because a run uses the queue up. From then on updatePerSec drives the run: it checks for defeat,
 * frees the enemy slot, and either calls the next enemy or, with the queue empty and the field
 * clear, ends the quest. isClear and isLost hold that timeline still until initGame lowers them.
 */
#include "scenes/BattleQuest.h"

#include <cstdio>

#include "Data/Global.h"
#include "Master/QuestMaster.h"
#include "engine/Log.h"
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

// Where a boss comes out, and how fast the holes open.
constexpr int kBossX = 180;
constexpr int kBossY = 10;
constexpr float kBossHoleTime = 0.8f;
constexpr float kMobHoleTime = 0.75f;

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

    panel.slideInLifeMeter();
    // The elements must exist before initQuest below, which writes to the score board and switches
    // the quest arrows.
    if (!initElements()) return false;
    panel.moveIn({kTagChara, kTagFight, kTagQuestLeft, kTagQuestRight}, 200);

    // Opens on the first quest not yet cleared. With every quest cleared this is one past the end,
    // and initQuest brings it back to the last.
    initQuest(Global::instance()->saveData.questClearIndex + 1, true);
    return true;  // stopped until the fight button
}

bool BattleQuest::initElements() {
    scoreBoard = panel.addScoreBoard();
    newRecordMark = panel.addNewRecordMark();
    extraLifeMark = panel.addExtraLifeMark();
    if (scoreBoard == nullptr || newRecordMark == nullptr || extraLifeMark == nullptr) return false;

    const ModePanel::Binding<BattleQuest> bindings[] = {
        {kTagPause, &BattleQuest::btnPauseCallback, &pauseButton},
        {kTagChara, &BattleQuest::btnChangePlayerCallback, &charaButton},
        {kTagFight, &BattleQuest::btnStartGameCallback, &fightButton},
        {kTagDeathChange, &BattleQuest::btnDeathChangeCallback, &deathChangeButton},
        {kTagRetry, &BattleQuest::btnRetryCallback, &retryButton},
        {kTagAdv, &BattleQuest::btnAdvertisingCallback, &advButton},
        {kTagQuestLeft, &BattleQuest::btnQuestLeftCallback, &questLeftButton},
        {kTagQuestRight, &BattleQuest::btnQuestRightCallback, &questRightButton},
    };
    return panel.addParkedButtons(this, bindings);
}

// --- quests ---------------------------------------------------------------------

void BattleQuest::initQuest(int n, bool fresh) {
    const int last = QuestMaster::getLastQuestIndex();
    if (n < 1) n = 1;
    if (n > last) n = last;
    questNo = n;
    updateQuestMoveBtn();

    // Refills the enemy queue and sets the quest's character, so isFreeChara gives the answer for
    // quest n only from here on.
    QuestMaster::setQuestData(n, &quest);
    if (isFreeChara()) {
        changePlayer(Global::instance()->saveData.nowCharaId, fresh);
    } else {
        changePlayer(quest.playerCharaId, fresh);  // the saved choice stays as it is
        closeCharaSelect();
    }
    // Read after changePlayer, as the maximum belongs to the character now in the player slot.
    lifeMeter->setMaxLife(dataManager.charaData[BattleDataManager::PLAYER_INDEX].param.maxLife);
    scoreBoard->setQuest(questNo, quest.getName(), isFreeChara());
}

// Needed again after each change of questNo or of the saved clear index, as both arrows depend on
// them. With 4 quests cleared, quest 4 shows the right arrow and quest 5, the newest open one,
// does not.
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
    // After a defeat fresh is false, so leafing through the quests does not revive the player; the
    // retry does that.
    initQuest(questNo - 1, !isLost);
    Global::instance()->playSound(kCursorSound);
}

void BattleQuest::btnQuestRightCallback(engine::Ref*) {
    // The same bound as the arrow's: with 4 cleared the limit is 5, so a press on quest 5 is
    // refused.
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
    ModePanel::hideMark(newRecordMark);
    initQuest(questNo, true);
    // Comes after initQuest, which sets the player up with fresh life and would undo the bonus. A
    // life of 5 becomes 7 and the meter is widened to 7. Lowering the flag keeps the reward to a
    // single run.
    if (isAdvertised) {
        CharaData& p = dataManager.charaData[BattleDataManager::PLAYER_INDEX];
        p.setLife(p.life + kAdvExtraLife, true);
        lifeMeter->setMaxLife(p.life);
        isAdvertised = false;
    }
}

void BattleQuest::btnStartGameCallback(engine::Ref*) {
    // The fight button also starts the run after a clear, so there may be data of an earlier run
    // to drop here.
    cancelReservedEnemy();  // a call of the lost run must not arrive in the new one
    dataManager.retryData();
    initGame();
    panel.moveIn({kTagPause});
    panel.moveOut({kTagChara, kTagFight, kTagQuestLeft, kTagQuestRight});
    stopFlg = false;
    Global::instance()->playSound(kFightSound);
    requestBgm(kBattleBgm, 0.6f);
    startGameAction();
}

// stopFlg is not touched: a defeat holds the timeline through isLost alone, which initGame lowers.
void BattleQuest::btnRetryCallback(engine::Ref*) {
    cancelReservedEnemy();  // a call of the lost run must not arrive in the new one
    dataManager.retryData();
    initGame();
    panel.moveIn({kTagPause});
    panel.moveOut({kTagDeathChange, kTagRetry, kTagAdv, kTagQuestLeft, kTagQuestRight});
    extraLifeMark->setOpacity(0);
    Global::instance()->playSound(kFightSound);
    requestBgm(kBattleBgm, 0.6f);
    startGameAction();
}

void BattleQuest::btnAdvertisingCallback(engine::Ref*) {
    Global::instance()->playSound(kCursorSound);
    // Only noted here and paid out by initGame, so the reward outlasts a change of quest before
    // the retry.
    isAdvertised = true;
    panel.dropOut(kTagAdv);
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
    // Defeat is judged before the clear, so a player who is dead when the last enemy is gone has
    // lost.
    checkDefeat();
    if (isLost) return;
    // Done before the slot is looked at below, so that a boss on the ground lets the clear or the
    // next boss through in the same second.
    clearFallenEnemy();
    // Entries leave the queue when their call is reserved, not when they are beaten. An empty
    // queue therefore still has to wait for the last call, the mobs and the enemy slot.
    if (quest.enemyList.empty()) {
        if (isAbleReserveEnemy() && dataManager.countZakoNum() == 0 && isEnemySlotEmpty()) {
            clearQuest();
        }
        return;
    }
    callNextEnemy();
}

void BattleQuest::checkDefeat() {
    // The isLost test makes the panel change and the advert happen once per defeat, not every
    // second.
    if (isLost || !dataManager.charaData[BattleDataManager::PLAYER_INDEX].isDeath()) return;
    isLost = true;
    panel.moveOut({kTagPause});
    panel.moveIn({kTagDeathChange, kTagRetry});
    if (Global::instance()->saveData.totalKillNum >= kAdvKillNum &&
        MyUtil::getRand() <= kAdvChance) {
        panel.moveIn({kTagAdv});
    }
    panel.moveIn({kTagQuestLeft, kTagQuestRight});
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
    // Both conditions count: a dead enemy still in the air keeps the slot, so nothing replaces it
    // in mid-fall.
    if (enemy.life < 1 && enemy.pos.y <= 0.0f) {
        enemy.initData(CHARA_NONE, TEAM_ENEMY, CharaData::CPU_LEVEL_NONE);
    }
}

void BattleQuest::clearQuest() {
    isClear = true;
    Global* global = Global::instance();
    // True on a first clear. Clearing quest 5 with 4 saved raises the index to 5, and the right
    // arrow then leads to quest 6; questNo itself stays.
    if (global->saveData.updateQuestClearIndex(questNo)) {
        char text[128];
        snprintf(text, sizeof(text), "QUEST%d %s", questNo,
                 global->englishFlg ? "FIRST CLEAR" : "はじめてクリア");
        addMessage(text, 132, kUnlimited);
        updateQuestMoveBtn();
    } else {
        // A repeated clear loads the same quest again, with its queue full and the player fresh.
        initQuest(questNo, true);
    }
    panel.moveOut({kTagPause});
    panel.moveIn({kTagChara, kTagFight, kTagQuestLeft, kTagQuestRight});
    updateQuestMoveBtn();
    requestBgm(kTitleBgm, 0.5f);
}

// Calls the front entry of the queue. An entry is popped only once its reservation is accepted;
// otherwise it stays in front and is tried again a second later, which keeps the order strict.
void BattleQuest::callNextEnemy() {
    bool boss = isBossBgm;
    const CHARA_ID next = quest.getFrontEnemy();
    if (!quest.isBoss()) {
        const int x = MyUtil::getRand(20, 180);
        const int y = MyUtil::getRand(30, 100);
        if (reserveEnemy(next, x, y, false, kMobHoleTime)) {
            quest.popFrontEnemy();
            // A mob called while the boss still holds the slot leaves the boss track on.
            if (isEnemySlotEmpty()) boss = false;
        }
    } else if (isEnemySlotEmpty()) {  // a boss still in the slot keeps the next one waiting
        if (reserveEnemy(next, kBossX, kBossY, true, kBossHoleTime)) {
            quest.popFrontEnemy();
            // Asked for at each boss, so one that follows another starts the track afresh although
            // isBossBgm does not change.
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
    // Stopped at once, so the old track does not play on through the delay.
    Global::instance()->stopBgm();
    Global::instance()->delayPlayBgm(file, delay);
}
