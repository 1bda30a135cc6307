/*
 * Drives a timed stage run as a once-a-second state machine on top of BattleBase: mobs are called
 * in, the boss follows when none is left, and its defeat offers the elapsed time to the records.
 * Building has a fixed order: init makes the label, clock, marks and buttons, setStage fixes the
 * stage, background and opening difficulty, and initStage then sets the counters from that stage.
 * The fight and retry buttons run initStage again before the game starts; from there updatePerSec
 * leads to stageCleared or stageLost, which swap the panel. A defeat raises isLost but leaves
 * stageState where it stood, so the share text can tell a clear from a struggle.
 */
#include "scenes/BattleStage.h"

#include <cstdio>
#include <string>

#include "Data/Global.h"
#include "Master/NameMaster.h"
#include "engine/FadeTo.h"
#include "engine/Log.h"
#include "util/HostBridge.h"
#include "util/MySprite.h"
#include "util/MyUtil.h"
#include "util/StoreLinks.h"
#include "widgets/Clock.h"
#include "widgets/LifeMeter.h"
#include "widgets/ScoreBoard.h"

namespace {

constexpr const char* kCursorSound = "snd_ogg/cursor_katai2.ogg";
constexpr const char* kStartSound = "snd_ogg/trap_fall.ogg";
constexpr const char* kBattleBgm = "snd_ogg/BGM084-100511-moyashitsukusuze-mp3.ogg";
constexpr const char* kBossBgm = "snd_ogg/BGM050-071114-ryuuseinokirameki-mp3.ogg";
constexpr const char* kLostBgm = "snd_ogg/BGM049-071005-kamennnokyuuden-mp3.ogg";
constexpr const char* kTitleBgm = "snd_ogg/BGM097-100811-shiaikaishida-mp3.ogg";

constexpr int kFullOpacity = 255;

// Mobs come out of a hole somewhere over the left-to-right middle of the
// field, in the air; the boss always at the right edge, near the ground.
constexpr int kMobMinX = 20;
constexpr int kMobMaxX = 180;
constexpr int kMobMinY = 30;
constexpr int kMobMaxY = 100;
constexpr int kBossX = 180;
constexpr int kBossY = 10;
constexpr float kHoleTime = 1.0f;

// Below this many defeated enemies in total the player is never offered an
// advert; above it, three defeats in ten.
constexpr int kAdvMinTotalKill = 20;
constexpr float kAdvChance = 0.3f;
constexpr int kAdvLifeBonus = 2;

// The clock is placed 100 units to the right of its final spot and slides in; both points share y
// 284, so the move is level.
const engine::Vec2 kTimerOut(262, 284);
const engine::Vec2 kTimerIn(162, 284);

const char* modeWord(MODE mode) {
    switch (mode) {
        case MODE_EASY:
            return "EASY";
        case MODE_NORMAL:
            return "NORMAL";
        case MODE_HARD:
            return "HARD";
        case MODE_VERY_HARD:
            return "VERY HARD";
    }
    // The switch has no default, so a value outside the four modes lands here and the share text
    // still gets a valid string.
    return "???";
}

// The set numbers do not follow the stage numbers (STAGE_2 takes set 5), so a further stage needs
// its own case or it plays without a set.
BattleBase::BACK_OBJ_SET backObjSetOf(EncountMaster::STAGE stage) {
    switch (stage) {
        case EncountMaster::STAGE_1:
            return BattleBase::BACK_OBJ_SET_1;
        case EncountMaster::STAGE_2:
            return BattleBase::BACK_OBJ_SET_5;
        case EncountMaster::STAGE_3:
            return BattleBase::BACK_OBJ_SET_6;
        default:
            return BattleBase::BACK_OBJ_SET_NONE;
    }
}

}  // namespace

BattleStage* BattleStage::create() {
    return createScreen<BattleStage>();
}

engine::Scene* BattleStage::scene(EncountMaster::STAGE stage) {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (BattleStage* layer = BattleStage::create()) {
        // setStage must come before initStage, which reads the stage for its mob count and best
        // times. If the layer cannot be made, the caller gets an empty scene rather than null.
        layer->setStage(stage);
        layer->initStage();
        scene->addChild(layer);
    }
    return scene;
}

bool BattleStage::init() {
    if (!BattleBase::init()) return false;
    stage = EncountMaster::STAGE_1;
    isAdvertised = false;
    return initElements() && initButtons();
}

bool BattleStage::initElements() {
    modeName = MySprite::create("img/deco_mode.png", 43, 7, 1, 2.0f);
    if (modeName == nullptr) return false;
    modeName->setPicNo(dataManager.mode);
    modeName->setPosition(102, 258);
    addChild(modeName, kTagModeName, kTagModeName);

    clock = Clock::create(Clock::TYPE_TIMER);
    if (clock == nullptr) return false;
    clock->updateClock(0, 0);
    clock->setPosition(kTimerOut);
    addChild(clock, kTagTimer, kTagTimer);
    ModePanel::slideTo(clock, kTimerIn);

    scoreBoard = panel.addScoreBoard();
    newRecordMark = panel.addNewRecordMark();
    extraLifeMark = panel.addExtraLifeMark();
    if (scoreBoard == nullptr || newRecordMark == nullptr || extraLifeMark == nullptr) return false;
    panel.slideInLifeMeter();
    return true;
}

bool BattleStage::initButtons() {
    // Each row ties a tag to the callback of its button and to the member that holds it. The tag
    // is also what moveIn and moveOut are given later, so the three belong together.
    const ModePanel::Binding<BattleStage> bindings[] = {
        {kTagPauseButton, &BattleStage::btnPauseCallback, &pauseButton},
        {kTagModeButton, &BattleStage::btnModeCallback, &modeButton},
        {kTagCharaButton, &BattleStage::btnChangePlayerCallback, &charaButton},
        {kTagFightButton, &BattleStage::btnStartGameCallback, &fightButton},
        {kTagDeathChangeButton, &BattleStage::btnDeathChangeCallback, &deathChangeButton},
        {kTagRetryButton, &BattleStage::btnRetryCallback, &retryButton},
        {kTagTweetButton, &BattleStage::btnTweetCallback, &tweetButton},
        {kTagAdvButton, &BattleStage::btnAdvertisingCallback, &advButton},
    };
    if (!panel.addParkedButtons(this, bindings)) return false;
    // The mode button comes in with an explicit opacity, here and at the end of a run, while the
    // other buttons use the default of moveIn.
    panel.moveIn({kTagModeButton}, kFullOpacity);
    panel.moveIn({kTagCharaButton, kTagFightButton});
    return true;
}

// --- stage and difficulty -------------------------------------------------------

void BattleStage::setStage(EncountMaster::STAGE newStage) {
    if (newStage < EncountMaster::STAGE_1 || newStage > EncountMaster::STAGE_3) {
        // Another programme would also name another record: the endless one
        // would take a clear time as its best score.
        engine::logLine(
            "BattleStage: stage (%d) is not one of the three stages; STAGE_1 is played.",
            static_cast<int>(newStage));
        newStage = EncountMaster::STAGE_1;
    }
    stage = newStage;
    createBackObjSet(backObjSetOf(stage));

    // Open on the next difficulty above the best one cleared, but never go
    // up to VERY HARD by that: only a VERY HARD record opens on it.
    const SaveData& save = Global::instance()->saveData;
    int cleared = -1;
    // The search runs from the hardest mode down and stops at the first record, so gaps below it
    // do not matter. Records on EASY and NORMAL give NORMAL and a start on HARD; a HARD record
    // stays on HARD; no record leaves -1 and a start on EASY. This relies on the MODE values being
    // consecutive and in order of difficulty.
    for (int k = MODE_VERY_HARD; k >= MODE_EASY; --k) {
        if (save.getRecord(stage, static_cast<MODE>(k)) > 0) {
            cleared = k;
            break;
        }
    }
    MODE start = MODE_EASY;
    if (cleared == MODE_EASY || cleared == MODE_NORMAL) start = static_cast<MODE>(cleared + 1);
    if (cleared == MODE_HARD || cleared == MODE_VERY_HARD) start = static_cast<MODE>(cleared);
    changeMode(start);
}

void BattleStage::changeMode(MODE mode) {
    dataManager.mode = mode;
    // The mode is already stored at this point, so the difficulty changes even when there is no
    // label to show it.
    if (modeName == nullptr) return;
    modeName->setPicNo(mode);
    // A fade from an earlier tap may still be running; without the stop, two fades would work on
    // the same opacity.
    modeName->stopAllActions();
    modeName->setOpacity(0);
    modeName->runAction(engine::FadeTo::create(0.5f, 32));
}

void BattleStage::btnModeCallback(engine::Ref*) {
    const int next = dataManager.mode + 1;
    // Taps go round EASY, NORMAL, HARD and back to EASY. VERY HARD also steps to EASY, so once it
    // is left, this button cannot bring it back.
    changeMode(next > MODE_HARD ? MODE_EASY : static_cast<MODE>(next));
    Global::instance()->playSound(kCursorSound);
}

// Goes up by one with each step of difficulty, and follows a mode change at once because nothing
// is cached.
int BattleStage::getParallelZakoNum() {
    return dataManager.mode + 1;
}

// --- a run ------------------------------------------------------------------------

void BattleStage::initStage() {
    // The life is set before the advert's reward further down, which adds to whatever this call
    // leaves.
    player().setLife(GameBase::kUnlimited, false);
    // Empties the boss's slot. updatePerSec takes any other charaId there as the sign that the
    // boss has arrived, so a boss left from the last run would end the wait too early.
    enemy().initData(CHARA_NONE, TEAM_ENEMY, CharaData::CPU_LEVEL_NONE);
    stageState = STAGE_STATE_MOBS;
    isLost = false;
    // One below zero, because the first tick adds one before it draws: the clock then opens on
    // 00:00.
    playSec = -1;
    zakoNum = restZakoNum = EncountMaster::getZakoNum(stage);
    showBestTimes();
    ModePanel::hideMark(newRecordMark);
    if (isAdvertised) {
        // The advert's reward: two life above the maximum for this run.
        player().setLife(player().life + kAdvLifeBonus, true);
        // The meter's scale has to grow with the extra life; both endings of a run set it back to
        // the character's own maximum.
        lifeMeter->setMaxLife(player().life);
        // Cleared as soon as it is paid, so one advert serves one run.
        isAdvertised = false;
    }
}

void BattleStage::showBestTimes() {
    const SaveData& save = Global::instance()->saveData;
    // The board takes three times only; a VERY HARD record is kept in the save data but not passed
    // here.
    scoreBoard->setScoreTime(save.getRecord(stage, MODE_EASY), save.getRecord(stage, MODE_NORMAL),
                             save.getRecord(stage, MODE_HARD));
}

void BattleStage::btnStartGameCallback(engine::Ref*) {
    panel.moveIn({kTagPauseButton});
    panel.moveOut({kTagModeButton, kTagCharaButton, kTagFightButton, kTagTweetButton});
    // The run is set up while stopFlg still holds the timeline, and only then released, so no tick
    // can see half-reset counters.
    initStage();
    stopFlg = false;
    Global* global = Global::instance();
    global->playSound(kStartSound);
    global->stopBgm();
    global->delayPlayBgm(kBattleBgm, 0.8f);
    startGameAction();
}

void BattleStage::btnRetryCallback(engine::Ref*) {
    cancelReservedEnemy();  // a call of the lost run must not arrive in the new one
    dataManager.retryData();
    // Follows retryData, so that the life, the empty boss slot and any advert reward set here are
    // what the new run starts with.
    initStage();
    clock->updateClock(0, 0);
    panel.moveIn({kTagPauseButton});
    panel.moveOut(
        {kTagModeButton, kTagDeathChangeButton, kTagRetryButton, kTagTweetButton, kTagAdvButton});
    // The mark only announced the reward; initStage has just paid it.
    extraLifeMark->setOpacity(0);
    Global* global = Global::instance();
    global->playSound(kStartSound);
    global->stopBgm();
    global->delayPlayBgm(kBattleBgm, 0.6f);
    startGameAction();
}

void BattleStage::btnChangePlayerCallback(engine::Ref*) {
    changeNextPlayer(true);
    Global::instance()->playSound(kCursorSound);
}

void BattleStage::btnDeathChangeCallback(engine::Ref*) {
    changeNextPlayer(false);
    Global::instance()->playSound(kCursorSound);
}

void BattleStage::btnPauseCallback(engine::Ref*) {
    pauseGame();
}

// --- the timeline --------------------------------------------------------------------

void BattleStage::updatePerSec() {
    BattleBase::updatePerSec();
    if (stopFlg || stageState == STAGE_STATE_CLEARED) return;

    // The call and the arrival of the boss are separate moments. Waiting for a filled slot means
    // the death test below is never made on an empty one; a boss that has arrived is tested in the
    // same tick.
    if (stageState == STAGE_STATE_BOSS_CALLED && enemy().charaId != CHARA_NONE) {
        stageState = STAGE_STATE_BOSS_FIGHT;
    }
    // A boss beaten in the second the player falls is no clear: the defeat
    // below takes that second.
    if (stageState == STAGE_STATE_BOSS_FIGHT && enemy().isDeath() && !player().isDeath()) {
        stageCleared();
    }
    if (!isLost && player().isDeath()) stageLost();
    // After a defeat BattleBase still gets its ticks, but the clock and the enemy calls stand
    // still until initStage lowers the flag.
    if (isLost) return;

    if (stageState != STAGE_STATE_CLEARED) {
        playSec += 1;
        clock->updateClock(playSec / 60, playSec % 60);
    }
    if (stageState == STAGE_STATE_MOBS) callNextEnemy();
}

void BattleStage::callNextEnemy() {
    if (restZakoNum >= 1) {
        // The index counts up as the rest counts down: with ten mobs, a rest of 10 gives entry 0
        // and a rest of 1 gives entry 9.
        const CHARA_ID mob = EncountMaster::getEncountZako(stage, zakoNum - restZakoNum);
        if (mob != CHARA_NONE) {
            // Two draws in this order, so that a seed replays the same holes.
            const int x = MyUtil::getRand(kMobMinX, kMobMaxX);
            const int y = MyUtil::getRand(kMobMinY, kMobMaxY);
            // The count drops only when the call is accepted. A refused mob keeps its place in the
            // list and is tried again next second, at a newly drawn spot.
            if (reserveEnemy(mob, x, y, false, kHoleTime)) restZakoNum -= 1;
        }
    }
    // The boss waits until every mob has been called and none is counted on the field. The state
    // moves on only if the reservation succeeds; otherwise this branch is tried again next second,
    // and the music stays as it is.
    if (restZakoNum == 0 && dataManager.countZakoNum() == 0) {
        if (reserveEnemy(EncountMaster::getBoss(stage), kBossX, kBossY, true, kHoleTime)) {
            stageState = STAGE_STATE_BOSS_CALLED;
            Global::instance()->stopBgm();
            Global::instance()->delayPlayBgm(kBossBgm, 0.2f);
        }
    }
}

void BattleStage::stageCleared() {
    stageState = STAGE_STATE_CLEARED;
    // This tick has not added its second yet, so the time offered is the one the clock last
    // showed.
    updateRecord(stage, dataManager.mode, playSec);
    panel.moveOut({kTagPauseButton});
    panel.moveIn({kTagModeButton}, kFullOpacity);
    panel.moveIn({kTagCharaButton, kTagFightButton, kTagTweetButton});
    // Takes back the wider scale of an advert run; without a reward it changes nothing.
    lifeMeter->setMaxLife(player().param.maxLife);
    Global::instance()->stopBgm();
    Global::instance()->delayPlayBgm(kTitleBgm, 0.5f);
}

void BattleStage::stageLost() {
    // Raised first and tested by updatePerSec, so the defeat is handled once although the player
    // stays dead on later ticks.
    isLost = true;
    panel.moveOut({kTagPauseButton});
    panel.moveIn({kTagModeButton}, kFullOpacity);
    panel.moveIn({kTagDeathChangeButton, kTagRetryButton, kTagTweetButton});
    if (Global::instance()->saveData.totalKillNum >= kAdvMinTotalKill &&
        MyUtil::getRand() <= kAdvChance) {
        panel.moveIn({kTagAdvButton});
    }
    // Called on every defeat, whether or not the advert button was offered.
    showAdmobInterstitialJNI();
    lifeMeter->setMaxLife(player().param.maxLife);
    Global::instance()->stopBgm();
    Global::instance()->delayPlayBgm(kLostBgm, 0.5f);
}

void BattleStage::updateRecord(EncountMaster::STAGE recordStage, MODE mode, int seconds) {
    SaveData& save = Global::instance()->saveData;
    // Read before the update, which overwrites it; the message needs the old time for the
    // difference.
    const int old = save.getRecord(recordStage, mode);
    if (!save.updateRecord(recordStage, mode, seconds)) return;
    showBestTimes();
    ModePanel::blinkForever(newRecordMark, 0.55f);

    // These two texts are shown in both languages.
    char text[128];
    // No earlier time means a first clear, shown as a full time: 75 seconds gives 01：15. Otherwise
    // the gain is shown: an old 80 and a new 72 give 8.
    if (old <= 0) {
        std::snprintf(text, sizeof text, "はじめてクリア %02d：%02d", seconds / 60, seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "クリアタイム　%dびょうこうしん", old - seconds);
    }
    addMessage(text, 200, 250);
}

// --- advert and share ------------------------------------------------------------------

void BattleStage::btnAdvertisingCallback(engine::Ref*) {
    Global::instance()->playSound(kCursorSound);
    // Only a promise: the life is added by initStage when the next run is set up.
    isAdvertised = true;
    panel.dropOut(kTagAdvButton);
    extraLifeMark->setOpacity(255);
    loadAdmobInterstitialJNI();
}

std::string BattleStage::createTweetText() const {
    const bool english = Global::instance()->englishFlg;
    const char* name = NameMaster::getCharaName(player().charaId, english);
    const char* word = modeWord(dataManager.mode);
    const char* address = StoreLinks::storePage(english);
    // The enumeration values lie two above the stage numbers shown to players.
    const int stageNo = static_cast<int>(stage) - 2;
    char text[512];
    if (stageState == STAGE_STATE_CLEARED) {
        const int minutes = playSec / 60;
        const int seconds = playSec % 60;
        if (english) {
            std::snprintf(text, sizeof text, "[%s] STAGE%d(%s) clear %02dm%02ds %s #Yarrowfell",
                          name, stageNo, word, minutes, seconds, address);
        } else {
            std::snprintf(text, sizeof text,
                          "%sでステージ%d(%s)を%02d分%02d秒クリア %s #ヤロウフェル", name, stageNo,
                          word, minutes, seconds, address);
        }
    } else if (english) {
        std::snprintf(text, sizeof text, "[%s] STAGE%d(%s) is difficult. %s #Yarrowfell", name,
                      stageNo, word, address);
    } else {
        std::snprintf(text, sizeof text, "%sでステージ%d(%s)に苦戦中 %s #ヤロウフェル", name,
                      stageNo, word, address);
    }
    return StoreLinks::tidyShareText(text);
}

void BattleStage::btnTweetCallback(engine::Ref*) {
    Global::instance()->playSound(kCursorSound);
    // The string is a temporary that lives until this call returns, so the pointer must not be
    // kept beyond it.
    openTweetDialogJNI(createTweetText().c_str());
}
