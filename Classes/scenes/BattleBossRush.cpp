#include "scenes/BattleBossRush.h"

#include <cstdio>

#include "Data/Global.h"
#include "Master/ListMaster.h"
#include "Master/LockInfoMaster.h"
#include "Master/NameMaster.h"
#include "Master/ScoreCenterMaster.h"
#include "util/HostBridge.h"
#include "util/MySprite.h"
#include "util/MyUtil.h"
#include "util/StoreLinks.h"

namespace {

constexpr const char* kRecoverySound = "snd_ogg/recovery_recovery.ogg";
constexpr const char* kBossBgm = "snd_ogg/BGM050-071114-ryuuseinokirameki-mp3.ogg";
constexpr const char* kTitleBgm = "snd_ogg/BGM097-100811-shiaikaishida-mp3.ogg";

// The first boss comes out at the right edge, near the ground; every later
// one this far above the spot where the last one fell.
constexpr int kFirstBossX = 180;
constexpr int kFirstBossY = 10;
constexpr float kAboveFallen = 10.0f;

}  // namespace

BattleBossRush* BattleBossRush::create() {
    return createScreen<BattleBossRush>();
}

engine::Scene* BattleBossRush::scene() {
    return sceneWith<BattleBossRush>();
}

bool BattleBossRush::init() {
    if (!BattleBase::init()) return false;
    rankingWaitSec = 0;
    // Every boss fights at the HARD CPU level with its raised life.
    dataManager.mode = MODE_HARD;
    createBackObjSet(static_cast<BACK_OBJ_SET>(MyUtil::getRand(1, 5)));
    return initElements() && initButtons();
}

// --- a run -------------------------------------------------------------------------

void BattleBossRush::initGame() {
    isClear = false;
    isLost = false;
    ModePanel::hideMark(newRecordMark);

    SaveData* save = &Global::instance()->saveData;
    const int listSize = ListMaster::getPlayerListSize();
    std::vector<int> owned;
    CHARA_ID c = CHARA_KNIGHT;
    for (int i = 0; i < listSize; ++i) {
        if (LockInfoMaster::hasChara(c, save)) owned.push_back(c);
        c = ListMaster::getNextPlayerChara(c);
    }
    // Through MyUtil like every random decision, so a seed replays the order.
    MyUtil::shuffleArray(owned.data(), static_cast<int>(owned.size()));
    zakoList.clear();
    for (int id : owned) zakoList.push_back(static_cast<CHARA_ID>(id));
}

int BattleBossRush::getParallelZakoNum() {
    return 1;
}

void BattleBossRush::btnStartGameCallback(engine::Ref*) {
    cancelReservedEnemy();  // a call of the lost run must not arrive in the new one
    dataManager.retryData();
    initGame();
    panel.moveIn({kTagPauseButton});
    panel.moveOut({kTagCharaButton, kTagFightButton, kTagRankingButton, kTagTweetButton});
    stopFlg = false;
    Global::instance()->playSound(kStartSound);
    Global::instance()->stopBgm();  // the battle music comes with the first boss
    startGameAction();
}

void BattleBossRush::btnRetryCallback(engine::Ref*) {
    cancelReservedEnemy();  // a call of the lost run must not arrive in the new one
    dataManager.retryData();
    initGame();
    panel.moveIn({kTagPauseButton});
    panel.moveOut({kTagDeathChangeButton, kTagRetryButton, kTagRankingButton, kTagTweetButton});
    Global::instance()->playSound(kStartSound);
    Global::instance()->stopBgm();
    startGameAction();
}

// --- the timeline --------------------------------------------------------------------

void BattleBossRush::runCleared() {
    isClear = true;
    updateRecord(dataManager.killNum);
    panel.moveOut({kTagPauseButton});
    panel.moveIn({kTagCharaButton, kTagFightButton, kTagRankingButton, kTagTweetButton});
    Global::instance()->stopBgm();
    Global::instance()->delayPlayBgm(kTitleBgm, 0.5f);
}

void BattleBossRush::callNextEnemy() {
    CharaData& boss = enemy();
    if (zakoList.empty() && boss.life < 1 && boss.pos.y <= 0.0f) {
        runCleared();
        return;
    }
    int x = kFirstBossX;
    int y = kFirstBossY;
    if (boss.charaId != CHARA_NONE) {
        // The next one waits until the last has fallen to the ground.
        if (boss.life > 0 || boss.pos.y > 0.0f) return;
        x = static_cast<int>(boss.pos.x);
        y = static_cast<int>(boss.pos.y + kAboveFallen);
    }
    if (zakoList.empty()) return;
    const CHARA_ID next = zakoList.front();
    if (!reserveEnemy(next, x, y, true, kHoleTime)) return;

    char text[96];
    std::snprintf(text, sizeof text, "VS %s",
                  NameMaster::getCharaName(next, Global::instance()->englishFlg));
    addMessage(text, 196, 266);
    // The fallen boss vanishes while the hole opens.
    boss.initData(CHARA_NONE, TEAM_ENEMY, CharaData::CPU_LEVEL_NONE);
    zakoList.erase(zakoList.begin());
    Global::instance()->stopBgm();
    Global::instance()->delayPlayBgm(kBossBgm, 0.2f);
    healPlayer();
}

void BattleBossRush::healPlayer() {
    CharaData& p = player();
    const int before = p.life;
    p.setLife(before + kHealPerBoss, false);
    if (p.life > before) Global::instance()->playSound(kRecoverySound);
}

SaveData::RECORD BattleBossRush::scoreRecord() const {
    return SaveData::RECORD_BOSS_RUSH;
}

// The board of the character chosen now, which need not be the one that made
// the record.
const char* BattleBossRush::rankingBoardId() const {
    return ScoreCenterMaster::getBossRushBoardId(player().charaId);
}

void BattleBossRush::postRunScore(int score) {
    postScoreCenter(player().charaId, score);
}

void BattleBossRush::postScoreCenter(CHARA_ID chara, int score) {
    if (score <= 0) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", score);
    postScoreCenterJNI(ScoreCenterMaster::getBossRushBoardId(chara), text);
}

// --- leaderboard and share -------------------------------------------------------------

std::string BattleBossRush::createTweetText() const {
    const bool english = Global::instance()->englishFlg;
    const char* name = NameMaster::getCharaName(player().charaId, english);
    const char* address = StoreLinks::storePage(english);
    char text[512];
    if (english) {
        std::snprintf(text, sizeof text, "[%s] boss rush score%d %s #Yarrowfell", name,
                      dataManager.killNum, address);
    } else {
        std::snprintf(text, sizeof text, "%sでボス%d人抜き達成！ %s #ヤロウフェル", name,
                      dataManager.killNum, address);
    }
    return StoreLinks::tidyShareText(text);
}
