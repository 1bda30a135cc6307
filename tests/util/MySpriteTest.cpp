// MySprite on the headless backend: picture numbers to cells of the sheet,
// the unchanged-number shortcut, mirroring, and the nearest sampling and
// scale every sheet sprite gets.

#include <gtest/gtest.h>

#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"
#include "platform/headless/HeadlessLog.h"
#include "support/SceneTest.h"
#include "util/MySprite.h"

namespace {

// A picture that is not among the assets: the headless renderer stands a
// 64 x 64 placeholder in for it, which is all the cell arithmetic needs.
constexpr const char* kSheet = "img/test_sheet_64.png";

class MySpriteTest : public SceneTest {
protected:
    // Keeps a sprite alive for the test without a scene.
    MySprite* hold(MySprite* sprite) {
        if (sprite != nullptr) {
            sprite->retain();
            held.push_back(sprite);
        }
        return sprite;
    }
    ~MySpriteTest() override {
        for (MySprite* s : held) s->release();
    }

    std::vector<MySprite*> held;
};

}  // namespace

TEST_F(MySpriteTest, pictureNumbersCountCellsRowByRowFromTheTopLeft) {
    const struct {
        int cellWidth, cellHeight, columns;
        int picNo;
        engine::Rect rect;
    } cases[] = {
        {20, 20, 3, 0, {0, 0, 20, 20}},
        {20, 20, 3, 2, {40, 0, 20, 20}},   // last cell of the first row
        {20, 20, 3, 3, {0, 20, 20, 20}},   // first of the second row
        {20, 20, 3, 7, {20, 40, 20, 20}},  // column 1, row 2
        {8, 12, 16, 26, {80, 12, 8, 12}},  // the digit sheet's colon
        {14, 6, 1, 2, {0, 12, 14, 6}},     // one cell per row
    };
    for (const auto& c : cases) {
        MySprite* sprite = hold(MySprite::create(kSheet, c.cellWidth, c.cellHeight, c.columns, 1));
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->setPicNo(c.picNo));
        EXPECT_EQ(sprite->getPicNo(), c.picNo);
        EXPECT_EQ(sprite->getTextureRect(), c.rect)
            << c.cellWidth << "x" << c.cellHeight << "/" << c.columns << " #" << c.picNo;
        EXPECT_EQ(sprite->getContentSize(), engine::Size(c.cellWidth, c.cellHeight));
    }
}

TEST_F(MySpriteTest, theSameNumberAgainChangesNothing) {
    MySprite* sprite = hold(MySprite::create(kSheet, 16, 16, 4, 2));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPicNo(), -1);
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 64, 64)) << "the whole picture at first";
    EXPECT_TRUE(sprite->setPicNo(5));
    sprite->setTextureRect(engine::Rect(1, 2, 3, 4));  // a stray change the shortcut leaves alone
    EXPECT_FALSE(sprite->setPicNo(5));
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(1, 2, 3, 4));
    EXPECT_TRUE(sprite->setPicNo(6));
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(32, 16, 16, 16));
}

TEST_F(MySpriteTest, leftMirrorsTheSpriteAndRemembersIt) {
    MySprite* sprite = hold(MySprite::create(kSheet, 16, 16, 4, 2));
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isLeft());
    EXPECT_FALSE(sprite->isFlipX());
    for (bool left : {true, false, true}) {
        sprite->setLeft(left);
        EXPECT_EQ(sprite->isLeft(), left);
        EXPECT_EQ(sprite->isFlipX(), left);
    }
}

TEST_F(MySpriteTest, bothMakersScaleAndSampleWithoutSmoothing) {
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(kSheet, 29);
    ASSERT_NE(batch, nullptr);
    batch->retain();
    MySprite* fromFile = hold(MySprite::create(kSheet, 16, 16, 4, 2.0f));
    MySprite* shared = hold(MySprite::createWithTexture(batch->getTexture(), 16, 16, 4, 1.5f));
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(shared, nullptr);
    EXPECT_FLOAT_EQ(fromFile->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(fromFile->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(shared->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(shared->getScaleY(), 1.5f);
    EXPECT_TRUE(fromFile->getTexture()->isAlias());
    EXPECT_EQ(shared->getTexture(), batch->getTexture()) << "a batch needs its one texture";
    EXPECT_TRUE(shared->getTexture()->isAlias());
    batch->release();
}

TEST_F(MySpriteTest, aSheetWithNoColumnsIsReadAsOneCellPerRow) {
    MySprite* sprite = hold(MySprite::create(kSheet, 10, 10, 0, 1));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getColumns(), 1);
    sprite->setPicNo(3);
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 30, 10, 10));
}

TEST_F(MySpriteTest, aMissingPictureLeavesAnEmptySpriteThatStillTakesNumbers) {
    // The engine logs the missing picture; the game goes on without it.
    for (MySprite* sprite : {hold(MySprite::create("", 16, 16, 4, 2)),
                             hold(MySprite::createWithTexture(nullptr, 16, 16, 4, 2))}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_TRUE(sprite->setPicNo(5));
        EXPECT_EQ(sprite->getTextureRect(), engine::Rect(16, 16, 16, 16));
        EXPECT_FLOAT_EQ(sprite->getScale(), 2.0f);
    }
}

TEST_F(MySpriteTest, aNegativeNumberIsLoggedAndShowsTheFirstCell) {
    MySprite* sprite = hold(MySprite::create(kSheet, 16, 16, 4, 2));
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->setPicNo(5));
    env.log.clear();
    EXPECT_TRUE(sprite->setPicNo(-3));
    EXPECT_EQ(sprite->getPicNo(), 0);
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 16, 16));
    int lines = 0;
    for (const std::string& text : env.log.texts())
        lines += text.find("MySprite") != std::string::npos;
    EXPECT_EQ(lines, 1);
}
