/*
 * Checks the board that shows what an unlockable entry is and how it is opened. LockInfoMaster
 * fills a LockInfoData, and initBoard() sets it against the save data to choose the icon, the name
 * or its question marks, and the two condition lines. The language is set in the global before the
 * entry is filled. Boards hang under a shared holder node that keeps them alive through the test.
 */
#include <gtest/gtest.h>

#include "Data/Global.h"
#include "Data/LockInfoData.h"
#include "Master/LockInfoMaster.h"
#include "engine/Label.h"
#include "engine/LayerGradient.h"
#include "engine/Texture2D.h"
#include "support/SceneTest.h"
#include "util/MySprite.h"
#include "widgets/LockInfoBoard.h"

namespace {

class LockInfoBoardTest : public SceneTest {
protected:
    // The holder is made with the first board and retained, so one test can have several boards
    // side by side.
    LockInfoBoard* make() {
        LockInfoBoard* b = LockInfoBoard::create();
        EXPECT_NE(b, nullptr);
        if (holder == nullptr) {
            holder = engine::Node::create();
            holder->retain();
        }
        holder->addChild(b);
        return b;
    }
    ~LockInfoBoardTest() override {
        // Releasing the holder drops the test's own reference to it; without any board there is
        // none.
        if (holder != nullptr) holder->release();
    }
    engine::Node* holder = nullptr;
};

}  // namespace

TEST_F(LockInfoBoardTest, partsStandWhereTheBoardIsCentred) {
    LockInfoBoard* b = make();
    auto* back = dynamic_cast<engine::LayerGradient*>(b->getChildByTag(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getContentSize(), engine::Size(164, 52));
    // Minus half of 164 by 52, which puts the middle of the panel on the board's own position.
    EXPECT_EQ(back->getPosition(), engine::Vec2(-82, -26));
    EXPECT_EQ(back->getStartColor(), (engine::Color4B{128, 128, 128, 64}));
    EXPECT_EQ(back->getEndColor(), (engine::Color4B{255, 255, 255, 16}));
    // The gradient runs straight down, from the grey start colour to the fainter white.
    EXPECT_EQ(back->getVector(), engine::Vec2(0, -1));

    MySprite* icon = b->getIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTexture()->getPath(), "img/other_lock_list.png");
    EXPECT_EQ(icon->getPosition(), engine::Vec2(-64, -8));
    EXPECT_FLOAT_EQ(icon->getScale(), 1.5f);
    EXPECT_EQ(icon->getPicNo(), 0);
    EXPECT_EQ(icon->getColumns(), 12);

    // The name is larger and stands above the two condition lines, which share a left edge to the
    // right of the icon.
    const struct {
        engine::Label* label;
        engine::Vec2 at;
        float scale;
        int order;
    } labels[] = {{b->getNameLabel(), {-76, 20}, 0.5f, 4},
                  {b->getInfoLabel1(), {-46, 0}, 0.4f, 5},
                  {b->getInfoLabel2(), {-46, -13}, 0.4f, 5}};
    for (const auto& l : labels) {
        ASSERT_NE(l.label, nullptr);
        EXPECT_EQ(l.label->getPosition(), l.at);
        EXPECT_FLOAT_EQ(l.label->getScale(), l.scale);
        EXPECT_EQ(l.label->getLocalZOrder(), l.order);
        EXPECT_EQ(l.label->getAnchorPoint(), engine::Vec2(0, 0.5f));
        EXPECT_EQ(l.label->getColor(), (engine::Color3B{70, 70, 70}));
        EXPECT_EQ(l.label->getFontFile(), "fonts/RE120v.ttf");
        // The texts stay empty until initBoard() is called.
        EXPECT_EQ(l.label->getString(), "");
    }
    EXPECT_EQ(b->getInfoLabel2()->getTag(), 6);
}

// The same entry is shown before and after its condition is met. Icon and name change, 16 to 17
// and question marks to SAMURAI, while the condition lines stay.
TEST_F(LockInfoBoardTest, aCharacterShowsLockedThenOpenWithTheSameConditions) {
    Global* global = env.global();
    global->englishFlg = true;
    LockInfoData data;
    LockInfoMaster::setLockInfoData(LOCK_CHARA_SAMURAI, &data);

    LockInfoBoard* locked = make();
    locked->initBoard(&data, &global->saveData);
    EXPECT_EQ(locked->getIcon()->getPicNo(), 16);
    // The hidden name starts with a full-width space, written as an escape so that it can be seen
    // in the source.
    EXPECT_EQ(locked->getNameLabel()->getString(), "\u3000？？？？");
    EXPECT_EQ(locked->getInfoLabel1()->getString(), "STAGE1 EASY CLEAR");
    EXPECT_EQ(locked->getInfoLabel2()->getString(), "OR TOTAL KILL 100");

    // A record for stage 1 on easy meets the first condition. The two are joined by OR, so the
    // kill total need not be reached.
    global->saveData.updateRecord(SaveData::RECORD_STAGE1_EASY, 95);
    // A second board is built from the same data, so the difference can only come from the save
    // data.
    LockInfoBoard* open = make();
    open->initBoard(&data, &global->saveData);
    EXPECT_EQ(open->getIcon()->getPicNo(), 17);
    EXPECT_EQ(open->getNameLabel()->getString(), "SAMURAI");
    EXPECT_EQ(open->getInfoLabel1()->getString(), "STAGE1 EASY CLEAR");
    EXPECT_EQ(open->getInfoLabel2()->getString(), "OR TOTAL KILL 100");
}

TEST_F(LockInfoBoardTest, anEmptySecondLineShowsNothingAndJapaneseTextsPassThrough) {
    Global* global = env.global();
    global->englishFlg = false;
    LockInfoData data;
    LockInfoMaster::setLockInfoData(LOCK_CHARA_KNIGHT, &data);
    LockInfoBoard* b = make();
    b->initBoard(&data, &global->saveData);
    EXPECT_EQ(b->getIcon()->getPicNo(), 13);  // free: open from the start
    EXPECT_EQ(b->getNameLabel()->getString(), "ナイト");
    EXPECT_EQ(b->getInfoLabel1()->getString(), "さいしょからかいほう");
    // An entry with a single condition leaves the second label empty and does not fill it with a
    // placeholder.
    EXPECT_EQ(b->getInfoLabel2()->getString(), "");
}

TEST_F(LockInfoBoardTest, noEntryIsLoggedAndLeavesTheBoardEmpty) {
    LockInfoBoard* b = make();
    // A null entry is accepted: the board logs it and keeps the icon and texts it had when
    // created.
    b->initBoard(nullptr, &env.global()->saveData);
    EXPECT_EQ(b->getIcon()->getPicNo(), 0);
    EXPECT_EQ(b->getNameLabel()->getString(), "");
    EXPECT_TRUE(env.log.contains("LockInfoBoard: no entry to show; the board stays empty"));
}
