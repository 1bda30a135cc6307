// The keyboard focus over a screen's buttons: which items it can land on
// (enabled, visible, on the canvas, not covered), reading order, moves by
// direction with wrapping, the back button passed over at first, and the
// frame following or hiding with its item.

#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Menu.h"
#include "engine/MenuFocus.h"
#include "engine/MenuItemImage.h"

namespace enginetest {
namespace {

using engine::Menu;
using engine::MenuFocus;
using engine::MenuItemImage;
using engine::Vec2;
using Move = MenuFocus::Move;

// Places buttons on a 200 x 300 canvas and checks which of them the keyboard focus can reach and
// where each move takes it. Every fixture button sits in a menu of its own and is entered in a map
// from item to name, so results can be compared as readable names. The tests either ask MenuFocus
// for its static list of targets or drive one focus object through show() and move(). Presses are
// logged too, to show that moving the focus triggers none.
constexpr engine::Size kCanvas{200, 300};

class MenuFocusTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    // A 64 x 64 button (the placeholder picture) centred at `at`.
    MenuItemImage* button(const std::string& name, Vec2 at, int order = 0) {
        auto* item = MenuItemImage::create("img/btn_on.png", "img/btn_off.png",
                                           [this, name](engine::Ref*) { pressed.push_back(name); });
        item->setPosition(at);
        // One menu per button lets `order` stack the buttons against each other. With the menu at
        // (0, 0), the item's position is also its position in the scene.
        Menu* menu = Menu::create(item);
        menu->setPosition(Vec2(0, 0));
        scene->addChild(menu, order);
        names[item] = name;
        return item;
    }
    std::string focusedName() const {
        auto it = names.find(focus.focused());
        // Gives "none" when the focused item is not one that button() made, as when nothing is
        // focused.
        return it == names.end() ? "none" : it->second;
    }
    std::vector<std::string> order() {
        std::vector<std::string> out;
        for (const auto& t : MenuFocus::targets(scene, kCanvas)) out.push_back(names[t.item]);
        return out;
    }

    ProbeScene* scene = nullptr;
    MenuFocus focus;
    std::map<const engine::MenuItem*, std::string> names;
    std::vector<std::string> pressed;
};

TEST_F(MenuFocusTest, onlyPressableButtonsOnTheCanvasInReadingOrder) {
    button("bottom", Vec2(100, 40));
    button("right", Vec2(150, 200));
    button("left", Vec2(50, 202));  // the same row despite 2 points
    button("top", Vec2(100, 270));
    button("parked", Vec2(-40, 200));
    button("disabled", Vec2(100, 120))->setEnabled(false);
    button("hidden", Vec2(40, 120))->setVisible(false);
    // Rows run from the top down, so y 270 comes first and y 40 last. Left (y 202) and right (y
    // 200) count as one row and are sorted by x, 50 before 150. The parked button spans x -72 to
    // -8, wholly off the canvas.
    EXPECT_EQ(order(), (std::vector<std::string>{"top", "left", "right", "bottom"}));
}

TEST_F(MenuFocusTest, aButtonCoveredByAnotherMenuIsNoTarget) {
    button("under", Vec2(100, 150), 1);
    button("over", Vec2(110, 150), 2);
    // The upper button spans x 78 to 142 and so covers the lower one's centre at x 100. The strip
    // from 68 to 78 that stays free does not make the lower one a target.
    EXPECT_EQ(order(), (std::vector<std::string>{"over"}));
    EXPECT_EQ(names[MenuFocus::itemAt(scene, Vec2(100, 150))], "over");
}

TEST_F(MenuFocusTest, movesGoToTheNearestButtonThatWayAndWrap) {
    button("a", Vec2(50, 250));
    button("b", Vec2(150, 250));
    button("c", Vec2(60, 150));
    button("d", Vec2(100, 50));
    struct Step {
        Move move;
        const char* expect;
    };
    // Nearest the middle (100, 150) is c, 40 points away. Down from b picks c, 100 lower, before
    // d, 200 lower. Down from d finds nothing below and wraps to the top row, and Up from a wraps
    // to d. Next and Previous follow the reading order a, b, c, d, so they step from c to d and
    // back.
    const Step steps[] = {
        {Move::Down, "c"},  // the first move only shows the focus, nearest the middle
        {Move::Up, "a"},    {Move::Right, "b"}, {Move::Down, "c"},     {Move::Down, "d"},
        {Move::Down, "a"},  {Move::Up, "d"},    {Move::Left, "c"},     {Move::Next, "d"},
        {Move::Previous, "c"},
    };
    for (const Step& s : steps) {
        focus.move(scene, kCanvas, s.move);
        EXPECT_EQ(focusedName(), s.expect);
    }
    ASSERT_NE(focus.frame(), nullptr);
    EXPECT_TRUE(focus.frame()->isVisible());
}

TEST_F(MenuFocusTest, theBackButtonIsPassedOverAtFirstButReachable) {
    auto* back = button("back", Vec2(20, 280));
    button("start", Vec2(100, 150));
    focus.show(scene, kCanvas, back);
    EXPECT_EQ(focusedName(), "start");
    // The back button is named again, yet Up from y 150 lands on it at y 280: it is passed over as
    // a starting place, not as a target of moves.
    focus.move(scene, kCanvas, Move::Up, back);
    EXPECT_EQ(focusedName(), "back");
}

TEST_F(MenuFocusTest, theFrameFollowsItsButtonAndHidesWhenItGoes) {
    auto* item = button("one", Vec2(100, 150));
    button("two", Vec2(100, 50));
    focus.show(scene, kCanvas);
    ASSERT_EQ(focusedName(), "one");
    EXPECT_EQ(*focus.pressPoint(scene, kCanvas), Vec2(100, 150));
    item->setPosition(Vec2(120, 160));
    // The point is worked out from the item's present position, so a button that moves under the
    // focus is still pressed at its centre.
    EXPECT_EQ(*focus.pressPoint(scene, kCanvas), Vec2(120, 160));
    item->setEnabled(false);
    // The optional is empty once the focused button is disabled. The focus does not jump to "two",
    // though that one could still be pressed.
    EXPECT_FALSE(focus.pressPoint(scene, kCanvas).has_value());
    EXPECT_FALSE(focus.isShown());
    EXPECT_FALSE(focus.frame()->isVisible());
    EXPECT_TRUE(pressed.empty());  // the focus itself presses nothing
}

TEST_F(MenuFocusTest, aTaggedButtonIsFoundOnTheScreenLayer) {
    auto* layer = engine::Layer::create();
    scene->addChild(layer);
    auto* item = MenuItemImage::create("img/btn_on.png", "img/btn_off.png", [](engine::Ref*) {});
    item->setPosition(Vec2(30, 30));
    Menu* menu = Menu::create(item);
    menu->setPosition(Vec2(0, 0));
    // The tag 119 is on the menu, not on the item, and the menu is one level below the scene, on a
    // layer. button() offers neither, so this one is built by hand.
    layer->addChild(menu, 5, 119);
    auto found = MenuFocus::taggedButton(scene, 119);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->centre, Vec2(30, 30));
    menu->setEnabled(false);
    // A disabled menu and an unknown tag give the same empty answer.
    EXPECT_FALSE(MenuFocus::taggedButton(scene, 119).has_value());
    EXPECT_FALSE(MenuFocus::taggedButton(scene, 3).has_value());
}

}  // namespace
}  // namespace enginetest
