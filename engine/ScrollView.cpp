/*
 * Scrolls by moving one child, the container, behind a fixed window, and keeps no offset of its
 * own. Touches and setContentOffset both pass their new position through clamp(), which derives
 * its limits afresh from the window size and the container's scaled size. A slide and a drag would
 * both write that position, so each new touch or offset first stops the running slide by its tag.
 * Drawing brackets the normal layer traversal with a clip and a child window. The container can be
 * null when the content given already had a parent, hence the tests for it.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/MoveTo.h"

namespace engine {

namespace {
constexpr int kScrollActionTag = 0x5c011;
}

ScrollView* ScrollView::create(const Size& size, Node* content) {
    auto* view = new ScrollView();
    if (view->initWithViewSize(size, content)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ScrollView::initWithViewSize(const Size& size, Node* content) {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setViewSize(size);
    if (!content) {
        content = Layer::create();
        if (!content) return false;
    }
    setContainer(content);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize = size;
    // Qualified on purpose: the override in this class resizes the container, while this sets the
    // node's own size to the window's.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* content) {
    if (!content || content == container) return;
    if (content->getParent()) {
        logLine("ScrollView: the container already has a parent; the old container stays");
        return;
    }
    if (container) removeChild(container);
    container = content;
    // With the anchor at the bottom left and in effect, the container's position is its lower left
    // corner, which the offset limits rely on.
    container->ignoreAnchorPointForPosition(false);
    container->setAnchorPoint({0, 0});
    addChild(container);
}

void ScrollView::setContentSize(const Size& size) {
    if (container) container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    return container ? container->getContentSize() : viewSize;
}

Vec2 ScrollView::minContainerOffset() const {
    if (!container) return {};
    const Size content = getContentSize();
    // A window 300 high over content 1000 high at scale 1 gives -700; content 200 high gives +100.
    return {viewSize.width - content.width * container->getScaleX(),
            viewSize.height - content.height * container->getScaleY()};
}

Vec2 ScrollView::maxContainerOffset() const {
    const Vec2 lo = minContainerOffset();
    // Never below the minimum, as std::clamp requires. Content 200 high in a window of 300 has
    // both limits at 100, so it stays at the top of the window.
    return {std::max(lo.x, 0.0f), std::max(lo.y, 0.0f)};
}

Vec2 ScrollView::clamp(const Vec2& offset) const {
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (!container) return;
    const Vec2 target = clamp(offset);
    container->stopActionByTag(kScrollActionTag);
    if (animated) {
        Action* slide = MoveTo::create(0.15f, target);
        slide->setTag(kScrollActionTag);
        container->runAction(slide);
    } else {
        container->setPosition(target);
    }
}

Vec2 ScrollView::getContentOffset() const {
    return container ? container->getPosition() : Vec2();
}

bool ScrollView::isInsideView(const Vec2& worldPoint) const {
    const AffineTransform toWorld = getNodeToWorldTransform();
    // A view scaled to zero has no inverse, so no point counts as inside.
    if (!toWorld.isInvertible()) return false;
    const Vec2 local = toWorld.inverted().apply(worldPoint);
    return Rect(0, 0, viewSize.width, viewSize.height).contains(local);
}

bool ScrollView::onTouchBegan(const Vec2& point) {
    if (!container || !isInsideView(point)) return false;
    dragging = true;
    // Measured in the view's space, not the container's, which moves during the drag and would
    // distort the deltas.
    lastPoint = convertToNodeSpace(point);
    container->stopActionByTag(kScrollActionTag);
    return true;
}

void ScrollView::onTouchMoved(const Vec2& point) {
    if (!dragging) return;
    const Vec2 now = convertToNodeSpace(point);
    Vec2 delta = now - lastPoint;
    // Advances even when clamp() holds the content back, so reversing takes effect at once: at
    // offset 0, 30 up and then 10 down ends at -10.
    lastPoint = now;
    if (direction == Direction::VERTICAL) delta.x = 0;
    if (direction == Direction::HORIZONTAL) delta.y = 0;
    container->setPosition(clamp(container->getPosition() + delta));
}

void ScrollView::onTouchEnded(const Vec2& point) {
    // The last movement must be applied before dragging is cleared, or onTouchMoved would ignore
    // it.
    onTouchMoved(point);
    dragging = false;
}

void ScrollView::onTouchCancelled(const Vec2&) {
    dragging = false;
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity, const Color3B& parentColor) {
    if (!isVisible()) return;
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    const Vec2 a = world.apply({0, 0});
    const Vec2 b = world.apply({viewSize.width, viewSize.height});
    // min and abs keep the size positive when a negative scale swaps the corners.
    const Rect window{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                      std::abs(b.y - a.y)};
    renderer.pushClip(window);
    // The content outside the window is clipped away whole: not visited.
    if (container != nullptr) container->setChildWindow(&window);
    Layer::visit(renderer, parentToWorld, parentOpacity, parentColor);
    // window is a local of this call, so the container must not keep it after the traversal.
    if (container != nullptr) container->setChildWindow(nullptr);
    renderer.popClip();
}

std::string ScrollView::describe() const {
    const Vec2 offset = getContentOffset();
    return describeAs("ScrollView") + " offset=(" + std::to_string(static_cast<int>(offset.x)) +
           "," + std::to_string(static_cast<int>(offset.y)) + ")";
}

}  // namespace engine
