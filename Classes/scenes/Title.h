#pragma once
// The title: the hub of the game. Shows the title picture, the version and the
// player's current character, and leads to every mode, the unlock list, the
// options, the maker's other games and (back) the exit confirmation. It only
// reads the save data; the modes it starts record what happens.

#include "scenes/GameBase.h"

class Title : public GameBase {
public:
    enum BUTTON_INDEX : int {
        BUTTON_QUEST = 0,
        BUTTON_GAME_START = 1,
        BUTTON_BOSS_RUSH = 2,
        BUTTON_STAGE1 = 3,
        BUTTON_STAGE2 = 4,
        BUTTON_STAGE3 = 5,
    };

    // Tags, which are also the drawing orders.
    static constexpr int kTagVersion = 101;
    static constexpr int kTagTitle = 102;
    static constexpr int kTagShadow = 103;
    static constexpr int kTagChara = 104;
    static constexpr int kTagQuest = 105;
    static constexpr int kTagGameStart = 106;
    static constexpr int kTagBossRush = 107;
    static constexpr int kTagStage1 = 108;
    static constexpr int kTagStage2 = 109;
    static constexpr int kTagStage3 = 110;
    static constexpr int kTagOption = 111;
    static constexpr int kTagMoreGames = 112;
    static constexpr int kTagLock = 113;

    // The start functions wait this long, while the screen fades, before the
    // mode's scene replaces the title.
    static constexpr float kStartDelay = 1.2f;

    static Title* create();
    static engine::Scene* scene();

    bool init() override;
    void actionBack() override;

    void btnLockCallback(engine::Ref* sender);
    void btnOptionCallback(engine::Ref* sender);
    void btnMoreGamesCallback(engine::Ref* sender);
    void btnQuestCallback(engine::Ref* sender);
    void btnGameStartCallback(engine::Ref* sender);
    void btnBossrushCallback(engine::Ref* sender);
    void btnStage1Callback(engine::Ref* sender);
    void btnStage2Callback(engine::Ref* sender);
    void btnStage3Callback(engine::Ref* sender);
    void btnCommonCallback(BUTTON_INDEX index);

    void startGame();
    void startQuest();
    void startBossRush();
    void startStage1Game();
    void startStage2Game();
    void startStage3Game();

    // The nine button menus in fade-out order: quest, game start, boss rush,
    // stage 1 to 3, option, more games, lock list.
    static constexpr int kMenuCount = 9;
    engine::Menu* getMenu(int i) const { return (i >= 0 && i < kMenuCount) ? menus[i] : nullptr; }

    Title() = default;

private:
    void addVersion();
    void addTitlePicture();
    void addCharacter();
    void addButtons();
    void addStageButton(int stage, bool unlocked, float x, int tag, int menuIndex);

    // Handles of children; valid while the title is shown.
    engine::Menu* menus[kMenuCount] = {};
};
