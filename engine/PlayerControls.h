#pragma once
// What keys and gamepad buttons do, the same on every backend and in input
// scripts. In a running battle Space (or Enter, unless a button has the
// focus) holds the finger down on the hero, arrows or WASD drag it, Shift
// makes the steps fine, letting go releases; the left stick's deflection is
// the drag and springing back (or A) lets go. Elsewhere arrows, WASD, Tab
// and the d-pad move a focus frame between the screen's buttons and Enter,
// Space or A press the focused one. Escape / B tap the back button, P /
// Start the pause button. Up and down with no button that way drag a
// scrolling list (the unlock list) by a step. While the host's panel over
// the game takes the controls, the focus moves among its buttons and back
// closes it. Every press and pull goes out
// as touches through
// the sink, so rules, recordings and replays see only fingers. Game-neutral:
// the hero's place and the buttons' tags come from the caller.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Controls.h"
#include "engine/MenuFocus.h"
#include "engine/SlingControl.h"

namespace engine {

class HostOverlay;
class MenuItem;
class Node;

class PlayerControls {
public:
    using TouchSink = SlingControl::Sink;

    struct Setup {
        TouchSink touch;
        // Where a pull puts the finger down (the hero) while a battle takes
        // pulls; none on every other screen and while the battle is stopped.
        std::function<std::optional<Vec2>()> slingAnchor;
        int backTag = -1;   // the menu under which each screen keeps its back button
        int pauseTag = -1;  // the same for the battle's pause button
        // The buttons a player presses next where a screen has them (the
        // fight button, retry, the "no" of a question), first match first:
        // the focus lands there when a screen's buttons have come to rest.
        std::vector<int> firstTags;
        // The "no" of a screen that asks a question and has no back button
        // to tap: back answers it.
        int noTag = -1;
    };

    // A stick pushed this far moves the focus once (menus by stick); it must
    // come back under the second value before it moves again.
    static constexpr float kStickStep = 0.6f;
    static constexpr float kStickRearm = 0.3f;
    // One up or down press with no button that way drags a list this far.
    static constexpr float kScrollStep = 60.0f;
    // Presses and focus moves made while the screen's buttons are still
    // coming in (or one screen turns into the next, or none is there) wait
    // for them to come to rest, this many at most, for at most kPendingFrames frames; a screen
    // whose buttons never stop moving counts as at rest after kSettleFrames.
    static constexpr size_t kMaxPending = 4;
    static constexpr int kPendingFrames = 240;
    static constexpr int kSettleFrames = 90;

    explicit PlayerControls(Setup setup);

    // Keys a backend hands on again while they are held (its key repeat):
    // the directions and Tab, which step the focus or scroll a list. A
    // repeat of a direction held for a pull changes nothing.
    static bool stepsWhenRepeated(Key key);

    void key(Key key, bool down);
    void button(PadButton button, bool down);
    void axis(PadAxis axis, float value);
    // The back key of the window or the page (Escape, a browser's back
    // gesture), as Escape and B: in a running battle it taps the pause button
    // (a second one, on the paused battle, leaves as the back button does),
    // elsewhere the screen's back button, or the "no" of a question that has
    // none, each as a touch; it shows no focus frame, since a gesture is no
    // key. Answers whether a button was there to tap.
    bool back();
    // The window or the page lost the player's attention: a running battle
    // is paused by its pause button (and stays so until the player resumes).
    bool pauseBattle();
    // Tap the pause button (resume) or the back button (leave) of the screen
    // under the host's layer, for its pause veil; false when not there.
    bool resumeBattle();
    bool leaveScreen();
    // The mouse or a finger was used: the focus frame hides until the next
    // key or button.
    void pointerUsed();
    // The window lost focus: every held key and stick is let go.
    void releaseAll();
    // Once a frame, before it runs.
    void update();

    const MenuFocus& focus() const { return menuFocus; }
    const SlingControl& sling() const { return slingControl; }
    Node* focusFrame() const { return menuFocus.frame(); }

    // A point near the hero that no button takes (so that the touch reaches
    // the battle, not a menu); none when `anchor` is none.
    static std::optional<Vec2> freePointNear(Node* root, const Size& canvas,
                                             const std::optional<Vec2>& anchor);

private:
    // The host's panel over the game while it takes the controls, else null.
    HostOverlay* panelOverlay() const;
    Node* root() const;
    Size canvas() const;
    std::optional<Vec2> anchor() const;
    void direction(SlingControl::Direction d, MenuFocus::Move move, bool down);
    // Enter, Space, A: press the focused button, or grab the sling.
    void press(bool down, int source);
    void tap(const Vec2& point);
    bool tapTagged(int tag);
    // The screen's own button under `tag`, whatever the host's layer shows.
    bool tapOnScreen(int tag);
    void stickMenus();
    // Moves the focus, or keeps the move for when the buttons are at rest.
    void focusMove(MenuFocus::Move move);
    // Moves the focus now; up and down with nothing that way scroll instead.
    void moveNow(MenuFocus::Move move);
    // Answers whether a button was tapped.
    bool pressNow(int source, bool pulls);
    // Whether the screen has a button to press and its buttons stand where
    // they stood at the last update (none sliding in or away, no screen
    // turning into the next).
    bool atRest() const;
    // Puts the focus on the button a player presses next (or near where it
    // was, back from the panel).
    void placeFocus(Node* now);
    void runPending(Node* now);
    void scrollStep(bool down);
    const MenuItem* notFirst() const;

    Setup setup;
    MenuFocus menuFocus;
    SlingControl slingControl;
    bool keyMode = false;  // keys or buttons were the last thing used
    int grabbedBy = -1;    // which press started the held pull
    bool shiftHeld = false;
    Vec2 stick;
    bool stickArmed = true;
    bool hadAnchor = false;
    const Node* lastRoot = nullptr;
    // The screen under the host's panel and where its focus stood.
    const Node* rootUnderPanel = nullptr;
    std::optional<Vec2> placeUnderPanel;
    bool backFromPanel = false;  // the focus goes back where it stood

    // The buttons as the last update saw them, and for how many updates in
    // a row they have been moving.
    std::vector<MenuFocus::Target> seen;
    std::vector<MenuFocus::Target> latest;  // this update's, before it becomes `seen`
    const Node* seenRoot = nullptr;
    int movingFrames = 0;
    bool updating = false;  // inside update(), which has just judged it:
    bool settledNow = false;
    // The focus was put there by the game, not moved by the player: when
    // other buttons come in it goes where a player would press next.
    bool autoPlaced = false;
    std::vector<MenuFocus::Target> placedAmong;
    struct Pending {
        bool press;  // else a focus move
        int source;
        MenuFocus::Move move;
        bool showsOnly;  // the first key after the mouse: it only shows the focus
    };
    void wait(Pending p);
    bool keysBefore = false;  // keys were in use before the one being handled
    std::vector<Pending> pending;
    int pendingAge = 0;
};

}  // namespace engine
