// The part of a scored run that the endless and the boss rush screens play
// alike. Holds no timeline of its own: the mode calls its enemies in and says
// when its run is over.

#include "scenes/BattleScoreMode.h"

#include "Data/Global.h"
#include "util/HostBridge.h"
#include "widgets/ScoreBoard.h"
#include "widgets/ScoreLabel.h"

bool BattleScoreMode::initElements() {
    scoreLabel = panel.addScoreLabel();
    scoreBoard = panel.addScoreBoard();
    newRecordMark = panel.addNewRecordMark();
    // Checked before showScores, which writes to the score board.
    if (scoreLabel == nullptr || scoreBoard == nullptr || newRecordMark == nullptr) return false;
    showScores();
    panel.slideInLifeMeter();
    return true;
}

bool BattleScoreMode::initButtons() {
    // The start and retry entries point to virtual methods, so a press reaches the mode's own
    // override.
    const ModePanel::Binding<BattleScoreMode> bindings[] = {
        {kTagPauseButton, &BattleScoreMode::btnPauseCallback, &pauseButton},
        {kTagCharaButton, &BattleScoreMode::btnChangePlayerCallback, &charaButton},
        {kTagFightButton, &BattleScoreMode::btnStartGameCallback, &fightButton},
        {kTagDeathChangeButton, &BattleScoreMode::btnDeathChangeCallback, &deathChangeButton},
        {kTagRetryButton, &BattleScoreMode::btnRetryCallback, &retryButton},
        {kTagTweetButton, &BattleScoreMode::btnTweetCallback, &tweetButton},
        {kTagRankingButton, &BattleScoreMode::btnRankingCallback, &rankingButton},
    };
    if (!panel.addParkedButtons(this, bindings)) return false;
    panel.moveIn({kTagCharaButton, kTagFightButton, kTagRankingButton});
    return true;
}

void BattleScoreMode::showScores() {
    const SaveData& save = Global::instance()->saveData;
    // Reads the saved values, so it has to run after a record is updated, not before.
    scoreBoard->setScoreKillNum(save.getRecord(scoreRecord()), save.totalKillNum);
}

void BattleScoreMode::updatePer2Frame() {
    BattleBase::updatePer2Frame();
    // Copying the count here means that any change to killNum, such as a retry's skip, shows
    // without a call of its own.
    scoreLabel->updateScore(dataManager.killNum);
}

void BattleScoreMode::updatePerSec() {
    BattleBase::updatePerSec();
    if (rankingWaitSec > 0) --rankingWaitSec;  // also while stopped
    if (runFinished() || stopFlg) return;
    // runLost raises isLost, so the next line calls no enemy in the second of the defeat, and the
    // run is recorded once.
    if (!isLost && player().isDeath()) runLost();
    if (!isLost && isAbleReserveEnemy()) callNextEnemy();
}

void BattleScoreMode::runLost() {
    updateRecord(dataManager.killNum);
    isLost = true;
    panel.moveOut({kTagPauseButton});
    panel.moveIn({kTagDeathChangeButton, kTagRetryButton, kTagRankingButton, kTagTweetButton});
    Global::instance()->stopBgm();
    Global::instance()->delayPlayBgm(kLostBgm, 0.5f);
}

void BattleScoreMode::updateRecord(int score) {
    SaveData& save = Global::instance()->saveData;
    // Kept before the update overwrites it, for the announcement: an old 40 and a run of 52 are
    // both passed on. A run of 30 gets no mark but is still handed to postRunScore.
    const int old = save.getRecord(scoreRecord());
    if (save.updateRecord(scoreRecord(), score)) {
        panel.announceNewScore(newRecordMark, old, score);
    }
    postRunScore(score);
    showScores();
}

void BattleScoreMode::btnChangePlayerCallback(engine::Ref*) {
    changeNextPlayer(true);
    Global::instance()->playSound(kCursorSound);
}

void BattleScoreMode::btnDeathChangeCallback(engine::Ref*) {
    changeNextPlayer(false);
    Global::instance()->playSound(kCursorSound);
}

void BattleScoreMode::btnPauseCallback(engine::Ref*) {
    pauseGame();
}

void BattleScoreMode::btnRankingCallback(engine::Ref*) {
    if (rankingWaitSec >= 1) return;  // one press opens the board; the next ones wait
    // Counted down by the once-a-second update, whose next tick may be close, so the real wait can
    // be up to a second shorter.
    rankingWaitSec = kRankingWaitSec;
    Global::instance()->playSound(kCursorSound);
    showScoreCenterJNI(rankingBoardId());
}

void BattleScoreMode::btnTweetCallback(engine::Ref*) {
    Global::instance()->playSound(kCursorSound);
    // The text is a temporary that lives only until this call returns, so the pointer must not be
    // kept.
    openTweetDialogJNI(createTweetText().c_str());
}
