#pragma once
// The quest mode: one of the sixty fixed quests at a time, its enemy queue
// called strictly in order (mobs up to the quest's limit, a boss only into a
// free enemy slot), with quest selection, character change, defeat, retry and
// advert-reward panels. A first clear raises the saved highest quest and so
// opens the next one; nothing else is recorded, shared or posted.

#include "Data/QuestData.h"
#include "scenes/BattleBase.h"

class MySprite;
class ScoreBoard;

namespace engine {
class Menu;
}

class BattleQuest : public BattleBase {
public:
    // Tags, which are also the drawing orders.
    static constexpr int kTagExtraLifeMark = 116;
    static constexpr int kTagPause = 119;
    static constexpr int kTagChara = 120;
    static constexpr int kTagFight = 121;
    static constexpr int kTagDeathChange = 122;
    static constexpr int kTagRetry = 123;
    static constexpr int kTagAdv = 128;
    static constexpr int kTagQuestLeft = 129;
    static constexpr int kTagQuestRight = 130;
    static constexpr int kTagScoreBoard = 134;
    static constexpr int kTagNewRecordMark = 135;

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
    engine::Menu* addPanelButton(const char* normalPic, const char* selectedPic,
                                 const engine::Vec2& out, int tag,
                                 void (BattleQuest::*callback)(engine::Ref*));
    // Slides a button in (enabled, `opacity`) or out (disabled, 128).
    void moveIn(engine::Menu* button, int opacity);
    void moveOut(engine::Menu* button);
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
};
