#pragma once
// Boss rush: the player's own characters as bosses, one at a time in random
// order, each out of a hole where the last fell; recorded and posted per
// character. It runs the timeline and panels only: the fighting is
// BattleBase's, the scored run's panel, record and buttons BattleScoreMode's.

#include <string>

#include "Data/GameIds.h"
#include "scenes/BattleScoreMode.h"

class BattleBossRush : public BattleScoreMode {
public:
    // Life the player gets back each time a boss is called.
    static constexpr int kHealPerBoss = 2;

    static BattleBossRush* create();
    static engine::Scene* scene();

    bool init() override;
    void initGame();
    int getParallelZakoNum() override;
    void postScoreCenter(CHARA_ID chara, int score);

    void btnStartGameCallback(engine::Ref* sender) override;
    void btnRetryCallback(engine::Ref* sender) override;

    std::string createTweetText() const override;

    // --- inspection, for tests and the runner --------------------------------
    bool isClearFlg() const { return isClear; }

    BattleBossRush() = default;

protected:
    SaveData::RECORD scoreRecord() const override;
    const char* rankingBoardId() const override;
    void postRunScore(int score) override;
    // The next boss once the last has fallen to the ground; the run is
    // cleared when none is left.
    void callNextEnemy() override;
    bool runFinished() const override { return isClear; }

    bool isClear = false;  // the bosses still to come are zakoList, front first

private:
    void runCleared();
    void healPlayer();
    CharaData& enemy() { return dataManager.charaData[BattleDataManager::ENEMY_INDEX]; }
};
