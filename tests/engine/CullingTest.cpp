// What never reaches a renderer because it can not show: fully transparent
// or squashed nodes and subtrees, hidden parents, geometry with no area or
// wholly off the canvas; and what still must (a child that does not take a
// transparent parent's opacity, a shape straddling the canvas edge); and the
// content of a scroll view outside its window, which is not even visited.

#include "EngineFixture.h"
#include "engine/DrawFilter.h"
#include "engine/DrawNode.h"
#include "engine/LayerColor.h"
#include "engine/LayerGradient.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

namespace enginetest {
namespace {

using engine::Color4B;
using engine::Vec2;
using engine::Vertex;
using Cmd = headless::HeadlessRenderer::DrawCommand;

std::vector<std::string> drawnSources(const headless::HeadlessRenderer& r) {
    std::vector<std::string> out;
    for (const Cmd& c : r.lastFrame()) out.push_back(c.source);
    return out;
}

struct QuadCase {
    const char* name;
    Vec2 bottomLeft;
    Vec2 topRight;
    uint8_t alpha[4];
    bool shows;
};

TEST(DrawFilterTest, QuadShowsOnlyWithAlphaAreaAndSomeOfItOnTheCanvas) {
    const engine::Rect canvas{0, 0, 200, 300};
    const QuadCase cases[] = {
        {"opaque, inside", {10, 10}, {50, 50}, {255, 255, 255, 255}, true},
        {"transparent", {10, 10}, {50, 50}, {0, 0, 0, 0}, false},
        {"one corner seen", {10, 10}, {50, 50}, {0, 0, 1, 0}, true},
        {"no width", {10, 10}, {10, 50}, {255, 255, 255, 255}, false},
        {"no height", {10, 10}, {50, 10}, {255, 255, 255, 255}, false},
        {"left of the canvas", {-60, 10}, {-1, 50}, {255, 255, 255, 255}, false},
        {"touching the left edge", {-60, 10}, {0, 50}, {255, 255, 255, 255}, false},
        {"over the left edge", {-60, 10}, {0.5f, 50}, {255, 255, 255, 255}, true},
        {"right of the canvas", {200, 10}, {260, 50}, {255, 255, 255, 255}, false},
        {"above the canvas", {10, 300}, {50, 340}, {255, 255, 255, 255}, false},
        {"below the canvas", {10, -40}, {50, -0.01f}, {255, 255, 255, 255}, false},
        {"larger than the canvas", {-10, -10}, {210, 310}, {255, 255, 255, 255}, true},
    };
    for (const QuadCase& c : cases) {
        const Vec2 bl = c.bottomLeft;
        const Vec2 tr = c.topRight;
        const Vertex quad[4] = {{bl, {9, 9, 9, c.alpha[0]}, {}},
                                {{tr.x, bl.y}, {9, 9, 9, c.alpha[1]}, {}},
                                {tr, {9, 9, 9, c.alpha[2]}, {}},
                                {{bl.x, tr.y}, {9, 9, 9, c.alpha[3]}, {}}};
        EXPECT_EQ(engine::DrawFilter::quadShows(quad, canvas), c.shows) << c.name;
    }
    // A turned quad whose bounds reach the canvas though it does not lie flat.
    const Vertex turned[4] = {{{-5, 0}, {1, 1, 1, 255}, {}},
                              {{0, -5}, {1, 1, 1, 255}, {}},
                              {{5, 0}, {1, 1, 1, 255}, {}},
                              {{0, 5}, {1, 1, 1, 255}, {}}};
    EXPECT_TRUE(engine::DrawFilter::quadShows(turned, canvas));
    // Folded onto a line: corners apart but no area.
    const Vertex folded[4] = {{{10, 10}, {1, 1, 1, 255}, {}},
                              {{20, 20}, {1, 1, 1, 255}, {}},
                              {{30, 30}, {1, 1, 1, 255}, {}},
                              {{20, 20}, {1, 1, 1, 255}, {}}};
    EXPECT_FALSE(engine::DrawFilter::quadShows(folded, canvas));
}

struct SubtreeCase {
    const char* name;
    bool parentVisible;
    uint8_t parentOpacity;
    bool cascade;
    float parentScale;
    std::vector<std::string> drawn;
};

TEST_F(EngineTest, HiddenTransparentOrSquashedParentsKeepWhatCanNotShowFromTheRenderer) {
    const std::vector<std::string> both{"img/parent.png", "img/child.png"};
    const SubtreeCase cases[] = {
        {"plain", true, 255, true, 1.0f, both},
        {"invisible", false, 255, true, 1.0f, {}},
        {"transparent, cascading", true, 0, true, 1.0f, {}},
        // The child does not take the parent's opacity, so it still shows.
        {"transparent, not cascading", true, 0, false, 1.0f, {"img/child.png"}},
        {"faint but seen", true, 1, true, 1.0f, both},
        {"squashed", true, 255, true, 0.0f, {}},
    };
    for (const SubtreeCase& c : cases) {
        ProbeScene* scene = runScene();
        engine::Sprite* parent = engine::Sprite::create("img/parent.png");
        parent->setPosition(100, 150);
        parent->setVisible(c.parentVisible);
        parent->setOpacity(c.parentOpacity);
        parent->setCascadeOpacityEnabled(c.cascade);
        parent->setScale(c.parentScale);
        engine::Sprite* child = engine::Sprite::create("img/child.png");
        child->setPosition(32, 32);
        parent->addChild(child);
        scene->addChild(parent);
        step();
        EXPECT_EQ(drawnSources(platform->renderer), c.drawn) << c.name;
        director()->reset();
    }
}

TEST_F(EngineTest, SpritesOffTheCanvasAreNotDrawnButOnesOverItsEdgeAre) {
    ProbeScene* scene = runScene();
    engine::Sprite* gone = engine::Sprite::create("img/gone.png");  // 64 x 64, centred
    gone->setPosition(-33, 150);
    engine::Sprite* edge = engine::Sprite::create("img/edge.png");
    edge->setPosition(230, 150);
    engine::Sprite* above = engine::Sprite::create("img/above.png");
    above->setPosition(100, 333);
    scene->addChild(gone);
    scene->addChild(edge);
    scene->addChild(above);
    step();
    EXPECT_EQ(drawnSources(platform->renderer), (std::vector<std::string>{"img/edge.png"}));
    // Sliding in, it shows again from the frame it reaches the canvas.
    gone->setPosition(-31, 150);
    step();
    EXPECT_EQ(drawnSources(platform->renderer),
              (std::vector<std::string>{"img/gone.png", "img/edge.png"}));
}

TEST_F(EngineTest, ShapesDropTheirFlatAndUnseenTrianglesAndKeepTheRestInOneCall) {
    ProbeScene* scene = runScene();
    engine::DrawNode* shapes = engine::DrawNode::create();
    shapes->drawSegment({10, 10}, {60, 10}, 2.0f, {1, 0, 0, 1});    // two triangles, seen
    shapes->drawSegment({-90, 10}, {-40, 10}, 2.0f, {1, 0, 0, 1});  // off the canvas
    const Vec2 line[3] = {{10, 100}, {20, 100}, {30, 100}};         // no area
    shapes->drawPolygon(line, 3, {0, 1, 0, 1}, 0.0f, {0, 0, 0, 0});
    const Vec2 high[3] = {{10, 300}, {50, 300}, {30, 340}};  // above the canvas
    shapes->drawPolygon(high, 3, {0, 0, 1, 1}, 0.0f, {0, 0, 0, 0});
    scene->addChild(shapes);
    step();
    ASSERT_EQ(platform->renderer.lastFrame().size(), 1u);
    const Cmd& cmd = platform->renderer.lastFrame()[0];
    EXPECT_EQ(cmd.kind, Cmd::Kind::Triangles);
    ASSERT_EQ(cmd.vertices.size(), 6u);
    for (const Vertex& v : cmd.vertices) EXPECT_GE(v.pos.x, 8.0f);
    // A shape with nothing left to show makes no call at all.
    shapes->setPositionX(-500);
    step();
    EXPECT_TRUE(platform->renderer.lastFrame().empty());
}

// Counts the rectangles that arrive as rectangles, then records them as the
// headless renderer does.
class RectCounter : public headless::HeadlessRenderer {
public:
    void drawRect(const Vertex corners[4]) override {
        ++rects;
        HeadlessRenderer::drawRect(corners);
    }
    int rects = 0;
};

TEST_F(EngineTest, ColourAndGradientLayersGoOutAsRectangles) {
    RectCounter counter;
    engine::LayerColor* solid = engine::LayerColor::create({10, 20, 30, 255});
    engine::LayerGradient* band = engine::LayerGradient::create({0, 0, 0, 255}, {9, 9, 9, 0});
    band->setContentSize({200, 40});
    solid->retain();
    band->retain();
    counter.beginFrame({}, {});
    solid->visit(counter, engine::AffineTransform::identity(), 255, {255, 255, 255});
    band->visit(counter, engine::AffineTransform::identity(), 255, {255, 255, 255});
    counter.endFrame();
    EXPECT_EQ(counter.rects, 2);
    // The default turns them into untextured quads, which every backend draws.
    ASSERT_EQ(counter.lastFrame().size(), 2u);
    EXPECT_EQ(counter.lastFrame()[0].kind, Cmd::Kind::Quad);
    EXPECT_EQ(counter.lastFrame()[0].texture, 0u);
    EXPECT_EQ(counter.lastFrame()[1].vertices[3].color, (Color4B{0, 0, 0, 255}));
    solid->release();
    band->release();
}

// A scroll view's window (y 100 to 200 of the canvas) over a container: what
// lies wholly outside the window, though still on the canvas, is not visited
// (before, it was drawn clipped away), and what may reach into it still is.
TEST_F(EngineTest, AScrollViewVisitsOnlyTheContentThatCanReachItsWindow) {
    struct Case {
        const char* name;
        float y;       // the sprite's centre in the container (64 x 64 placeholders)
        bool wrapped;  // under an empty node at y 0, the sprite's y relative to it
        bool shown;
    };
    const Case cases[] = {
        {"inside", 150, false, true},
        {"over the top edge", 230, false, true},
        {"over the bottom edge", 70, false, true},
        {"below, on the canvas", 40, false, false},
        {"above, on the canvas", 260, false, false},
        {"touching the bottom edge", 68, false, true},
        {"under a node outside, itself inside", 150, true, true},
        {"under a node outside, itself outside", 20, true, false},
    };
    for (const Case& c : cases) {
        ProbeScene* scene = runScene();
        engine::Layer* container = engine::Layer::create();
        container->setContentSize({200, 400});
        engine::ScrollView* view = engine::ScrollView::create({200, 100}, container);
        view->setPosition(0, 100);
        scene->addChild(view);
        engine::Sprite* sprite = engine::Sprite::create("img/probe.png");
        if (c.wrapped) {
            engine::Node* holder = engine::Node::create();
            holder->setPosition(100, -100);  // below the window, no size of its own
            sprite->setPosition(0, c.y);
            holder->addChild(sprite);
            container->addChild(holder);
        } else {
            sprite->setPosition(100, c.y - 100);  // the container starts at the window's foot
            container->addChild(sprite);
        }
        step();
        EXPECT_EQ(platform->renderer.quadsOf("img/probe.png").size(), c.shown ? 1u : 0u) << c.name;
        director()->reset();
    }
}

// Shapes go anywhere in their node's space, so a DrawNode whose own place
// lies outside the window is visited; and content scrolled into the window
// shows from that frame.
TEST_F(EngineTest, AScrollViewStillDrawsShapesAndWhatScrollsIntoItsWindow) {
    ProbeScene* scene = runScene();
    engine::Layer* container = engine::Layer::create();
    container->setContentSize({200, 400});
    engine::ScrollView* view = engine::ScrollView::create({200, 100}, container);
    view->setPosition(0, 100);
    scene->addChild(view);
    engine::DrawNode* shapes = engine::DrawNode::create();
    shapes->setPosition(0, -90);  // the node below the window, its shape inside
    shapes->drawSegment({10, 130}, {60, 130}, 2.0f, {1, 0, 0, 1});
    container->addChild(shapes);
    engine::Sprite* later = engine::Sprite::create("img/later.png");
    later->setPosition(100, 200);  // above the window
    container->addChild(later);
    step();
    ASSERT_EQ(platform->renderer.lastFrame().size(), 1u);
    EXPECT_EQ(platform->renderer.lastFrame()[0].kind, Cmd::Kind::Triangles);
    view->setContentOffset({0, -150});
    step();
    EXPECT_EQ(platform->renderer.quadsOf("img/later.png").size(), 1u);
}

}  // namespace
}  // namespace enginetest
