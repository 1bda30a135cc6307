/*
 * Answers which menu items can be pressed by walking the node tree afresh on each call, and keeps
 * the frame on one of them. collectMenus lists the enabled menus from back to front, and
 * eachTarget turns their items into Targets by bounds, canvas and a hit test; targets, hasTarget
 * and targetFor differ in the visitor they hand it. Between calls the object holds a retained
 * item, the last centre and the rectangle last drawn. Showing, moving and refreshing end in
 * focus() or hide(), the two places where the held item changes.
 */
#include "engine/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Color4F.h"
#include "engine/DrawNode.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

namespace engine {

namespace {

// Menus in drawing order, as the touch dispatcher finds them.
void collectMenus(Node* node, std::vector<Menu*>& menus) {
    // A hidden node hides its whole subtree, so a menu below it is skipped even when its own flag
    // says visible.
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on children being sorted by z order: negative ones are drawn before their parent, the
    // rest after it, just as Node::visit does. A menu with children at -1 and 0 is listed between
    // what those two contribute.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectMenus(children[i], menus);
    }
    // A disabled menu is left out of the list, but the walk still goes on into its children.
    if (Menu* menu = node->asMenu(); menu && menu->isEnabled()) menus.push_back(menu);
    for (; i < children.size(); ++i) collectMenus(children[i], menus);
}

// The menus of `root` in drawing order. The list lives on between calls so
// that the focus's work once a frame reuses its memory; a caller holds it
// only while it calls nothing else that walks the tree.
const std::vector<Menu*>& menusOf(Node* root) {
    thread_local std::vector<Menu*> menus;
    menus.clear();
    collectMenus(root, menus);
    return menus;
}

// The item a touch at `point` would press among `menus` (in drawing order):
// the topmost menu first.
MenuItem* itemAmong(const std::vector<Menu*>& menus, const Vec2& point) {
    // Walks backwards because the list runs from back to front, so the menu drawn last gets the
    // first say.
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
        if (MenuItem* item = (*it)->itemForTouch(point)) return item;
    }
    return nullptr;
}

// Gives the upright box around the item in world points. Rotation or a negative scale can make any
// corner the extreme one, so all four are compared: a 100x20 item turned by 90 degrees gives a box
// 20 wide and 100 high.
Rect worldBounds(const MenuItem* item) {
    const AffineTransform t = item->getNodeToWorldTransform();
    const Size s = item->getContentSize();
    const Vec2 corners[4] = {t.apply(Vec2(0, 0)), t.apply(Vec2(s.width, 0)),
                             t.apply(Vec2(s.width, s.height)), t.apply(Vec2(0, s.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// For a box made by worldBounds this is also the centre of the item itself, since an affine
// transform keeps midpoints, so a rotated button is still tapped in its middle.
Vec2 centreOf(const Rect& r) {
    return Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
}

// Rows are items whose centres lie within this many points of each other.
constexpr float kRowTolerance = 4.0f;

// Hands each item a tap can press right now to `visit`, menus in drawing
// order, until it answers true.
template <class Visit>
void eachTarget(Node* root, const Size& canvas, Visit&& visit) {
    if (root == nullptr) return;
    // This list stays in use through the loops below, which is why they hit-test with itemAmong;
    // itemAt would refill the same list while it is being walked.
    const std::vector<Menu*>& menus = menusOf(root);
    const Rect screen(0, 0, canvas.width, canvas.height);
    for (Menu* menu : menus) {
        for (Node* child : menu->getChildren()) {
            // A menu can hold children that are not items; the cast gives null for those and they
            // are passed over.
            auto* item = dynamic_cast<MenuItem*>(child);
            if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
            MenuFocus::Target t{item, worldBounds(item), {}};
            t.centre = centreOf(t.bounds);
            if (!screen.contains(t.centre)) continue;          // parked out of sight
            if (itemAmong(menus, t.centre) != item) continue;  // covered by another button
            if (visit(t)) return;
        }
    }
}

}  // namespace

// The frame node starts hidden and holds a reference for this object's whole life, so it can be
// added to or taken out of a tree without being lost.
MenuFocus::MenuFocus() {
    frameNode = DrawNode::create();
    frameNode->retain();
    frameNode->setVisible(false);
}

MenuFocus::~MenuFocus() {
    // Has to come before the release below: it gives back the reference on the focused item and
    // still uses the frame node.
    hide();
    frameNode->release();
}

MenuItem* MenuFocus::itemAt(Node* root, const Vec2& point) {
    if (root == nullptr) return nullptr;
    return itemAmong(menusOf(root), point);
}

std::vector<MenuFocus::Target> MenuFocus::targets(Node* root, const Size& canvas) {
    std::vector<Target> out;
    eachTarget(root, canvas, [&out](const Target& t) {
        out.push_back(t);
        // Answering false keeps the walk going, so that all targets are gathered.
        return false;
    });
    std::stable_sort(out.begin(), out.end(), [](const Target& a, const Target& b) {
        if (std::fabs(a.centre.y - b.centre.y) > kRowTolerance) return a.centre.y > b.centre.y;
        return a.centre.x < b.centre.x;
    });
    return out;
}

bool MenuFocus::hasTarget(Node* root, const Size& canvas) {
    bool any = false;
    eachTarget(root, canvas, [&any](const Target&) {
        any = true;
        return true;  // one is enough
    });
    return any;
}

// Empty when the item left the tree, but also when it is hidden, disabled, covered or centred off
// the canvas. The item is compared by address and never dereferenced.
std::optional<MenuFocus::Target> MenuFocus::targetFor(Node* root, const Size& canvas,
                                                      const MenuItem* item) {
    std::optional<Target> found;
    eachTarget(root, canvas, [&found, item](const Target& t) {
        if (t.item == item) found = t;
        return found.has_value();
    });
    return found;
}

std::vector<MenuFocus::Target> MenuFocus::allItems(Node* root) {
    std::vector<Target> out;
    allItems(root, out);
    return out;
}

void MenuFocus::allItems(Node* root, std::vector<Target>& out) {
    // Cleared before the null check, so a null root leaves an empty list and not last frame's
    // items.
    out.clear();
    if (root == nullptr) return;
    for (Menu* menu : menusOf(root)) {
        for (Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<MenuItem*>(child);
            if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
            Target t{item, worldBounds(item), {}};
            t.centre = centreOf(t.bounds);
            out.push_back(t);
        }
    }
}

std::optional<MenuFocus::Target> MenuFocus::taggedButton(Node* root, int tag) {
    if (root == nullptr) return std::nullopt;
    // The root is searched before its direct children, so a menu with this tag directly under the
    // root wins over one a level deeper.
    std::vector<Node*> places{root};
    for (Node* child : root->getChildren()) places.push_back(child);
    for (Node* place : places) {
        auto* menu = dynamic_cast<Menu*>(place->getChildByTag(tag));
        if (menu == nullptr || !menu->isVisible() || !menu->isEnabled()) continue;
        for (Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<MenuItem*>(child);
            if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
            Target t{item, worldBounds(item), {}};
            t.centre = centreOf(t.bounds);
            // Besides finding covering buttons, this hit test turns down a menu whose parent is
            // hidden, which the visibility checks above do not see.
            if (itemAt(root, t.centre) == item) return t;
            // One candidate per menu: when its first usable item can not be reached, the search
            // goes on with the next place, not with the menu's next item.
            break;
        }
    }
    return std::nullopt;
}

void MenuFocus::focus(const Target& target) {
    if (target.item != shownItem) {
        // The new item gains its reference before the old one loses its own, so letting go of the
        // old item can not take the new one with it. Focusing the same item again leaves the count
        // alone.
        target.item->retain();
        if (shownItem != nullptr) shownItem->release();
        shownItem = target.item;
    }
    // Updated even when the item stays the same, so the remembered place follows a button that
    // moves.
    lastCentre = target.centre;
    drawFrame(target.bounds);
}

// Keeps lastCentre, so a later show() can land near the same spot. Calling it again while hidden
// changes nothing.
void MenuFocus::hide() {
    if (shownItem != nullptr) shownItem->release();
    shownItem = nullptr;
    frameNode->setVisible(false);
}

void MenuFocus::forget() {
    hide();
    lastCentre.reset();
}

void MenuFocus::show(Node* root, const Size& canvas, const MenuItem* notFirst) {
    std::vector<Target> all = targets(root, canvas);
    // The item is dropped only if another target remains and the focus is not on it already, so a
    // screen whose sole button is notFirst can still be focused.
    if (all.size() > 1 && shownItem != notFirst) {
        std::erase_if(all, [notFirst](const Target& t) { return t.item == notFirst; });
    }
    if (all.empty()) {
        hide();
        return;
    }
    for (const Target& t : all) {
        // An item that can still be pressed keeps the focus; focusing it again picks up its
        // current bounds.
        if (t.item == shownItem) {
            focus(t);
            return;
        }
    }
    // Back near where the focus was last; on a new screen the button nearest
    // the middle, where a screen keeps its main action.
    const Vec2 near = lastCentre.value_or(Vec2(canvas.width / 2, canvas.height / 2));
    const Target* pick = &all.front();
    float best = std::numeric_limits<float>::max();
    for (const Target& t : all) {
        const float dx = t.centre.x - near.x, dy = t.centre.y - near.y;
        // Squared distances order the same way as real ones. With the middle at (240,160), a
        // button at (200,160) scores 1600 and beats one at (240,220) with 3600. On a tie the one
        // earlier in reading order stays.
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            pick = &t;
        }
    }
    focus(*pick);
}

bool MenuFocus::showOn(Node* root, const Size& canvas, const MenuItem* item) {
    if (item == nullptr) return false;
    const std::optional<Target> t = targetFor(root, canvas, item);
    // On failure the present focus is left as it was.
    if (t) focus(*t);
    return t.has_value();
}

bool MenuFocus::move(Node* root, const Size& canvas, Move how, const MenuItem* notFirst,
                     bool wrapRound) {
    const std::vector<Target> all = targets(root, canvas);
    if (all.empty()) {
        hide();
        return false;
    }
    auto current = std::find_if(all.begin(), all.end(),
                                [this](const Target& t) { return t.item == shownItem; });
    // Reached when nothing is focused or the focused item can no longer be pressed. The answer is
    // true, so the caller does not scroll on this press.
    if (current == all.end()) {
        show(root, canvas, notFirst);  // the first press only shows where the focus is
        return true;
    }
    const size_t index = static_cast<size_t>(current - all.begin());
    if (how == Move::Next || how == Move::Previous) {
        const size_t n = all.size();
        // Both directions wrap, whatever wrapRound says. Adding n before subtracting 1 keeps the
        // unsigned index from underflowing: from index 0 of 3, Previous gives (0 + 3 - 1) % 3 = 2.
        focus(all[how == Move::Next ? (index + 1) % n : (index + n - 1) % n]);
        return true;
    }
    // The nearest item that way, straying sideways counting double; with none
    // that way, the list wraps round to the farthest one on the other side.
    const Vec2 from = current->centre;
    const Target* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    const Target* wrap = nullptr;
    float wrapScore = std::numeric_limits<float>::max();
    for (const Target& t : all) {
        if (t.item == shownItem) continue;
        const float dx = t.centre.x - from.x, dy = t.centre.y - from.y;
        float along = 0, across = 0;
        switch (how) {
            case Move::Up:
                // World y grows upwards, so a larger y counts as ahead for Up and as behind for
                // Down.
                along = dy, across = dx;
                break;
            case Move::Down:
                along = -dy, across = dx;
                break;
            case Move::Right:
                along = dx, across = dy;
                break;
            default:
                along = -dx, across = dy;
                break;
        }
        // Items within one point of level count as neither ahead nor behind, so a tiny offset in a
        // row does not make a neighbour reachable by Up. Going up from (100,100), an item at
        // (100,180) scores 80 and beats a closer one at (140,120), which scores 20 + 2 * 40 = 100.
        if (along > 1.0f) {
            const float score = along + 2.0f * std::fabs(across);
            if (score < bestScore) {
                bestScore = score;
                best = &t;
            }
        } else if (along < -1.0f) {
            // Straying sideways makes the score less negative: 200 points behind and straight in
            // line gives -200, while 30 points to the side gives -140, so the first is preferred.
            const float score = along + 2.0f * std::fabs(across);  // most negative: farthest
            if (wrap == nullptr || score < wrapScore) {
                wrapScore = score;
                wrap = &t;
            }
        }
    }
    // Noted before the wrap candidate is put in, so a move that wraps still answers false.
    const bool along = best != nullptr;
    if (best == nullptr && wrapRound) best = wrap;
    focus(best != nullptr ? *best : *current);
    return along;
}

std::optional<Vec2> MenuFocus::pressPoint(Node* root, const Size& canvas) {
    // Refreshing first makes lastCentre the item's present centre, even if it moved or setPlace()
    // changed the value since.
    refresh(root, canvas);
    if (shownItem == nullptr) return std::nullopt;
    return lastCentre;
}

void MenuFocus::refresh(Node* root, const Size& canvas) {
    if (shownItem == nullptr) return;
    // The item is retained while shown, so its address can not be reused by a new item that would
    // then pass for it. When it is gone the frame hides, and no other item is chosen here.
    if (const std::optional<Target> t = targetFor(root, canvas, shownItem)) {
        focus(*t);
        return;
    }
    hide();
}

Node* MenuFocus::frame() const {
    return frameNode;
}

void MenuFocus::drawFrame(const Rect& b) {
    frameNode->setVisible(true);
    // Rebuilds the lines only when the rectangle changed. The check for triangles makes sure
    // something is drawn the first time, even if the bounds equal the initial value of drawn.
    if (b == drawn && !frameNode->getTriangles().empty()) return;
    drawn = b;
    frameNode->clear();
    // A bright outline a little outside the button, with a dark edge so it
    // shows on light and dark pictures alike.
    const float m = 1.5f;
    // The corners run round the box in order, so (i + 1) % 4 joins the last to the first. A button
    // at (10,20) of size 100x40 gets an outline from (8.5,18.5) to (111.5,61.5).
    const Vec2 corners[4] = {Vec2(b.origin.x - m, b.origin.y - m),
                             Vec2(b.origin.x + b.size.width + m, b.origin.y - m),
                             Vec2(b.origin.x + b.size.width + m, b.origin.y + b.size.height + m),
                             Vec2(b.origin.x - m, b.origin.y + b.size.height + m)};
    const Color4F dark(0.1f, 0.1f, 0.2f, 0.8f);
    const Color4F bright(1.0f, 0.85f, 0.2f, 1.0f);
    // All dark strokes go in before the bright ones; in a single loop the next dark stroke would
    // cover the end of the last bright one at each corner.
    for (int i = 0; i < 4; ++i)
        frameNode->drawSegment(corners[i], corners[(i + 1) % 4], 1.6f, dark);
    for (int i = 0; i < 4; ++i)
        frameNode->drawSegment(corners[i], corners[(i + 1) % 4], 1.0f, bright);
}

}  // namespace engine
