// The host's layer over the game: drawn after the running scene, offered a
// new finger before the scene while it is shown (and keeping the fingers it
// takes, moves and lift included), and neither drawn nor asked while hidden.

#include "EngineFixture.h"
#include "engine/HostOverlay.h"
#include "engine/LayerColor.h"

namespace enginetest {
namespace {

using engine::Vec2;

// Fakes a touchable scene and a host layer that both log what they hear, then checks the
// director's drawing order and finger routing between them. The fixture runs a scene holding the
// recording layer, hands the overlay to the director and steps one frame, so a test starts with a
// finished frame to inspect. Tests flip the overlay's flags between calls and compare the two call
// logs. The red value of a layer's colour tells whose drawing a command is: 1 for the scene, 9 for
// the overlay, 7 for the focus frame.
class FingerLayer : public engine::Layer {
public:
    static FingerLayer* create() {
        FingerLayer* layer = engine::createWithInit<FingerLayer>();
        layer->setTouchEnabled(true);
        return layer;
    }
    bool onTouchBegan(const Vec2&) override {
        calls.push_back("scene.began");
        return true;
    }
    void onTouchMoved(const Vec2&) override { calls.push_back("scene.moved"); }
    void onTouchEnded(const Vec2&) override { calls.push_back("scene.ended"); }
    void onTouchCancelled(const Vec2&) override { calls.push_back("scene.cancelled"); }
    std::vector<std::string> calls;
};

class FakeOverlay : public engine::HostOverlay {
public:
    // The layer comes from create() without a lasting reference, so it is retained here and
    // released in the destructor. Otherwise the end of a frame could free it while root() still
    // hands it out.
    FakeOverlay() {
        top = engine::LayerColor::create({9, 9, 9, 255}, 20, 20);
        top->retain();
    }
    ~FakeOverlay() override { top->release(); }
    bool isShown() const override { return shown; }
    engine::Node* root() override { return top; }
    void update(float) override { ++updates; }
    // The answer decides who owns the finger: with false the scene is asked next, and this overlay
    // hears nothing more of that finger.
    bool touchBegan(const Vec2&) override {
        calls.push_back("overlay.began");
        return takes;
    }
    void touchMoved(const Vec2&) override { calls.push_back("overlay.moved"); }
    void touchEnded(const Vec2&) override { calls.push_back("overlay.ended"); }

    engine::Node* top;
    bool shown = true;
    bool takes = true;
    int updates = 0;
    std::vector<std::string> calls;
};

class HostOverlayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        layer = FingerLayer::create();
        // As large as the 200 x 300 canvas, so the scene has a drawing of its own to come before
        // the overlay's.
        if (engine::LayerColor* back = engine::LayerColor::create({1, 1, 1, 255}, 200, 300))
            layer->addChild(back);
        scene->addChild(layer);
        director()->setHostOverlay(&overlay);
        step();
    }
    void TearDown() override {
        // The overlay is a member of the fixture, so the director has to let go of it before the
        // fixture is destroyed.
        director()->setHostOverlay(nullptr);
        EngineTest::TearDown();
    }
    // Starts at (10, 10), which lies inside both the 20 x 20 overlay and the scene's canvas-wide
    // layer, so position alone does not decide who gets the finger.
    void drag() {
        director()->touchBegan({10, 10});
        director()->touchMoved({12, 12});
        director()->touchEnded({12, 12});
    }
    ProbeScene* scene = nullptr;
    FingerLayer* layer = nullptr;
    FakeOverlay overlay;
};

}  // namespace

TEST_F(HostOverlayTest, aShownOverlayIsDrawnLastAndAHiddenOneNotAtAll) {
    const auto& frame = platform->renderer.lastFrame();
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame.back().vertices.front().color.r, 9) << "the overlay's colour, over the scene";
    EXPECT_EQ(frame.front().vertices.front().color.r, 1) << "the scene first";
    EXPECT_GE(overlay.updates, 1);

    // Only the flag changes and the overlay stays installed, so the director has to ask isShown()
    // again for the next frame.
    overlay.shown = false;
    step();
    for (const auto& cmd : platform->renderer.lastFrame())
        EXPECT_NE(cmd.vertices.front().color.r, 9) << "hidden: not drawn";
    EXPECT_GE(overlay.updates, 2) << "updated while hidden, so it can notice what the game does";
}

TEST_F(HostOverlayTest, theFocusFrameIsDrawnOverTheOverlaySinceTheFocusMayBeInIt) {
    engine::LayerColor* frameNode = engine::LayerColor::create({7, 7, 7, 255}, 5, 5);
    // A separate slot from setHostOverlay(): both are filled here, and this one is drawn last.
    director()->setOverlay(frameNode);
    step();
    const auto& frame = platform->renderer.lastFrame();
    // Three commands are the scene's back, the host's layer and the focus frame. An assert,
    // because size() - 2 below would wrap round on a shorter frame.
    ASSERT_GE(frame.size(), 3u);
    EXPECT_EQ(frame.back().vertices.front().color.r, 7) << "the focus frame last";
    EXPECT_EQ(frame[frame.size() - 2].vertices.front().color.r, 9) << "the host's layer under it";
    director()->setOverlay(nullptr);
}

TEST_F(HostOverlayTest, fingersGoToTheOverlayFirstWhileItIsShown) {
    const struct {
        bool shown;
        bool takes;
        std::vector<std::string> overlayHears;
        std::vector<std::string> sceneHears;
    } cases[] = {
        {true, true, {"overlay.began", "overlay.moved", "overlay.ended"}, {}},
        {true, false, {"overlay.began"}, {"scene.began", "scene.moved", "scene.ended"}},
        {false, true, {}, {"scene.began", "scene.moved", "scene.ended"}},
    };
    for (const auto& c : cases) {
        // Names the failing row by its two flags: shown but not taking reads "10".
        SCOPED_TRACE(std::to_string(c.shown) + std::to_string(c.takes));
        overlay.shown = c.shown;
        overlay.takes = c.takes;
        // All rows share one fixture, so both logs are emptied or a row would also see the calls
        // of the row before.
        overlay.calls.clear();
        layer->calls.clear();
        drag();
        EXPECT_EQ(overlay.calls, c.overlayHears);
        EXPECT_EQ(layer->calls, c.sceneHears);
    }
}

TEST_F(HostOverlayTest, aFingerTheSceneHoldsStaysTheScenesWhenTheOverlayOpens) {
    overlay.shown = false;
    director()->touchBegan({10, 10});
    overlay.shown = true;  // a panel opens under the held finger
    director()->touchMoved({11, 11});
    director()->touchEnded({11, 11});
    EXPECT_EQ(layer->calls,
              (std::vector<std::string>{"scene.began", "scene.moved", "scene.ended"}));
    EXPECT_TRUE(overlay.calls.empty());
    // And the overlay's finger stays the overlay's after it hides.
    layer->calls.clear();
    // The overlay is still shown from the first half and takes the finger. Its log was just found
    // empty, so it needs no clearing.
    director()->touchBegan({10, 10});
    overlay.shown = false;
    // Ownership was settled at the touch-down, so the lift still goes to the overlay although it
    // is hidden by now.
    director()->touchEnded({10, 10});
    EXPECT_EQ(overlay.calls, (std::vector<std::string>{"overlay.began", "overlay.ended"}));
    EXPECT_TRUE(layer->calls.empty());
}

TEST_F(HostOverlayTest, resetForgetsTheOverlay) {
    director()->reset();
    EXPECT_EQ(director()->getHostOverlay(), nullptr);
}

}  // namespace enginetest
