// Keys and gamepad buttons as the game's fingers: Enter/A press the focused
// button by a tap, Space and the arrows pull in a running battle (and never
// on a button standing on the hero), Escape/B and P/Start tap the screen's
// back and pause buttons, the mouse hides the focus frame.

#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/PlayerControls.h"

namespace enginetest {
namespace {

using engine::Key;
using engine::PadButton;
using engine::PlayerControls;
using engine::Vec2;

// The tests put these tags on the menu that holds a button, not on the item inside it, and hand
// the same values to the controls' setup. That shared tag is how Escape, B, P and Start find what
// to tap.
constexpr int kBackTag = 3;
constexpr int kPauseTag = 119;

// Stands in for the battle layer: claims every touch and records it.
class FieldLayer : public engine::Layer {
public:
    static FieldLayer* create() {
        auto* layer = engine::createWithInit<FieldLayer>();
        // Without this the dispatcher would pass the layer over and calls would stay empty in
        // every test.
        layer->setTouchEnabled(true);
        return layer;
    }
    bool onTouchBegan(const Vec2& p) override {
        calls.push_back("began " + at(p));
        // Claiming the touch is what makes the later moves and the lift come here too.
        return true;
    }
    void onTouchMoved(const Vec2& p) override { calls.push_back("moved " + at(p)); }
    void onTouchEnded(const Vec2& p) override { calls.push_back("ended " + at(p)); }
    static std::string at(const Vec2& p) {
        // The cast drops fractions, so the expected strings compare whole points: 98.7 would read
        // as 98.
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    // Holds the touches that got past the menus; a tap taken by a button leaves no trace here.
    std::vector<std::string> calls;
};

// Wires the controls to a real director. A key or pad event goes into the controls, comes out of
// their touch callback, is noted in sunk and is then dispatched like a finger's touch, ending
// either in a button's callback (pressed) or in the field (calls). Comparing the three lists tells
// where a touch was sent and who took it.
class PlayerControlsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        field = FieldLayer::create();
        scene->addChild(field);
        PlayerControls::Setup setup;
        // Noted before it is dispatched, so sunk keeps the touch whether a menu, the field or
        // nobody takes it.
        setup.touch = [this](engine::SlingControl::Phase p, const Vec2& at) {
            using P = engine::SlingControl::Phase;
            sunk.push_back((p == P::Began   ? "began "
                            : p == P::Moved ? "moved "
                                            : "ended ") +
                           FieldLayer::at(at));
            if (p == P::Began)
                director()->touchBegan(at);
            else if (p == P::Moved)
                director()->touchMoved(at);
            else
                director()->touchEnded(at);
        };
        // Reads the member at each call, so a test starts a battle halfway through just by setting
        // hero.
        setup.slingAnchor = [this] { return hero; };
        setup.backTag = kBackTag;
        setup.pauseTag = kPauseTag;
        controls = std::make_unique<PlayerControls>(setup);
    }
    void TearDown() override {
        // The controls go first, while the director and the scene their callbacks reach into are
        // still there.
        controls.reset();
        EngineTest::TearDown();
    }
    // Each button gets its own menu at the origin, so the item's position is also its place on the
    // screen: a button at (20, 280) is tapped at exactly that point.
    engine::MenuItemImage* button(const std::string& name, Vec2 at, int tag = -1) {
        auto* item =
            engine::MenuItemImage::create("img/btn_on.png", "img/btn_off.png",
                                          [this, name](engine::Ref*) { pressed.push_back(name); });
        item->setPosition(at);
        engine::Menu* menu = engine::Menu::create(item);
        menu->setPosition(Vec2(0, 0));
        field->addChild(menu, 1, tag);
        return item;
    }
    // Press and release with no frame between them; what a key does on the press alone has
    // happened when this returns.
    void key(Key k) {
        controls->key(k, true);
        controls->key(k, false);
    }
    // The controls go before the engine's step, so touches they send are dispatched ahead of that
    // frame's updates.
    void frame() {
        controls->update();
        step();
    }

    ProbeScene* scene = nullptr;
    FieldLayer* field = nullptr;
    std::optional<Vec2> hero;  // none: no battle running
    std::unique_ptr<PlayerControls> controls;
    std::vector<std::string> pressed;
    std::vector<std::string> sunk;  // every touch the controls sent
};

// The first Down brings the focus up, and the second leaves it on "options", the lower of the two
// buttons in the middle column.
TEST_F(PlayerControlsTest, onAMenuScreenTheFocusShowsAndEnterPressesIt) {
    button("back", Vec2(20, 280), kBackTag);
    button("start", Vec2(100, 200));
    button("options", Vec2(100, 80));
    frame();
    EXPECT_FALSE(controls->focus().isShown());  // nobody used a key yet
    controls->key(Key::Down, true);
    frame();
    ASSERT_TRUE(controls->focus().isShown());
    controls->key(Key::Down, false);
    key(Key::Down);
    key(Key::Enter);
    frame();
    EXPECT_EQ(pressed, std::vector<std::string>{"options"});
    EXPECT_TRUE(field->calls.empty());  // the tap went to the menu
    // The focus is still on "options", so "back" can come only from the tag, not from the focused
    // button.
    key(Key::Escape);
    frame();
    EXPECT_EQ(pressed, (std::vector<std::string>{"options", "back"}));
}

TEST_F(PlayerControlsTest, theMouseHidesTheFrameUntilTheNextKey) {
    button("start", Vec2(100, 200));
    key(Key::Tab);
    frame();
    ASSERT_TRUE(controls->focus().isShown());
    // Stands for mouse use; the controls are told of it directly, with no touch sent.
    controls->pointerUsed();
    frame();
    EXPECT_FALSE(controls->focus().isShown());
    // The frame is a node with its own visibility, so it is checked apart from the focus state.
    EXPECT_FALSE(controls->focusFrame()->isVisible());
    key(Key::Tab);
    frame();
    EXPECT_TRUE(controls->focus().isShown());
}

TEST_F(PlayerControlsTest, spaceAndArrowsPullInARunningBattle) {
    hero = Vec2(100, 170);
    // The press itself puts the finger down at the hero, before any frame has run; that is the
    // "began" at 100,170.
    controls->key(Key::Space, true);
    controls->key(Key::Left, true);
    frame();
    frame();
    // Letting the arrow go sends nothing: the finger rests at 95 until Space is released, and the
    // lift happens there.
    controls->key(Key::Left, false);
    controls->key(Key::Space, false);
    // Dragged left by 2 then 3 points, let go there.
    EXPECT_EQ(field->calls, (std::vector<std::string>{"began 100,170", "moved 98,170",
                                                      "moved 95,170", "ended 95,170"}));
}

TEST_F(PlayerControlsTest, aPullNeverStartsOnAButtonStandingOnTheHero) {
    hero = Vec2(100, 170);
    // The button's picture is 64 x 64, so it covers x 68 to 132 and y 138 to 202, with the hero at
    // its centre.
    button("pause", Vec2(100, 170), kPauseTag);
    controls->key(Key::Space, true);
    controls->key(Key::Space, false);
    // Exactly a press and a lift reach the field: the pull still starts, but from a point off the
    // button. The assert also guards the index below.
    ASSERT_EQ(field->calls.size(), 2u);
    EXPECT_NE(field->calls[0], "began 100,170");
    EXPECT_TRUE(pressed.empty());
    // P is the pause button, pressed by a tap like a finger's.
    key(Key::P);
    EXPECT_EQ(pressed, std::vector<std::string>{"pause"});
}

TEST_F(PlayerControlsTest, whileAPullIsHeldNoButtonIsTapped) {
    hero = Vec2(100, 170);
    // Well clear of the hero, so it does not affect where the pull begins.
    button("pause", Vec2(30, 30), kPauseTag);
    controls->key(Key::Space, true);
    key(Key::P);
    // Key and pad share the one finger, so both are refused while Space holds it.
    controls->button(PadButton::Start, true);
    EXPECT_TRUE(pressed.empty());
    controls->key(Key::Space, false);
    key(Key::P);
    // One entry, from the P after the release: the two presses made during the pull were dropped,
    // not saved for later.
    EXPECT_EQ(pressed, std::vector<std::string>{"pause"});
}

TEST_F(PlayerControlsTest, theGamepadPullsWithTheStickAndPressesWithA) {
    button("retry", Vec2(100, 100));
    controls->button(PadButton::DpadDown, true);
    controls->button(PadButton::A, true);
    // No battle is running yet, so A taps the focused button, here the sole one.
    controls->button(PadButton::A, false);
    EXPECT_EQ(pressed, std::vector<std::string>{"retry"});

    hero = Vec2(100, 200);
    frame();  // the battle runs: hands on the sling, the frame hides
    EXPECT_FALSE(controls->focus().isShown());
    controls->axis(engine::PadAxis::LeftX, 1.0f);
    // One frame yields both the press at the hero and the drag. A full deflection is the whole 80
    // point pull, hence 100 + 80 = 180.
    frame();
    controls->button(PadButton::A, true);  // A lets the stick's pull go
    EXPECT_EQ(field->calls,
              (std::vector<std::string>{"began 100,200", "moved 180,200", "ended 180,200"}));
    // Still the one press from the menu part: in the battle A ended the pull and tapped nothing.
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(PlayerControlsTest, onMenusTheStickStepsTheFocusOncePerPushAndBIsBack) {
    button("back", Vec2(20, 280), kBackTag);
    button("top", Vec2(100, 200));
    button("bottom", Vec2(100, 80));
    controls->axis(engine::PadAxis::LeftY, 1.0f);  // pushed down: shows the focus
    frame();
    ASSERT_TRUE(controls->focus().isShown());
    const engine::MenuItem* first = controls->focus().focused();
    frame();  // held: no second step
    EXPECT_EQ(controls->focus().focused(), first);
    // Back to the centre, which arms the stick for another step; 0.8 is then enough to count as a
    // push.
    controls->axis(engine::PadAxis::LeftY, 0.0f);
    frame();
    controls->axis(engine::PadAxis::LeftY, 0.8f);
    frame();
    EXPECT_NE(controls->focus().focused(), first) << "a second push steps on";
    EXPECT_TRUE(field->calls.empty()) << "no pull without a battle";
    controls->button(PadButton::B, true);
    EXPECT_EQ(pressed, std::vector<std::string>{"back"});
}

TEST_F(PlayerControlsTest, theBackKeyTapsTheBackButtonAsATouchAndShowsNoFrame) {
    EXPECT_FALSE(controls->back()) << "no back button on the screen";
    // With no button to tap, nothing at all is sent, not even a touch that would miss.
    EXPECT_TRUE(sunk.empty());
    button("back", Vec2(20, 280), kBackTag);
    button("start", Vec2(100, 200));
    frame();
    // The return value says whether a tap was sent, so a caller can tell when the back key found
    // nothing to do.
    EXPECT_TRUE(controls->back());
    frame();
    EXPECT_EQ(pressed, std::vector<std::string>{"back"});
    // A tap like a finger's, so whatever records touches keeps it.
    EXPECT_EQ(sunk, (std::vector<std::string>{"began 20,280", "ended 20,280"}));
    EXPECT_FALSE(controls->focus().isShown()) << "a back gesture is no key";
    // While a finger (the mouse) is down, the back key waits for it.
    director()->touchBegan(Vec2(150, 50));
    // That finger went straight to the director, bypassing the controls, so their own record of
    // touches could not reveal it. It lies clear of both buttons.
    EXPECT_FALSE(controls->back());
    director()->touchEnded(Vec2(150, 50));
    EXPECT_TRUE(controls->back());
    EXPECT_EQ(pressed.size(), 2u);
}

// In a battle Enter holds the sling as Space does. One frame of Up drags it from 170 to 172, and
// releaseAll lifts it there.
TEST_F(PlayerControlsTest, losingTheWindowLetsGoOfEverything) {
    hero = Vec2(100, 170);
    controls->key(Key::Enter, true);
    controls->key(Key::Up, true);
    frame();
    controls->releaseAll();
    EXPECT_EQ(field->calls.back(), "ended 100,172");
    frame();
    // No key was reported released, yet another frame starts no new pull: the held keys were
    // forgotten as well.
    EXPECT_EQ(field->calls.back(), "ended 100,172");
}

}  // namespace
}  // namespace enginetest
