#pragma once
// The base of every drawable thing: geometry (position, anchor, size, scale,
// clockwise rotation in degrees), opacity and colour, visibility, tag and
// drawing order, the child list, actions and the per-frame update. A node
// draws itself in draw(); it must not change game state while drawing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Types.h"

namespace engine {

class Action;
class Menu;

constexpr int kNodeTagInvalid = -1;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();

    // --- geometry ---------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position; }
    float getPositionX() const { return position.x; }
    float getPositionY() const { return position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position.y)); }
    void setPositionY(float y) { setPosition(Vec2(position.x, y)); }

    // (0, 0) is the bottom-left corner of the content, (1, 1) the top-right.
    void setAnchorPoint(const Vec2& anchor) { anchorPoint = anchor; }
    const Vec2& getAnchorPoint() const { return anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint.x * contentSize.width, anchorPoint.y * contentSize.height};
    }
    // When set (layers, scenes) the position names the bottom-left corner;
    // scaling and rotation still turn about the anchor.
    void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor; }

    virtual void setContentSize(const Size& size) { contentSize = size; }
    virtual const Size& getContentSize() const { return contentSize; }

    void setScale(float s) { scaleX = scaleY = s; }
    void setScale(float sx, float sy) {
        scaleX = sx;
        scaleY = sy;
    }
    void setScaleX(float s) { scaleX = s; }
    void setScaleY(float s) { scaleY = s; }
    float getScale() const { return scaleX; }  // the x scale when they differ
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }

    // Degrees, clockwise on screen.
    void setRotation(float degrees) { rotation = degrees; }
    float getRotation() const { return rotation; }

    void setVisible(bool v) { visible = v; }
    bool isVisible() const { return visible; }

    // --- opacity and colour ----------------------------------------------
    // Opacity cascades: a node is drawn with its own opacity times that of
    // every ancestor (unless an ancestor turned cascading off). Colour does
    // not cascade unless a parent turns it on.
    virtual void setOpacity(uint8_t o) { opacity = o; }
    uint8_t getOpacity() const { return opacity; }
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& c) { color = c; }
    const Color3B& getColor() const { return color; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity; }
    void setCascadeColorEnabled(bool on) { cascadeColor = on; }
    bool isCascadeColorEnabled() const { return cascadeColor; }

    // --- tags and drawing order --------------------------------------------
    void setTag(int t) { tag = t; }
    int getTag() const { return tag; }
    int getLocalZOrder() const { return localZOrder; }
    // Moves the node among its siblings; it then draws after the siblings
    // that share the new order.
    void setLocalZOrder(int z);
    void setZOrder(int z) { setLocalZOrder(z); }
    int getZOrder() const { return localZOrder; }
    void reorderChild(Node* child, int z);

    // --- tree -------------------------------------------------------------
    // addChild retains the child; a child that already has a parent is
    // refused with a log line.
    virtual void addChild(Node* child, int localZ, int tag);
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    Node* getChildByTag(int tag) const;  // the first in drawing order
    // Removing releases the child; with cleanup (the default) its actions
    // stop and its update is unscheduled, for its whole subtree.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    const std::vector<Node*>& getChildren() const { return children; }
    size_t getChildrenCount() const { return children.size(); }
    Node* getParent() const { return parent; }

    // --- actions and update ------------------------------------------------
    // The action is retained while it runs and retains this node; it starts
    // at once and advances from the next frame on, while the node is running.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // update(dt) is called once per frame while the node is running.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isScheduledUpdate() const;
    virtual void update(float dt);

    // --- life cycle ---------------------------------------------------------
    // onEnter: the node joined the running scene (children follow);
    // onExit: it left. Overrides call the base.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running; }
    // Stops actions and the update of this node and its subtree.
    virtual void cleanup();

    // --- transforms ---------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // --- inspection -----------------------------------------------------------
    // One line about this node (kind, tag, order, position, size, opacity and
    // what the kind shows), and the whole subtree, one indented line a node,
    // in drawing order. For tests and the headless runner's tree dump.
    virtual std::string describe() const;
    std::string describeTree() const;
    // This node as a menu, else null. The keyboard focus looks for the menus
    // of the whole tree every frame, and a dynamic_cast per node is dear
    // where casts compare type names (the web build).
    virtual Menu* asMenu() { return nullptr; }

    // --- drawing ------------------------------------------------------------
    // visit: skip when invisible, fully transparent (with the children too
    // when opacity cascades) or squashed flat, else draw the children of
    // negative order, then this node, then the others. draw: this node's own
    // geometry, handed on through DrawFilter.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity, const Color3B& parentColor);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    // Whether draw() keeps inside the content rectangle (a DrawNode's shapes
    // go anywhere), which lets a window skip what lies wholly outside it.
    virtual bool drawsInsideContent() const { return true; }
    // Whether anything of this subtree, drawn under parentToWorld, may land
    // inside worldRect: false only when every visible node of it draws inside
    // its own content rectangle and each of those lies wholly outside.
    bool mayDrawInside(const AffineTransform& parentToWorld, const Rect& worldRect) const;
    // While set (a scroll view sets it on its container for one visit), the
    // children that can not draw inside this world rectangle are not visited.
    void setChildWindow(const Rect* worldRect) { childWindow = worldRect; }

    // Public so that createWithInit<T>() can make and (on failure) delete one.
    Node();
    ~Node() override;

protected:
    // Opacity and colour worked out by the current visit, for draw().
    uint8_t drawOpacity = 255;
    Color3B drawColor;

    // The common part of describe(): "tag=.. z=.. pos=(..) ..." after `kind`.
    std::string describeAs(const char* kind) const;

private:
    void insertChild(Node* child, int z);
    void describeInto(std::string& out, int depth) const;
    void detachChild(Node* child, bool cleanup);

    Vec2 position;
    Vec2 anchorPoint;
    Size contentSize;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    bool visible = true;
    bool ignoreAnchor = false;
    uint8_t opacity = 255;
    Color3B color;
    bool cascadeOpacity = true;
    bool cascadeColor = false;
    int tag = kNodeTagInvalid;
    int localZOrder = 0;
    uint64_t orderOfArrival = 0;
    Node* parent = nullptr;
    std::vector<Node*> children;  // sorted by (localZOrder, orderOfArrival); each retained
    bool running = false;
    const Rect* childWindow = nullptr;
};

}  // namespace engine
