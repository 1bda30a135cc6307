/*
 * Animates one finger sprite through a single timed sequence that shows a press, a pull and a
 * release. Starting places the finger, drops any earlier run and queues the steps; stopping cuts
 * the sequence and hides the finger. The sprite begins transparent, so nothing is seen until the
 * first start.
 */
#include "widgets/SlingDemo.h"

#include <cmath>

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "util/MySprite.h"

namespace {

constexpr const char* kFingerSheet = "img/deco_finger.png";
constexpr int kFingerCellWidth = 17;
constexpr int kFingerCellHeight = 20;
constexpr int kFingerColumns = 2;
constexpr float kFingerScale = 2.0f;
constexpr float kFingerRotation = -45.0f;
// The finger comes in from a little below right of the start point.
const engine::Vec2 kEntryPoint(10, -10);

constexpr float kPi = 3.14159265358979f;

}  // namespace

SlingDemo* SlingDemo::create() {
    return engine::createWithInit<SlingDemo>();
}

bool SlingDemo::init() {
    if (!Node::init()) return false;
    finger = MySprite::create(kFingerSheet, kFingerCellWidth, kFingerCellHeight, kFingerColumns,
                              kFingerScale);
    if (finger == nullptr) return false;
    finger->setPicNo(kPicPress);
    finger->setPosition(0, 0);
    finger->setRotation(kFingerRotation);
    finger->setOpacity(0);
    addChild(finger, kTagFinger, kTagFinger);
    return true;
}

void SlingDemo::startDemoAction(float angle, float length) {
    const float rad = angle * kPi / 180.0f;
    // The end point is relative to this node, where the pull starts at (0, 0): 90 degrees and a
    // length of 50 give about (0, 50).
    const engine::Vec2 end(length * std::cos(rad), length * std::sin(rad));
    finger->setPosition(kEntryPoint);
    // Without this, a second start would leave two sequences moving and fading the same finger.
    finger->stopAllActions();
    // An earlier run may have left the lifted picture showing.
    closeFinger();
    // The finger arrives by 0.5 s, waits until 1.5 s, pulls until 2.5 s, lifts at 3 s and has
    // faded out at 4.5 s.
    finger->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(0.5f),
                              engine::MoveTo::create(0.5f, engine::Vec2(0, 0))),
        engine::DelayTime::create(1.0f), engine::MoveTo::create(1.0f, end),
        // The call-back holds the finger, not this node: a running action keeps
        // only its own target alive.
        engine::DelayTime::create(0.5f),
        engine::CallFunc::create([f = finger] { f->setPicNo(kPicLift); }),
        engine::DelayTime::create(0.5f), engine::FadeOut::create(1.0f)));
}

void SlingDemo::stopDemoAction() {
    // This also drops a lift still waiting in the sequence; position and picture stay as they are,
    // and the next start sets both again.
    finger->stopAllActions();
    finger->setOpacity(0);
}

void SlingDemo::openFinger() {
    finger->setPicNo(kPicLift);
}

void SlingDemo::closeFinger() {
    finger->setPicNo(kPicPress);
}
