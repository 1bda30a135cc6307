// The battle screen on the headless backend: its layer of children, touches
// and the sling, enemy arrivals through the hole, the reservation rules, the
// blinking of invincible entities, shadows, the character selection, hearts,
// the life bar, pause and back.

#include <gtest/gtest.h>

#include "Data/Global.h"
#include "Master/LockInfoMaster.h"
#include "engine/Label.h"
#include "engine/LayerGradient.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"
#include "engine/TransitionPageTurn.h"
#include "scenes/BattleBase.h"
#include "scenes/Title.h"
#include "scenes/WidgetSceneTest.h"
#include "util/MySprite.h"
#include "widgets/ArrowCircle.h"
#include "widgets/CharaRing.h"
#include "widgets/EnemyHole.h"
#include "widgets/LifeBar.h"
#include "widgets/LifeMeter.h"

namespace {

// A battle whose field size the test chooses, with the state a mode would
// set open to the test.
class TestBattle : public BattleBase {
public:
    static TestBattle* create() { return createScreen<TestBattle>(); }
    static engine::Scene* scene() { return sceneWith<TestBattle>(); }
    // Read through the parallel field, so a test can change the field size in the middle of a
    // battle.
    int getParallelZakoNum() override { return parallel; }
    using BattleBase::reservedCharaId;
    using BattleBase::stopFlg;
    // With 1, a single living enemy, minor or boss, already fills the field. Tests that need more
    // room raise it first.
    int parallel = 1;
};

constexpr int kPlayer = BattleDataManager::PLAYER_INDEX;
constexpr int kEnemy = BattleDataManager::ENEMY_INDEX;
// The sound expected for an arrow press and for pause. Compared as a whole path by effects().
constexpr const char* kCursor = "snd_ogg/cursor_katai2.ogg";

// Turns seconds into frames at 60 per second. The added 0.5 rounds to the nearest frame, so a
// product such as 11.99 becomes 12 and is not cut to 11.
int framesOf(float seconds) {
    return static_cast<int>(seconds * 60.0f + 0.5f);
}

// Gives each test its own battle, which begins stopped. Tests that need it moving call run(), and
// tests about pictures then call freeze(), so that positions and counters set by hand stay as they
// were set.
class BattleBaseTest : public WidgetSceneTest {
protected:
    void SetUp() override { battle = start<TestBattle>(TestBattle::scene()); }

    // A new battle scene in place of the current one.
    void freshBattle() {
        // The reset comes before the new scene, and the battle pointer is replaced right after it.
        // Pointers to widgets of the former battle must not be used beyond this call.
        engine::Director::getInstance()->reset();
        battle = start<TestBattle>(TestBattle::scene());
    }
    // Clears the flag directly, since pauseGame() would play the cursor sound and
    // startGameAction() would close an open selection. The one step lets the running battle pass
    // its first frame.
    void run() {
        battle->stopFlg = false;
        platform.step();
    }
    BattleDataManager& manager() { return battle->getDataManager(); }
    // A reference into the manager's own array, so writing through it changes the battle. Slots 0
    // to 5 hold minor enemies, 6 to 19 bullets, and kPlayer and kEnemy the two main characters.
    CharaData& chara(int slot) { return manager().charaData[slot]; }
    // Nothing moves and no counter runs, but the pictures are still redrawn.
    void freeze() { manager().hitStopCnt = 1000000; }
    // Two frames with the millisecond counter at `msec`, so that the every-
    // second-frame refresh sees it whichever of the two it runs in.
    void twoFramesAt(int msec) {
        for (int i = 0; i < 2; ++i) {
            // Set again before the second frame, so that both frames start from the same value
            // whatever the first step did to the counter.
            env.global()->msecCount = msec;
            platform.step();
        }
    }
    // Counts exact matches among the effects recorded so far. Tests call env.audio.clear() first
    // when they want only the sounds of the next action.
    int effects(const std::string& file) const {
        int n = 0;
        for (const std::string& e : env.audio.effectsPlayed()) n += e == file;
        return n;
    }

    TestBattle* battle = nullptr;
};

// Answers an empty path for a missing sprite or texture, so that a comparison fails with a message
// and the test does not crash.
std::string textureOf(const engine::Sprite* sprite) {
    return sprite != nullptr && sprite->getTexture() != nullptr ? sprite->getTexture()->getPath()
                                                                : "";
}

}  // namespace

// --- layout ---------------------------------------------------------------------

TEST_F(BattleBaseTest, childrenStandAtTheirTagsAndPlaces) {
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->isStopFlg());
    EXPECT_EQ(battle->getCharaSelectSec(), 0);
    EXPECT_EQ(battle->getReservedCharaId(), CHARA_NONE);
    EXPECT_TRUE(battle->isTouchEnabled());
    // Each tag also serves as the drawing order, which the loop checks. Places such as (-200,
    // -300) and (-400, 150) lie outside the 200 by 300 screen, where pictures wait until they are
    // needed.
    const struct {
        int tag;
        engine::Vec2 at;
    } cases[] = {
        {101, {0, 106}},   {102, {0, 0}}, {105, {100, 0}},     {107, {-400, 150}},
        {108, {100, 150}}, {110, {0, 0}}, {111, {0, 0}},       {112, {-200, -300}},
        {113, {100, 146}}, {114, {0, 0}}, {115, {-200, -300}}, {117, {-18, 216}},
        {118, {218, 216}},
    };
    for (const auto& c : cases) {
        // The lookup by tag is followed by an ASSERT, because the next two lines read through the
        // pointer.
        engine::Node* child = battle->getChildByTag(c.tag);
        ASSERT_NE(child, nullptr) << c.tag;
        EXPECT_EQ(child->getLocalZOrder(), c.tag);
        EXPECT_EQ(child->getPosition(), c.at) << c.tag;
    }
    EXPECT_EQ(battle->getChildByTag(105), battle->getEnemyHole());
    EXPECT_EQ(battle->getChildByTag(107), battle->getLifeBar());
    EXPECT_EQ(battle->getChildByTag(108), battle->getCharaRing());
    EXPECT_EQ(battle->getChildByTag(109), battle->getArrowCircle());
    EXPECT_EQ(battle->getChildByTag(115), battle->getLifeMeter());
    EXPECT_EQ(battle->getChildByTag(117), battle->getLeftButton());
    EXPECT_EQ(battle->getChildByTag(118), battle->getRightButton());
    EXPECT_EQ(textureOf(battle->getEntitySprite(kPlayer)), "img/chara_knight.png");
    EXPECT_EQ(battle->getEntitySprite(kPlayer)->getPicNo(), 1);
    EXPECT_EQ(battle->getEnemyHole()->getHoleSprite()->getOpacity(), 0) << "the hole starts hidden";
    EXPECT_EQ(battle->getLifeMeter()->getMaxLife(), 6) << "the knight's life";
    EXPECT_FLOAT_EQ(battle->getArrowCircle()->getArrowNode()->getScale(), 0.0f);
}

TEST_F(BattleBaseTest, groundBandFadesInUnderTheGroundLine) {
    auto* ground = dynamic_cast<engine::LayerGradient*>(battle->getChildByTag(101));
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getContentSize(), engine::Size(200, 50));
    EXPECT_EQ(ground->getStartColor(), (engine::Color4B{128, 128, 128, 128}));
    EXPECT_EQ(ground->getEndColor(), (engine::Color4B{255, 255, 255, 0}));
    EXPECT_EQ(ground->getVector(), engine::Vec2(0, -1));
    EXPECT_LT(ground->getOpacity(), 255);
    // Half a second is 30 frames. The one extra frame makes sure that the fade has reached its
    // end.
    platform.run(framesOf(0.5f) + 1);
    EXPECT_EQ(ground->getOpacity(), 255);
}

TEST_F(BattleBaseTest, entityBatchesHoldTheirSlotsOnTheSharedSheets) {
    const struct {
        int tag;
        const char* sheet;
        int first;
        int last;
    } batches[] = {
        {111, "img/chara_zako.png", 0, 5},
        {114, "img/chara_bullet.png", 6, 19},
    };
    for (const auto& b : batches) {
        auto* batch = dynamic_cast<engine::SpriteBatchNode*>(battle->getChildByTag(b.tag));
        ASSERT_NE(batch, nullptr);
        EXPECT_EQ(batch->getTexture()->getPath(), b.sheet);
        // Both ends count, so the first batch holds 5 - 0 + 1 = 6 sprites and the second 19 - 6 +
        // 1 = 14. The player and the enemy have sprites of their own, which makes 22 slots
        // together.
        EXPECT_EQ(batch->getChildrenCount(), static_cast<size_t>(b.last - b.first + 1));
        for (int n = b.first; n <= b.last; ++n) {
            MySprite* sprite = battle->getEntitySprite(n);
            ASSERT_EQ(sprite, batch->getChildByTag(n)) << n;
            EXPECT_EQ(sprite->getCellWidth(), 20);
            EXPECT_EQ(sprite->getColumns(), 25);
            EXPECT_EQ(sprite->getPicNo(), 1);
            EXPECT_FLOAT_EQ(sprite->getScale(), 2.0f);
            EXPECT_EQ(sprite->getPosition(), engine::Vec2(-200, -300));
        }
    }
    // An anchor at the middle of the bottom edge means that a sprite's position is where its feet
    // stand, whatever the height of its picture.
    for (int n = 0; n < 22; ++n) {
        EXPECT_EQ(battle->getEntitySprite(n)->getAnchorPoint(), engine::Vec2(0.5f, 0.0f)) << n;
    }
    EXPECT_EQ(battle->getEntitySprite(kEnemy), battle->getChildByTag(112));
    EXPECT_EQ(battle->getEntitySprite(kPlayer), battle->getChildByTag(113));

    auto* shadows = dynamic_cast<engine::SpriteBatchNode*>(battle->getChildByTag(110));
    ASSERT_NE(shadows, nullptr);
    EXPECT_EQ(shadows->getTexture()->getPath(), "img/chara_shadow.png");
    ASSERT_EQ(shadows->getChildrenCount(), 22u);
    for (int n = 0; n < 22; ++n) {
        MySprite* shadow = battle->getShadowSprite(n);
        ASSERT_EQ(shadow, shadows->getChildByTag(n));
        EXPECT_EQ(shadow->getCellWidth(), 14);
        EXPECT_EQ(shadow->getCellHeight(), 6);
        EXPECT_EQ(shadow->getOpacity(), 128);
        // The shadows take their x from their entity, so empty slots wait at -200 with their
        // sprites. The height is 148 for all of them, near the ground.
        EXPECT_EQ(shadow->getPosition(), engine::Vec2(n == kPlayer ? 100 : -200, 148)) << n;
    }
}

// --- touches ----------------------------------------------------------------------

TEST_F(BattleBaseTest, touchesWhileStoppedAreSwallowedAndDoNotAim) {
    // Clears sounds from the start of the scene, so that the empty list checked below speaks for
    // this touch alone.
    env.audio.clear();
    const int stateBefore = chara(kPlayer).state;
    platform.touchBegan(100, 200);
    platform.touchMoved(40, 160);
    EXPECT_FLOAT_EQ(chara(kPlayer).power, 0.0f);
    EXPECT_FLOAT_EQ(battle->getArrowCircle()->getArrowNode()->getScale(), 0.0f);
    platform.touchEnded(40, 160);
    platform.step();
    EXPECT_EQ(chara(kPlayer).state, stateBefore);
    EXPECT_NE(chara(kPlayer).state, CharaData::STATE_ACTION);
    // After a full press, move and release the manager holds no touch point, so no pull is left
    // over for the moment the battle starts.
    EXPECT_EQ(manager().touchPos, engine::Vec2(-1, -1));
    EXPECT_TRUE(env.audio.effectsPlayed().empty());
    EXPECT_TRUE(battle->onTouchBegan({10, 10})) << "the touch is still claimed";
}

TEST_F(BattleBaseTest, aPullTurnsTheAimingRingAndTheReleaseActs) {
    run();
    ArrowCircle* circle = battle->getArrowCircle();
    platform.touchBegan(100, 200);
    EXPECT_EQ(chara(kPlayer).state, CharaData::STATE_AIM_FRONT);

    // One touch is moved through the rows in order, so a row may depend on the one before. The
    // pull is the start (100, 200) minus the finger. Its length over 80 gives the scale: 40 / 80 =
    // 0.5 and 50 / 80 = 0.625, while 5 / 80 is too small to show.
    const struct {
        float x, y;  // where the finger is
        float scale;
        float rotation;  // clockwise: the negated pull angle
        int state;
    } moves[] = {
        {60, 200, 0.5f, 0.0f, CharaData::STATE_AIM_FRONT},   // pull (40, 0)
        {100, 240, 0.5f, 90.0f, CharaData::STATE_AIM_DOWN},  // pull (0, -40)
        {100, 205, 0.0f, 90.0f, CharaData::STATE_AIM_DOWN},  // (0, -5): too short, hidden
        {130, 240, 0.625f, 126.869896f, CharaData::STATE_AIM_DOWN_FRONT},  // (-30, -40)
    };
    for (const auto& m : moves) {
        platform.touchMoved(m.x, m.y);
        EXPECT_NEAR(circle->getArrowNode()->getScale(), m.scale, 1e-5) << m.x << "," << m.y;
        EXPECT_NEAR(circle->getRingNode()->getScale(), m.scale, 1e-5);
        EXPECT_NEAR(circle->getArrowNode()->getRotation(), m.rotation, 1e-3);
        EXPECT_EQ(chara(kPlayer).state, m.state);
    }
    // The last pull is (-30, -40), whose negative x turns the character round. The state still
    // names the front, because front is counted from the side the character faces.
    EXPECT_TRUE(chara(kPlayer).leftFlg) << "a pull to the left faces left";

    platform.touchEnded(130, 240);
    EXPECT_EQ(chara(kPlayer).state, CharaData::STATE_ACTION);
    // The released pull (-30, -40) has the length 50, by 30, 40, 50. Its direction is atan2(-40,
    // -30), about -126.87 degrees, the same angle that the arrow showed with the sign changed.
    EXPECT_FLOAT_EQ(chara(kPlayer).actionPower, 50.0f);
    EXPECT_NEAR(chara(kPlayer).actionAngle, -126.869896f, 1e-3);
    EXPECT_FLOAT_EQ(circle->getArrowNode()->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(circle->getRingNode()->getScale(), 0.0f);

    // The ring stays with the character as the action carries it.
    platform.run(11);
    EXPECT_EQ(circle->getPosition(), battle->getEntitySprite(kPlayer)->getPosition());
    // Entity heights count from the ground and the ground is drawn at 146, so a character at
    // height 0 has its feet at y = 146.
    EXPECT_EQ(battle->getEntitySprite(kPlayer)->getPosition(),
              engine::Vec2(chara(kPlayer).pos.x, chara(kPlayer).pos.y + 146));
    EXPECT_TRUE(battle->getEntitySprite(kPlayer)->isLeft());
}

TEST_F(BattleBaseTest, aCancelledTouchHidesTheRingWithoutActing) {
    run();
    platform.touchBegan(100, 200);
    platform.touchMoved(40, 200);
    // The ring must be visible before the cancel, or the check for scale 0 below would pass
    // without proving anything.
    ASSERT_GT(battle->getArrowCircle()->getArrowNode()->getScale(), 0.0f);
    // Called on the battle itself and not through the platform helpers used for the other touches.
    battle->onTouchCancelled({40, 200});
    EXPECT_FLOAT_EQ(battle->getArrowCircle()->getArrowNode()->getScale(), 0.0f);
    EXPECT_NE(chara(kPlayer).state, CharaData::STATE_ACTION);
}

TEST_F(BattleBaseTest, aFingerLiftedAfterTheBattleStoppedTakesTheRingAwayWithoutActing) {
    // The mode stops the battle (a win, a defeat) while the player is pulling.
    run();
    platform.touchBegan(100, 200);
    platform.touchMoved(40, 200);
    ASSERT_GT(battle->getArrowCircle()->getArrowNode()->getScale(), 0.0f);
    // Set while the finger is still down, so the release arrives in a stopped battle. It must
    // still hide the ring, though it may not start an action.
    battle->stopFlg = true;
    env.audio.clear();
    platform.touchEnded(40, 200);
    platform.run(2);
    EXPECT_FLOAT_EQ(battle->getArrowCircle()->getArrowNode()->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(battle->getArrowCircle()->getRingNode()->getScale(), 0.0f);
    EXPECT_NE(chara(kPlayer).state, CharaData::STATE_ACTION) << "a stopped battle does not act";
    EXPECT_TRUE(env.audio.effectsPlayed().empty());
}

// --- arrivals ---------------------------------------------------------------------

TEST_F(BattleBaseTest, reservedEnemyArrivesWhenTheHoleHasOpened) {
    // openSec is when the hole counts as open, and it is not always the requested time. A boss
    // asked for in 1.0 s comes at 1.8 s and one asked for in 0.5 s at 1.5 s, while a minor enemy
    // asked for in 1.0 s comes on time. facesLeft is only checked for bosses, who turn towards the
    // middle of the screen.
    const struct {
        CHARA_ID kind;
        bool boss;
        int x, y;
        float time;
        float openSec;
        bool facesLeft;
    } cases[] = {
        {CHARA_SAMURAI, true, 180, 10, 1.0f, 1.8f, true},
        {CHARA_NINJA, true, 20, 30, 1.0f, 1.8f, false},
        {CHARA_SAMURAI, true, 100, 10, 0.5f, 1.5f, true},  // x = 100 counts as the right side
        {CHARA_SLIME, false, 60, 80, 1.0f, 1.0f, false},
        {CHARA_BAT, false, 150, 40, 0.1f, 0.25f, false},  // below 0.25 s counts as 0.25 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.x << "," << c.y);
        freshBattle();
        battle->parallel = 3;
        run();
        // A boss goes to the enemy slot. A minor enemy takes the first free slot, which is 0 in a
        // fresh battle.
        const int slot = c.boss ? kEnemy : 0;
        ASSERT_TRUE(battle->reserveEnemy(c.kind, c.x, c.y, c.boss, c.time));
        EnemyHole* hole = battle->getEnemyHole();
        EXPECT_EQ(hole->getPosition(), engine::Vec2(c.x, c.y));
        EXPECT_FLOAT_EQ(hole->getHoleNode()->getPositionY(), 146);
        EXPECT_EQ(battle->getReservedCharaId(), c.kind);

        // Stops three frames short of the opening, which is frame 105 for 1.8 s and frame 12 for
        // 0.25 s. The enemy must still be pending here, so an early arrival fails.
        platform.run(framesOf(c.openSec) - 3);
        EXPECT_EQ(battle->getReservedCharaId(), c.kind) << "not before the hole has opened";
        EXPECT_EQ(chara(slot).charaId, CHARA_NONE);

        int frames = 0;
        // The arrival may take a few frames, so this waits for the reservation to clear. The limit
        // of 8 keeps a missing arrival from looping forever, and the ASSERT after it reports that
        // case.
        while (battle->getReservedCharaId() != CHARA_NONE && frames < 8) {
            platform.step();
            ++frames;
        }
        ASSERT_EQ(battle->getReservedCharaId(), CHARA_NONE) << "arrived within 8 frames";
        EXPECT_EQ(chara(slot).charaId, c.kind);
        EXPECT_EQ(chara(slot).team, TEAM_ENEMY);
        EXPECT_EQ(chara(slot).pos, engine::Vec2(c.x, c.y - 10)) << "just below the hole";
        MySprite* sprite = battle->getEntitySprite(slot);
        // A hole at height 10 puts the enemy at height 0, which is drawn at y = 146, on the
        // ground.
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(c.x, c.y - 10 + 146));
        EXPECT_EQ(sprite->getOpacity() > 0, true);
        if (c.boss) {
            EXPECT_EQ(chara(kEnemy).leftFlg, c.facesLeft);
            EXPECT_EQ(sprite->isLeft(), c.facesLeft);
            EXPECT_EQ(sprite, battle->getChildByTag(112));
            EXPECT_EQ(sprite->getCellWidth(), 32) << "drawn from the character's own sheet";
            EXPECT_EQ(textureOf(sprite), chara(kEnemy).param.picFile);
            EXPECT_EQ(chara(kEnemy).life, chara(kEnemy).param.maxLife + 2) << "fresh, normal CPU";
        } else {
            // The loop ended on the very frame of the arrival, so the full count of 40 is still
            // there. Another step before this check would let it run down.
            EXPECT_EQ(chara(slot).mutekiCnt, 40);
            EXPECT_EQ(textureOf(sprite), "img/chara_zako.png");
        }
        // The hole takes half a second to fade, which is 30 frames, with two more to spare.
        platform.run(framesOf(0.5f) + 2);
        EXPECT_EQ(hole->getHoleSprite()->getOpacity(), 0) << "the hole closes behind it";
    }
}

TEST_F(BattleBaseTest, arrivalWithEveryMinorSlotTakenIsDropped) {
    // The limit is set above the six slots for minor enemies. The reservation is then accepted by
    // count, and the lack of a slot shows only on arrival.
    battle->parallel = 10;
    run();
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(manager().createZako(CHARA_SLIME, 20.0f * i, 0));
    ASSERT_TRUE(battle->reserveEnemy(CHARA_BAT, 100, 50, false, 0.25f));
    // 15 frames for the opening and 4 more for the arrival itself. The reservation must be cleared
    // even though nobody could be placed, or it would block the calls after it.
    platform.run(framesOf(0.25f) + 4);
    EXPECT_EQ(battle->getReservedCharaId(), CHARA_NONE);
    EXPECT_EQ(manager().countZakoNum(), 6);
    // Counting six is not enough, since the bat could have replaced a slime. Each slot is checked
    // to still hold its own.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(chara(i).charaId, CHARA_SLIME);
}

TEST_F(BattleBaseTest, aCancelledCallNeverArrivesAndFreesTheHoleForTheNextOne) {
    battle->parallel = 6;
    run();
    ASSERT_TRUE(battle->reserveEnemy(CHARA_BAT, 100, 50, false, 0.5f));
    platform.run(framesOf(0.25f));  // halfway through the hole's opening
    battle->cancelReservedEnemy();
    EXPECT_EQ(battle->getReservedCharaId(), CHARA_NONE);
    // A full second passes well beyond the half second of the cancelled call, so a callback left
    // running would have fired by now.
    platform.run(framesOf(1.0f));
    EXPECT_EQ(manager().countZakoNum(), 0) << "the cancelled enemy must not come out";
    EXPECT_FALSE(battle->getEnemyHole()->isOpenFlg());
    EXPECT_EQ(battle->getEnemyHole()->getHoleSprite()->getOpacity(), 0);
    // Accepted at once, which shows that the cancel left nothing behind to hold up the next
    // reservation.
    EXPECT_TRUE(battle->reserveEnemy(CHARA_SLIME, 60, 40, false, 0.25f));
    platform.run(framesOf(0.25f) + 4);
    EXPECT_EQ(manager().countZakoNum(), 1);
    EXPECT_EQ(chara(0).charaId, CHARA_SLIME);
}

TEST_F(BattleBaseTest, reservationIsAllowedWhileTheFieldHasRoom) {
    // Minor enemies and a living enemy are counted together, and the sum must stay below parallel.
    // With 2 allowed, one minor enemy and a living enemy make 2 and are refused, while 3 allowed
    // leaves room. A dead enemy no longer counts, and a limit of 0 admits nobody.
    const struct {
        int parallel;
        int zakos;
        bool enemy;      // the enemy slot holds an entity
        bool enemyDead;  // ... that has died
        bool expected;
    } cases[] = {
        {1, 0, false, false, true},  {1, 0, true, false, false},  {1, 0, true, true, true},
        {1, 1, false, false, false}, {2, 1, false, false, true},  {2, 1, true, false, false},
        {3, 1, true, false, true},   {6, 6, false, false, false}, {0, 0, false, false, false},
    };
    run();
    freeze();
    for (const auto& c : cases) {
        // Empties the slots left by the previous row, so that each row starts with an empty field.
        manager().initData();
        battle->parallel = c.parallel;
        for (int i = 0; i < c.zakos; ++i) manager().createZako(CHARA_SLIME, 50, 0);
        if (c.enemy) battle->changeEnemy(CHARA_SAMURAI, true);
        if (c.enemyDead) chara(kEnemy).setDeathState();
        EXPECT_EQ(battle->isAbleReserveEnemy(), c.expected)
            << "parallel " << c.parallel << " zakos " << c.zakos << " enemy " << c.enemy << " dead "
            << c.enemyDead;
        // The call is made as well as the query, so the two must agree on every row.
        EXPECT_EQ(battle->reserveEnemy(CHARA_BAT, 50, 50, false, 1.0f), c.expected);
        // An accepted reservation is still pending here, and while the battle runs it would make
        // the next row refuse for the wrong reason.
        battle->reservedCharaId = CHARA_NONE;
    }
}

TEST_F(BattleBaseTest, aPendingReservationBlocksTheNextOneWhileRunning) {
    // Room for six is set so that only the pending slime can be the cause of the refusal below.
    battle->parallel = 6;
    run();
    ASSERT_TRUE(battle->reserveEnemy(CHARA_SLIME, 50, 50, false, 1.0f));
    EXPECT_FALSE(battle->isAbleReserveEnemy());
    EXPECT_FALSE(battle->reserveEnemy(CHARA_BAT, 80, 50, false, 1.0f));
    EXPECT_EQ(battle->getReservedCharaId(), CHARA_SLIME);
    EXPECT_EQ(battle->getEnemyHole()->getPosition(), engine::Vec2(50, 50)) << "hole not moved";
}

TEST_F(BattleBaseTest, whileStoppedALaterReservationReplacesThePendingOneAndWaits) {
    battle->parallel = 1;
    ASSERT_TRUE(battle->reserveEnemy(CHARA_SLIME, 50, 50, false, 0.25f));
    ASSERT_TRUE(battle->isAbleReserveEnemy()) << "stopped: always accepted";
    ASSERT_TRUE(battle->reserveEnemy(CHARA_BAT, 70, 60, false, 0.25f));
    EXPECT_EQ(battle->getReservedCharaId(), CHARA_BAT);
    // Four times the opening time passes. The hole opens even though the battle is stopped, but
    // the arrival waits for the battle to run.
    platform.run(framesOf(1.0f));
    EXPECT_TRUE(battle->getEnemyHole()->isOpenFlg());
    EXPECT_EQ(manager().countZakoNum(), 0) << "nobody arrives while the battle is stopped";
    run();
    platform.step();
    EXPECT_EQ(chara(0).charaId, CHARA_BAT);
    // The bat comes out at the place of the second reservation: x = 70, and height 60 - 10 = 50.
    EXPECT_EQ(chara(0).pos, engine::Vec2(70, 50));
    EXPECT_EQ(battle->getReservedCharaId(), CHARA_NONE);
}

TEST_F(BattleBaseTest, reservingNoKindIsRefusedAndLogged) {
    run();
    // Cleared so that the count below holds only the lines of the two refused calls.
    env.log.clear();
    EXPECT_FALSE(battle->reserveEnemy(CHARA_NONE, 50, 50, false, 1.0f));
    // 500 is cast to the enum without being a named kind, so the check has to cover unknown values
    // as well as CHARA_NONE.
    EXPECT_FALSE(battle->reserveEnemy(static_cast<CHARA_ID>(500), 50, 50, false, 1.0f));
    EXPECT_EQ(logLinesWith(env.log, "reserveEnemy"), 2);
    // A refused call must not start opening the hole either, since no enemy would follow.
    EXPECT_EQ(battle->getEnemyHole()->getHoleSprite()->getOpacity(), 0);
    EXPECT_TRUE(battle->isAbleReserveEnemy());
}

// --- pictures ----------------------------------------------------------------------

TEST_F(BattleBaseTest, invincibleEntitiesBlinkEveryTenthOfASecondWithTheirShadows) {
    battle->parallel = 6;
    run();
    freeze();
    ASSERT_TRUE(manager().createZako(CHARA_SLIME, 40, 0));  // invincible for 40 steps
    ASSERT_TRUE(manager().createZako(CHARA_BAT, 160, 30));
    // Slot 1 is made vulnerable, so it serves as the entity that must not blink among those that
    // do.
    chara(1).mutekiCnt = 0;
    // A new battle's player is given a count of its own. As the battle is frozen it does not run
    // down between the rows.
    chara(kPlayer).mutekiCnt = 80;

    // The tenth of a second decides the phase: even ones are dim and odd ones normal. 1250 ms is
    // tenth 12 and dim, 1350 ms is tenth 13 and normal. A normal shadow is at 128 and a dim one at
    // 50, like its entity. Empty slots, here 2 and the enemy's, stay at 0 in both phases.
    const struct {
        int msec;
        int slot;
        int opacity;
        int shadow;
    } cases[] = {
        {0, kPlayer, 50, 50},
        {0, 0, 50, 50},
        {0, 1, 255, 128},
        {0, 2, 0, 0},
        {0, kEnemy, 0, 0},
        {100, kPlayer, 255, 128},
        {100, 0, 255, 128},
        {100, 1, 255, 128},
        {100, 2, 0, 0},
        {1250, kPlayer, 50, 50},
        {1350, kPlayer, 255, 128},
    };
    for (const auto& c : cases) {
        twoFramesAt(c.msec);
        EXPECT_EQ(battle->getEntitySprite(c.slot)->getOpacity(), c.opacity)
            << "slot " << c.slot << " at " << c.msec << " ms";
        EXPECT_EQ(battle->getShadowSprite(c.slot)->getOpacity(), c.shadow)
            << "shadow of " << c.slot << " at " << c.msec << " ms";
    }
    EXPECT_FLOAT_EQ(battle->getShadowSprite(1)->getPositionX(), 160);
    EXPECT_EQ(battle->getEntitySprite(1)->getPicNo(), chara(1).getPicNo());
}

TEST_F(BattleBaseTest, shadowsShrinkAsTheirEntityRises) {
    run();
    freeze();
    // The widths follow 2 - height / 77: 38.5 gives 1.5 and 77 gives 1.0. At 100 this would be
    // about 0.7, so the lower limit of 0.8 takes over, and 140 gives the same.
    const struct {
        float height;
        float scaleX;
    } cases[] = {{0, 2.0f}, {38.5f, 1.5f}, {77, 1.0f}, {100, 0.8f}, {140, 0.8f}};
    for (const auto& c : cases) {
        // Writing the position by hand is only stable because the battle is frozen, as a running
        // step could move the character before the shadow is drawn.
        chara(kPlayer).pos = engine::Vec2(64, c.height);
        twoFramesAt(500);
        MySprite* shadow = battle->getShadowSprite(kPlayer);
        EXPECT_FLOAT_EQ(shadow->getScaleX(), c.scaleX) << c.height;
        EXPECT_FLOAT_EQ(shadow->getScaleY(), 2.0f);
        EXPECT_EQ(shadow->getPosition(), engine::Vec2(64, 148)) << "on the ground under it";
    }
}

// --- character selection -----------------------------------------------------------

TEST_F(BattleBaseTest, selectionClosesThreeSecondsAfterTheLastArrowPress) {
    // The knight is the character at the start, and wizard and knight are the two free ones. One
    // step on gives the wizard, and the next press leads back to the knight.
    battle->changeNextPlayer(true);
    EXPECT_EQ(chara(kPlayer).charaId, CHARA_WIZARD) << "the next owned character";
    EXPECT_EQ(env.global()->saveData.nowCharaId, CHARA_WIZARD);
    EXPECT_TRUE(battle->isSelectFreshFlg());
    EXPECT_EQ(battle->getCharaSelectSec(), 3);
    EXPECT_EQ(battle->getRightButton()->getOpacity(), 200);
    EXPECT_TRUE(battle->getRightButton()->isEnabled());
    // The arrows slide for 0.2 s, or 12 frames, from x = -18 and 218 to 18 and 182. The tap
    // further down needs them in place, because it aims at 182.
    platform.run(framesOf(0.2f) + 1);
    EXPECT_EQ(battle->getLeftButton()->getPosition(), engine::Vec2(18, 216));
    EXPECT_EQ(battle->getRightButton()->getPosition(), engine::Vec2(182, 216));

    // 138 frames after the 13 above make 151, about 2.5 s. That is close enough to the end to show
    // that the next press really extends the time.
    platform.run(framesOf(2.3f));
    EXPECT_GT(battle->getCharaSelectSec(), 0) << "still open 2.5 s after the press";
    env.audio.clear();
    platform.tap(182, 216);  // the right arrow: next again
    EXPECT_EQ(chara(kPlayer).charaId, CHARA_KNIGHT);
    EXPECT_EQ(effects(kCursor), 1);
    EXPECT_EQ(battle->getCharaSelectSec(), 3);

    // Without the press it would close at the third second, a few frames
    // from now; the press counts three per-second hooks again.
    int frames = 0;
    // Counts the frames until the selection closes. The limit of 400 ends the loop if it never
    // does, and the upper bound below then fails.
    while (battle->getCharaSelectSec() > 0 && frames < 400) {
        platform.step();
        ++frames;
    }
    // The seconds are counted by a hook that ticks once per second and not from the moment of the
    // press. The first of the three can therefore come early, so the total lies between two and
    // three seconds, or 120 to 181 frames.
    EXPECT_GT(frames, framesOf(2.0f)) << "the press gave three more seconds";
    EXPECT_LE(frames, framesOf(3.0f) + 1);
    EXPECT_EQ(battle->getCharaSelectSec(), 0);
    EXPECT_FALSE(battle->getLeftButton()->isEnabled());
    EXPECT_FALSE(battle->getRightButton()->isEnabled());
    EXPECT_EQ(battle->getLeftButton()->getOpacity(), 128);
    platform.run(framesOf(0.2f) + 1);
    EXPECT_EQ(battle->getLeftButton()->getPosition(), engine::Vec2(-18, 216));
    EXPECT_EQ(battle->getRightButton()->getPosition(), engine::Vec2(218, 216));
    CharaRing* ring = battle->getCharaRing();
    // The ring has six icons, and each must have faded out along with the name.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ring->getIconBatch()->getChildByTag(i)->getOpacity(), 0) << "ring faded";
    }
    EXPECT_EQ(ring->getNameLabel()->getOpacity(), 0);

    // The tap is repeated at the arrow's former place, where it worked before. Character and sound
    // must both stay unchanged.
    env.audio.clear();
    platform.tap(182, 216);  // out of sight and disabled: nothing
    EXPECT_EQ(chara(kPlayer).charaId, CHARA_KNIGHT);
    EXPECT_EQ(effects(kCursor), 0);
}

TEST_F(BattleBaseTest, arrowsStepThroughOwnedCharactersOnly) {
    // A hundred kills open the samurai; the rest of the list stays locked.
    env.global()->saveData.totalKillNum = 100;
    const struct {
        CHARA_ID from;
        CHARA_ID next;
        CHARA_ID prev;
    } cases[] = {
        {CHARA_KNIGHT, CHARA_WIZARD, CHARA_SAMURAI},
        {CHARA_WIZARD, CHARA_SAMURAI, CHARA_KNIGHT},
        {CHARA_SAMURAI, CHARA_KNIGHT, CHARA_WIZARD},
        {CHARA_NINJA, CHARA_KNIGHT, CHARA_SAMURAI},  // a locked one still finds its neighbours
    };
    // The owned characters form a circle of knight, wizard and samurai, so next from the samurai
    // wraps to the knight. The ninja is locked, but the search walks on from its place in the
    // list: forward to the knight and back to the samurai.
    for (const auto& c : cases) {
        EXPECT_EQ(battle->getNextChara(c.from), c.next) << c.from;
        EXPECT_EQ(battle->getPrevChara(c.from), c.prev) << c.from;
    }

    // The ring shows prev-prev, prev, old, new, next, next-next; the new on top.
    battle->changeNextPlayer(false);
    // The step goes from knight to wizard, so the old one is at index 2 and the new one at index
    // 3. With three owned characters, six places show each of them twice.
    const CHARA_ID shown[6] = {CHARA_WIZARD, CHARA_SAMURAI, CHARA_KNIGHT,
                               CHARA_WIZARD, CHARA_SAMURAI, CHARA_KNIGHT};
    CharaRing* ring = battle->getCharaRing();
    for (int i = 0; i < 6; ++i) {
        auto* icon = static_cast<MySprite*>(ring->getIconBatch()->getChildByTag(i));
        EXPECT_EQ(icon->getPicNo(), LockInfoMaster::getCharaPicNo(shown[i]) + 1) << i;
    }
    EXPECT_EQ(ring->getNameLabel()->getString(), "WIZARD");
    EXPECT_FALSE(battle->isSelectFreshFlg());
    platform.run(8);
    // After the same eight frames, next stands at -98 and previous at -82, eight degrees on either
    // side of -90.
    EXPECT_FLOAT_EQ(ring->getRingNode()->getRotation(), -98.0f) << "next turns backwards";

    battle->changePrevPlayer(true);  // back to the knight; the fresh choice stays as it was
    EXPECT_EQ(chara(kPlayer).charaId, CHARA_KNIGHT);
    // The saved choice must follow each change, or the next battle would begin with the wrong
    // character.
    EXPECT_EQ(env.global()->saveData.nowCharaId, CHARA_KNIGHT);
    EXPECT_FALSE(battle->isSelectFreshFlg());
    EXPECT_EQ(ring->getNameLabel()->getString(), "KNIGHT");
    platform.run(8);
    EXPECT_FLOAT_EQ(ring->getRingNode()->getRotation(), -82.0f) << "previous turns forward";
}

TEST_F(BattleBaseTest, theLeftArrowStepsBackAndTheRightOneOnKeepingTheFreshChoice) {
    env.global()->saveData.totalKillNum = 100;  // knight, wizard and samurai owned
    battle->changeNextPlayer(false);            // as after a defeat: the wizard
    ASSERT_EQ(chara(kPlayer).charaId, CHARA_WIZARD);
    // The taps aim at the arrows' open places, so the 12 frames of sliding have to be over.
    platform.run(framesOf(0.2f) + 1);  // the arrows have slid in
    const struct {
        float x;  // where the finger taps, on the arrow's row
        // Starting from the wizard, two steps back pass the knight and wrap round to the samurai.
        // Two steps on wrap back to the knight and end at the wizard, so both ends of the circle
        // are crossed.
        CHARA_ID now;
    } taps[] = {{18, CHARA_KNIGHT}, {18, CHARA_SAMURAI}, {182, CHARA_KNIGHT}, {182, CHARA_WIZARD}};
    for (const auto& t : taps) {
        env.audio.clear();
        platform.tap(t.x, 216);
        EXPECT_EQ(chara(kPlayer).charaId, t.now) << "tap at x " << t.x;
        EXPECT_EQ(env.global()->saveData.nowCharaId, t.now);
        EXPECT_EQ(effects(kCursor), 1);
        // The selection was opened with false, and a press on an arrow must not turn it into a
        // fresh change.
        EXPECT_FALSE(battle->isSelectFreshFlg()) << "the arrows keep the mode's choice";
    }
    const struct {
        engine::Menu* button;
        const char* normal;
        const char* selected;
    } buttons[] = {
        {battle->getLeftButton(), "img/btn_left_on.png", "img/btn_left_off.png"},
        {battle->getRightButton(), "img/btn_right_on.png", "img/btn_right_off.png"},
    };
    for (const auto& b : buttons) {
        // The ASSERT comes first because front() on an empty list is undefined.
        ASSERT_EQ(b.button->getChildren().size(), 1u);
        auto* item = dynamic_cast<engine::MenuItemImage*>(b.button->getChildren().front());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(textureOf(item->getNormalImage()), b.normal);
        EXPECT_EQ(textureOf(item->getSelectedImage()), b.selected);
    }
}

TEST_F(BattleBaseTest, startingTheBattleClosesAnOpenSelectionAtOnce) {
    battle->changeNextPlayer(true);
    platform.run(framesOf(0.2f) + 1);
    // Only 13 frames have passed, so all three seconds are still left. The 0 below can then come
    // only from startGameAction().
    ASSERT_EQ(battle->getCharaSelectSec(), 3);
    battle->startGameAction();
    EXPECT_EQ(battle->getCharaSelectSec(), 0);
    for (engine::Menu* button : {battle->getLeftButton(), battle->getRightButton()}) {
        // The buttons are disabled at once, while they still stand in view. Their way out takes
        // another 0.2 s, which is why the positions are checked later.
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->getOpacity(), 128);
    }
    platform.run(framesOf(0.2f) + 1);
    EXPECT_EQ(battle->getLeftButton()->getPosition(), engine::Vec2(-18, 216));
    EXPECT_EQ(battle->getRightButton()->getPosition(), engine::Vec2(218, 216));
    EXPECT_EQ(battle->getCharaRing()->getNameLabel()->getOpacity(), 0);
}

TEST_F(BattleBaseTest, withOnlyTheSameCharacterOwnedTheSelectionKeepsIt) {
    // Nothing but the two free characters: the wizard's only neighbour is the knight.
    EXPECT_EQ(battle->getNextChara(CHARA_WIZARD), CHARA_KNIGHT);
    // With two characters owned, next and previous both lead to the other one, so the circle
    // closes after a single step.
    EXPECT_EQ(battle->getNextChara(CHARA_KNIGHT), CHARA_WIZARD);
    EXPECT_EQ(battle->getPrevChara(CHARA_KNIGHT), CHARA_WIZARD);
}

TEST_F(BattleBaseTest, changingCharacterRebuildsTheRingSpriteAndHearts) {
    run();
    platform.touchBegan(100, 200);
    platform.touchMoved(140, 200);  // pull to the left: faces left
    platform.touchEnded(140, 200);
    // Four frames of the action let the sprite take over the facing and the place of the character
    // before both are compared across the change.
    platform.run(4);
    MySprite* old = battle->getEntitySprite(kPlayer);
    ASSERT_TRUE(old->isLeft());
    // Copied by value, because changePlayer() replaces the sprite. The old pointer is not read
    // again after that call.
    const engine::Vec2 at = old->getPosition();
    ArrowCircle* circle = battle->getArrowCircle();
    // 32 degrees is a useful probe because the knight and the dragoon colour it differently, so
    // the change below proves that the ring was rebuilt.
    EXPECT_EQ(tickColour(*circle, 32), (engine::Color4B{255, 255, 0, 153})) << "knight: yellow";

    battle->stopFlg = true;
    battle->changePlayer(CHARA_DRAGOON, true);
    MySprite* now = battle->getEntitySprite(kPlayer);
    EXPECT_EQ(now, battle->getChildByTag(113));
    int withTag = 0;
    // getChildByTag returns a single child, so a leftover sprite could hide behind the new one.
    // Counting the tag finds it.
    for (engine::Node* child : battle->getChildren()) withTag += child->getTag() == 113;
    EXPECT_EQ(withTag, 1);
    EXPECT_EQ(textureOf(now), "img/chara_dragoon.png");
    EXPECT_EQ(now->getPosition(), at);
    EXPECT_TRUE(now->isLeft());
    EXPECT_EQ(now->getPicNo(), chara(kPlayer).getPicNo());
    EXPECT_EQ(now->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(now->getScale(), 2.0f);
    // The dragoon's bands: 32 degrees is the front band, 68 the upper front.
    EXPECT_EQ(tickColour(*circle, 32), (engine::Color4B{0, 255, 0, 153}));
    EXPECT_EQ(tickColour(*circle, 68), (engine::Color4B{255, 255, 0, 153}));
    // Rebuilding the ring must not make it appear, as nobody is pulling at this moment.
    EXPECT_FLOAT_EQ(circle->getRingNode()->getScale(), 0.0f);
    EXPECT_EQ(battle->getLifeMeter()->getMaxLife(), 6);
    EXPECT_EQ(battle->getLifeMeter()->getNowLife(), 6);

    // A defeated character hands its defeat on when the change is not fresh.
    chara(kPlayer).setDeathState();
    battle->changePlayer(CHARA_WIZARD, false);
    EXPECT_TRUE(chara(kPlayer).isDeath());
    // The maximum comes from the wizard, who has 4, while the remaining life stays 0 because the
    // defeat was carried over. A fresh change, as to the dragoon above, fills the hearts instead.
    EXPECT_EQ(battle->getLifeMeter()->getMaxLife(), 4);
    EXPECT_EQ(battle->getLifeMeter()->getNowLife(), 0);
}

// --- hearts and life bar --------------------------------------------------------------

TEST_F(BattleBaseTest, heartsShowThePlayersLifeEvenWhileStopped) {
    ASSERT_TRUE(battle->isStopFlg());
    // The life is written directly, without a hit, so the hearts must be read from the character
    // on each refresh and not from hit events.
    chara(kPlayer).life = 3;
    platform.run(2);
    LifeMeter* meter = battle->getLifeMeter();
    EXPECT_EQ(meter->getNowLife(), 3);
    // Each heart stands for two points of life, with picture 2 for full, 1 for half and 0 for
    // empty. A life of 3 is one full heart and one half, and the others show 0.
    const int pics[5] = {2, 1, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        auto* heart = static_cast<MySprite*>(meter->getHeartBatch()->getChildByTag(i));
        EXPECT_EQ(heart->getPicNo(), pics[i]) << i;
    }
}

TEST_F(BattleBaseTest, lifeBarHangsOverTheLastEnemyHitWhileItIsMarked) {
    battle->parallel = 2;
    run();
    freeze();
    battle->changeEnemy(CHARA_SAMURAI, true);
    chara(kEnemy).pos = engine::Vec2(150, 20);
    chara(kEnemy).life = chara(kEnemy).lifeMax / 2;
    manager().lastTarget = &chara(kEnemy);
    // The battle is frozen, so the mark does not run out by itself and changes only when the test
    // sets it.
    manager().lastTargetCnt = 100;
    platform.step();
    LifeBar* bar = battle->getLifeBar();
    // Height 20 above the ground line at 146, and 34 more to clear the enemy's picture, gives y =
    // 200.
    EXPECT_EQ(bar->getPosition(), engine::Vec2(150, 20 + 146 + 34));
    EXPECT_FLOAT_EQ(bar->getRatio(), 0.5f);

    battle->stopFlg = true;  // stopped: the bar is left where it is
    // The mark is gone, but a stopped battle does not move the bar. The frame after the restart
    // then sends it away.
    manager().lastTargetCnt = 0;
    platform.step();
    EXPECT_FLOAT_EQ(bar->getPositionX(), 150);

    battle->stopFlg = false;
    platform.step();
    // -400 is the x at which the bar waits out of sight when the battle begins.
    EXPECT_FLOAT_EQ(bar->getPositionX(), -400);
}

TEST_F(BattleBaseTest, lifeBarLeavesAMarkedEnemyWhoseSlotWasFreed) {
    battle->parallel = 2;
    run();
    freeze();
    ASSERT_TRUE(manager().createZako(CHARA_BAT, 120, 40));
    manager().lastTarget = &chara(0);
    // The count stays at 100 throughout, so only the emptied slot can be the reason for the bar to
    // leave. lastTarget still points at that slot, which must be recognised as free.
    manager().lastTargetCnt = 100;
    platform.step();
    ASSERT_EQ(battle->getLifeBar()->getPosition(), engine::Vec2(120, 40 + 146 + 34));
    chara(0).initData(CHARA_NONE, TEAM_NONE, CharaData::CPU_LEVEL_NONE);  // it flew off
    platform.step();
    EXPECT_FLOAT_EQ(battle->getLifeBar()->getPositionX(), -400);
}

// --- pause, back, decorations -------------------------------------------------------

TEST_F(BattleBaseTest, pauseStopsTheBattleAndTheMusicAndResumesBoth) {
    battle->parallel = 6;
    // Music has to be playing, or pausing and resuming it would have nothing to act on.
    env.global()->playBgm("snd_ogg/BGM084-100511-moyashitsukusuze-mp3.ogg");
    battle->pauseGame();  // stopped at start: this starts it
    EXPECT_FALSE(battle->isStopFlg());
    ASSERT_TRUE(manager().createZako(CHARA_BAT, 100, 100));
    platform.run(3);
    // Drops the cursor sound of the first pauseGame() call, so the counts of 1 and 2 below belong
    // to the pause and the resume.
    env.audio.clear();
    battle->pauseGame();
    EXPECT_TRUE(battle->isStopFlg());
    EXPECT_TRUE(env.audio.paused);
    EXPECT_EQ(effects(kCursor), 1);
    const engine::Vec2 held = chara(0).pos;
    // Half a second gives the bat, which is placed in the air, ample time to show any movement.
    platform.run(30);
    EXPECT_EQ(chara(0).pos, held) << "nothing moves while paused";
    battle->pauseGame();
    EXPECT_FALSE(battle->isStopFlg());
    EXPECT_FALSE(env.audio.paused);
    EXPECT_EQ(effects(kCursor), 2);
    // Flips the same flag as pauseGame(): the battle was running after the resume and is stopped
    // by this call.
    battle->switchStopGame();
    EXPECT_TRUE(battle->isStopFlg());
}

TEST_F(BattleBaseTest, backTurnsThePageBackToTheTitle) {
    env.audio.clear();
    battle->actionBack();
    EXPECT_EQ(effects("snd_ogg/off_shoto.ogg"), 1);
    // One step is needed before the transition becomes the running scene.
    platform.step();
    auto* turn = dynamic_cast<engine::TransitionPageTurn*>(
        engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(turn, nullptr);
    EXPECT_TRUE(turn->isBackwards());
    // The page turns for half a second, which is 30 frames. The two extra frames let the title
    // take over as the running scene.
    platform.run(framesOf(0.5f) + 2);
    EXPECT_NE(screen<Title>(), nullptr);
}

// The rows run in order on one battle, so each call has to clear the set before it. Set 2 after
// set 1 must give 8 objects and not 6 + 8 = 14.
TEST_F(BattleBaseTest, decorationSetsReplaceOneAnother) {
    const struct {
        BattleBase::BACK_OBJ_SET set;
        size_t count;
    } cases[] = {
        {BattleBase::BACK_OBJ_SET_1, 6},    {BattleBase::BACK_OBJ_SET_2, 8},
        {BattleBase::BACK_OBJ_SET_3, 5},    {BattleBase::BACK_OBJ_SET_4, 8},
        {BattleBase::BACK_OBJ_SET_5, 6},    {BattleBase::BACK_OBJ_SET_6, 8},
        {BattleBase::BACK_OBJ_SET_NONE, 0}, {static_cast<BattleBase::BACK_OBJ_SET>(7), 0},
    };
    for (const auto& c : cases) {
        // The last row casts 7, which names no set. It gives an empty batch like
        // BACK_OBJ_SET_NONE.
        battle->createBackObjSet(c.set);
        EXPECT_EQ(battle->getBackObjBatch()->getChildrenCount(), c.count) << c.set;
    }

    battle->createBackObjSet(BattleBase::BACK_OBJ_SET_4);
    const auto& objs = battle->getBackObjBatch()->getChildren();
    // The ASSERT protects the reads at index 0 and 4 below.
    ASSERT_EQ(objs.size(), 8u);
    auto* first = static_cast<MySprite*>(objs[0]);
    auto* fifth = static_cast<MySprite*>(objs[4]);
    EXPECT_EQ(first->getPicNo(), 6);
    EXPECT_EQ(first->getPosition(), engine::Vec2(14, 154));
    EXPECT_EQ(fifth->getPicNo(), 10);
    EXPECT_EQ(fifth->getPosition(), engine::Vec2(-8, 194));
    EXPECT_EQ(first->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(first->getCellWidth(), 30);
    EXPECT_EQ(first->getColumns(), 8);
    EXPECT_FLOAT_EQ(first->getScale(), 2.0f);
    EXPECT_EQ(first->getOpacity(), 0);
    // The objects begin invisible and fade to an opacity of only 20 out of 255 within half a
    // second, or 30 frames, so they stay faint behind the fighters.
    platform.run(framesOf(0.5f) + 1);
    EXPECT_EQ(first->getOpacity(), 20);
    EXPECT_EQ(fifth->getOpacity(), 20);
}
