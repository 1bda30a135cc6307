/*
 * Draws a ring of coloured ticks with an arrow inside the same parent node, both scaled together
 * as the pull changes. init builds the parent and the arrow, then calls initCircle for a first
 * ring; later initCircle calls replace just the ring. updateCircle needs a successful init, and it
 * turns the arrow alone, so the colours keep their directions.
 */
#include "widgets/ArrowCircle.h"

#include <cmath>

#include "engine/DrawNode.h"
#include "util/MyUtil.h"

namespace {

constexpr float kTickInner = 46.0f;
constexpr float kTickOuter = 50.0f;
constexpr float kTickHalfWidth = 0.8f;
constexpr int kTickStep = 4;

}  // namespace

ArrowCircle* ArrowCircle::create() {
    return engine::createWithInit<ArrowCircle>();
}

bool ArrowCircle::init() {
    if (!Node::init()) return false;
    circleNode = engine::Node::create();
    if (circleNode == nullptr) return false;
    circleNode->setPosition(0, 16);
    addChild(circleNode, kTagCircle, kTagCircle);

    arrowNode = engine::DrawNode::create();
    if (arrowNode == nullptr) return false;
    const engine::Vec2 arrow[3] = {{0, 3}, {60, 0}, {0, -3}};
    arrowNode->drawPolygon(arrow, 3, engine::Color4F(0.5f, 0.5f, 0.5f, 0.6f), 0.25f,
                           engine::Color4F(1, 1, 1, 0.6f));
    circleNode->addChild(arrowNode, kTagArrow, kTagArrow);

    // With all bounds 0 the upper half falls in band 0 and the lower half in band 4, until real
    // bounds arrive.
    initCircle(0, 0, 0, 0);
    return ringNode != nullptr;
}

engine::Color4F ArrowCircle::bandColor(int band) {
    switch (band) {
        case 0:
            return {1, 0, 0, 0.6f};
        case 1:
            return {1, 1, 0, 0.6f};
        case 2:
            return {0, 1, 0, 0.6f};
        case 3:
            return {0, 0, 1, 0.6f};
        default:
            return {1, 0, 1, 0.6f};
    }
}

// Bounds must descend from b0 to b3, because the first one reached decides. The left half is
// mirrored onto the right: 150 becomes 30 and -150 becomes -30, so both sides share their bands.
int ArrowCircle::bandOf(int degrees, int b0, int b1, int b2, int b3) {
    int e = degrees;
    if (e > 90) e = 180 - e;
    if (e < -90) e = -e - 180;
    if (e >= b0) return 0;
    if (e >= b1) return 1;
    if (e >= b2) return 2;
    if (e >= b3) return 3;
    return 4;
}

void ArrowCircle::initCircle(int b0, int b1, int b2, int b3) {
    // The new ring takes the arrow's scale, so a rebuild while aiming does not
    // show a full ring around a hidden arrow.
    const float shownScale = arrowNode != nullptr ? arrowNode->getScale() : 1.0f;
    if (circleNode->getChildByTag(kTagRing) != nullptr) circleNode->removeChildByTag(kTagRing);
    ringNode = engine::DrawNode::create();
    if (ringNode == nullptr) return;
    // Stops short of 180, which would repeat the tick at -180; 360 / 4 gives the 90 ticks.
    for (int a = -180; a < 180; a += kTickStep) {
        const float rad = MyUtil::deg2rad(a);
        const float c = std::cos(rad);
        const float s = std::sin(rad);
        ringNode->drawSegment({kTickInner * c, kTickInner * s}, {kTickOuter * c, kTickOuter * s},
                              kTickHalfWidth, bandColor(bandOf(a, b0, b1, b2, b3)));
    }
    ringNode->setScale(shownScale);
    circleNode->addChild(ringNode, kTagRing, kTagRing);
}

void ArrowCircle::updateCircle(float scale, float angle) {
    if (!(scale >= kMinShownScale)) scale = 0.0f;  // NaN hides too
    if (scale > 1.0f) scale = 1.0f;
    if (!std::isfinite(angle)) angle = 0.0f;
    // A rebuild that failed leaves no ring, and the arrow still has to follow the pull.
    if (ringNode != nullptr) ringNode->setScale(scale);
    arrowNode->setScale(scale);
    // The engine turns clockwise; the pull angle is counter-clockwise.
    arrowNode->setRotation(-angle);
}
