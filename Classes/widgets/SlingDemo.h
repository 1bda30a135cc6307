#pragma once
// The tutorial's animated finger: it presses, pulls along a direction and
// lets go, showing the player the sling gesture to make. It only animates its
// own finger picture; it never touches the battle.

#include "engine/Node.h"

class MySprite;

class SlingDemo : public engine::Node {
public:
    static constexpr int kTagFinger = 2;
    // Pictures of "img/deco_finger.png".
    static constexpr int kPicPress = 0;
    static constexpr int kPicLift = 1;

    static SlingDemo* create();
    bool init() override;

    // One demonstration: fade in at the start point, pull to `length` points
    // along `angle` degrees (0 right, counter-clockwise), lift, fade out.
    void startDemoAction(float angle, float length);
    // Stops the demonstration and hides the finger.
    void stopDemoAction();
    void openFinger();
    void closeFinger();

    MySprite* getFinger() const { return finger; }

    SlingDemo() = default;

private:
    MySprite* finger = nullptr;  // child, order and tag 2
};
