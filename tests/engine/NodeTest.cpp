// The node tree: drawing order, tags, geometry and what a frame draws.

#include <cmath>

#include "EngineFixture.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"

namespace enginetest {
namespace {

using engine::Vec2;
using Cmd = headless::HeadlessRenderer::DrawCommand;

// Builds small node trees and checks their order, their geometry and the commands a frame sends to
// the headless renderer. Drawing tests add nodes to a running scene, step one frame and read the
// picture names back in drawing order through this helper. Geometry tests need no scene or frame,
// as a node converts points and reports its box straight from its own settings and its parents'.
// Nodes from create() are held only by the autorelease pool until something retains them, so tests
// use them within the frame or add them to a tree.
std::vector<std::string> drawnSources(const headless::HeadlessRenderer& r) {
    std::vector<std::string> out;
    for (const Cmd& c : r.lastFrame()) out.push_back(c.source);
    return out;
}

TEST_F(EngineTest, ChildrenDrawByOrderThenByAddition) {
    ProbeScene* scene = runScene();
    engine::Sprite* parent = engine::Sprite::create("img/parent.png");
    parent->setPosition(100, 150);  // the children, at its corner, stay on the canvas
    scene->addChild(parent);
    parent->addChild(engine::Sprite::create("img/z3-first.png"), 3);
    parent->addChild(engine::Sprite::create("img/z-1.png"), -1);
    parent->addChild(engine::Sprite::create("img/z3-second.png"), 3);
    parent->addChild(engine::Sprite::create("img/z0.png"), 0);
    step();
    // A negative order draws before the parent itself, and zero or more after it. The two children
    // at 3 keep the order in which they were added, although another child was added between them.
    EXPECT_EQ(drawnSources(platform->renderer),
              (std::vector<std::string>{"img/z-1.png", "img/parent.png", "img/z0.png",
                                        "img/z3-first.png", "img/z3-second.png"}));
}

TEST_F(EngineTest, ReorderedChildDrawsAfterSiblingsOfItsNewOrder) {
    ProbeScene* scene = runScene();
    engine::Sprite* a = engine::Sprite::create("img/a.png");
    engine::Sprite* b = engine::Sprite::create("img/b.png");
    scene->addChild(a, 5);
    scene->addChild(b, 5);
    a->setLocalZOrder(5);  // same order again: moves behind b's arrival
    step();
    EXPECT_EQ(drawnSources(platform->renderer),
              (std::vector<std::string>{"img/b.png", "img/a.png"}));
}

TEST_F(EngineTest, TagsFindAndRemoveChildren) {
    ProbeScene* scene = runScene();
    ProbeNode* first = ProbeNode::create("first");
    ProbeNode* second = ProbeNode::create("second");
    scene->addChild(first, 2, 101);
    scene->addChild(second, 1, 101);  // same tag, drawn earlier
    // With a shared tag the child first in drawing order is found: order 1 comes before order 2,
    // although it was added later.
    EXPECT_EQ(scene->getChildByTag(101), second);
    EXPECT_EQ(first->getTag(), 101);
    EXPECT_EQ(first->getLocalZOrder(), 2);
    scene->removeChildByTag(101);
    // Only one child went, so the other with the same tag is found now.
    EXPECT_EQ(scene->getChildByTag(101), first);
    EXPECT_EQ(scene->getChildByTag(999), nullptr);
    scene->removeChildByTag(999);  // logged, nothing else
    EXPECT_TRUE(platform->log.contains("Node: removeChildByTag(999): no such child"));
}

TEST_F(EngineTest, ANodeWithAParentOrAnAncestorCanNotBeAdded) {
    ProbeScene* scene = runScene();
    ProbeNode* node = ProbeNode::create();
    scene->addChild(node, 0, 1);
    scene->addChild(node, 0, 2);
    // The second add is refused as a whole: the tag stays 1, and the count of 2 is one reference
    // from the pool and one from the scene.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(node->getTag(), 1);
    EXPECT_EQ(node->getReferenceCount(), 2u);
    ProbeNode* grandchild = ProbeNode::create();
    node->addChild(grandchild);
    // Without a parent the node passes the first check, so only the look at the ancestors can
    // refuse the next add. The pool still holds the node, as no frame has ended.
    scene->removeChild(node, false);
    grandchild->addChild(node);  // would make a loop
    EXPECT_EQ(grandchild->getChildrenCount(), 0u);
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(EngineTest, EnterAndExitFollowTheRunningTree) {
    ProbeScene* scene = runScene("scene");
    ProbeNode* parent = ProbeNode::create("parent");
    // Added while the parent is outside the scene, so the child gets no enter event until the
    // parent itself is added.
    parent->addChild(ProbeNode::create("kid"));
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    parent->removeFromParent();
    // Entering goes from the parent down and leaving from the child up. Having no exit event for
    // the scene shows that it is still running.
    EXPECT_EQ(probes().events, (std::vector<std::string>{"scene.enter", "parent.enter", "kid.enter",
                                                         "kid.exit", "parent.exit"}));
}

// One set of node settings with the same point given twice, in the node's own space and in the
// world, so that each case checks the conversion both ways. The name also becomes part of the
// test's name.
struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    engine::Size size;
    float scaleX, scaleY, rotation;
    Vec2 local;
    Vec2 world;
};

class TransformTest : public EngineTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformTest, MapsPointsBothWays) {
    const TransformCase& c = GetParam();
    ProbeNode* node = ProbeNode::create();
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    const Vec2 world = node->convertToWorldSpace(c.local);
    // Turning goes through floating-point sines and cosines, so the results are compared with a
    // tolerance.
    EXPECT_NEAR(world.x, c.world.x, 1e-4) << c.name;
    EXPECT_NEAR(world.y, c.world.y, 1e-4) << c.name;
    const Vec2 back = node->convertToNodeSpace(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-4) << c.name;
    EXPECT_NEAR(back.y, c.local.y, 1e-4) << c.name;
}

// The anchor is taken off first, then comes the scale, the turn and the position. For "scaled
// about anchor" the anchor lies at (10, 0), so (20, 10) becomes (10, 10), scaled (20, 30), and
// placed (120, 180). For the half turn, (10, 10) is (5, 5) from the anchor, turns to (-5, -5) and
// lands on (45, 45).
INSTANTIATE_TEST_SUITE_P(
    Nodes, TransformTest,
    ::testing::Values(
        TransformCase{"plain", {10, 20}, {0, 0}, {4, 4}, 1, 1, 0, {1, 2}, {11, 22}},
        TransformCase{
            "centred anchor", {100, 150}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, {0, 0}, {90, 145}},
        TransformCase{
            "scaled about anchor", {100, 150}, {0.5f, 0}, {20, 10}, 2, 3, 0, {20, 10}, {120, 180}},
        TransformCase{
            "quarter turn is clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {1, 0}, {0, -1}},
        TransformCase{"half turn about centre",
                      {50, 50},
                      {0.5f, 0.5f},
                      {10, 10},
                      1,
                      1,
                      180,
                      {10, 10},
                      {45, 45}},
        TransformCase{
            "mirrored by negative scale", {50, 0}, {0, 0}, {10, 10}, -1, 1, 0, {3, 1}, {47, 1}}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest takes only letters, digits and underscores in a parameter name, so "centred
        // anchor" becomes "centred_anchor".
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(EngineTest, NestedNodesComposeTransforms) {
    ProbeNode* outer = ProbeNode::create();
    ProbeNode* inner = ProbeNode::create();
    outer->addChild(inner);
    outer->setPosition(100, 100);
    outer->setScale(2);
    inner->setPosition(5, 0);
    inner->setRotation(-90);  // counter-clockwise
    // The inner turn takes (1, 0) to (0, 1), and its position makes that (5, 1). The outer node
    // doubles it to (10, 2) and moves it to (110, 102).
    const Vec2 p = inner->convertToWorldSpace({1, 0});
    EXPECT_NEAR(p.x, 110, 1e-4);
    EXPECT_NEAR(p.y, 102, 1e-4);
}

TEST_F(EngineTest, BoundingBoxIsTheContentInParentSpace) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setTextureRect({0, 0, 20, 10});
    sprite->setAnchorPoint({0.5f, 0});
    sprite->setPosition(100, 146);
    sprite->setScale(2);
    // The anchor is 10 points in from the left, 20 when scaled, so the box starts at 100 - 20 =
    // 80. Its size is the 20 x 10 content doubled.
    EXPECT_EQ(sprite->getBoundingBox(), engine::Rect(80, 146, 40, 20));
    sprite->setRotation(90);
    const engine::Rect box = sprite->getBoundingBox();
    // The box stays parallel to the parent's axes, so a quarter turn swaps its sides from 40 x 20
    // to 20 x 40.
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 40, 1e-4);
}

TEST_F(EngineTest, LayersArePlacedByTheirBottomLeftCorner) {
    engine::LayerColor* layer = engine::LayerColor::create({1, 2, 3, 255}, 50, 40);
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(10, 20));
    layer->setScale(2);  // turns about its centre
    // The centre stays at (10 + 25, 20 + 20) = (35, 40). The doubled half size is (50, 40), which
    // puts the corner at (-15, 0).
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(-15, 0));
}

TEST_F(EngineTest, OpacityCascadesAndColourStaysPerNode) {
    ProbeScene* scene = runScene();
    ProbeNode* group = ProbeNode::create();
    group->setOpacity(128);
    group->setColor({255, 0, 0});
    engine::Sprite* sprite = engine::Sprite::create("img/s.png");
    sprite->setOpacity(128);
    sprite->setColor({10, 20, 30});
    group->addChild(sprite);
    scene->addChild(group);
    // The two opacities multiply as parts of 255: 128 * 128 / 255 is 64.25, kept as 64. The
    // group's red does not reach the sprite.
    EXPECT_EQ(sprite->getDisplayedOpacity(), 64);
    EXPECT_EQ(sprite->getDisplayedColor(), (engine::Color3B{10, 20, 30}));
    step();
    auto quads = platform->renderer.quadsOf("img/s.png");
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0]->vertices[0].color, (engine::Color4B{10, 20, 30, 64}));
    group->setCascadeOpacityEnabled(false);
    // Switching the cascade off shows at once, with no frame in between.
    EXPECT_EQ(sprite->getDisplayedOpacity(), 128);
}

TEST_F(EngineTest, InvisibleNodesDrawNothingBelowThem) {
    ProbeScene* scene = runScene();
    engine::Sprite* parent = engine::Sprite::create("img/p.png");
    parent->addChild(engine::Sprite::create("img/c.png"));
    scene->addChild(parent);
    parent->setVisible(false);
    step();
    // The child is visible by its own flag, but the walk stops at its hidden parent.
    EXPECT_TRUE(platform->renderer.lastFrame().empty());
}

TEST_F(EngineTest, TreeDumpListsEveryNodeInDrawingOrder) {
    ProbeScene* scene = runScene();
    engine::Sprite* sprite = engine::Sprite::create("img/deco.png");
    sprite->setTextureRect({30, 0, 30, 30});
    sprite->setFlipX(true);
    scene->addChild(sprite, 2, 7);
    engine::LayerColor* back = engine::LayerColor::create({10, 20, 30, 255});
    back->setOpacity(200);
    scene->addChild(back, 0);
    // The whole text is compared, so any change in the dump's format shows up here. The layer was
    // added last but is listed first, for its order 0 is below 2. Made without a size, it takes
    // the canvas's 200 x 300.
    EXPECT_EQ(scene->describeTree(),
              "Scene tag=-1 z=0 pos=(0,0) size=200x300\n"
              "  LayerColor tag=-1 z=0 pos=(0,0) size=200x300 opacity=200 rgb=10,20,30\n"
              "  Sprite tag=7 z=2 pos=(0,0) size=30x30 \"img/deco.png\" rect=(30,0,30,30) flipX\n");
}

TEST_F(EngineTest, SwappedTextureKeepsTheShownRectangle) {
    engine::Sprite* sprite = engine::Sprite::create("img/a.png");
    sprite->setTextureRect({20, 0, 20, 20});
    // The second sprite is only a source for its texture and lives until the pool is emptied at
    // the end of a frame. Only the picture changes; the rectangle set above has to survive.
    sprite->setTexture(engine::Sprite::create("img/b.png")->getTexture());
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(20, 0, 20, 20));
    engine::Sprite* plain = engine::Sprite::create();
    plain->setTexture(sprite->getTexture());  // a first texture shows whole
    EXPECT_EQ(plain->getContentSize(), engine::Size(64, 64));
}

}  // namespace
}  // namespace enginetest
