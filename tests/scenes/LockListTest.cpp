/*
 * Starts the lock list screen and checks which boards it shows, where they stand, what they say
 * and how it answers a finger. Tests that depend on records, kill counts or the language write
 * them to the global state first and then call startList(), which also empties the audio log so
 * that later sound checks see just the test's own taps. Boards are reached through the scroll
 * view's container, either in child order or by the tag 104 + lock id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Global.h"
#include "MenuTestSupport.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "scenes/LockList.h"
#include "scenes/Title.h"
#include "support/SceneTest.h"
#include "util/MySprite.h"
#include "widgets/Clock.h"
#include "widgets/LockInfoBoard.h"

namespace {

class LockListTest : public SceneTest {
protected:
    // The records have to be in place before the cached pro flag is refreshed, and the refresh
    // goes to Global::instance(), so `save` is expected to be that instance's own data. Call it
    // before startList().
    void makePro(SaveData& save) {
        save.updateRecord(SaveData::RECORD_STAGE1_HARD, 120);
        save.updateRecord(SaveData::RECORD_STAGE2_HARD, 130);
        save.updateRecord(SaveData::RECORD_STAGE3_HARD, 140);
        Global::instance()->updateCacheProFlg();
    }

    // A failed start is recorded as a failure but null is still returned, because ASSERT_NE can't
    // be used in a function that returns a value.
    LockList* startList() {
        LockList* l = start<LockList>(LockList::scene());
        EXPECT_NE(l, nullptr);
        env.audio.clear();
        return l;
    }

    static engine::Node* container(LockList* l) { return l->getScrollView()->getContainer(); }

    // The boards in drawing order.
    static std::vector<LockInfoBoard*> boards(LockList* l) {
        std::vector<LockInfoBoard*> found;
        for (engine::Node* child : container(l)->getChildren()) {
            // The container also holds the two kill count labels (tags 101 and 102); the cast
            // drops them.
            if (auto* b = dynamic_cast<LockInfoBoard*>(child)) found.push_back(b);
        }
        return found;
    }

    // Null means that the list has no board for this lock, which is how a test tells a hidden lock
    // from a closed one.
    static LockInfoBoard* boardOf(LockList* l, int lockId) {
        return dynamic_cast<LockInfoBoard*>(container(l)->getChildByTag(104 + lockId));
    }
};

}  // namespace

TEST_F(LockListTest, boardsFollowTheProFlagInTableOrderAndStack52PointsApart) {
    // Locks 3, 4, 6 and those from 19 up are left out for a plain player. The 16 boards at 52
    // points each give the height 832; the pro height 1976 is 38 rows of 52 for 37 boards. The
    // last board therefore stands at 864 - 780 - 58 = 26 for a plain player and at 2008 - 1872 -
    // 58 = 78 for a pro.
    const std::vector<int> plainIds = {0, 1, 2, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    std::vector<int> allIds;
    for (int i = 0; i < 37; ++i) allIds.push_back(i);
    const struct {
        bool pro;
        float h;
        const std::vector<int>* ids;
    } cases[] = {{false, 832, &plainIds}, {true, 1976, &allIds}};
    for (const auto& c : cases) {
        // Without the reset, state from one round could carry over into the next.
        env.resetGlobal();
        if (c.pro) makePro(env.global()->saveData);
        LockList* l = startList();
        engine::ScrollView* view = l->getScrollView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getContentSize(), engine::Size(200, c.h + 32)) << c.pro;
        EXPECT_EQ(container(l)->getContentSize(), engine::Size(200, c.h + 32));

        const std::vector<LockInfoBoard*> found = boards(l);
        ASSERT_EQ(found.size(), c.ids->size()) << c.pro;
        for (size_t n = 0; n < found.size(); ++n) {
            const int id = (*c.ids)[n];
            // The z order follows the lock id, while the height follows the row. The fourth plain
            // board is lock 5, so it has z order 109 but stands at 864 - 156 - 58 = 650.
            EXPECT_EQ(found[n]->getLocalZOrder(), 104 + id) << c.pro << " board " << n;
            EXPECT_EQ(found[n]->getPosition(),
                      engine::Vec2(118, c.h + 32 - 52.0f * static_cast<float>(n) - 58))
                << c.pro << " board " << n;
        }
        // The first board stands 58 points below the top of the content.
        EXPECT_FLOAT_EQ(c.h + 32 - found.front()->getPositionY(), 58);
    }
}

TEST_F(LockListTest, theScrollViewOpensAtTheTopOfItsContent) {
    LockList* l = startList();
    engine::ScrollView* view = l->getScrollView();
    EXPECT_EQ(l->getChildByTag(103), view);
    EXPECT_EQ(view->getLocalZOrder(), 103);
    EXPECT_EQ(view->getViewSize(), engine::Size(200, 300));
    EXPECT_FLOAT_EQ(view->getPositionX(), 0);
    EXPECT_EQ(view->getDirection(), engine::ScrollView::Direction::VERTICAL);
    EXPECT_FALSE(view->isBounceable());
    // The content is 832 + 32 = 864 high and the view 300, so showing the top means an offset of
    // 300 - 864 = -564, which is also the smallest offset allowed.
    EXPECT_EQ(view->getContentOffset(), engine::Vec2(0, 268 - 832));
    EXPECT_EQ(view->getContentOffset(), view->minContainerOffset());
    EXPECT_FLOAT_EQ(l->getClock()->getPositionX(), -200);
}

TEST_F(LockListTest, aFingerScrollsTheListDown) {
    LockList* l = startList();
    engine::ScrollView* view = l->getScrollView();
    platform.touchBegan(100, 100);
    // Two moves of 60 points add up to 120. The finger goes up, so the content follows it up and
    // lower boards come into view: the offset goes from -564 to -444.
    platform.touchMoved(100, 160);
    platform.touchMoved(100, 220);
    platform.touchEnded(100, 220);
    platform.step();
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 268 - 832 + 120);
}

TEST_F(LockListTest, theTotalKillCountStandsAtTheTop) {
    env.global()->saveData.totalKillNum = 1234;
    LockList* l = startList();
    const struct {
        int tag;
        const char* text;
        // With the content 864 high, the caption sits 9 points below its top and the number 22.
        // The anchor at the right edge keeps both flush at x 188 however many digits the total
        // has.
        float y;
    } labels[] = {{101, "TOTAL KILL", 832 + 23}, {102, "1234", 832 + 10}};
    for (const auto& c : labels) {
        auto* label = dynamic_cast<engine::Label*>(container(l)->getChildByTag(c.tag));
        ASSERT_NE(label, nullptr) << c.text;
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getPosition(), engine::Vec2(188, c.y));
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(1, 0.5f));
        EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
        EXPECT_EQ(label->getColor(), (engine::Color3B{70, 70, 70}));
        EXPECT_EQ(label->getFontFile(), "fonts/RE120v.ttf");
        EXPECT_EQ(label->getLocalZOrder(), c.tag);
    }
}

TEST_F(LockListTest, boardsShowWhatThisPlayerHasOpened) {
    env.global()->englishFlg = true;
    env.global()->saveData.totalKillNum = 300;  // stages 1 and 2, not 3; samurai at 100
    LockList* l = startList();
    // Locks 2, 11 and 18 are still closed: their boards are in the list, but the name is replaced
    // by the same row of question marks.
    const struct {
        int id;
        int pic;
        const char* name;
    } cases[] = {{0, 1, "STAGE1"},           {1, 3, "STAGE2"},          {2, 4, "\u3000？？？？"},
                 {7, 13, "KNIGHT"},          {9, 17, "SAMURAI"},        {10, 19, "DRAGOON"},
                 {11, 26, "\u3000？？？？"}, {18, 24, "\u3000？？？？"}};
    for (const auto& c : cases) {
        LockInfoBoard* b = boardOf(l, c.id);
        ASSERT_NE(b, nullptr) << c.id;
        EXPECT_EQ(b->getIcon()->getPicNo(), c.pic) << c.id;
        EXPECT_EQ(b->getNameLabel()->getString(), c.name) << c.id;
    }
    EXPECT_EQ(boardOf(l, 2)->getInfoLabel1()->getString(), "BEST SCORE 25 CLEAR");
    EXPECT_EQ(boardOf(l, 2)->getInfoLabel2()->getString(), "OR TOTAL KILL 600");
    EXPECT_EQ(boardOf(l, 3), nullptr);  // quest: pro players only
}

TEST_F(LockListTest, proPlayersSeeQuestAndBossRushOpen) {
    env.global()->englishFlg = true;
    makePro(env.global()->saveData);
    LockList* l = startList();
    const struct {
        int id;
        int pic;
        const char* name;
    } cases[] = {{3, 11, "QUEST"}, {4, 9, "BOSS RUSH"}};
    for (const auto& c : cases) {
        LockInfoBoard* b = boardOf(l, c.id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getIcon()->getPicNo(), c.pic);
        EXPECT_EQ(b->getNameLabel()->getString(), c.name);
        // An opened board goes on showing the condition that opened it.
        EXPECT_EQ(b->getInfoLabel1()->getString(), "ALL STAGE CLEAR");
    }
    // The gunman needs 3300 kills or an endless best of 60, even for a pro.
    EXPECT_EQ(boardOf(l, 19)->getNameLabel()->getString(), "\u3000？？？？");
}

TEST_F(LockListTest, backTurnsThePageBackToTheTitle) {
    startList();
    platform.tap(18, 282);
    EXPECT_EQ(env.audio.effectsPlayed(), std::vector<std::string>{"snd_ogg/off_shoto.ogg"});
    // The turn can be read only while it waits to replace the running scene, so it is checked
    // before the 40 frames below let it finish.
    engine::TransitionPageTurn* turn = menutest::pendingPageTurn();
    ASSERT_NE(turn, nullptr);
    EXPECT_TRUE(turn->isBackwards());
    EXPECT_FLOAT_EQ(turn->getDuration(), 0.5f);
    EXPECT_NE(menutest::pageTurnTarget<Title>(), nullptr);
    platform.run(40);
    EXPECT_NE(screen<Title>(), nullptr);
}
