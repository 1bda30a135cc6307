#pragma once
// A keyboard and gamepad focus over the buttons of whatever screen runs: the
// enabled, visible menu items that a tap at their centre would press, found
// in the node tree each time, moved between by direction (nearest item that
// way) or in reading order, shown by a frame drawn over the canvas. It never
// presses anything itself; the caller taps the point it answers, so a press
// is a touch like a finger's. Knows no scene of the game.

#include <optional>
#include <vector>

#include "engine/Types.h"

namespace engine {

class DrawNode;
class MenuItem;
class Node;

class MenuFocus {
public:
    enum class Move { Up, Down, Left, Right, Next, Previous };

    struct Target {
        MenuItem* item = nullptr;
        Rect bounds;  // world (design) points
        Vec2 centre;
    };

    MenuFocus();
    ~MenuFocus();
    MenuFocus(const MenuFocus&) = delete;
    MenuFocus& operator=(const MenuFocus&) = delete;

    // Every item of `root` a tap can press right now, in reading order (top
    // to bottom, then left to right); nothing outside the canvas `canvas`.
    static std::vector<Target> targets(Node* root, const Size& canvas);
    // Every enabled, visible item of the enabled menus of `root`, on the
    // canvas or not, covered or not (to tell whether any is on its way).
    static std::vector<Target> allItems(Node* root);
    // The same into `out` (cleared first), whose memory a caller asking
    // every frame keeps.
    static void allItems(Node* root, std::vector<Target>& out);
    // Whether targets() would name any item, without listing them.
    static bool hasTarget(Node* root, const Size& canvas);
    // The item a touch beginning at `point` would press: menus topmost in
    // drawing order first, as touches are handed out. Null when none.
    static MenuItem* itemAt(Node* root, const Vec2& point);
    // The first enabled, visible item of the menu under `tag` in `root` or
    // one of its direct children (a screen's own button), when a tap at its
    // centre reaches it.
    static std::optional<Target> taggedButton(Node* root, int tag);

    // Shows the frame; the first move after it was hidden lands on the item
    // nearest the middle of the canvas (or near the last focused one).
    // `notFirst` (the back button, which has a key of its own) is passed
    // over when the focus first lands on a screen with other buttons.
    // Answers false when no button lay that way (the focus then wraps round
    // to the far side, unless `wrapRound` is false and it stays), so the
    // caller may scroll instead.
    bool move(Node* root, const Size& canvas, Move how, const MenuItem* notFirst = nullptr,
              bool wrapRound = true);
    void show(Node* root, const Size& canvas, const MenuItem* notFirst = nullptr);
    // Shows the frame on `item` when a tap can press it now; false otherwise.
    bool showOn(Node* root, const Size& canvas, const MenuItem* item);
    void hide();
    // Hides and forgets where the focus was (a new screen).
    void forget();
    bool isShown() const { return shownItem != nullptr; }
    // Where to tap to press the focused item; none when hidden or when the
    // item can no longer be pressed (the frame then hides).
    std::optional<Vec2> pressPoint(Node* root, const Size& canvas);
    // Once a frame: hides the frame when its item went away, follows it when
    // it moved.
    void refresh(Node* root, const Size& canvas);
    MenuItem* focused() const { return shownItem; }
    // Where the focus last stood (none on a fresh screen), so that it can
    // come back there after a panel over the screen had it.
    std::optional<Vec2> place() const { return lastCentre; }
    void setPlace(std::optional<Vec2> centre) { lastCentre = centre; }

    // The frame to draw over the canvas (world points); hidden with the focus.
    Node* frame() const;

private:
    // `item` as one of targets(), when a tap can press it now.
    static std::optional<Target> targetFor(Node* root, const Size& canvas, const MenuItem* item);
    void focus(const Target& target);
    void drawFrame(const Rect& bounds);

    MenuItem* shownItem = nullptr;  // retained while shown
    std::optional<Vec2> lastCentre;
    DrawNode* frameNode = nullptr;  // retained
    Rect drawn;
};

}  // namespace engine
