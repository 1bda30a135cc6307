#pragma once
// The battle screen every mode builds on: it owns one BattleDataManager,
// steps it once a frame while the battle runs, turns touches into pulls, and
// draws the 22 entities with their shadows, the aiming ring, the life bar,
// the hearts, the character selection and the arrival hole. It decides no
// rules of a mode: when a battle starts or ends and who comes is theirs.

#include "Data/BattleDataManager.h"
#include "Data/GameIds.h"
#include "scenes/GameBase.h"

class ArrowCircle;
class CharaParamData;
class CharaRing;
class EnemyHole;
class LifeBar;
class LifeMeter;
class MySprite;

namespace engine {
class Menu;
class SpriteBatchNode;
}  // namespace engine

class BattleBase : public GameBase {
public:
    enum BACK_OBJ_SET : int {
        BACK_OBJ_SET_NONE = 0,
        BACK_OBJ_SET_1 = 1,
        BACK_OBJ_SET_2 = 2,
        BACK_OBJ_SET_3 = 3,
        BACK_OBJ_SET_4 = 4,
        BACK_OBJ_SET_5 = 5,
        BACK_OBJ_SET_6 = 6,
    };

    // Children of the battle layer; the drawing order equals the tag.
    static constexpr int kTagGround = 101;
    static constexpr int kTagBackObj = 102;
    static constexpr int kTagEnemyHole = 105;
    static constexpr int kTagLifeBar = 107;
    static constexpr int kTagCharaRing = 108;
    static constexpr int kTagArrowCircle = 109;
    static constexpr int kTagShadowBatch = 110;
    static constexpr int kTagZakoBatch = 111;
    static constexpr int kTagEnemySprite = 112;
    static constexpr int kTagPlayerSprite = 113;
    static constexpr int kTagBulletBatch = 114;
    static constexpr int kTagLifeMeter = 115;
    static constexpr int kTagLeftButton = 117;
    static constexpr int kTagRightButton = 118;

    // Battle y = 0 is drawn at this screen height.
    static constexpr float kGroundScreenY = 146.0f;
    static constexpr int kCharaSelectSec = 3;

    static BattleBase* create();
    static engine::Scene* scene();

    bool init() override;
    ~BattleBase() override;

    void updatePerFrame() override;
    void updatePer2Frame() override;
    void updatePerSec() override;
    void actionBack() override;
    // How many enemies (minor ones plus a living enemy slot) may stand on the
    // field at once.
    virtual int getParallelZakoNum();

    bool onTouchBegan(const engine::Vec2& point) override;
    void onTouchMoved(const engine::Vec2& point) override;
    void onTouchEnded(const engine::Vec2& point) override;
    void onTouchCancelled(const engine::Vec2& point) override;

    void switchStopGame();
    // Stops or resumes the battle with the music.
    void pauseGame();

    void changePlayer(CHARA_ID kind, bool fresh);
    void changeEnemy(CHARA_ID kind, bool fresh);
    // The next (previous) owned character in the player list; `current` when
    // none is owned.
    CHARA_ID getNextChara(CHARA_ID current);
    CHARA_ID getPrevChara(CHARA_ID current);
    void changeNextPlayer(bool fresh);
    void changePrevPlayer(bool fresh);
    void btnCharaSelectRightCallback(engine::Ref* sender);
    void btnCharaSelectLeftCallback(engine::Ref* sender);
    void openCharaSelect();
    void closeCharaSelect();
    void startGameAction();

    bool isAbleReserveEnemy();
    // Calls `kind` in through the hole at battle point (x, y); false when the
    // field is full or a call is still pending.
    bool reserveEnemy(CHARA_ID kind, int x, int y, bool forBoss, float time);
    // Forgets a call still waiting for its hole and hides the hole, so that a
    // retry does not receive an enemy called by the run that was lost.
    void cancelReservedEnemy();

    void addBackObj(int picture, int x, int y);
    void createBackObjSet(BACK_OBJ_SET set);

    // --- inspection, for the modes' tests and the runner ------------------
    bool isStopFlg() const { return stopFlg; }
    int getCharaSelectSec() const { return charaSelectSec; }
    bool isSelectFreshFlg() const { return selectFreshFlg; }
    CHARA_ID getReservedCharaId() const { return reservedCharaId; }
    BattleDataManager& getDataManager() { return dataManager; }
    const BattleDataManager& getDataManager() const { return dataManager; }
    MySprite* getEntitySprite(int slot) const;
    MySprite* getShadowSprite(int slot) const;
    ArrowCircle* getArrowCircle() const { return arrowCircle; }
    LifeBar* getLifeBar() const { return lifeBar; }
    LifeMeter* getLifeMeter() const { return lifeMeter; }
    CharaRing* getCharaRing() const { return charaRing; }
    EnemyHole* getEnemyHole() const { return enemyHole; }
    engine::SpriteBatchNode* getBackObjBatch() const { return backObjBatch; }
    engine::Menu* getLeftButton() const { return leftButton; }
    engine::Menu* getRightButton() const { return rightButton; }

    BattleBase() = default;

protected:
    static constexpr int kSlotNum = BattleDataManager::CHARA_DATA_NUM;

    MySprite* entitySprites[kSlotNum] = {};
    MySprite* shadowSprites[kSlotNum] = {};
    ArrowCircle* arrowCircle = nullptr;
    LifeBar* lifeBar = nullptr;
    LifeMeter* lifeMeter = nullptr;
    CharaRing* charaRing = nullptr;
    engine::SpriteBatchNode* backObjBatch = nullptr;
    engine::Menu* leftButton = nullptr;
    engine::Menu* rightButton = nullptr;
    bool stopFlg = true;
    int charaSelectSec = 0;
    bool selectFreshFlg = false;
    BattleDataManager dataManager;
    EnemyHole* enemyHole = nullptr;
    CHARA_ID reservedCharaId = CHARA_NONE;

private:
    bool initGround();
    bool initShadows();
    bool initEntitySprites();
    bool initWidgets();
    bool initSelectButtons();
    // A sprite of an entity kind's own sheet, anchored at its bottom centre.
    static MySprite* createCharaSprite(const CharaParamData& param, int picNo);
    // Replaces the sprite of slot 20 or 21 by one of the slot's new kind.
    void replaceCharaSprite(int slot, int tag);
    void arriveReservedEnemy();
    void refreshEntitySprites();
    void refreshShadows();
    CharaData& player() { return dataManager.charaData[BattleDataManager::PLAYER_INDEX]; }
};
