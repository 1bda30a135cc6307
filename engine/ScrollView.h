#pragma once
// A window of viewSize onto a taller container that the finger drags
// vertically. The content offset is the container's position; it stays
// between viewHeight - contentHeight (top of the content at the top of the
// window) and 0, with no bounce and no fling. Draws its content clipped; the
// container's children that lie wholly outside the window (each node of
// them drawing inside its content size, see Node::mayDrawInside) are not
// visited at all, so a long list costs what it shows.

#include "engine/Layer.h"

namespace engine {

class ScrollView : public Layer {
public:
    enum class Direction { VERTICAL, HORIZONTAL, BOTH };

    // Without a container a plain layer is made.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize; }
    void setContainer(Node* container);
    Node* getContainer() const { return container; }
    // The content size is the container's.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    void setDirection(Direction d) { direction = d; }
    Direction getDirection() const { return direction; }
    // Bounce is never done; the flag is kept for callers that set it.
    void setBounceable(bool on) { bounceable = on; }
    bool isBounceable() const { return bounceable; }

    // Animated: slides there over 0.15 s.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // Whether a world point falls inside the window.
    bool isInsideView(const Vec2& worldPoint) const;

    bool onTouchBegan(const Vec2& point) override;
    void onTouchMoved(const Vec2& point) override;
    void onTouchEnded(const Vec2& point) override;
    void onTouchCancelled(const Vec2& point) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               const Color3B& parentColor) override;
    std::string describe() const override;

protected:
    ScrollView() = default;

private:
    bool initWithViewSize(const Size& size, Node* container);
    Vec2 clamp(const Vec2& offset) const;
    Size viewSize;
    Node* container = nullptr;  // a child
    Direction direction = Direction::BOTH;
    bool bounceable = true;
    bool dragging = false;
    Vec2 lastPoint;  // in the scroll view's own space
};

}  // namespace engine
