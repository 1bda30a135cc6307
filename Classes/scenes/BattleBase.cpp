/*
 * Drives a battle screen around one BattleDataManager, which holds the state, while the sprites
 * and widgets here mirror it. init() fills the manager's data first, because the sprites and
 * widgets are built from the characters in it. While stopFlg is clear, updatePerFrame steps the
 * battle and updatePer2Frame then copies the slots to the sprites and the sprites to the shadows.
 * Arriving enemies take two steps: reserveEnemy opens the hole and stores the kind, and a later
 * updatePer2Frame puts the enemy on the field once the hole reports open. The character selection
 * runs beside this on its own countdown of seconds.
 */
#include "scenes/BattleBase.h"

#include <cmath>

#include "Data/Global.h"
#include "Master/ListMaster.h"
#include "Master/LockInfoMaster.h"
#include "engine/DesignCanvas.h"
#include "engine/Director.h"
#include "engine/FadeIn.h"
#include "engine/FadeTo.h"
#include "engine/LayerGradient.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MoveTo.h"
#include "engine/SpriteBatchNode.h"
#include "engine/TransitionPageTurn.h"
#include "scenes/Title.h"
#include "util/MySprite.h"
#include "widgets/ArrowCircle.h"
#include "widgets/CharaRing.h"
#include "widgets/EnemyHole.h"
#include "widgets/LifeBar.h"
#include "widgets/LifeMeter.h"

namespace {

constexpr const char* kCursorSound = "snd_ogg/cursor_katai2.ogg";
constexpr const char* kBackSound = "snd_ogg/off_shoto.ogg";

constexpr const char* kDecoSheet = "img/deco_obj.png";
constexpr int kDecoCell = 30;
constexpr int kDecoColumns = 8;
// Base height for the y values in the decoration sets: an entry with y 96 is placed at 96 + 154 =
// 250.
constexpr float kDecoBaseY = 154.0f;
constexpr uint8_t kDecoOpacity = 20;

constexpr const char* kShadowSheet = "img/chara_shadow.png";
constexpr int kShadowCellWidth = 14;
constexpr int kShadowCellHeight = 6;
// Two units above kGroundScreenY (146). Shadows keep this height, since refreshShadows changes
// only their x, width and opacity.
constexpr float kShadowY = 148.0f;
constexpr uint8_t kShadowOpacity = 128;

// Minor enemies and projectiles are drawn from two shared sheets whatever
// their own picFile says.
constexpr const char* kZakoSheet = "img/chara_zako.png";
constexpr const char* kBulletSheet = "img/chara_bullet.png";
constexpr int kSharedCell = 20;
constexpr int kSharedColumns = 25;

constexpr float kEntityScale = 2.0f;
// Entity sprites start on picture 1, whereas shadows use picture 0 and the decoration sets may use
// it too, as kSet3 does.
constexpr int kFirstPicNo = 1;
const engine::Vec2 kParked(-200, -300);  // out of sight

constexpr float kLifeBarAbove = 34.0f;
// The bar is hidden by moving it sideways rather than by a visibility flag, so showing it again
// just needs a normal x.
constexpr float kLifeBarHiddenX = -400.0f;

constexpr float kSelectMoveTime = 0.2f;
// The in and out spots mirror each other around x = 100: 18 and 182 are 82 away from it, -18 and
// 218 are 118 away.
const engine::Vec2 kLeftButtonOut(-18, 216);
const engine::Vec2 kLeftButtonIn(18, 216);
const engine::Vec2 kRightButtonOut(218, 216);
const engine::Vec2 kRightButtonIn(182, 216);

constexpr uint8_t kMutekiBlinkOpacity = 50;
constexpr float kArrivalBelowHole = 10.0f;

// One decoration: its picture number in the sheet, and its bottom centre with y counted from
// kDecoBaseY.
struct BackObj {
    int picture;
    int x;
    int y;
};

constexpr BackObj kSet1[] = {{12, 172, 0}, {5, 20, 0},  {5, 118, 0},
                             {4, 64, 0},   {9, 55, 96}, {10, 170, 94}};
constexpr BackObj kSet2[] = {{10, 80, 110}, {10, 0, 60}, {9, 170, 90}, {5, 132, 0},
                             {10, 174, 34}, {13, 10, 0}, {13, 195, 0}, {5, 60, 0}};
constexpr BackObj kSet3[] = {{0, 130, 0}, {1, 180, 16}, {1, 20, 16}, {2, 55, 0}, {3, 100, 100}};
constexpr BackObj kSet4[] = {{6, 14, 0},   {7, 68, 0},    {6, 124, 0},  {11, 170, 0},
                             {10, -8, 40}, {10, 180, 26}, {9, 170, 90}, {10, 80, 110}};
constexpr BackObj kSet5[] = {{18, 22, 0},  {19, 170, 0},  {1, 120, 20},
                             {15, 72, 20}, {20, 50, 102}, {20, 150, 102}};
constexpr BackObj kSet6[] = {{14, 26, 12}, {15, 64, 22},  {16, 100, 10}, {15, 136, 22},
                             {17, 172, 0}, {3, 100, 114}, {21, 8, 66},   {21, 194, 66}};

// N is deduced from the array, so a set can gain or lose entries without a separate count to
// maintain.
template <size_t N>
void addAll(BattleBase* scene, const BackObj (&set)[N]) {
    for (const BackObj& o : set) scene->addBackObj(o.picture, o.x, o.y);
}

void moveButton(engine::Node* button, const engine::Vec2& to) {
    if (button == nullptr) return;
    // A slide still under way is dropped first. Otherwise a closing and an opening move could run
    // together and pull the button towards two different spots.
    button->stopAllActions();
    button->runAction(engine::MoveTo::create(kSelectMoveTime, to));
}

}  // namespace

BattleBase* BattleBase::create() {
    return createScreen<BattleBase>();
}

engine::Scene* BattleBase::scene() {
    return sceneWith<BattleBase>();
}

BattleBase::~BattleBase() = default;

// Modes call this before their own setup, since it creates the members they use. A false return
// leaves the screen partly built, with the widgets of later steps still null, and the update
// methods use several of those without a check.
bool BattleBase::init() {
    if (!GameBase::init()) return false;
    stopFlg = true;
    reservedCharaId = CHARA_NONE;
    charaSelectSec = 0;
    selectFreshFlg = false;
    // Must come before the init steps below: they read the player's and enemy's picture file,
    // start angles and life from the slots.
    dataManager.initData();
    if (!initGround()) return false;
    if (!initShadows()) return false;
    if (!initEntitySprites()) return false;
    if (!initWidgets()) return false;
    if (!initSelectButtons()) return false;
    setTouchEnabled(true);
    return true;
}

bool BattleBase::initGround() {
    engine::LayerGradient* ground = engine::LayerGradient::create(
        engine::Color4B{128, 128, 128, 128}, engine::Color4B{255, 255, 255, 0}, {0, -1});
    if (ground == nullptr) return false;
    ground->setContentSize({engine::DesignCanvas::kWidth, 50});
    ground->setPosition(0, 106);
    // Starts transparent so that the fade-in below has something to fade from.
    ground->setOpacity(0);
    addChild(ground, kTagGround, kTagGround);
    ground->runAction(engine::FadeIn::create(0.5f));

    backObjBatch = engine::SpriteBatchNode::create(kDecoSheet, 29);
    if (backObjBatch == nullptr) return false;
    addChild(backObjBatch, kTagBackObj, kTagBackObj);

    enemyHole = EnemyHole::create();  // invisible until a call opens it
    if (enemyHole == nullptr) return false;
    enemyHole->setPosition(100, 0);
    addChild(enemyHole, kTagEnemyHole, kTagEnemyHole);
    return true;
}

// Creates one shadow per slot with the same index as its entity, which is how refreshShadows pairs
// them. They share the batch's texture.
bool BattleBase::initShadows() {
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(kShadowSheet, 29);
    if (batch == nullptr) return false;
    addChild(batch, kTagShadowBatch, kTagShadowBatch);
    for (int n = 0; n < kSlotNum; ++n) {
        MySprite* shadow = MySprite::createWithTexture(batch->getTexture(), kShadowCellWidth,
                                                       kShadowCellHeight, 1, 2.0f);
        if (shadow == nullptr) return false;
        shadow->setPicNo(0);
        const bool isPlayer = n == BattleDataManager::PLAYER_INDEX;
        // Just the x is parked for the other slots. The y has to be right from the start because
        // nothing in the refresh sets it later.
        shadow->setPosition(isPlayer ? 100.0f : kParked.x, kShadowY);
        shadow->setOpacity(kShadowOpacity);
        batch->addChild(shadow, 0, n);
        shadowSprites[n] = shadow;
    }
    return true;
}

// Returns null when the sprite can't be made, and the callers differ in what follows:
// initEntitySprites fails the whole init, while replaceCharaSprite keeps the old sprite.
MySprite* BattleBase::createCharaSprite(const CharaParamData& param, int picNo) {
    MySprite* sprite = MySprite::create(param.picFile, param.picSize, param.picSize,
                                        param.picColumns, kEntityScale);
    if (sprite == nullptr) return nullptr;
    // With the anchor at the feet, a battle y of 0 puts the character on the ground line whatever
    // its picSize is.
    sprite->setAnchorPoint({0.5f, 0.0f});
    sprite->setPicNo(picNo);
    return sprite;
}

// Fills entitySprites for the player, the enemy, the minor enemies and the projectiles. The first
// two have sheets of their own and get a new sprite when their kind changes; the others keep one
// sprite for good and change just its picture number.
bool BattleBase::initEntitySprites() {
    MySprite* playerSprite = createCharaSprite(player().param, kFirstPicNo);
    if (playerSprite == nullptr) return false;
    playerSprite->setPosition(100, kGroundScreenY);
    addChild(playerSprite, kTagPlayerSprite, kTagPlayerSprite);
    // The array holds plain pointers to children of the scene, so an entry has to be updated
    // whenever its child is replaced.
    entitySprites[BattleDataManager::PLAYER_INDEX] = playerSprite;

    const CharaData& enemy = dataManager.charaData[BattleDataManager::ENEMY_INDEX];
    MySprite* enemySprite = createCharaSprite(enemy.param, kFirstPicNo);
    if (enemySprite == nullptr) return false;
    enemySprite->setPosition(kParked);
    addChild(enemySprite, kTagEnemySprite, kTagEnemySprite);
    entitySprites[BattleDataManager::ENEMY_INDEX] = enemySprite;

    struct SharedBatch {
        const char* sheet;
        int tag;
        int first;
        int last;
    };
    const SharedBatch batches[] = {
        {kZakoSheet, kTagZakoBatch, BattleDataManager::ZAKO_FIRST, BattleDataManager::ZAKO_LAST},
        {kBulletSheet, kTagBulletBatch, BattleDataManager::BULLET_FIRST,
         BattleDataManager::BULLET_LAST},
    };
    for (const SharedBatch& b : batches) {
        engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(b.sheet, 29);
        if (batch == nullptr) return false;
        addChild(batch, b.tag, b.tag);
        for (int n = b.first; n <= b.last; ++n) {
            MySprite* sprite = MySprite::createWithTexture(
                batch->getTexture(), kSharedCell, kSharedCell, kSharedColumns, kEntityScale);
            if (sprite == nullptr) return false;
            sprite->setAnchorPoint({0.5f, 0.0f});
            sprite->setPicNo(kFirstPicNo);
            sprite->setPosition(kParked);
            batch->addChild(sprite, 0, n);
            entitySprites[n] = sprite;
        }
    }
    return true;
}

bool BattleBase::initWidgets() {
    const CharaParamData& param = player().param;
    arrowCircle = ArrowCircle::create();
    if (arrowCircle == nullptr) return false;
    arrowCircle->initCircle(param.startAngle[0], param.startAngle[1], param.startAngle[2],
                            param.startAngle[3]);
    // Zero power and angle put the ring in its resting state, the same call that ends a pull.
    arrowCircle->updateCircle(0, 0);
    addChild(arrowCircle, kTagArrowCircle, kTagArrowCircle);

    lifeBar = LifeBar::create();
    if (lifeBar == nullptr) return false;
    lifeBar->setPosition(kLifeBarHiddenX, 150);
    addChild(lifeBar, kTagLifeBar, kTagLifeBar);

    lifeMeter = LifeMeter::create();
    if (lifeMeter == nullptr) return false;
    lifeMeter->setMaxLife(player().life);
    lifeMeter->setPosition(kParked);
    addChild(lifeMeter, kTagLifeMeter, kTagLifeMeter);

    charaRing = CharaRing::create();
    if (charaRing == nullptr) return false;
    charaRing->setPosition(engine::DesignCanvas::kCenter);
    addChild(charaRing, kTagCharaRing, kTagCharaRing);
    return true;
}

bool BattleBase::initSelectButtons() {
    leftButton = addButton(
        "img/btn_left_on.png", "img/btn_left_off.png", kLeftButtonOut.x, kLeftButtonOut.y,
        [this](engine::Ref* sender) { btnCharaSelectLeftCallback(sender); }, kTagLeftButton);
    rightButton = addButton(
        "img/btn_right_on.png", "img/btn_right_off.png", kRightButtonOut.x, kRightButtonOut.y,
        [this](engine::Ref* sender) { btnCharaSelectRightCallback(sender); }, kTagRightButton);
    // Both buttons are required: a missing one makes init fail.
    return leftButton != nullptr && rightButton != nullptr;
}

// An index outside 0 to kSlotNum - 1 gives null instead of reading past the array.
MySprite* BattleBase::getEntitySprite(int slot) const {
    return slot >= 0 && slot < kSlotNum ? entitySprites[slot] : nullptr;
}

MySprite* BattleBase::getShadowSprite(int slot) const {
    return slot >= 0 && slot < kSlotNum ? shadowSprites[slot] : nullptr;
}

// --- frame hooks -------------------------------------------------------------

void BattleBase::updatePerFrame() {
    GameBase::updatePerFrame();
    if (stopFlg) return;
    // The step comes before the bar is placed, so the bar follows the target's position and life
    // of this frame, not of the last one.
    dataManager.updateBattle();
    // A marked enemy whose slot was freed meanwhile (it left the field) has
    // nothing left to hang a bar over: its slot now sits at the origin.
    const CharaData* target = dataManager.getLastTarget();
    if (target != nullptr && target->charaId != CHARA_NONE) {
        // Battle coordinates become screen coordinates here: a target standing at y 0 gets its bar
        // at 0 + 146 + 34 = 180.
        lifeBar->setPosition(target->pos.x, target->pos.y + kGroundScreenY + kLifeBarAbove);
        lifeBar->setLifeRatio(target->getLifeRatio());
    } else {
        lifeBar->setPositionX(kLifeBarHiddenX);
    }
}

void BattleBase::updatePer2Frame() {
    // Done before the stop check, so the hearts still show the current life while the battle
    // stands still.
    lifeMeter->setNowLife(player().life);
    if (stopFlg) return;
    // The order matters from here on. An enemy placed now is drawn in the same pass, and the
    // shadows come last because they copy position and opacity from the refreshed sprites.
    arriveReservedEnemy();
    refreshEntitySprites();
    if (MySprite* playerSprite = entitySprites[BattleDataManager::PLAYER_INDEX]) {
        arrowCircle->setPosition(playerSprite->getPosition());
    }
    refreshShadows();
}

// Does nothing until a call is pending and its hole is open. Then the enemy comes out 10 below the
// hole: a hole at battle y 10 sets it down at y 0, on the ground.
void BattleBase::arriveReservedEnemy() {
    if (reservedCharaId == CHARA_NONE || !enemyHole->isOpenFlg()) return;
    const float x = enemyHole->getPositionX();
    const float y = enemyHole->getPositionY() - kArrivalBelowHole;
    if (enemyHole->isBossFlg()) {
        // The kind is changed before the position is set, so that the position is applied to the
        // new enemy and is not at the mercy of the change.
        changeEnemy(reservedCharaId, true);
        CharaData& enemy = dataManager.charaData[BattleDataManager::ENEMY_INDEX];
        enemy.setPostion(x, y);
        enemy.leftFlg = enemy.pos.x >= 100.0f;  // it faces the middle of the field
    } else if (!dataManager.createZako(reservedCharaId, x, y)) {
        engine::logLine("BattleBase: no free slot for the arriving enemy (%d); it is dropped.",
                        static_cast<int>(reservedCharaId));
    }
    // Cleared even if the minor enemy found no slot. A call left pending would make
    // isAbleReserveEnemy refuse further ones while the battle runs.
    reservedCharaId = CHARA_NONE;
    enemyHole->closeHole();
}

void BattleBase::refreshEntitySprites() {
    // The phase flips every 100 ms: 230 gives 2 % 2 = 0, the faint phase, and 310 gives 1, the
    // full one. It is read once before the loop, so invincible entities blink in step.
    const int blinkPhase = (Global::instance()->msecCount / 100) % 2;
    for (int n = 0; n < kSlotNum; ++n) {
        MySprite* sprite = entitySprites[n];
        if (sprite == nullptr) continue;
        const CharaData* chara = dataManager.getCharaData(n);
        if (chara == nullptr || chara->charaId == CHARA_NONE) {
            // An empty slot keeps its sprite, invisible, ready for the next entity. Its shadow
            // disappears too, because refreshShadows takes over the zero.
            sprite->setOpacity(0);
            continue;
        }
        sprite->setPosition(chara->pos.x, chara->pos.y + kGroundScreenY);
        sprite->setLeft(chara->leftFlg);
        sprite->setPicNo(chara->getPicNo());
        const bool blinkOff = chara->mutekiCnt > 0 && blinkPhase == 0;
        sprite->setOpacity(blinkOff ? kMutekiBlinkOpacity : 255);
    }
}

void BattleBase::refreshShadows() {
    for (int n = 0; n < kSlotNum; ++n) {
        MySprite* shadow = shadowSprites[n];
        const MySprite* sprite = entitySprites[n];
        if (shadow == nullptr || sprite == nullptr) continue;
        const uint8_t opacity = sprite->getOpacity();
        // The shadow is never more opaque than its entity: 255 gives 128, a blinking 50 gives 50,
        // and an empty slot's 0 gives 0.
        shadow->setOpacity(opacity < kShadowOpacity ? opacity : kShadowOpacity);
        shadow->setPositionX(sprite->getPositionX());
        // The higher the entity, the smaller its shadow.
        const float height = sprite->getPositionY() - kGroundScreenY;
        // A height of 77 gives g = 0.5 and a width scale of 1.0. From about 92 upwards g stays at
        // 0.4, so a shadow remains visible. Below the ground, as with parked sprites, g would
        // exceed 1 and is capped.
        float g = (154.0f - height) / 154.0f;
        if (g < 0.4f) g = 0.4f;
        if (g > 1.0f) g = 1.0f;
        shadow->setScaleX(2.0f * g);
    }
}

void BattleBase::updatePerSec() {
    GameBase::updatePerSec();
    // Not tied to stopFlg, so the selection also times out before a battle starts. A count of 3
    // closes it on the third call unless another switch renews it.
    if (charaSelectSec > 0) {
        --charaSelectSec;
        if (charaSelectSec == 0) closeCharaSelect();
    }
}

void BattleBase::actionBack() {
    Global::instance()->playSound(kBackSound);
    engine::Scene* title = Title::scene();
    // Without a title scene the player stays on this screen. If just the transition can't be made,
    // the scene is replaced without the effect.
    if (title == nullptr) return;
    if (auto* turn = engine::TransitionPageTurn::create(0.5f, title, true)) {
        engine::Director::getInstance()->replaceScene(turn);
    } else {
        engine::Director::getInstance()->replaceScene(title);
    }
}

// isAbleReserveEnemy compares the living enemies with this value, so a mode that overrides it
// changes how many may be on the field.
int BattleBase::getParallelZakoNum() {
    return 1;
}

// --- touches -------------------------------------------------------------------

bool BattleBase::onTouchBegan(const engine::Vec2& point) {
    if (!stopFlg) dataManager.myTouchBegan(BattleDataManager::INPUT_PLAYER, point.x, point.y);
    return true;  // every touch is ours, also while stopped: it is swallowed
}

void BattleBase::onTouchMoved(const engine::Vec2& point) {
    if (stopFlg) return;
    // The manager takes the new point first; the ring is then drawn from the power and angle read
    // back afterwards.
    dataManager.myTouchMove(BattleDataManager::INPUT_PLAYER, point.x, point.y);
    arrowCircle->updateCircle(player().getPowerScale(), player().angle);
}

void BattleBase::onTouchEnded(const engine::Vec2& point) {
    if (stopFlg) {
        // The battle may have stopped under a pulling finger (a win, a
        // defeat): nothing is launched, but the ring must not stay up over
        // the result.
        arrowCircle->updateCircle(0, 0);
        return;
    }
    dataManager.myTouchEnd(BattleDataManager::INPUT_PLAYER, point.x, point.y);
    arrowCircle->updateCircle(0, 0);
}

void BattleBase::onTouchCancelled(const engine::Vec2&) {
    // The finger was taken away (scene change, app to the background): no
    // release happened, so nothing is launched, but the ring must not stay.
    arrowCircle->updateCircle(0, 0);
}

// --- stop and pause ------------------------------------------------------------

void BattleBase::switchStopGame() {
    stopFlg = !stopFlg;
}

void BattleBase::pauseGame() {
    stopFlg = !stopFlg;
    if (stopFlg) {
        Global::instance()->pauseBgm();
    } else {
        Global::instance()->resumeBgm();
    }
    Global::instance()->playSound(kCursorSound);
}

// --- characters ------------------------------------------------------------------

void BattleBase::replaceCharaSprite(int slot, int tag) {
    auto* old = dynamic_cast<MySprite*>(getChildByTag(tag));
    if (old == nullptr) return;
    const CharaData& chara = dataManager.charaData[slot];
    MySprite* sprite = createCharaSprite(chara.param, chara.getPicNo());
    if (sprite == nullptr) {
        engine::logLine("BattleBase: no sprite for CHARA_ID (%d); the old one stays.",
                        static_cast<int>(chara.charaId));
        return;
    }
    // Position and facing are copied while the old sprite is still a child, because removing it
    // may release it. The switch then shows no jump.
    sprite->setPosition(old->getPosition());
    sprite->setLeft(old->isLeft());
    removeChild(old);
    addChild(sprite, tag, tag);
    // Without this the refresh methods would go on using the removed sprite.
    entitySprites[slot] = sprite;
}

// The manager goes first, because the sprite, start angles and life below are read from the slot
// it has just changed. The ring is reset as well, so no pull drawn for the previous character
// remains.
void BattleBase::changePlayer(CHARA_ID kind, bool fresh) {
    dataManager.changePlayer(kind, fresh);
    replaceCharaSprite(BattleDataManager::PLAYER_INDEX, kTagPlayerSprite);
    const CharaParamData& param = player().param;
    arrowCircle->initCircle(param.startAngle[0], param.startAngle[1], param.startAngle[2],
                            param.startAngle[3]);
    arrowCircle->updateCircle(0, 0);
    lifeMeter->setMaxLife(param.maxLife);
    lifeMeter->setNowLife(player().life);
}

void BattleBase::changeEnemy(CHARA_ID kind, bool fresh) {
    dataManager.changeEnemy(kind, fresh);
    replaceCharaSprite(BattleDataManager::ENEMY_INDEX, kTagEnemySprite);
}

CHARA_ID BattleBase::getNextChara(CHARA_ID current) {
    SaveData* save = &Global::instance()->saveData;
    CHARA_ID c = current;
    // One step fewer than the list is long, so a list of 4 gets 3 tries. If none of them is owned,
    // or the list has a single entry, the character stays the same.
    for (int i = 0; i < ListMaster::getPlayerListSize() - 1; ++i) {
        c = ListMaster::getNextPlayerChara(c);
        if (LockInfoMaster::hasChara(c, save)) return c;
    }
    return current;
}

CHARA_ID BattleBase::getPrevChara(CHARA_ID current) {
    SaveData* save = &Global::instance()->saveData;
    CHARA_ID c = current;
    for (int i = 0; i < ListMaster::getPlayerListSize() - 1; ++i) {
        c = ListMaster::getPrevPlayerChara(c);
        if (LockInfoMaster::hasChara(c, save)) return c;
    }
    return current;
}

// The neighbours are looked up before changePlayer, which alters the charaId they are counted
// from. With kinds 1 to 6 owned and 3 active, b, c, d are 4, 5, 6 and e, f are 2, 1, so the ring
// receives 1, 2, 3, 4, 5, 6. With few owned, the same kind can fill several places.
void BattleBase::changeNextPlayer(bool fresh) {
    const CHARA_ID a = player().charaId;
    const CHARA_ID b = getNextChara(a);
    const CHARA_ID c = getNextChara(b);
    const CHARA_ID d = getNextChara(c);
    const CHARA_ID e = getPrevChara(a);
    const CHARA_ID f = getPrevChara(e);
    changePlayer(b, fresh);
    // Saves the kind read back from the slot, so the save data matches the character actually in
    // play.
    Global::instance()->saveData.setNowCharaId(player().charaId);
    selectFreshFlg = fresh;
    charaRing->rotateRing(false, f, e, a, b, c, d);
    openCharaSelect();
}

// Mirror of changeNextPlayer: with 1 to 6 owned and 4 active, b, c, d are 3, 2, 1 and e, f are 5,
// 6, and the ring receives 6, 5, 4, 3, 2, 1 with its direction flag set.
void BattleBase::changePrevPlayer(bool fresh) {
    const CHARA_ID a = player().charaId;
    const CHARA_ID b = getPrevChara(a);
    const CHARA_ID c = getPrevChara(b);
    const CHARA_ID d = getPrevChara(c);
    const CHARA_ID e = getNextChara(a);
    const CHARA_ID f = getNextChara(e);
    changePlayer(b, fresh);
    Global::instance()->saveData.setNowCharaId(player().charaId);
    charaRing->rotateRing(true, f, e, a, b, c, d);
    openCharaSelect();
}

void BattleBase::btnCharaSelectRightCallback(engine::Ref*) {
    changeNextPlayer(selectFreshFlg);
    Global::instance()->playSound(kCursorSound);
}

void BattleBase::btnCharaSelectLeftCallback(engine::Ref*) {
    changePrevPlayer(selectFreshFlg);
    Global::instance()->playSound(kCursorSound);
}

void BattleBase::openCharaSelect() {
    // The buttons slide in just when the selection was closed. While it is open, another switch
    // merely renews the countdown below.
    if (charaSelectSec <= 0) {
        setButtonEnable(kTagLeftButton, true, 255);
        setButtonEnable(kTagRightButton, true, 255);
        moveButton(leftButton, kLeftButtonIn);
        moveButton(rightButton, kRightButtonIn);
    }
    charaSelectSec = kCharaSelectSec;
}

void BattleBase::closeCharaSelect() {
    // Zeroing the count matters when this is called early, as from startGameAction: updatePerSec
    // then won't close the selection a second time.
    charaSelectSec = 0;
    setButtonEnable(kTagLeftButton, false, 128);
    setButtonEnable(kTagRightButton, false, 128);
    moveButton(leftButton, kLeftButtonOut);
    moveButton(rightButton, kRightButtonOut);
    charaRing->hideRing();
}

void BattleBase::startGameAction() {
    closeCharaSelect();
}

// --- enemy arrivals ----------------------------------------------------------------

bool BattleBase::isAbleReserveEnemy() {
    if (stopFlg) return true;
    if (reservedCharaId != CHARA_NONE) return false;
    const CharaData& enemy = dataManager.charaData[BattleDataManager::ENEMY_INDEX];
    // A dead enemy still in its slot does not count. With a limit of 1 and no minor enemies, a
    // fallen boss gives 0 < 1, which is how the next boss can be called while the last one still
    // lies there.
    const int living =
        dataManager.countZakoNum() + ((enemy.charaId != CHARA_NONE && !enemy.isDeath()) ? 1 : 0);
    return living < getParallelZakoNum();
}

void BattleBase::cancelReservedEnemy() {
    reservedCharaId = CHARA_NONE;
    // Stopping the hole's actions also drops the call-back that would mark
    // it open.
    enemyHole->setInvisible();
}

bool BattleBase::reserveEnemy(CHARA_ID kind, int x, int y, bool forBoss, float time) {
    if (kind <= CHARA_NONE || kind > CHARA_ID_LAST) {
        // CHARA_NONE would open a hole that nothing ever comes out of.
        engine::logWarning("reserveEnemy: CHARA_ID (%d) is not an entity kind; nothing is called.",
                           static_cast<int>(kind));
        return false;
    }
    if (!isAbleReserveEnemy()) return false;
    // The hole's position stays in battle coordinates and the ground height is handed over
    // separately. arriveReservedEnemy relies on this when it turns the position back into the
    // enemy's.
    enemyHole->setPosition(static_cast<float>(x), static_cast<float>(y));
    enemyHole->setOffsetY(kGroundScreenY);
    enemyHole->openHole(forBoss, time);
    reservedCharaId = kind;
    return true;
}

// --- background decorations ----------------------------------------------------------

void BattleBase::addBackObj(int picture, int x, int y) {
    MySprite* obj = MySprite::createWithTexture(backObjBatch->getTexture(), kDecoCell, kDecoCell,
                                                kDecoColumns, 2.0f);
    if (obj == nullptr) return;
    obj->setAnchorPoint({0.5f, 0.0f});
    obj->setPicNo(picture);
    obj->setPosition(static_cast<float>(x), static_cast<float>(y) + kDecoBaseY);
    // Begins invisible and fades up to 20 of 255, so the decorations stay a faint backdrop behind
    // the fighters.
    obj->setOpacity(0);
    backObjBatch->addChild(obj);
    obj->runAction(engine::FadeTo::create(0.5f, kDecoOpacity));
}

void BattleBase::createBackObjSet(BACK_OBJ_SET set) {
    // The previous set goes first, so sets replace each other instead of piling up.
    backObjBatch->removeAllChildren();
    switch (set) {
        case BACK_OBJ_SET_1:
            addAll(this, kSet1);
            break;
        case BACK_OBJ_SET_2:
            addAll(this, kSet2);
            break;
        case BACK_OBJ_SET_3:
            addAll(this, kSet3);
            break;
        case BACK_OBJ_SET_4:
            addAll(this, kSet4);
            break;
        case BACK_OBJ_SET_5:
            addAll(this, kSet5);
            break;
        case BACK_OBJ_SET_6:
            addAll(this, kSet6);
            break;
        default:
            break;  // BACK_OBJ_SET_NONE and anything else: an empty backdrop
    }
}
