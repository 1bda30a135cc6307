// Touch dispatch: menus before layers, topmost first, swallowing, items that
// must never react, one finger at a time, and the scroll view's drag.

#include <cmath>
#include <functional>

#include "EngineFixture.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionPageTurn.h"

namespace enginetest {
namespace {

using engine::Menu;
using engine::MenuItemImage;
using engine::Vec2;

// A layer that records what it is told and claims touches when asked to.
class RecordingLayer : public engine::Layer {
public:
    // Touches have to be switched on here, since a layer with them off is passed over by the
    // dispatcher. The claims flag becomes the return value of onTouchBegan, so it decides whether
    // this layer keeps the finger or the next one down is asked.
    static RecordingLayer* create(std::string name, bool claims) {
        RecordingLayer* layer = engine::createWithInit<RecordingLayer>();
        layer->name = std::move(name);
        layer->claims = claims;
        layer->setTouchEnabled(true);
        return layer;
    }
    bool onTouchBegan(const Vec2& p) override {
        // The entry is written before onBegan runs, so when the hook starts a nested touch, the
        // outer began still stands first in the record.
        calls.push_back(name + ".began");
        last = p;
        if (onBegan) onBegan();
        return claims;
    }
    void onTouchMoved(const Vec2& p) override {
        calls.push_back(name + ".moved");
        last = p;
    }
    void onTouchEnded(const Vec2& p) override {
        calls.push_back(name + ".ended");
        last = p;
    }
    void onTouchCancelled(const Vec2& p) override {
        calls.push_back(name + ".cancelled");
        last = p;
    }
    // One record is shared by all layers and by the button callbacks, so the order between
    // different receivers can be checked. It outlives the layers too, which lets a test read what
    // a layer heard after its scene was replaced.
    static std::vector<std::string> calls;
    std::string name;
    bool claims = false;
    Vec2 last;
    std::function<void()> onBegan;  // run inside onTouchBegan
};
std::vector<std::string> RecordingLayer::calls;

class TouchTest : public EngineTest {
protected:
    // The base set-up comes first because runScene needs it done. The static record must be
    // emptied by hand, or entries from the previous test would still be in it. The background lies
    // at order 0 and claims every touch it is offered, so a touch nothing else took shows up as
    // background.began, and an empty record means no layer was asked.
    void SetUp() override {
        EngineTest::SetUp();
        RecordingLayer::calls.clear();
        scene = runScene();
        background = RecordingLayer::create("background", true);
        scene->addChild(background, 0);
    }
    // A 64 x 64 placeholder button centred on (x, y), in a menu of its own.
    Menu* addButton(const char* name, float x, float y, int order) {
        // The callback keeps the bare name pointer, so the text must live as long as the button.
        // The tests pass string literals, which do.
        MenuItemImage* item =
            MenuItemImage::create("img/btn_on.png", "img/btn_off.png", [name](engine::Ref*) {
                RecordingLayer::calls.push_back(std::string(name) + ".fired");
            });
        Menu* menu = Menu::create(item);
        menu->setPosition(x, y);
        scene->addChild(menu, order, order);
        return menu;
    }
    MenuItemImage* itemOf(Menu* menu) {
        // The cast is unchecked. It holds for menus from addButton, whose first child is the one
        // MenuItemImage given to Menu::create.
        return static_cast<MenuItemImage*>(menu->getChildren()[0]);
    }
    std::vector<std::string>& calls() { return RecordingLayer::calls; }
    ProbeScene* scene = nullptr;
    RecordingLayer* background = nullptr;
};

// The 64 x 64 button at (50, 50) covers 18 to 82 on both axes, so (60, 40) and (62, 42) are both
// on it. The press swaps the normal image for the selected one, and the release swaps them back.
TEST_F(TouchTest, MenuSwallowsATouchOnItsItemAndFiresOnRelease) {
    Menu* menu = addButton("ok", 50, 50, 3);
    MenuItemImage* item = itemOf(menu);
    platform->touchBegan(60, 40);
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_TRUE(calls().empty());  // no layer heard of it
    platform->touchMoved(62, 42);
    platform->touchEnded(62, 42);
    // The whole record is compared, not just its last entry: the background would also show here
    // if the move or the release had leaked past the menu.
    EXPECT_EQ(calls(), std::vector<std::string>{"ok.fired"});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

// (150, 150) lies beyond the button's edge at 82, so the move alone already drops the selection.
// The menu still holds the finger it took at the start, which is why the background hears neither
// the move nor the release.
TEST_F(TouchTest, ReleaseOutsideTheItemFiresNothing) {
    Menu* menu = addButton("ok", 50, 50, 3);
    platform->touchBegan(50, 50);
    platform->touchMoved(150, 150);
    EXPECT_FALSE(itemOf(menu)->isSelected());
    platform->touchEnded(150, 150);
    EXPECT_TRUE(calls().empty());
}

// Leaving the item does not end the press: the menu goes on following the finger, and at (55, 55)
// it is back inside 18 to 82. What counts for firing is where the finger lifts.
TEST_F(TouchTest, SlidingBackOntoTheItemSelectsItAgain) {
    Menu* menu = addButton("ok", 50, 50, 3);
    platform->touchBegan(50, 50);
    platform->touchMoved(150, 150);
    platform->touchMoved(55, 55);
    EXPECT_TRUE(itemOf(menu)->isSelected());
    platform->touchEnded(55, 55);
    EXPECT_EQ(calls(), std::vector<std::string>{"ok.fired"});
}

// The first tap at (55, 55) is on two buttons at once, "below" covering 18 to 82 and "above" 28 to
// 92. Order 4 wins over order 3 and the loser hears nothing. The second tap shows that "beside",
// lowest at order 2, is still reached when no higher menu has an item under the finger.
TEST_F(TouchTest, TopmostMenuIsAskedFirst) {
    addButton("below", 50, 50, 3);
    addButton("above", 60, 60, 4);
    addButton("beside", 150, 250, 2);
    platform->tap(55, 55);
    platform->tap(150, 250);
    EXPECT_EQ(calls(), (std::vector<std::string>{"above.fired", "beside.fired"}));
}

// The layer at order 10 would claim the touch if it were asked, yet the menu at order 1 gets it.
// Drawing order ranks menus among menus and layers among layers, but does not put a layer ahead of
// a menu.
TEST_F(TouchTest, MenusComeBeforeLayersDrawnAboveThem) {
    addButton("ok", 50, 50, 1);
    RecordingLayer* top = RecordingLayer::create("top", true);
    scene->addChild(top, 10);
    platform->tap(50, 50);
    EXPECT_EQ(calls(), std::vector<std::string>{"ok.fired"});
}

// The ways to block a button, set on the item itself, on its menu, or on the node above the menu.
enum class Block { DisabledItem, HiddenItem, DisabledMenu, HiddenMenu, HiddenParent, ScaledToZero };

class BlockedItemTest : public TouchTest, public ::testing::WithParamInterface<Block> {};

TEST_P(BlockedItemTest, NeverReactsAndLetsTheTouchThrough) {
    // The extra node between scene and menu gives HiddenParent something to hide, so the item and
    // the menu both stay visible themselves while an ancestor is not.
    ProbeNode* holder = ProbeNode::create("holder");
    scene->addChild(holder, 5);
    MenuItemImage* item =
        MenuItemImage::create("img/btn_on.png", "img/btn_off.png",
                              [](engine::Ref*) { RecordingLayer::calls.push_back("fired"); });
    Menu* menu = Menu::create(item);
    menu->setPosition(50, 50);
    holder->addChild(menu);
    switch (GetParam()) {
        case Block::DisabledItem:
            item->setEnabled(false);
            break;
        case Block::HiddenItem:
            item->setVisible(false);
            break;
        case Block::DisabledMenu:
            menu->setEnabled(false);
            break;
        case Block::HiddenMenu:
            menu->setVisible(false);
            break;
        case Block::HiddenParent:
            holder->setVisible(false);
            break;
        case Block::ScaledToZero:
            // At scale 0 the item shrinks to a point and its transform has no inverse, so turning
            // the touch into the item's own space cannot give a usable position. The tap at the
            // exact centre must still miss.
            menu->setScale(0.0f);
            break;
    }
    platform->tap(50, 50);
    EXPECT_FALSE(item->isSelected());
    // A blocked button must not swallow the touch either: both halves of the tap reach the
    // background.
    EXPECT_EQ(calls(), (std::vector<std::string>{"background.began", "background.ended"}));
}

// Each value runs as a test of its own. A new Block value needs an entry here as well as a case in
// the switch, or it goes untested.
INSTANTIATE_TEST_SUITE_P(Ways, BlockedItemTest,
                         ::testing::Values(Block::DisabledItem, Block::HiddenItem,
                                           Block::DisabledMenu, Block::HiddenMenu,
                                           Block::HiddenParent, Block::ScaledToZero));

// Being enabled at the press is not enough, as the item's state counts again at the release. The
// empty record also shows that the release is not handed on to the background, because the menu
// had taken the touch.
TEST_F(TouchTest, ItemDisabledWhilePressedDoesNotFire) {
    Menu* menu = addButton("ok", 50, 50, 3);
    platform->touchBegan(50, 50);
    itemOf(menu)->setEnabled(false);
    platform->touchEnded(50, 50);
    EXPECT_TRUE(calls().empty());
}

TEST_F(TouchTest, ItemFollowsItsMenuPositionAndScale) {
    Menu* menu = addButton("ok", 100, 100, 3);
    itemOf(menu)->setScale(2.0f);  // 128 x 128 about its centre
    // Doubled, the button reaches 64 from its centre, so it covers 36 to 164. The tap at (160, 40)
    // hits, though at normal size the edge would be at 132. The next tap at x = 170 is just
    // outside and falls to the background.
    platform->tap(100 + 60, 100 - 60);
    platform->tap(100 + 70, 100);
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"ok.fired", "background.began", "background.ended"}));
}

// The order of asking is refuses (2), claims (1), background (0). The refusing layer hears the
// began and nothing after it. The background is not asked, since the search stops at the first
// layer that returns true.
TEST_F(TouchTest, LayersAreAskedTopmostFirstAndTheClaimerGetsTheRest) {
    RecordingLayer* refuses = RecordingLayer::create("refuses", false);
    RecordingLayer* claims = RecordingLayer::create("claims", true);
    scene->addChild(claims, 1);
    scene->addChild(refuses, 2);
    platform->touchBegan(10, 10);
    platform->touchMoved(20, 30);
    platform->touchEnded(25, 35);
    EXPECT_EQ(calls(), (std::vector<std::string>{"refuses.began", "claims.began", "claims.moved",
                                                 "claims.ended"}));
    EXPECT_EQ(claims->last, Vec2(25, 35));
}

// A layer that lifts the finger and puts it down again from inside its own
// onTouchBegan: the touch begun there is dispatched whole and has the finger;
// the outer one asks nobody more, so nothing is claimed twice.
TEST_F(TouchTest, ATouchBegunInsideOnTouchBeganTakesTheFingerOver) {
    RecordingLayer* restarts = RecordingLayer::create("restarts", false);
    scene->addChild(restarts, 2);
    // Enough layers that the dispatcher's lists grow during the nested touch.
    for (int i = 0; i < 12; ++i) scene->addChild(RecordingLayer::create("other", false), 1);
    bool done = false;
    restarts->onBegan = [&] {
        // The nested touchBegan asks this layer again and so runs the hook again. Without the flag
        // it would restart the touch without end.
        if (done) return;
        done = true;
        // These calls go straight to the director while it is still inside the outer touchBegan.
        // The finger has to be lifted first, because a second touch is ignored while one is down.
        director()->touchEnded(Vec2(10, 10));
        director()->touchBegan(Vec2(50, 60));
    };
    platform->touchBegan(10, 10);
    platform->touchEnded(55, 65);
    // The outer touch asks "restarts", whose hook begins the nested touch. That one asks
    // "restarts" again, then the 12 others, then the background, which claims it. Had the outer
    // touch gone on afterwards, the 12 others would appear twice. The final release goes to the
    // nested touch's claimer.
    std::vector<std::string> want = {"restarts.began", "restarts.began"};
    want.insert(want.end(), 12, "other.began");
    want.insert(want.end(), {"background.began", "background.ended"});
    EXPECT_EQ(calls(), want);
    EXPECT_EQ(background->last, Vec2(55, 65));
}

TEST_F(TouchTest, LayerWithTouchesOffHearsNothing) {
    background->setTouchEnabled(false);
    platform->tap(10, 10);
    EXPECT_TRUE(calls().empty());
}

TEST_F(TouchTest, SecondFingerIsIgnoredWhileOneIsDown) {
    Menu* menu = addButton("ok", 150, 150, 3);
    // The third argument tells the fingers apart. Finger 1 is down and held by the background when
    // finger 2 lands on the button.
    platform->touchBegan(10, 10, 1);
    platform->touchBegan(150, 150, 2);  // ignored: no menu press, no layer call
    platform->touchMoved(12, 12, 2);
    // Lifting the ignored finger must not free the one being followed: finger 1 still gets its
    // move and its end below.
    platform->touchEnded(150, 150, 2);
    EXPECT_FALSE(itemOf(menu)->isSelected());
    platform->touchMoved(11, 11, 1);
    platform->touchEnded(11, 11, 1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"background.began", "background.moved",
                                                 "background.ended"}));
    platform->tap(150, 150);  // a new finger after the first lifted works
    EXPECT_EQ(calls().back(), "ok.fired");
}

TEST_F(TouchTest, PointsThatAreNoNumbersAreIgnoredAndALiftStillFreesTheFinger) {
    const float nan = std::nanf("");
    // A touch that begins at no valid point is dropped whole, so it does not occupy the finger and
    // the next began is accepted.
    platform->touchBegan(nan, 10);
    EXPECT_FALSE(director()->getTouchDispatcher()->isFingerDown());
    platform->touchBegan(10, 10);
    platform->touchMoved(nan, 12);
    // The lift cannot be skipped like the move, or the finger would count as down for good and
    // block later touches. With no point to report, the claimer gets a cancel in place of an end.
    platform->touchEnded(12, nan);
    EXPECT_FALSE(director()->getTouchDispatcher()->isFingerDown());
    EXPECT_EQ(calls(), (std::vector<std::string>{"background.began", "background.cancelled"}));
    EXPECT_TRUE(platform->log.contains(
        "Director: touch moved at (nan, 12.000000) is not a point; ignored"));
}

TEST_F(TouchTest, SceneChangeUnderAHeldFingerCancelsItInTheOldScene) {
    platform->touchBegan(10, 10);
    platform->touchMoved(20, 20);
    ProbeScene* next = ProbeScene::create("next");
    RecordingLayer* fresh = RecordingLayer::create("fresh", true);
    next->addChild(fresh);
    director()->replaceScene(next);
    // The new scene takes over in this step, and the touch held in the old one is cancelled with
    // it.
    step();
    EXPECT_EQ(calls(), (std::vector<std::string>{"background.began", "background.moved",
                                                 "background.cancelled"}));
    platform->touchMoved(30, 30);  // the same finger, still down: nobody hears it
    platform->touchEnded(30, 30);
    // A fresh press is needed before the new scene hears anything. If the leftover move or lift
    // had been passed on, or the finger were still held, this began would not be the first thing
    // "fresh" gets.
    platform->touchBegan(40, 40);
    EXPECT_EQ(calls().back(), "fresh.began");
}

// One step puts the half-second turn under way, and the tap then falls inside it. The touch is
// dropped, not kept for later or given to either scene.
TEST_F(TouchTest, TouchesWaitWhileAPageTurns) {
    director()->replaceScene(
        engine::TransitionPageTurn::create(0.5f, ProbeScene::create("next"), false));
    step();
    platform->tap(10, 10);
    EXPECT_TRUE(calls().empty());
}

// The menu is still handling the release when its own item's callback takes both out of the scene,
// so the code that made the call has to cope with that on its return. The scene itself changes in
// the following step.
TEST_F(TouchTest, CallbackThatReplacesTheSceneIsSafe) {
    MenuItemImage* item =
        MenuItemImage::create("img/btn_on.png", "img/btn_off.png", [this](engine::Ref*) {
            scene->removeAllChildren();  // the menu and item go away inside the call
            director()->replaceScene(ProbeScene::create("next"));
        });
    Menu* menu = Menu::create(item);
    menu->setPosition(50, 50);
    scene->addChild(menu, 3);
    platform->tap(50, 50);
    step();
    EXPECT_EQ(static_cast<ProbeScene*>(director()->getRunningScene())->name, "next");
}

class ScrollTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        view = engine::ScrollView::create({200, 300});
        view->setDirection(engine::ScrollView::Direction::VERTICAL);
        view->setBounceable(false);
        view->setContentSize({200, 864});
        scene->addChild(view, 103, 103);
        // Set after the content size, because the limits depend on it: with a 300 window and 864
        // of content the offset runs from 300 - 864 = -564 to 0. As y grows upwards, -564 puts the
        // content's upper edge at the window's upper edge.
        view->setContentOffset({0, 300 - 864});  // top of the content at the top
    }
    engine::ScrollView* view = nullptr;
};

// The finger goes 30 right and 60 up, and only the 60 counts in a vertical view. The release at y
// = 150 moves the content as well, leaving it 50 above the start, not at the 60 of the last move.
TEST_F(ScrollTest, DragMovesTheContentVerticallyOnly) {
    platform->touchBegan(100, 100);
    platform->touchMoved(130, 160);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -564 + 60));
    platform->touchEnded(130, 150);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -564 + 50));
    EXPECT_TRUE(calls().empty());  // the scroll view claimed it
}

// 20 down from -564 would give -584, so the offset stays at its lower limit. The far move up stops
// at 0. The last part shows that an offset set by code meets the same limit as a drag.
TEST_F(ScrollTest, OffsetStopsAtBothEndsWithoutBounce) {
    platform->touchBegan(100, 100);
    platform->touchMoved(100, 80);  // past the top
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -564));
    platform->touchMoved(100, 2000);  // past the bottom
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    platform->touchEnded(100, 2000);
    view->setContentOffset({0, 50});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollTest, ContentIsClippedToTheWindow) {
    engine::Sprite* row = engine::Sprite::create("img/row.png");
    row->setPosition(100, 800);
    view->getContainer()->addChild(row);
    step();
    auto quads = platform->renderer.quadsOf("img/row.png");
    // An assert, since the lines below read quads[0] and must not run on an empty list.
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(quads[0]->clipped);
    EXPECT_EQ(quads[0]->clip, engine::Rect(0, 0, 200, 300));
    // The row's centre is at 800 in the content, so at 800 - 564 = 236 on screen. Half its height
    // of 64 below that puts the first vertex at 204.
    EXPECT_NEAR(quads[0]->vertices[0].pos.y, 800 - 564 - 32, 1e-3);
}

TEST_F(ScrollTest, ButtonScrolledOutOfTheWindowCanNotBePressed) {
    view->setViewSize({200, 100});  // a window from y = 100 to 200
    view->setPosition(0, 100);
    view->setContentOffset({0, 0});
    MenuItemImage* item =
        MenuItemImage::create("img/btn_on.png", "img/btn_off.png",
                              [](engine::Ref*) { RecordingLayer::calls.push_back("fired"); });
    Menu* menu = Menu::create(item);
    menu->setPosition(100, 150);  // on screen at y = 250, above the window
    view->getContainer()->addChild(menu);
    // With offset 0 the button's centre is at 100 + 150 = 250 and its lower edge at 218, clear of
    // the window's end at 200. The touch passes both the button and the scroll view and lands on
    // the background.
    platform->tap(100, 250);
    EXPECT_EQ(calls(), (std::vector<std::string>{"background.began", "background.ended"}));
    // Moves the button's centre to 100 + 150 - 100 = 150, inside the window, where the same button
    // can be pressed.
    view->setContentOffset({0, -100});
    platform->tap(100, 150);
    EXPECT_EQ(calls().back(), "fired");
}

TEST_F(EngineTest, ScrollViewTakesAContainerGivenAfterItsSize) {
    ProbeScene* scene = runScene();
    engine::ScrollView* view = engine::ScrollView::create({200, 300});
    scene->addChild(view, 103, 103);
    view->setContentSize({200, 864});
    engine::Node* first = view->getContainer();
    engine::Layer* layer = engine::Layer::create();
    layer->setContentSize({200, 2008});
    view->setContainer(layer);
    EXPECT_EQ(view->getContainer(), layer);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(view->getContentSize(), engine::Size(200, 2008));
    // 268 - 1976 is -1708, which is also the lower limit 300 - 2008. The new container's height
    // therefore sets the range, not the 864 given earlier.
    view->setContentOffset({0, 268 - 1976});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -1708));
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -1708));
    // The view's own box stays the window's size, however tall the content is.
    EXPECT_EQ(view->getBoundingBox(), engine::Rect(0, 0, 200, 300));
    ProbeNode* adopted = ProbeNode::create();
    scene->addChild(adopted);
    view->setContainer(adopted);  // it has a parent already: refused
    EXPECT_EQ(view->getContainer(), layer);
    EXPECT_EQ(adopted->getParent(), scene);
}

}  // namespace
}  // namespace enginetest
