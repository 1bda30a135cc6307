/*
 * Runs a survival battle scored by kills. While a run is on, the once-a-second timeline in
 * BattleScoreMode asks for the next mob; callNextEnemy draws one from zakoList, reserves its hole
 * and moves it to the back of the list. dataManager.killNum is the score and also sets how many
 * mobs may be out together. A defeat is recorded and posted through scoreRecord and postRunScore.
 * A retry then starts the data over, refills the list and may begin with some kills already
 * counted.
 */
#include "scenes/BattleEndless.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "Data/Global.h"
#include "Master/EncountMaster.h"
#include "Master/LockInfoMaster.h"
#include "Master/NameMaster.h"
#include "Master/ScoreCenterMaster.h"
#include "util/HostBridge.h"
#include "util/MySprite.h"
#include "util/MyUtil.h"
#include "util/StoreLinks.h"

namespace {

constexpr const char* kBattleBgm = "snd_ogg/BGM084-100511-moyashitsukusuze-mp3.ogg";

constexpr int kMobMinX = 20;
constexpr int kMobMaxX = 180;
constexpr int kMobMinY = 30;
constexpr int kMobMaxY = 100;

// The start skip a retry may take, by what is unlocked.
int skipLimit(SaveData* save) {
    // The larger skip is tested first: a save with both unlocks must get 30, not 10.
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

// --- a run -------------------------------------------------------------------------

void BattleEndless::initGame() {
    // While isLost is set the timeline neither calls mobs nor looks for a defeat, so a new run has
    // to lower it.
    isLost = false;
    ModePanel::hideMark(newRecordMark);
    // Rebuilt for each run, because callNextEnemy reorders the list as it goes and the order
    // decides how often an entry is drawn.
    zakoList.clear();
    const int count = EncountMaster::getZakoNum(EncountMaster::STAGE_ENDLESS);
    for (int i = 0; i < count; ++i) {
        zakoList.push_back(EncountMaster::getEncountZako(EncountMaster::STAGE_ENDLESS, i));
    }
}

// The limits are upper ends: 4 kills still allow one mob, 5 allow two, 20 three, 51 four and 101
// five. A retry that skips 30 kills therefore opens with three.
int BattleEndless::getParallelZakoNum() {
    const int score = dataManager.killNum;
    if (score <= 4) return 1;
    if (score <= 19) return 2;
    if (score <= 50) return 3;
    if (score <= 100) return 4;
    return 5;
}

void BattleEndless::btnStartGameCallback(engine::Ref*) {
    panel.moveIn({kTagPauseButton});
    panel.moveOut({kTagCharaButton, kTagFightButton, kTagRankingButton});
    stopFlg = false;
    Global* global = Global::instance();
    global->playSound(kStartSound);
    global->stopBgm();
    global->delayPlayBgm(kBattleBgm, 0.6f);
    startGameAction();
}

void BattleEndless::btnRetryCallback(engine::Ref*) {
    // Read before retryData starts the run's data over, since the skip depends on the score just
    // lost.
    const int lastScore = dataManager.killNum;
    cancelReservedEnemy();  // a call of the lost run must not arrive in the new one
    dataManager.retryData();
    initGame();

    const bool english = Global::instance()->englishFlg;
    // At most half the last score, rounded down: with the 30 skip unlocked, a score of 45 gives 22
    // and 80 gives 30. A score of 1 gives 0, so no message is shown.
    const int skip = std::min(skipLimit(&Global::instance()->saveData), lastScore / 2);
    if (skip > 0) {
        char text[64];
        if (english) {
            std::snprintf(text, sizeof text, "%d KILL SKIP", skip);
        } else {
            std::snprintf(text, sizeof text, "%dキルスキップ", skip);
        }
        addMessage(text, 134, GameBase::kUnlimited);
        // Has to follow retryData. The skipped kills are part of the score that the next defeat
        // records.
        dataManager.killNum = skip;
    }

    panel.moveIn({kTagPauseButton});
    panel.moveOut({kTagDeathChangeButton, kTagRetryButton, kTagRankingButton, kTagTweetButton});
    Global* global = Global::instance();
    global->playSound(kStartSound);
    global->stopBgm();
    global->delayPlayBgm(kBattleBgm, 0.6f);
    startGameAction();
}

// --- the timeline --------------------------------------------------------------------

void BattleEndless::callNextEnemy() {
    // Walk the list from the front, taking each entry with a chance of one in
    // three: r loses a digit per step, so by the tenth entry it is 0 and that
    // one is taken. Earlier entries come up more often.
    int r = MyUtil::getRand(0, GameBase::kUnlimited);
    // The list size stands for "none chosen", which is left when the list is empty or too short
    // for a hit. With r = 7214, 7214 and 721 do not divide by three but 72 does, so the third
    // entry is taken.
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
    // When the reservation is refused the list stays untouched, so the mob keeps its place for the
    // next draw.
    if (!reserveEnemy(mob, x, y, false, kHoleTime)) return;
    // A mob just called goes to the back, so the others come first.
    zakoList.erase(zakoList.begin() + static_cast<std::ptrdiff_t>(chosen));
    zakoList.push_back(mob);
}

SaveData::RECORD BattleEndless::scoreRecord() const {
    return SaveData::RECORD_ENDLESS;
}

// Must name the same board as postScoreCenter, or the ranking button would open one the scores do
// not go to.
const char* BattleEndless::rankingBoardId() const {
    return ScoreCenterMaster::getEndlessBoardId(Global::instance()->proFlg);
}

void BattleEndless::postRunScore(int score) {
    postScoreCenter(score);
}

void BattleEndless::postScoreCenter(int score) {
    // A score of 4 stops here and 5 is sent, whether or not it beat the record.
    if (score < kMinPostScore) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", score);
    postScoreCenterJNI(ScoreCenterMaster::getEndlessBoardId(Global::instance()->proFlg), text);
}

// --- leaderboard and share -------------------------------------------------------------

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
    return StoreLinks::tidyShareText(text);
}
