#pragma once
// The tutorial: a battle against practice targets that teaches the sling in
// four phases (pull, jump attack, the pull direction choosing the attack, free
// practice) with scrolling hints and an animated finger. The player takes no
// damage, nothing is recorded, and the back button leads to the title only
// once two enemies have been defeated in total.

#include "scenes/BattleBase.h"

class MySprite;
class SlingDemo;

class BattleTutorial : public BattleBase {
public:
    enum PHASE : int {
        PHASE_NONE = 0,
        PHASE_PULL = 1,
        PHASE_JUMP_ATTACK = 2,
        PHASE_VARIOUS_ATTACKS = 3,
        PHASE_FREE_PLAY = 4,
    };

    static constexpr int kTagLabel = 103;
    static constexpr int kTagSlingDemo = 136;
    // Kills in total (all modes) before the back button lets the player go.
    static constexpr int kKillsToLeave = 2;
    static constexpr int kParallelZakoNum = 5;

    static BattleTutorial* create();
    static engine::Scene* scene();

    bool init() override;
    void initTutorial();
    void changePhase(PHASE next);

    int getParallelZakoNum() override;
    void actionBack() override;
    void updatePerSec() override;

    PHASE getPhase() const { return phase; }
    int getPhaseSec() const { return phaseSec; }
    SlingDemo* getSlingDemo() const { return slingDemo; }

    BattleTutorial() = default;

private:
    void updatePull();
    void updateJumpAttack();
    void updateVariousAttacks();
    void updateFreePlay();
    // A hint in the player's language; an empty English text still posts an
    // (empty) message, as the Japanese one has a sentence there.
    void hint(const char* english, const char* japanese, int yTop, int yBottom);
    void callTarget(int x, int y);
    bool isTargetLeft();
    float playerX();

    PHASE phase = PHASE_NONE;
    int phaseSec = 0;
    SlingDemo* slingDemo = nullptr;  // child, order and tag 136
};
