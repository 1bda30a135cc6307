#pragma once
// What the host shows over the game in a layer of its own (a leaderboard
// panel, a pause veil): the director draws its nodes after the running scene
// (under the keyboard focus frame) and, while it is shown, offers it every
// new finger before the scene. The
// engine only draws and routes; what it shows and does is the host's. The
// game's scenes never see it.

#include "engine/Types.h"

namespace engine {

class Node;

class HostOverlay {
public:
    virtual ~HostOverlay() = default;

    // Whether anything is shown this frame; a hidden overlay neither draws
    // nor takes touches.
    virtual bool isShown() const = 0;
    // The nodes drawn over the scene, in design points (null: nothing to draw).
    virtual Node* root() = 0;
    // Called once a frame before drawing, shown or not (so it can notice
    // what the game is doing).
    virtual void update(float dt) { (void)dt; }

    // A new finger while shown, in design points. True keeps that finger for
    // the overlay: its moves and lift come here and the scene never hears of
    // it. A shown overlay that answers false lets the scene have it.
    virtual bool touchBegan(const Vec2& point) = 0;
    virtual void touchMoved(const Vec2& point) { (void)point; }
    virtual void touchEnded(const Vec2& point) { (void)point; }
    // Keys the host routes to it (Escape closes a panel); true when used.
    virtual bool backPressed() { return false; }
    // The pause key (P, a pad's Start) while it takes the controls: a pause
    // veil resumes; true when used.
    virtual bool pausePressed() { return false; }
    // While true (a panel is open) the keyboard and gamepad focus moves among
    // the buttons under root() instead of the scene's, and back goes to
    // backPressed. A veil that lets the game be played answers false.
    virtual bool takesControls() const { return false; }
};

}  // namespace engine
