#include "scenes/BattleEndless.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "Data/Global.h"
#include "Master/EncountMaster.h"
#include "Master/LockInfoMaster.h"
#include "Master/NameMaster.h"
#include "Master/ScoreCenterMaster.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Menu.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "util/HostBridge.h"
#include "util/MySprite.h"
#include "util/MyUtil.h"
#include "util/StoreLinks.h"
#include "widgets/LifeMeter.h"
#include "widgets/ScoreBoard.h"
#include "widgets/ScoreLabel.h"

namespace {

constexpr const char* kCursorSound = "snd_ogg/cursor_katai2.ogg";
constexpr const char* kStartSound = "snd_ogg/trap_fall.ogg";
constexpr const char* kBattleBgm = "snd_ogg/BGM084-100511-moyashitsukusuze-mp3.ogg";
constexpr const char* kLostBgm = "snd_ogg/BGM049-071005-kamennnokyuuden-mp3.ogg";

constexpr float kSlideTime = 0.5f;
constexpr int kPanelOpacity = 192;
constexpr int kOutOpacity = 128;

constexpr int kMobMinX = 20;
constexpr int kMobMaxX = 180;
constexpr int kMobMinY = 30;
constexpr int kMobMaxY = 100;
constexpr float kHoleTime = 1.0f;
constexpr int kRankingWaitSec = 2;

const engine::Vec2 kScoreOut(286, 284);
const engine::Vec2 kScoreIn(186, 284);
const engine::Vec2 kBoardOut(100, -88);
const engine::Vec2 kBoardIn(100, 62);
const engine::Vec2 kLifeMeterOut(100, -44);
const engine::Vec2 kLifeMeterIn(100, 106);

struct PanelButton {
    int tag;
    const char* normalPic;
    const char* selectedPic;
    engine::Vec2 out;
    engine::Vec2 in;
};

const PanelButton kButtons[] = {
    {BattleEndless::kTagPauseButton,
     "img/btn_pause_on.png",
     "img/btn_pause_off.png",
     {68, 382},
     {68, 282}},
    {BattleEndless::kTagCharaButton,
     "img/btn_chara_on.png",
     "img/btn_chara_off.png",
     {-56, 166},
     {44, 166}},
    {BattleEndless::kTagFightButton,
     "img/btn_fight_on.png",
     "img/btn_fight_off.png",
     {256, 166},
     {156, 166}},
    {BattleEndless::kTagDeathChangeButton,
     "img/btn_death_change_on.png",
     "img/btn_death_change_off.png",
     {-56, 166},
     {44, 166}},
    {BattleEndless::kTagRetryButton,
     "img/btn_retry_on.png",
     "img/btn_retry_off.png",
     {256, 166},
     {156, 166}},
    {BattleEndless::kTagTweetButton,
     "img/btn_tweet_on.png",
     "img/btn_tweet_off.png",
     {-74, 106},
     {26, 106}},
    {BattleEndless::kTagRankingButton,
     "img/btn_ranking_on.png",
     "img/btn_ranking_off.png",
     {80, 382},
     {80, 282}},
};

const PanelButton* findButton(int tag) {
    for (const PanelButton& b : kButtons) {
        if (b.tag == tag) return &b;
    }
    return nullptr;
}

void slideTo(engine::Node* node, const engine::Vec2& to) {
    if (node == nullptr) return;
    node->stopAllActions();
    node->runAction(engine::MoveTo::create(kSlideTime, to));
}

// The start skip a retry may take, by what is unlocked.
int skipLimit(SaveData* save) {
    if (LockInfoMaster::isUnLock(LOCK_ENDLESS_SKIP_30, save)) return 30;
    if (LockInfoMaster::isUnLock(LOCK_ENDLESS_SKIP_10, save)) return 10;
    return 0;
}

}  // namespace

BattleEndless* BattleEndless::create() {
    return createScreen<BattleEndless>();
}

engine::Scene* BattleEndless::scene() {
    return sceneWith<BattleEndless>();
}

bool BattleEndless::init() {
    if (!BattleBase::init()) return false;
    rankingWaitSec = 0;
    if (!initElements()) return false;  // initGame hides the new-record mark made here
    initGame();
    createBackObjSet(static_cast<BACK_OBJ_SET>(MyUtil::getRand(1, 5)));
    return initButtons();
}

bool BattleEndless::initElements() {
    scoreLabel = ScoreLabel::create();
    if (scoreLabel == nullptr) return false;
    scoreLabel->updateScore(0);
    scoreLabel->setPosition(kScoreOut);
    addChild(scoreLabel, kTagScoreLabel, kTagScoreLabel);
    slideTo(scoreLabel, kScoreIn);

    scoreBoard = ScoreBoard::create();
    if (scoreBoard == nullptr) return false;
    scoreBoard->setPosition(kBoardOut);
    addChild(scoreBoard, kTagScoreBoard, kTagScoreBoard);
    showScores();
    slideTo(scoreBoard, kBoardIn);

    newRecordMark = MySprite::create("img/deco_new_record.png", 48, 7, 1, 1.5f);
    if (newRecordMark == nullptr) return false;
    newRecordMark->setPicNo(0);
    newRecordMark->setPosition(162, 268);
    newRecordMark->setOpacity(0);
    addChild(newRecordMark, kTagNewRecord, kTagNewRecord);

    lifeMeter->setPosition(kLifeMeterOut);
    slideTo(lifeMeter, kLifeMeterIn);
    return true;
}

bool BattleEndless::initButtons() {
    using Handler = void (BattleEndless::*)(engine::Ref*);
    struct Binding {
        int tag;
        Handler handler;
        engine::Menu** handle;
    };
    const Binding bindings[] = {
        {kTagPauseButton, &BattleEndless::btnPauseCallback, &pauseButton},
        {kTagCharaButton, &BattleEndless::btnChangePlayerCallback, &charaButton},
        {kTagFightButton, &BattleEndless::btnStartGameCallback, &fightButton},
        {kTagDeathChangeButton, &BattleEndless::btnDeathChangeCallback, &deathChangeButton},
        {kTagRetryButton, &BattleEndless::btnRetryCallback, &retryButton},
        {kTagTweetButton, &BattleEndless::btnTweetCallback, &tweetButton},
        {kTagRankingButton, &BattleEndless::btnRankingCallback, &rankingButton},
    };
    for (const Binding& b : bindings) {
        const PanelButton* panel = findButton(b.tag);
        const Handler handler = b.handler;
        *b.handle = addButton(
            panel->normalPic, panel->selectedPic, panel->out.x, panel->out.y,
            [this, handler](engine::Ref* sender) { (this->*handler)(sender); }, b.tag);
        if (*b.handle == nullptr) return false;
        setButtonEnable(b.tag, false, kOutOpacity);  // parked buttons take no touch
    }
    slideButton(kTagCharaButton, true, true, kPanelOpacity);
    slideButton(kTagFightButton, true, true, kPanelOpacity);
    slideButton(kTagRankingButton, true, true, kPanelOpacity);
    return true;
}

void BattleEndless::slideButton(int tag, bool in, bool enable, int opacity) {
    const PanelButton* panel = findButton(tag);
    if (panel == nullptr) return;
    setButtonEnable(tag, enable, opacity);
    slideTo(getChildByTag(tag), in ? panel->in : panel->out);
}

void BattleEndless::showScores() {
    const SaveData& save = Global::instance()->saveData;
    scoreBoard->setScoreKillNum(save.getRecord(SaveData::RECORD_ENDLESS), save.totalKillNum);
}

// --- a run -------------------------------------------------------------------------

void BattleEndless::initGame() {
    isLost = false;
    if (newRecordMark != nullptr) {
        newRecordMark->stopAllActions();
        newRecordMark->setOpacity(0);
    }
    zakoList.clear();
    const int count = EncountMaster::getZakoNum(EncountMaster::STAGE_ENDLESS);
    for (int i = 0; i < count; ++i) {
        zakoList.push_back(EncountMaster::getEncountZako(EncountMaster::STAGE_ENDLESS, i));
    }
}

int BattleEndless::getParallelZakoNum() {
    const int score = dataManager.killNum;
    if (score <= 4) return 1;
    if (score <= 19) return 2;
    if (score <= 50) return 3;
    if (score <= 100) return 4;
    return 5;
}

void BattleEndless::updatePer2Frame() {
    BattleBase::updatePer2Frame();
    scoreLabel->updateScore(dataManager.killNum);
}

void BattleEndless::btnStartGameCallback(engine::Ref*) {
    slideButton(kTagPauseButton, true, true, kPanelOpacity);
    slideButton(kTagCharaButton, false, false, kOutOpacity);
    slideButton(kTagFightButton, false, false, kOutOpacity);
    slideButton(kTagRankingButton, false, false, kOutOpacity);
    stopFlg = false;
    Global* global = Global::instance();
    global->playSound(kStartSound);
    global->stopBgm();
    global->delayPlayBgm(kBattleBgm, 0.6f);
    startGameAction();
}

void BattleEndless::btnRetryCallback(engine::Ref*) {
    const int lastScore = dataManager.killNum;
    dataManager.retryData();
    initGame();

    const bool english = Global::instance()->englishFlg;
    const int skip = std::min(skipLimit(&Global::instance()->saveData), lastScore / 2);
    if (skip > 0) {
        char text[64];
        if (english) {
            std::snprintf(text, sizeof text, "%d KILL SKIP", skip);
        } else {
            std::snprintf(text, sizeof text, "%dキルスキップ", skip);
        }
        addMessage(text, 134, GameBase::kUnlimited);
        dataManager.killNum = skip;
    }

    slideButton(kTagPauseButton, true, true, kPanelOpacity);
    slideButton(kTagDeathChangeButton, false, false, kOutOpacity);
    slideButton(kTagRetryButton, false, false, kOutOpacity);
    slideButton(kTagRankingButton, false, false, kOutOpacity);
    slideButton(kTagTweetButton, false, false, kOutOpacity);
    Global* global = Global::instance();
    global->playSound(kStartSound);
    global->stopBgm();
    global->delayPlayBgm(kBattleBgm, 0.6f);
    startGameAction();
}

void BattleEndless::btnChangePlayerCallback(engine::Ref*) {
    changeNextPlayer(true);
    Global::instance()->playSound(kCursorSound);
}

void BattleEndless::btnDeathChangeCallback(engine::Ref*) {
    changeNextPlayer(false);
    Global::instance()->playSound(kCursorSound);
}

void BattleEndless::btnPauseCallback(engine::Ref*) {
    pauseGame();
}

// --- the timeline --------------------------------------------------------------------

void BattleEndless::updatePerSec() {
    BattleBase::updatePerSec();
    if (rankingWaitSec > 0) --rankingWaitSec;  // also while stopped
    if (stopFlg) return;
    if (!isLost && player().isDeath()) runLost();
    if (!isLost && isAbleReserveEnemy()) callNextMob();
}

void BattleEndless::runLost() {
    updateRecord(dataManager.killNum);
    isLost = true;
    slideButton(kTagPauseButton, false, false, kOutOpacity);
    slideButton(kTagDeathChangeButton, true, true, kPanelOpacity);
    slideButton(kTagRetryButton, true, true, kPanelOpacity);
    slideButton(kTagRankingButton, true, true, kPanelOpacity);
    slideButton(kTagTweetButton, true, true, kPanelOpacity);
    Global::instance()->stopBgm();
    Global::instance()->delayPlayBgm(kLostBgm, 0.5f);
}

void BattleEndless::callNextMob() {
    // Walk the list from the front, taking each entry with a chance of one in
    // three: r loses a digit per step, so by the tenth entry it is 0 and that
    // one is taken. Earlier entries come up more often.
    int r = MyUtil::getRand(0, GameBase::kUnlimited);
    size_t chosen = zakoList.size();
    for (size_t i = 0; i < zakoList.size(); ++i) {
        if (r % 3 == 0) {
            chosen = i;
            break;
        }
        r /= 10;
    }
    if (chosen == zakoList.size()) return;
    const CHARA_ID mob = zakoList[chosen];
    if (mob == CHARA_NONE) return;
    const int x = MyUtil::getRand(kMobMinX, kMobMaxX);
    const int y = MyUtil::getRand(kMobMinY, kMobMaxY);
    if (!reserveEnemy(mob, x, y, false, kHoleTime)) return;
    // A mob just called goes to the back, so the others come first.
    zakoList.erase(zakoList.begin() + static_cast<std::ptrdiff_t>(chosen));
    zakoList.push_back(mob);
}

void BattleEndless::updateRecord(int score) {
    SaveData& save = Global::instance()->saveData;
    const int old = save.getRecord(SaveData::RECORD_ENDLESS);
    if (save.updateRecord(SaveData::RECORD_ENDLESS, score)) {
        newRecordMark->stopAllActions();
        newRecordMark->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeIn::create(0.75f), engine::FadeOut::create(0.75f))));
        char text[96];
        if (Global::instance()->englishFlg) {
            std::snprintf(text, sizeof text, "NEW RECORD %d → %d", old, score);
        } else {
            std::snprintf(text, sizeof text, "スコアこうしん %d → %d", old, score);
        }
        addMessage(text, 200, 250);
    }
    postScoreCenter(score);
    showScores();
}

void BattleEndless::postScoreCenter(int score) {
    if (score < kMinPostScore) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", score);
    postScoreCenterJNI(ScoreCenterMaster::getEndlessBoardId(Global::instance()->proFlg), text);
}

// --- leaderboard and share -------------------------------------------------------------

void BattleEndless::btnRankingCallback(engine::Ref*) {
    if (rankingWaitSec >= 1) return;  // one press opens the board; the next ones wait
    rankingWaitSec = kRankingWaitSec;
    Global::instance()->playSound(kCursorSound);
    showScoreCenterJNI(ScoreCenterMaster::getEndlessBoardId(Global::instance()->proFlg));
}

std::string BattleEndless::createTweetText() const {
    const bool english = Global::instance()->englishFlg;
    const char* name = NameMaster::getCharaName(player().charaId, english);
    const char* address = StoreLinks::storePage(english);
    char text[512];
    if (english) {
        std::snprintf(text, sizeof text, "[%s] score%d %s #Yarrowfell", name, dataManager.killNum,
                      address);
    } else {
        std::snprintf(text, sizeof text, "%sでスコア%d達成！ %s #ヤロウフェル", name,
                      dataManager.killNum, address);
    }
    return text;
}

void BattleEndless::btnTweetCallback(engine::Ref*) {
    Global::instance()->playSound(kCursorSound);
    openTweetDialogJNI(createTweetText().c_str());
}
