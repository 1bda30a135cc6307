#pragma once
// Boss rush: the player's own characters as bosses, one at a time in random
// order, each out of a hole where the last fell; recorded and posted per
// character. It runs the timeline and panels only: the fighting is BattleBase's.

#include <string>
#include <vector>

#include "Data/GameIds.h"
#include "scenes/BattleBase.h"
#include "scenes/ModePanel.h"

class MySprite;
class ScoreBoard;
class ScoreLabel;

namespace engine {
class Menu;
}

class BattleBossRush : public BattleBase {
public:
    // Children of the boss rush layer; the drawing order equals the tag.
    static constexpr int kTagPauseButton = ModePanel::kTagPause;
    static constexpr int kTagCharaButton = ModePanel::kTagChara;
    static constexpr int kTagFightButton = ModePanel::kTagFight;
    static constexpr int kTagDeathChangeButton = ModePanel::kTagDeathChange;
    static constexpr int kTagRetryButton = ModePanel::kTagRetry;
    static constexpr int kTagTweetButton = ModePanel::kTagTweet;
    static constexpr int kTagRankingButton = ModePanel::kTagRanking;
    static constexpr int kTagScoreLabel = ModePanel::kTagScoreLabel;
    static constexpr int kTagScoreBoard = ModePanel::kTagScoreBoard;
    static constexpr int kTagNewRecord = ModePanel::kTagNewRecord;

    // Life the player gets back each time a boss is called.
    static constexpr int kHealPerBoss = 2;

    static BattleBossRush* create();
    static engine::Scene* scene();

    bool init() override;
    void initGame();
    int getParallelZakoNum() override;
    void updatePer2Frame() override;
    void updatePerSec() override;
    void updateRecord(int score);
    void postScoreCenter(CHARA_ID chara, int score);

    void btnStartGameCallback(engine::Ref* sender);
    void btnRetryCallback(engine::Ref* sender);
    void btnRankingCallback(engine::Ref* sender);
    void btnTweetCallback(engine::Ref* sender);
    void btnChangePlayerCallback(engine::Ref* sender);
    void btnDeathChangeCallback(engine::Ref* sender);
    void btnPauseCallback(engine::Ref* sender);

    std::string createTweetText() const;

    // --- inspection, for tests and the runner --------------------------------
    int getScore() const { return dataManager.killNum; }
    bool isClearFlg() const { return isClear; }
    bool isLostFlg() const { return isLost; }
    int getRankingWaitSec() const { return rankingWaitSec; }
    const std::vector<CHARA_ID>& getZakoList() const { return zakoList; }
    ScoreBoard* getScoreBoard() const { return scoreBoard; }
    ScoreLabel* getScoreLabel() const { return scoreLabel; }
    MySprite* getNewRecordMark() const { return newRecordMark; }

    BattleBossRush() = default;

protected:
    int rankingWaitSec = 0;
    bool isClear = false;
    bool isLost = false;
    std::vector<CHARA_ID> zakoList;  // the bosses still to come, front first
    ScoreBoard* scoreBoard = nullptr;
    engine::Menu* pauseButton = nullptr;
    engine::Menu* charaButton = nullptr;
    engine::Menu* fightButton = nullptr;
    engine::Menu* deathChangeButton = nullptr;
    engine::Menu* retryButton = nullptr;
    engine::Menu* tweetButton = nullptr;
    engine::Menu* rankingButton = nullptr;
    ScoreLabel* scoreLabel = nullptr;

private:
    bool initElements();
    bool initButtons();
    void runLost();
    void runCleared();
    void callNextBoss();
    void healPlayer();
    void showScores();
    CharaData& player() { return dataManager.charaData[BattleDataManager::PLAYER_INDEX]; }
    const CharaData& player() const {
        return dataManager.charaData[BattleDataManager::PLAYER_INDEX];
    }
    CharaData& enemy() { return dataManager.charaData[BattleDataManager::ENEMY_INDEX]; }

    MySprite* newRecordMark = nullptr;
    ModePanel panel{*this};
};
