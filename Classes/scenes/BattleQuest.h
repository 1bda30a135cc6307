#pragma once
// The quest mode: one of the sixty fixed quests at a time, its enemy queue
// called strictly in order (mobs up to the quest's limit, a boss only into a
// free enemy slot), with quest selection, character change, defeat, retry and
// advert-reward panels. A first clear raises the saved highest quest and so
// opens the next one; nothing else is recorded, shared or posted.

#include "Data/QuestData.h"
#include "scenes/BattleBase.h"
#include "scenes/ModePanel.h"

class MySprite;
class ScoreBoard;

namespace engine {
class Menu;
}

class BattleQuest : public BattleBase {
public:
    // Tags, which are also the drawing orders.
    static constexpr int kTagExtraLifeMark = ModePanel::kTagExtraLife;
    static constexpr int kTagPause = ModePanel::kTagPause;
    static constexpr int kTagChara = ModePanel::kTagChara;
    static constexpr int kTagFight = ModePanel::kTagFight;
    static constexpr int kTagDeathChange = ModePanel::kTagDeathChange;
    static constexpr int kTagRetry = ModePanel::kTagRetry;
    static constexpr int kTagAdv = ModePanel::kTagAdv;
    static constexpr int kTagQuestLeft = ModePanel::kTagQuestLeft;
    static constexpr int kTagQuestRight = ModePanel::kTagQuestRight;
    static constexpr int kTagScoreBoard = ModePanel::kTagScoreBoard;
    static constexpr int kTagNewRecordMark = ModePanel::kTagNewRecord;

    // Kills in total before a defeat may offer the advert reward, and the
    // chance that it does.
    static constexpr int kAdvKillNum = 20;
    static constexpr float kAdvChance = 0.45f;
    // Extra life the advert reward gives the next run.
    static constexpr int kAdvExtraLife = 2;

    static BattleQuest* create();
    static engine::Scene* scene();

    bool init() override;
    // Shows quest n (held to 1..60); `fresh` false keeps the player's life,
    // so a defeated player stays defeated.
    void initQuest(int n, bool fresh);
    void updateQuestMoveBtn();
    // Prepares a run of the shown quest.
    void initGame();

    int getParallelZakoNum() override;
    void updatePerSec() override;

    void btnPauseCallback(engine::Ref* sender);
    void btnChangePlayerCallback(engine::Ref* sender);
    void btnDeathChangeCallback(engine::Ref* sender);
    void btnStartGameCallback(engine::Ref* sender);
    void btnRetryCallback(engine::Ref* sender);
    void btnAdvertisingCallback(engine::Ref* sender);
    void btnQuestLeftCallback(engine::Ref* sender);
    void btnQuestRightCallback(engine::Ref* sender);

    // --- inspection, for tests and the runner ---------------------------------
    bool getIsClear() const { return isClear; }
    bool getIsLost() const { return isLost; }
    bool getIsAdvertised() const { return isAdvertised; }
    bool getIsBossBgm() const { return isBossBgm; }
    int getQuestNo() const { return questNo; }
    const QuestData& getQuest() const { return quest; }
    ScoreBoard* getScoreBoard() const { return scoreBoard; }

    BattleQuest() = default;

private:
    bool initElements();
    bool isFreeChara() const { return quest.playerCharaId == CHARA_NONE; }
    bool isEnemySlotEmpty();
    // Empties the enemy slot once its entity has fallen dead on the ground.
    void clearFallenEnemy();
    void checkDefeat();
    void clearQuest();
    void callNextEnemy();
    void requestBgm(const char* file, float delay);

    bool isClear = false;
    bool isLost = false;
    bool isAdvertised = false;
    bool isBossBgm = false;
    int questNo = 1;
    QuestData quest;
    ScoreBoard* scoreBoard = nullptr;
    engine::Menu* pauseButton = nullptr;
    engine::Menu* charaButton = nullptr;
    engine::Menu* fightButton = nullptr;
    engine::Menu* deathChangeButton = nullptr;
    engine::Menu* retryButton = nullptr;
    engine::Menu* advButton = nullptr;
    engine::Menu* questLeftButton = nullptr;
    engine::Menu* questRightButton = nullptr;
    MySprite* newRecordMark = nullptr;
    MySprite* extraLifeMark = nullptr;
    ModePanel panel{*this};
};
