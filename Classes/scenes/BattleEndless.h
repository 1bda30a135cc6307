#pragma once
// Endless mode: mobs keep coming, more at once as the score grows, until the
// player falls; the defeat records and posts the score. It runs the timeline
// and panels only: the fighting stays BattleBase's, the scored run's panel,
// record and buttons BattleScoreMode's.

#include <string>

#include "Data/GameIds.h"
#include "scenes/BattleScoreMode.h"

class BattleEndless : public BattleScoreMode {
public:
    // Scores below this are not worth a leaderboard entry.
    static constexpr int kMinPostScore = 5;

    static BattleEndless* create();
    static engine::Scene* scene();

    bool init() override;
    void initGame();
    int getParallelZakoNum() override;
    void postScoreCenter(int score);

    void btnStartGameCallback(engine::Ref* sender) override;
    void btnRetryCallback(engine::Ref* sender) override;

    std::string createTweetText() const override;

    BattleEndless() = default;

protected:
    SaveData::RECORD scoreRecord() const override;
    const char* rankingBoardId() const override;
    void postRunScore(int score) override;
    // The next mob from the list, with earlier entries coming up more often.
    void callNextEnemy() override;
};
