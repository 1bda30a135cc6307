/*
 * Holds the node tree together: parents own their children by reference, children point back
 * without owning, and each child list stays sorted by z order with later arrivals after equal
 * ones. Adding to a running parent leads to onEnter, and removal leads to onExit, an optional
 * cleanup and then release. Transforms are worked out on demand from position, anchor, rotation
 * and scale, while visit() carries them down the tree together with opacity and colour. Actions
 * and per-frame updates are passed to the managers the Director holds.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
// One counter for all nodes, advanced on each insertion, a reorder included.
uint64_t g_nextArrival = 1;

// Multiplies two values in 0..255 as fractions of 255. Adding 127 rounds to the nearest: 200 by
// 200 gives 40127 / 255 = 157, where plain division would give 156. A factor of 255 leaves the
// other value unchanged.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

// Where a node's content rectangle of `size` lands under `t`: the least and
// greatest x and y of its four corners.
struct Extent {
    float minX, minY, maxX, maxY;
};

Extent extentOf(const AffineTransform& t, const Size& size) {
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}),
                             t.apply({size.width, size.height}), t.apply({0, size.height})};
    // Starts from a real corner, not from zero, or a box away from the origin would be stretched
    // to reach it.
    Extent e{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        e.minX = std::min(e.minX, c.x);
        e.maxX = std::max(e.maxX, c.x);
        e.minY = std::min(e.minY, c.y);
        e.maxY = std::max(e.maxY, c.y);
    }
    return e;
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Actions retain their target, so none can be left here; the scheduler
    // does not retain, so make sure it forgets us.
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    // A child that someone else retains outlives this node, so its parent pointer is cleared
    // before the release; otherwise its walks up the tree would follow a dangling pointer.
    for (Node* child : children) {
        child->parent = nullptr;
        child->release();
    }
}

Node* Node::create() {
    return createWithInit<Node>();
}

bool Node::init() {
    return true;
}

void Node::setPosition(const Vec2& p) {
    position = p;
}

uint8_t Node::getDisplayedOpacity() const {
    uint8_t value = opacity;
    for (const Node* p = parent; p; p = p->parent) {
        // An ancestor that does not cascade ends the climb: neither its own opacity nor any above
        // it counts. With cascading on, 128 under a parent at 128 gives 64.
        if (!p->cascadeOpacity) break;
        value = multiply(value, p->opacity);
    }
    return value;
}

// Follows the same rule as the opacity, one channel at a time.
Color3B Node::getDisplayedColor() const {
    Color3B value = color;
    for (const Node* p = parent; p && p->cascadeColor; p = p->parent) {
        value = {multiply(value.r, p->color.r), multiply(value.g, p->color.g),
                 multiply(value.b, p->color.b)};
    }
    return value;
}

void Node::setLocalZOrder(int z) {
    if (parent) {
        // Under a parent the change must go through its list: writing the field alone would leave
        // the children out of order, and both drawing and the binary search in insertChild depend
        // on that order.
        parent->reorderChild(this, z);
    } else {
        // With no parent the value is just remembered; addChild(child) uses it later.
        localZOrder = z;
    }
}

void Node::reorderChild(Node* child, int z) {
    auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end()) {
        logLine("Node: reorderChild of a node that is not a child; ignored");
        return;
    }
    // Taken out and put back even when z is unchanged, so the child moves behind its equals in the
    // list and draws after them: A0, B0, C1 becomes B0, A0, C1 when A is reordered to 0. The
    // parent's reference stays as it is.
    children.erase(it);
    insertChild(child, z);
}

// Expects a sorted list and a child that is not in it. It neither retains the child nor sets its
// parent; callers see to that.
void Node::insertChild(Node* child, int z) {
    child->localZOrder = z;
    child->orderOfArrival = g_nextArrival++;
    // Finds the first child with a greater z, so equal ones keep their order of arrival: a new 0
    // in -1, 0, 0, 5 goes just before the 5.
    auto at = std::upper_bound(children.begin(), children.end(), z,
                               [](int order, const Node* n) { return order < n->localZOrder; });
    children.insert(at, child);
}

void Node::addChild(Node* child) {
    // The null tests here only guard the reads; the three-argument form reports a null child.
    addChild(child, child ? child->localZOrder : 0);
}

void Node::addChild(Node* child, int localZ) {
    addChild(child, localZ, child ? child->tag : 0);
}

void Node::addChild(Node* child, int localZ, int childTag) {
    if (!child) {
        logLine("Node: addChild of a null node; ignored");
        return;
    }
    // A child must be detached before it moves to another parent, or two lists would hold it while
    // it points back to one.
    if (child->parent) {
        logLine("Node: addChild of a node that already has a parent (tag %d); ignored", childTag);
        return;
    }
    // Starts at this node, so it catches adding a node to itself as well as adding the root of its
    // own tree. A loop in the tree would make the recursive walks endless.
    for (const Node* p = this; p; p = p->parent) {
        if (p == child) {
            logLine("Node: a node can not be its own child or descendant; ignored");
            return;
        }
    }
    child->retain();
    child->tag = childTag;
    child->parent = this;
    insertChild(child, localZ);
    // Comes last so that the child's onEnter finds it fully attached and may even remove it again.
    // Under a parent that is not running, the child enters when the parent does.
    if (running) child->onEnter();
}

Node* Node::getChildByTag(int wanted) const {
    for (Node* child : children) {
        // Looks at direct children only; when tags repeat, the one earliest in drawing order is
        // returned.
        if (child->tag == wanted) return child;
    }
    return nullptr;
}

// The caller has already taken the child out of the list, so a callback that tries to remove it
// again finds nothing to do. This call then gives up the parent's reference, which may destroy the
// child.
void Node::detachChild(Node* child, bool withCleanup) {
    // Keep the child alive through its onExit and cleanup.
    if (running) child->onExit();
    // Without cleanup the child keeps its actions and its update schedule, which suits a node that
    // is to be added again.
    if (withCleanup) child->cleanup();
    child->parent = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool withCleanup) {
    if (!child) return;
    auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end()) return;
    children.erase(it);
    detachChild(child, withCleanup);
}

void Node::removeChildByTag(int wanted, bool withCleanup) {
    if (Node* child = getChildByTag(wanted)) {
        removeChild(child, withCleanup);
    } else {
        logLine("Node: removeChildByTag(%d): no such child", wanted);
    }
}

void Node::removeFromParentAndCleanup(bool withCleanup) {
    // The parent may hold the last reference, so this node can be gone when the call returns;
    // touch no member after it.
    if (parent) parent->removeChild(this, withCleanup);
}

void Node::removeAllChildrenWithCleanup(bool withCleanup) {
    std::vector<Node*> old;
    // The list is empty before the first callback runs. Children added by an onExit go into the
    // new list, so they neither disturb this loop nor get removed by it.
    old.swap(children);
    for (Node* child : old) detachChild(child, withCleanup);
}

Action* Node::runAction(Action* action) {
    if (!action) {
        logLine("Node: runAction of a null action; ignored");
        return nullptr;
    }
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int wanted) {
    Director::getInstance()->getActionManager()->removeActionByTag(wanted, this);
}

Action* Node::getActionByTag(int wanted) const {
    return Director::getInstance()->getActionManager()->getActionByTag(wanted, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    Director::getInstance()->getScheduler()->scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

bool Node::isScheduledUpdate() const {
    return Director::getInstance()->getScheduler()->isScheduled(this);
}

void Node::update(float) {}

void Node::onEnter() {
    // Set before the children are walked, so a child added by one of their callbacks is entered at
    // once by addChild. The check below then skips children that were removed or have already
    // entered.
    running = true;
    // A child's onEnter may add or remove siblings: walk a retained copy.
    std::vector<Node*> snapshot = children;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent == this && !child->running) child->onEnter();
    }
    for (Node* child : snapshot) child->release();
}

void Node::onExit() {
    // Cleared first, so a child added during the callbacks below is not entered.
    running = false;
    std::vector<Node*> snapshot = children;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent == this && child->running) child->onExit();
    }
    for (Node* child : snapshot) child->release();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleUpdate();
    // Goes through the whole subtree, because actions and updates are registered for each node
    // separately. The children stay attached.
    for (Node* child : children) child->cleanup();
}

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 p = position;
    // With the anchor ignored, position names the lower left corner of an unscaled, unrotated
    // node, while scaling and rotation still turn about the anchor.
    if (ignoreAnchor) p = p + anchor;
    // Clockwise on screen is a negative angle in the y-up plane.
    const double radians = -static_cast<double>(rotation) * 3.14159265358979323846 / 180.0;
    float cs = 1.0f;
    float sn = 0.0f;
    // An unrotated node skips the trigonometry and gets exactly 1 and 0.
    if (rotation != 0.0f) {
        cs = static_cast<float>(std::cos(radians));
        sn = static_cast<float>(std::sin(radians));
    }
    AffineTransform t;
    t.a = cs * scaleX;
    t.b = sn * scaleX;
    t.c = -sn * scaleY;
    t.d = cs * scaleY;
    // Shifts the result so that the anchor lands on p. With anchor (50,20), position (200,100) and
    // scale 2, tx is 200 - 100 = 100 and ty is 100 - 40 = 60, which puts the anchor back at
    // (200,100).
    t.tx = p.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = p.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* p = parent; p; p = p->parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// The box is in the parent's space and covers this node's content size; children that stick out do
// not count.
Rect Node::getBoundingBox() const {
    const Extent e = extentOf(getNodeToParentTransform(), contentSize);
    return {e.minX, e.minY, e.maxX - e.minX, e.maxY - e.minY};
}

std::string Node::describeAs(const char* kind) const {
    char line[256];
    std::snprintf(line, sizeof line, "%s tag=%d z=%d pos=(%g,%g) size=%gx%g", kind, tag,
                  localZOrder, position.x, position.y, contentSize.width, contentSize.height);
    // Copied out before the buffer is reused for the parts below, which appear only when they
    // differ from the defaults. snprintf cuts text that does not fit the buffer.
    std::string out = line;
    if (scaleX != 1.0f || scaleY != 1.0f) {
        std::snprintf(line, sizeof line, " scale=(%g,%g)", scaleX, scaleY);
        out += line;
    }
    if (rotation != 0.0f) {
        std::snprintf(line, sizeof line, " rot=%g", rotation);
        out += line;
    }
    if (opacity != 255) out += " opacity=" + std::to_string(opacity);
    if (!visible) out += " hidden";
    return out;
}

std::string Node::describe() const {
    return describeAs("Node");
}

void Node::describeInto(std::string& out, int depth) const {
    // Two spaces for each level. A node's line comes before its children's, which follow in z
    // order.
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += describe();
    out += '\n';
    for (const Node* child : children) child->describeInto(out, depth + 1);
}

std::string Node::describeTree() const {
    std::string out;
    describeInto(out, 0);
    return out;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                 const Color3B& parentColor) {
    if (!visible) return;
    // Stored in the node, like drawColor below, so that draw() can use the combined value without
    // climbing the tree.
    drawOpacity = multiply(opacity, parentOpacity);
    // Fully transparent and passing that on: nothing below can show.
    if (drawOpacity == 0 && cascadeOpacity) return;
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    // Squashed flat (a scale of 0): nothing below has any area.
    if (!world.isInvertible()) return;
    drawColor = {multiply(color.r, parentColor.r), multiply(color.g, parentColor.g),
                 multiply(color.b, parentColor.b)};
    // Without cascading the children start again from full opacity, so they can show under a
    // parent whose own opacity is 0.
    const uint8_t childOpacity = cascadeOpacity ? drawOpacity : 255;
    const Color3B childColor = cascadeColor ? drawColor : Color3B{};
    const Rect* window = childWindow;
    auto visitChild = [&](Node* child) {
        // childWindow is compared in world coordinates and tested on direct children; one that can
        // not reach it is skipped with its whole subtree.
        if (window != nullptr && !child->mayDrawInside(world, *window)) return;
        child->visit(renderer, world, childOpacity, childColor);
    };
    size_t i = 0;
    // Both loops share i: the first stops at the first child with z of 0 or more, this node draws
    // itself, and the second goes on from there. That puts negative children behind it and the
    // rest in front.
    for (; i < children.size() && children[i]->localZOrder < 0; ++i) visitChild(children[i]);
    if (drawOpacity != 0) draw(renderer, world);
    for (; i < children.size(); ++i) visitChild(children[i]);
}

// Errs on the side of yes: true means something might show, while false lets visit() skip the
// subtree.
bool Node::mayDrawInside(const AffineTransform& parentToWorld, const Rect& worldRect) const {
    if (!visible) return false;
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    // A node that does not promise to stay within its content size can not be judged by that size,
    // so it counts as visible.
    if (!drawsInsideContent()) return true;
    const Size& size = getContentSize();
    if (size.width > 0.0f && size.height > 0.0f) {
        const Extent e = extentOf(world, size);
        const float x1 = worldRect.origin.x + worldRect.size.width;
        const float y1 = worldRect.origin.y + worldRect.size.height;
        // Touching edges count as overlap. For a window from x 0 to 320, a node spanning 330 to
        // 400 fails because 330 is greater than 320.
        if (e.maxX >= worldRect.origin.x && e.minX <= x1 && e.maxY >= worldRect.origin.y &&
            e.minY <= y1) {
            return true;
        }
    }
    // Children may stick out of their parent, and a parent of zero size may just group them, so
    // they are asked before the answer is no.
    for (const Node* child : children) {
        if (child->mayDrawInside(world, worldRect)) return true;
    }
    return false;
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
