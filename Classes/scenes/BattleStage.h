#pragma once
// Stage mode: a stage's ten mobs, then its boss, against the clock on a chosen
// difficulty; a clear records the best time. It runs the timeline and panels
// only: the fighting stays BattleBase's and the battle manager's.

#include <string>

#include "Data/GameIds.h"
#include "Master/EncountMaster.h"
#include "scenes/BattleBase.h"
#include "scenes/ModePanel.h"

class Clock;
class MySprite;
class ScoreBoard;

namespace engine {
class Menu;
}

class BattleStage : public BattleBase {
public:
    // Values of stageState.
    enum STAGE_STATE : int {
        STAGE_STATE_MOBS = 0,
        STAGE_STATE_BOSS_CALLED = 1,
        STAGE_STATE_BOSS_FIGHT = 2,
        STAGE_STATE_CLEARED = 3,
    };

    // Children of the stage layer; the drawing order equals the tag.
    static constexpr int kTagModeName = 103;
    static constexpr int kTagExtraLife = ModePanel::kTagExtraLife;
    static constexpr int kTagPauseButton = ModePanel::kTagPause;
    static constexpr int kTagCharaButton = ModePanel::kTagChara;
    static constexpr int kTagFightButton = ModePanel::kTagFight;
    static constexpr int kTagDeathChangeButton = ModePanel::kTagDeathChange;
    static constexpr int kTagRetryButton = ModePanel::kTagRetry;
    static constexpr int kTagModeButton = ModePanel::kTagMode;
    static constexpr int kTagTweetButton = ModePanel::kTagTweet;
    static constexpr int kTagAdvButton = ModePanel::kTagAdv;
    static constexpr int kTagTimer = 132;
    static constexpr int kTagScoreBoard = ModePanel::kTagScoreBoard;
    static constexpr int kTagNewRecord = ModePanel::kTagNewRecord;

    static BattleStage* create();
    // The stage mode on `stage` (STAGE_1 to STAGE_3), ready for the fight button.
    static engine::Scene* scene(EncountMaster::STAGE stage);

    bool init() override;
    void setStage(EncountMaster::STAGE stage);
    void changeMode(MODE mode);
    int getParallelZakoNum() override;
    void initStage();
    void updatePerSec() override;
    // Offers a clear time to the records; a better one is shown and announced.
    void updateRecord(EncountMaster::STAGE stage, MODE mode, int seconds);

    void btnStartGameCallback(engine::Ref* sender);
    void btnRetryCallback(engine::Ref* sender);
    void btnAdvertisingCallback(engine::Ref* sender);
    void btnTweetCallback(engine::Ref* sender);
    void btnModeCallback(engine::Ref* sender);
    void btnChangePlayerCallback(engine::Ref* sender);
    void btnDeathChangeCallback(engine::Ref* sender);
    void btnPauseCallback(engine::Ref* sender);

    // The share text for the run as it stands (cleared or still struggling).
    std::string createTweetText() const;

    // --- inspection, for tests and the runner --------------------------------
    int getStageState() const { return stageState; }
    EncountMaster::STAGE getStage() const { return stage; }
    bool isLostFlg() const { return isLost; }
    int getPlaySec() const { return playSec; }
    int getZakoNum() const { return zakoNum; }
    int getRestZakoNum() const { return restZakoNum; }
    bool isAdvertisedFlg() const { return isAdvertised; }
    MODE getMode() const { return dataManager.mode; }
    Clock* getTimer() const { return clock; }
    ScoreBoard* getScoreBoard() const { return scoreBoard; }
    MySprite* getModeName() const { return modeName; }
    MySprite* getNewRecordMark() const { return newRecordMark; }
    MySprite* getExtraLifeMark() const { return extraLifeMark; }

    BattleStage() = default;

protected:
    int stageState = STAGE_STATE_MOBS;
    EncountMaster::STAGE stage = EncountMaster::STAGE_1;
    bool isLost = false;
    int playSec = -1;
    int zakoNum = 0;
    int restZakoNum = 0;
    ScoreBoard* scoreBoard = nullptr;
    engine::Menu* pauseButton = nullptr;
    engine::Menu* charaButton = nullptr;
    engine::Menu* fightButton = nullptr;
    engine::Menu* deathChangeButton = nullptr;
    engine::Menu* retryButton = nullptr;
    engine::Menu* tweetButton = nullptr;
    engine::Menu* advButton = nullptr;
    engine::Menu* modeButton = nullptr;
    // The run's timer; GameBase keeps the wall clock under its own handle.
    Clock* clock = nullptr;
    bool isAdvertised = false;

private:
    bool initElements();
    bool initButtons();
    void stageCleared();
    void stageLost();
    void callNextEnemy();
    void showBestTimes();
    CharaData& player() { return dataManager.charaData[BattleDataManager::PLAYER_INDEX]; }
    CharaData& enemy() { return dataManager.charaData[BattleDataManager::ENEMY_INDEX]; }
    const CharaData& player() const {
        return dataManager.charaData[BattleDataManager::PLAYER_INDEX];
    }

    MySprite* modeName = nullptr;
    MySprite* newRecordMark = nullptr;
    MySprite* extraLifeMark = nullptr;
    ModePanel panel{*this};
};
