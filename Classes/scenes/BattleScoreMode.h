#pragma once
// What the endless and the boss rush screens share: a run scored by the enemies
// defeated, the same mode panel (pause, character, fight, death change, retry,
// share, ranking), the score label and board, the new-record mark, the defeat
// that records and posts the score, and the ranking and share buttons. Not a
// screen itself; each mode keeps its own timeline, start, retry and texts.

#include <string>
#include <vector>

#include "Data/GameIds.h"
#include "Data/SaveData.h"
#include "scenes/BattleBase.h"
#include "scenes/ModePanel.h"

class MySprite;
class ScoreBoard;
class ScoreLabel;

namespace engine {
class Menu;
}

class BattleScoreMode : public BattleBase {
public:
    // Children of the mode's layer; the drawing order equals the tag.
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

    void updatePer2Frame() override;
    void updatePerSec() override;
    // Keeps the run's score as the mode's record when it beats it (with the
    // new-record announcement), posts it and shows the board again.
    void updateRecord(int score);

    virtual void btnStartGameCallback(engine::Ref* sender) = 0;
    virtual void btnRetryCallback(engine::Ref* sender) = 0;
    void btnRankingCallback(engine::Ref* sender);
    void btnTweetCallback(engine::Ref* sender);
    void btnChangePlayerCallback(engine::Ref* sender);
    void btnDeathChangeCallback(engine::Ref* sender);
    void btnPauseCallback(engine::Ref* sender);

    virtual std::string createTweetText() const = 0;

    // --- inspection, for tests and the runner --------------------------------
    int getScore() const { return dataManager.killNum; }
    bool isLostFlg() const { return isLost; }
    int getRankingWaitSec() const { return rankingWaitSec; }
    const std::vector<CHARA_ID>& getZakoList() const { return zakoList; }
    ScoreBoard* getScoreBoard() const { return scoreBoard; }
    ScoreLabel* getScoreLabel() const { return scoreLabel; }
    MySprite* getNewRecordMark() const { return newRecordMark; }

protected:
    BattleScoreMode() = default;

    // The mode's record slot, its leaderboard now, and where a score goes.
    virtual SaveData::RECORD scoreRecord() const = 0;
    virtual const char* rankingBoardId() const = 0;
    virtual void postRunScore(int score) = 0;
    // Calls in the next enemy, once a second while the run goes on.
    virtual void callNextEnemy() = 0;
    // True once the run is over for good (a boss rush beaten to the end).
    virtual bool runFinished() const { return false; }

    // The score label, board and new-record mark, and the life meter sliding in.
    bool initElements();
    // The panel's buttons, parked; the character, fight and ranking ones come in.
    bool initButtons();
    void showScores();
    // The player fell: record, swap the pause button for the defeat panel.
    void runLost();

    CharaData& player() { return dataManager.charaData[BattleDataManager::PLAYER_INDEX]; }
    const CharaData& player() const {
        return dataManager.charaData[BattleDataManager::PLAYER_INDEX];
    }

    int rankingWaitSec = 0;
    bool isLost = false;
    std::vector<CHARA_ID> zakoList;
    ScoreBoard* scoreBoard = nullptr;
    engine::Menu* pauseButton = nullptr;
    engine::Menu* charaButton = nullptr;
    engine::Menu* fightButton = nullptr;
    engine::Menu* deathChangeButton = nullptr;
    engine::Menu* retryButton = nullptr;
    engine::Menu* tweetButton = nullptr;
    engine::Menu* rankingButton = nullptr;
    ScoreLabel* scoreLabel = nullptr;
    MySprite* newRecordMark = nullptr;
    ModePanel panel{*this};

    static constexpr const char* kCursorSound = "snd_ogg/cursor_katai2.ogg";
    static constexpr const char* kStartSound = "snd_ogg/trap_fall.ogg";
    static constexpr const char* kLostBgm = "snd_ogg/BGM049-071005-kamennnokyuuden-mp3.ogg";
    static constexpr float kHoleTime = 1.0f;
    static constexpr int kRankingWaitSec = 2;
};
