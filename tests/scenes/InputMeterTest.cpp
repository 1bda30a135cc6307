/*
 * Checks the meter that sets a number by two arrows and shows it as a row of lit and dark cells.
 * make() builds a meter under a shared holder node, then the tests change the maximum or value, or
 * press the arrows, and read the cells back by tag. A cell's tag is its index from the left, with
 * picture 0 for lit and 1 for dark. Setting a maximum rebuilds the row and fills it, so a test
 * that wants another value has to set it afterwards.
 */
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/Menu.h"
#include "engine/SpriteBatchNode.h"
#include "support/SceneTest.h"
#include "util/MySprite.h"
#include "widgets/InputMeter.h"

namespace {

class InputMeterTest : public SceneTest {
protected:
    // The holder is made on first use, and each meter becomes its child, which keeps it alive
    // until the fixture goes.
    InputMeter* make() {
        InputMeter* m = InputMeter::create();
        EXPECT_NE(m, nullptr);
        if (holder == nullptr) {
            holder = engine::Node::create();
            holder->retain();
        }
        holder->addChild(m);
        return m;
    }
    ~InputMeterTest() override {
        // A test that made no meter has no holder to release.
        if (holder != nullptr) holder->release();
    }

    static int cellPic(InputMeter* m, int i) {
        auto* cell = dynamic_cast<MySprite*>(m->getBarBatch()->getChildByTag(i));
        // A missing cell gives -99, which matches neither picture, so the comparison fails with a
        // message instead of reading through null.
        return cell != nullptr ? cell->getPicNo() : -99;
    }

    engine::Node* holder = nullptr;
};

}  // namespace

TEST_F(InputMeterTest, newMeterHasItsBatchArrowsAndDefaults) {
    InputMeter* m = make();
    EXPECT_EQ(m->getMaxValue(), 5);
    EXPECT_EQ(m->getValue(), 0);
    ASSERT_NE(m->getBarBatch(), nullptr);
    EXPECT_EQ(m->getChildByTag(2), m->getBarBatch());
    EXPECT_EQ(m->getBarBatch()->getTexture()->getPath(), "img/deco_meter_bar.png");
    EXPECT_EQ(menutest::menuOf(m, 3), m->getLeftButton());
    EXPECT_EQ(menutest::menuOf(m, 4), m->getRightButton());
    EXPECT_EQ(m->getLeftButton()->getPosition(), engine::Vec2(-20, 1));
    EXPECT_EQ(m->getRightButton()->getPosition(), engine::Vec2(20, 1));
    EXPECT_EQ(menutest::normalPicture(m, 3), "img/btn_left_on.png");
    EXPECT_EQ(menutest::normalPicture(m, 4), "img/btn_right_on.png");
    EXPECT_EQ(m->getLeftButton()->getOpacity(), 200);
    EXPECT_FLOAT_EQ(menutest::itemOf(m, 4)->getScale(), 2.0f);
}

// The arrows stand at 5 for each cell plus 16 from the middle: 10 cells give 66, 5 give 41 and
// none gives 16.
TEST_F(InputMeterTest, setMaxValueLaysOutLitCellsAndMovesTheArrows) {
    const struct {
        int n;
        float arrowX;
    } cases[] = {{10, 66}, {8, 56}, {5, 41}, {1, 21}, {0, 16}};
    for (const auto& c : cases) {
        InputMeter* m = make();
        // A value other than the maximum is set first, so the check below proves that
        // setMaxValue() fills the meter.
        m->setValue(2);
        m->setMaxValue(c.n);
        EXPECT_EQ(m->getMaxValue(), c.n);
        EXPECT_EQ(m->getValue(), c.n);
        ASSERT_EQ(m->getBarBatch()->getChildrenCount(), static_cast<size_t>(c.n)) << c.n;
        for (int i = 0; i < c.n; ++i) {
            auto* cell = dynamic_cast<MySprite*>(m->getBarBatch()->getChildByTag(i));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->getLocalZOrder(), i);
            // Dividing by 2.0f keeps the half for odd counts: with 5 cells the first is at (0 -
            // 2.5) * 10 + 6 = -19 and the last at 21.
            EXPECT_FLOAT_EQ(cell->getPositionX(), (i - c.n / 2.0f) * 10 + 6) << c.n << " " << i;
            EXPECT_FLOAT_EQ(cell->getPositionY(), 0);
            EXPECT_EQ(cell->getPicNo(), 0);
            EXPECT_FALSE(cell->isLeft());
            EXPECT_FLOAT_EQ(cell->getScale(), 2.0f);
            EXPECT_EQ(cell->getTextureRect().size, engine::Size(6, 14));
        }
        EXPECT_FLOAT_EQ(m->getLeftButton()->getPositionX(), -c.arrowX) << c.n;
        EXPECT_FLOAT_EQ(m->getRightButton()->getPositionX(), c.arrowX) << c.n;
        EXPECT_FLOAT_EQ(m->getRightButton()->getPositionY(), 1);
    }
}

TEST_F(InputMeterTest, aNewMaximumReplacesTheOldCells) {
    InputMeter* m = make();
    m->setMaxValue(10);
    m->setMaxValue(3);
    EXPECT_EQ(m->getBarBatch()->getChildrenCount(), 3u);
    // Tag 5 existed with ten cells; finding it now would mean that old cells were left in the
    // batch.
    EXPECT_EQ(m->getBarBatch()->getChildByTag(5), nullptr);
}

TEST_F(InputMeterTest, aNegativeMaximumIsLoggedAndTakenAsZero) {
    InputMeter* m = make();
    m->setMaxValue(-4);
    EXPECT_EQ(m->getMaxValue(), 0);
    EXPECT_EQ(m->getBarBatch()->getChildrenCount(), 0u);
    EXPECT_TRUE(env.log.contains("InputMeter: maximum -4 is below 0; 0 is taken"));
}

// Values are held between 0 and the maximum of 8, so 12 becomes 8 and -2 becomes 0. The cells with
// an index below the stored value are lit.
TEST_F(InputMeterTest, setValueClampsAndLightsTheCellsBelowIt) {
    const struct {
        int set;
        int stored;
    } cases[] = {{3, 3}, {0, 0}, {8, 8}, {-2, 0}, {12, 8}, {7, 7}};
    InputMeter* m = make();
    m->setMaxValue(8);
    for (const auto& c : cases) {
        m->setValue(c.set);
        EXPECT_EQ(m->getValue(), c.stored) << c.set;
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(cellPic(m, i), i < c.stored ? 0 : 1) << c.set << " cell " << i;
        }
    }
}

TEST_F(InputMeterTest, arrowsStepByOneWithTheirSoundAndStopAtTheEnds) {
    InputMeter* m = make();
    m->setMaxValue(10);
    env.audio.clear();

    // The sound plays even when the value cannot move.
    ASSERT_TRUE(menutest::press(m, 4));  // already full
    EXPECT_EQ(m->getValue(), 10);
    EXPECT_EQ(env.audio.effectsPlayed(), std::vector<std::string>{"snd_ogg/cursor_katai2.ogg"});

    ASSERT_TRUE(menutest::press(m, 3));
    ASSERT_TRUE(menutest::press(m, 3));
    EXPECT_EQ(m->getValue(), 8);
    // At a value of 8 the last lit cell is index 7 and the first dark one is 8.
    EXPECT_EQ(cellPic(m, 8), 1);
    EXPECT_EQ(cellPic(m, 7), 0);

    m->setValue(0);
    ASSERT_TRUE(menutest::press(m, 3));  // already empty
    EXPECT_EQ(m->getValue(), 0);
    ASSERT_TRUE(menutest::press(m, 4));
    EXPECT_EQ(m->getValue(), 1);
    // Five presses give five sounds, counting the two at the ends; the call to setValue(0) adds
    // none.
    EXPECT_EQ(env.audio.effectsPlayed().size(), 5u);
}
