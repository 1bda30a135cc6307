// The director: scene changes between frames, page-turn timing, the frame
// loop's on/off switch, and the show-all mapping between output pixels and
// design points.

#include <functional>

#include "EngineFixture.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/TransitionPageTurn.h"

namespace enginetest {
namespace {

using engine::Director;
using engine::Vec2;
using engine::Viewport;

TEST_F(EngineTest, RunWithSceneEntersAtOnce) {
    ProbeScene* scene = runScene("first");
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());
    EXPECT_EQ(probes().events, std::vector<std::string>{"first.enter"});
}

// The log proves the order. The ticker enters when it is added because its parent already runs,
// and the single ticker.update shows that the second step switches scenes before it runs updates.
TEST_F(EngineTest, ReplaceSceneFromAnUpdateWaitsForTheNextFrame) {
    ProbeScene* first = runScene("first");
    ProbeNode* node = ProbeNode::create("ticker");
    first->addChild(node);
    node->scheduleUpdate();
    ProbeScene* second = ProbeScene::create("second");
    node->onUpdate = [&] {
        if (node->updates == 1) director()->replaceScene(second);
    };
    step();
    // The rest of the frame still belongs to the first scene.
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());
    EXPECT_EQ(director()->getNextScene(), second);
    step();
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(probes().events,
              (std::vector<std::string>{"first.enter", "ticker.enter", "ticker.update",
                                        "ticker.exit", "first.exit", "second.enter"}));
}

// The third scene takes the second's place as the pending one. A single live probe afterwards
// means that the first scene and the displaced second were both destroyed.
TEST_F(EngineTest, TheLaterOfTwoReplacementsInAFrameWins) {
    runScene("first");
    director()->replaceScene(ProbeScene::create("second"));
    ProbeScene* third = ProbeScene::create("third");
    director()->replaceScene(third);
    step();
    EXPECT_EQ(director()->getRunningScene(), third);
    EXPECT_EQ(probes().alive, 1);
}

// The transition is a running scene in its own right and holds both pages until it ends. The
// handover adds only out.exit to the log: the incoming scene has been running since the turn began
// and is not entered twice.
TEST_F(EngineTest, PageTurnRunsItsDurationThenSwitchesBetweenFrames) {
    ProbeScene* out = runScene("out");
    out->addChild(engine::Sprite::create("img/out.png"));
    ProbeScene* in = ProbeScene::create("in");
    in->addChild(engine::Sprite::create("img/in.png"));
    auto* turn = engine::TransitionPageTurn::create(0.5f, in, true);
    director()->replaceScene(turn);
    // This frame both installs the turn and advances it by its first 1/60 s, so 29 more frames
    // make up 30 x 1/60 = 0.5 s.
    step();
    EXPECT_EQ(director()->getRunningScene(), turn);
    EXPECT_TRUE(in->isRunning());
    EXPECT_TRUE(out->isRunning());  // both run while the page turns
    EXPECT_EQ(probes().events, (std::vector<std::string>{"out.enter", "in.enter"}));
    EXPECT_EQ(platform->renderer.quadsOf("img/out.png").size(), 1u);
    EXPECT_EQ(platform->renderer.quadsOf("img/in.png").size(), 1u);
    step(29);  // 30 frames of 1/60 s: the turn has just ended
    EXPECT_TRUE(turn->isFinished());
    EXPECT_EQ(director()->getRunningScene(), turn);
    step();
    EXPECT_EQ(director()->getRunningScene(), in);
    EXPECT_EQ(probes().events, (std::vector<std::string>{"out.enter", "in.enter", "out.exit"}));
    EXPECT_EQ(probes().alive, 1);  // the outgoing scene is gone
    EXPECT_TRUE(platform->renderer.quadsOf("img/out.png").empty());
}

// One step of 0.25 s takes the 1 s turn a quarter of the way, so the 200-wide page shrinks to 200
// x (1 - 0.25) = 150 while its left edge stays at 0. The incoming scene draws nothing, which
// leaves the outgoing sprite as the only command.
TEST_F(EngineTest, PageTurnFoldsThePageAboutTheLeftEdge) {
    ProbeScene* out = runScene("out");
    auto* outSprite = engine::Sprite::create();
    outSprite->setTextureRect({0, 0, 200, 300});
    outSprite->setAnchorPoint({0, 0});
    out->addChild(outSprite);
    ProbeScene* in = ProbeScene::create("in");
    director()->replaceScene(engine::TransitionPageTurn::create(1.0f, in, false));
    step(1, 0.25f);
    const auto& frame = platform->renderer.lastFrame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].vertices[0].pos, Vec2(0, 0));
    EXPECT_EQ(frame[0].vertices[2].pos, Vec2(150, 300));  // a quarter turned away
}

// Five frames are about 0.083 s of the 0.5 s turn, so it is cut short while both scenes run. Both
// get their exit, the outgoing one first, before the new scene enters.
TEST_F(EngineTest, SceneReplacedDuringATurnEndsBothOfItsScenes) {
    runScene("out");
    ProbeScene* in = ProbeScene::create("in");
    director()->replaceScene(engine::TransitionPageTurn::create(0.5f, in, false));
    step(5);
    director()->replaceScene(ProbeScene::create("other"));
    step();
    EXPECT_EQ(probes().events, (std::vector<std::string>{"out.enter", "in.enter", "out.exit",
                                                         "in.exit", "other.enter"}));
    EXPECT_EQ(probes().alive, 1);
}

// Time spent stopped is not made up afterwards: 0.5 s of a 1 s move by 10 gives exactly 5, where
// the ten skipped frames would have added about 1.7.
TEST_F(EngineTest, StoppedAnimationRunsNoFrames) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create();
    scene->addChild(node);
    node->scheduleUpdate();
    node->runAction(engine::MoveBy::create(1.0f, {10, 0}));
    director()->stopAnimation();
    step(10);
    EXPECT_EQ(node->updates, 0);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(platform->renderer.frameCount(), 0);
    director()->startAnimation();
    step(1, 0.5f);
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(node->getPositionX(), 5.0f);
}

TEST_F(EngineTest, EndOnlyRaisesTheFlagTheRunnerReads) {
    runScene();
    EXPECT_FALSE(director()->isEnded());
    director()->end();
    EXPECT_TRUE(director()->isEnded());
    step();
    EXPECT_NE(director()->getRunningScene(), nullptr);
}

// The negative step still calls update, since lastDt changes from 0.125 to 0; only the time is
// clamped.
TEST_F(EngineTest, UpdatesGetTheFrameTime) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create();
    scene->addChild(node);
    node->scheduleUpdate();
    step(1, 0.125f);
    EXPECT_EQ(node->lastDt, 0.125f);
    step(1, -3.0f);  // a clock that went backwards counts as no time
    EXPECT_EQ(node->lastDt, 0.0f);
}

struct ViewportCase {
    int width, height;
    Viewport expected;
};

class ShowAllTest : public ::testing::TestWithParam<ViewportCase> {};

// The scale is the smaller of width / 200 and height / 300, and the space left over on the other
// axis is split into two equal bars. For 800 x 600 that is min(4, 2) = 2, a 400-wide picture and x
// = (800 - 400) / 2 = 200.
TEST_P(ShowAllTest, FitsTheWholeCanvasWithBarsOnTheLongSide) {
    const ViewportCase& c = GetParam();
    const Viewport vp = Director::computeViewport(c.width, c.height, {200, 300});
    EXPECT_EQ(vp.x, c.expected.x);
    EXPECT_EQ(vp.y, c.expected.y);
    EXPECT_EQ(vp.width, c.expected.width);
    EXPECT_EQ(vp.height, c.expected.height);
    EXPECT_FLOAT_EQ(vp.scale, c.expected.scale);
}

// A 1080 x 1920 output gives min(5.4, 6.4) = 5.4, hence 1620 rows and bars of (1920 - 1620) / 2 =
// 150. An empty output falls back to the design size at scale 1.
INSTANTIATE_TEST_SUITE_P(Outputs, ShowAllTest,
                         ::testing::Values(ViewportCase{200, 300, {0, 0, 200, 300, 1.0f}},
                                           ViewportCase{400, 600, {0, 0, 400, 600, 2.0f}},
                                           ViewportCase{800, 600, {200, 0, 400, 600, 2.0f}},
                                           ViewportCase{200, 600, {0, 150, 200, 300, 1.0f}},
                                           ViewportCase{1080, 1920, {0, 150, 1080, 1620, 5.4f}},
                                           ViewportCase{0, 0, {0, 0, 200, 300, 1.0f}}));

struct TouchPointCase {
    int frameWidth, frameHeight;
    Vec2 pixel;
    Vec2 design;
};

// WithParamInterface is mixed in instead of TestWithParam because EngineTest already derives from
// ::testing::Test, and a second copy of that base would be ambiguous.
class ConvertToGLTest : public EngineTest, public ::testing::WithParamInterface<TouchPointCase> {};

TEST_P(ConvertToGLTest, MapsWindowPixelsToDesignPoints) {
    const TouchPointCase& c = GetParam();
    director()->setFrameSize(c.frameWidth, c.frameHeight);
    const Vec2 p = director()->convertToGL(c.pixel);
    EXPECT_NEAR(p.x, c.design.x, 1e-4);
    EXPECT_NEAR(p.y, c.design.y, 1e-4);
}

// Pixels count down from the top, design points up from the bottom. In the 800 x 600 frame the
// picture starts 200 pixels in at scale 2, so pixel (100, 300) becomes ((100 - 200) / 2, (600 -
// 300) / 2) = (-50, 150). Points on a bar are not clamped; they land outside the canvas.
INSTANTIATE_TEST_SUITE_P(Frames, ConvertToGLTest,
                         ::testing::Values(TouchPointCase{200, 300, {0, 0}, {0, 300}},
                                           TouchPointCase{200, 300, {200, 300}, {200, 0}},
                                           TouchPointCase{400, 600, {100, 450}, {50, 75}},
                                           TouchPointCase{800, 600, {200, 600}, {0, 0}},
                                           TouchPointCase{800, 600, {100, 300}, {-50, 150}},
                                           TouchPointCase{200, 600, {100, 150}, {100, 300}}));

TEST_F(EngineTest, DrawingUsesTheShowAllViewportOfTheOutput) {
    platform->renderer.setOutputSize(800, 600);
    runScene();
    step();
    EXPECT_EQ(platform->renderer.lastViewport().x, 200);
    EXPECT_EQ(platform->renderer.lastViewport().width, 400);
}

// A zero width is enough to refuse the whole size, even with a usable height. The earlier values
// stay in force, and each refusal adds one log entry.
TEST_F(EngineTest, UnusableViewSettingsAreRefusedWithALogLine) {
    director()->setFrameSize(0, 100);
    EXPECT_EQ(director()->getFrameSize(), engine::Size(200, 300));
    director()->setAnimationInterval(0);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(platform->log.entries().size(), 2u);
}

// A screen like the game's: a label, a button that turns the page to the
// other screen, and a fading decoration.
engine::Scene* makeScreen(const std::string& name, std::function<engine::Scene*()> next) {
    ProbeScene* scene = ProbeScene::create(name);
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    layer->addChild(engine::Label::create(name, "fonts/RE120v.ttf", 32), 101, 101);
    // The callback keeps its own copy of next because it runs on a tap, after makeScreen has
    // returned. Calling next() only then also stops the two screens from building each other
    // without end.
    auto* item =
        engine::MenuItemImage::create("img/btn_on.png", "img/btn_off.png", [next](engine::Ref*) {
            engine::Director::getInstance()->replaceScene(
                engine::TransitionPageTurn::create(0.5f, next(), false));
        });
    auto* menu = engine::Menu::create(item);
    menu->setPosition(100, 50);
    layer->addChild(menu, 3, 3);
    auto* deco = engine::Sprite::create("img/deco.png");
    layer->addChild(deco, 2, 2);
    deco->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f))));
    return scene;
}

TEST_F(EngineTest, ScreensTurningBackAndForthLeaveNothingBehind) {
    // Each function refers to the other, so both are declared first and captured by reference;
    // neither may be called before both are assigned.
    std::function<engine::Scene*()> toA, toB;
    toA = [&] { return makeScreen("a", toB); };
    toB = [&] { return makeScreen("b", toA); };
    director()->runWithScene(toA());
    step();
    for (int round = 0; round < 4; ++round) {
        platform->tap(100, 50);
        // 30 frames cover the 0.5 s turn and the 31st switches. Stopping sooner would leave the
        // transition running, and the cast below would then be wrong.
        step(31);  // the turn and the switch after it
        const auto* running = static_cast<ProbeScene*>(director()->getRunningScene());
        EXPECT_EQ(running->name, round % 2 == 0 ? "b" : "a");
        EXPECT_EQ(probes().alive, 1) << "a screen outlived its turn";
        EXPECT_EQ(platform->renderer.liveTextTextures(), 1) << "a label texture leaked";
    }
}

}  // namespace
}  // namespace enginetest
