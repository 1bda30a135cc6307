// The host layer's panel with boards that change and with the keyboard: a
// shared board's rows that arrive while it is open show up (but never under
// a pressing finger), its tabs switch boards by touch, and the engine's
// focus moves into the panel while it is open, presses its buttons, closes
// it with back, and comes back to where it was on the screen below.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemImage.h"
#include "engine/PlayerControls.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/hostui/HostLayer.h"
#include "platform/hostui/HostWords.h"
#include "platform/hostui/PanelButton.h"
#include "platform/hostui/SharedBoardFeed.h"

namespace {

using hostui::HostLayer;
using hostui::ScorePanel;

std::string assetDir() {
    const char* dir = std::getenv("YF_ASSET_DIR");
    return dir != nullptr ? dir : "";
}

engine::Vec2 centreOf(const engine::Node* n) {
    const engine::Size s = n->getContentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

class HostLayerPanelTest : public ::testing::Test {
protected:
    HostLayerPanelTest() : platform(assetDir()) {
        director()->runWithScene(engine::Scene::create());
        director()->setHostOverlay(&layer);
        feed.setRequester([this](const std::string& id) { requested.push_back(id); });
    }
    ~HostLayerPanelTest() override {
        director()->setHostOverlay(nullptr);
        director()->reset();
    }
    engine::Director* director() { return engine::Director::getInstance(); }
    void open() {
        const ScorePanel::Board local{"THIS COMPUTER", {{1, 300, 0, true}}, ""};
        feed.request("yf.endless");
        layer.showScoresFrom("ENDLESS", [this, local] {
            return std::vector<ScorePanel::Board>{local, feed.board("yf.endless")};
        });
    }
    engine::Node* panel() { return layer.root()->getChildren().back(); }
    const engine::Node* button(int tag) {
        return panel()->getChildByTag(ScorePanel::kTagMenu)->getChildByTag(tag);
    }
    void tap(const engine::Vec2& p) {
        director()->touchBegan(p);
        director()->touchEnded(p);
    }

    headless::HeadlessPlatform platform;
    HostLayer layer;
    hostui::SharedBoardFeed feed;
    std::vector<std::string> requested;
};

}  // namespace

TEST_F(HostLayerPanelTest, sharedRowsThatArriveWhileOpenShowUpAndTabsSwitchBoards) {
    open();
    EXPECT_EQ(requested, std::vector<std::string>{"yf.endless"});
    ASSERT_EQ(layer.boards().size(), 2u);
    EXPECT_EQ(layer.boards()[1].note, hostui::HostWords::get(hostui::HostWords::Word::Fetching));
    EXPECT_EQ(layer.shownBoard(), 0u);

    tap(centreOf(button(ScorePanel::kTagTab + 1)));
    EXPECT_EQ(layer.shownBoard(), 1u);
    EXPECT_NE(panel()->getChildByTag(ScorePanel::kTagBoard + 1), nullptr);

    // A finger on the close button holds the panel as it is.
    const engine::Node* sharedTab = button(ScorePanel::kTagTab + 1);
    const engine::Vec2 close = centreOf(button(ScorePanel::kTagClose));
    director()->touchBegan(close);
    feed.ready("yf.endless", {{1, 777, 0, false, "Aoi"}});
    platform.step();
    EXPECT_TRUE(layer.boards()[1].rows.empty()) << "not redrawn under a press";
    director()->touchEnded({100, 150});  // slid off: nothing pressed
    EXPECT_TRUE(layer.isScorePanelOpen());
    platform.step();
    ASSERT_EQ(layer.boards()[1].rows.size(), 1u) << "the rows came in";
    EXPECT_EQ(layer.shownBoard(), 1u) << "the board in view stays";
    EXPECT_EQ(button(ScorePanel::kTagTab + 1), sharedTab) << "new rows keep the buttons";
    EXPECT_FALSE(platform.renderer.quadsOf("777").empty()) << platform.renderer.describeLastFrame();

    feed.offline("yf.endless", "the boards can not be reached");
    platform.step();
    EXPECT_EQ(layer.boards()[1].note, "OFFLINE: the boards can not be reached");
    EXPECT_EQ(layer.boards()[1].rows.size(), 1u) << "the last copy stays";

    tap(centreOf(button(ScorePanel::kTagTab)));
    EXPECT_EQ(layer.shownBoard(), 0u);
    tap(centreOf(button(ScorePanel::kTagClose)));
    EXPECT_FALSE(layer.isScorePanelOpen());
}

TEST_F(HostLayerPanelTest, theFocusMovesIntoThePanelAndBackToWhereItWas) {
    // A screen with two buttons, the focus on the right one.
    engine::Scene* scene = director()->getRunningScene();
    int screenPresses = 0;
    std::vector<engine::MenuItem*> items;
    for (float x : {50.0f, 150.0f}) {
        hostui::PanelButton* b =
            hostui::PanelButton::create("GO", ScorePanel::kFont, 16, {40, 20}, {},
                                        [&screenPresses](engine::Ref*) { ++screenPresses; });
        b->setPosition(x - 20, 140);
        items.push_back(b);
    }
    engine::Menu* menu = engine::Menu::create(items[0], items[1]);
    menu->setPosition(0, 0);
    scene->addChild(menu);
    platform.step();

    engine::PlayerControls::Setup setup;
    setup.touch = [this](engine::SlingControl::Phase phase, const engine::Vec2& p) {
        using P = engine::SlingControl::Phase;
        if (phase == P::Began) director()->touchBegan(p);
        if (phase == P::Moved) director()->touchMoved(p);
        if (phase == P::Ended) director()->touchEnded(p);
    };
    setup.backTag = 3;
    engine::PlayerControls controls(setup);
    auto frame = [&] {
        controls.update();
        platform.step();
    };
    auto key = [&](engine::Key k) {
        controls.key(k, true);
        controls.key(k, false);
        frame();
    };
    frame();  // the screen has been up a frame: its buttons are at rest
    key(engine::Key::Right);
    key(engine::Key::Right);
    ASSERT_EQ(controls.focus().focused(), items[1]);

    open();
    frame();
    frame();  // a frame to see that the panel's buttons stay put
    const engine::Node* shown = controls.focus().focused();
    ASSERT_NE(shown, nullptr) << "the focus went into the panel";
    EXPECT_EQ(shown->getParent()->getParent(), panel());
    // Nearest the middle, none passed over (the panel has no back button of
    // the game's, whatever tags its nodes carry).
    EXPECT_EQ(shown, button(ScorePanel::kTagTab)) << "the tab of the board in view";
    key(engine::Key::Right);
    key(engine::Key::Left);
    key(engine::Key::Down);
    EXPECT_EQ(controls.focus().focused(), button(ScorePanel::kTagClose)) << "down to CLOSE";
    key(engine::Key::Up);
    ASSERT_NE(controls.focus().focused(), button(ScorePanel::kTagClose));
    // Onto the shared tab and press it: the board in view changes, the focus stays there.
    while (controls.focus().focused() != button(ScorePanel::kTagTab + 1)) {
        key(engine::Key::Right);
        ASSERT_LT(layer.shownBoard() + screenPresses, 1u) << "no press yet";
    }
    key(engine::Key::Enter);
    EXPECT_EQ(layer.shownBoard(), 1u);
    EXPECT_EQ(controls.focus().focused(), button(ScorePanel::kTagTab + 1));
    EXPECT_EQ(screenPresses, 0) << "the screen under the panel got nothing";
    // Rows coming in do not take the focus away: the next key moves it on.
    feed.ready("yf.endless", {{1, 777, 0, false, "Aoi"}});
    controls.key(engine::Key::Left, true);
    controls.key(engine::Key::Left, false);
    platform.step();  // the panel takes the rows
    key(engine::Key::Right);
    EXPECT_EQ(controls.focus().focused(), button(ScorePanel::kTagTab + 1));
    ASSERT_EQ(layer.boards()[1].rows.size(), 1u);

    key(engine::Key::Escape);  // back closes the panel, not the screen
    EXPECT_FALSE(layer.isScorePanelOpen());
    frame();
    frame();
    EXPECT_EQ(controls.focus().focused(), items[1]) << "back where it was";
    key(engine::Key::Enter);
    EXPECT_EQ(screenPresses, 1);

    // The close button pressed from the keyboard.
    open();
    frame();
    frame();
    key(engine::Key::Down);
    ASSERT_EQ(controls.focus().focused(), button(ScorePanel::kTagClose));
    key(engine::Key::Enter);
    EXPECT_FALSE(layer.isScorePanelOpen());
    EXPECT_EQ(screenPresses, 1);
}
