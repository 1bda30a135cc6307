#pragma once
// A plain battle with no mode around it: the saved character against one
// rival that keeps coming back through the hole, a retry a few seconds after
// a defeat, and the kills of the run on a counter. It records nothing; the
// real modes replace it.

#include "scenes/BattleBase.h"

class ScoreLabel;

class BattleFree : public BattleBase {
public:
    static constexpr int kRetrySec = 3;
    static constexpr int kTagKillLabel = 130;

    static BattleFree* create();
    static engine::Scene* scene();

    bool init() override;
    void updatePerSec() override;
    int getParallelZakoNum() override { return 1; }

    int getRetrySec() const { return retrySec; }
    bool isSelectionOfferedFlg() const { return selectionOfferedFlg; }
    ScoreLabel* getKillLabel() const { return killLabel; }

    BattleFree() = default;

private:
    // Shows the current character on top of the ring with the arrows out.
    void openSelectionAtStart();
    void callRival();
    CHARA_ID pickRival() const;

    int retrySec = 0;  // seconds until the retry after a defeat; 0 while none is due
    bool selectionOfferedFlg = false;
    ScoreLabel* killLabel = nullptr;
};
