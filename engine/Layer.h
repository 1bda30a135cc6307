#pragma once
// A full-canvas node that can take touches. With touches enabled, the touch
// dispatcher offers it every touch that no menu took: onTouchBegan answers
// whether the layer claims the finger; moved and ended then go to it alone.
// Positioned by its bottom-left corner.

#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled) { touchEnabled = enabled; }
    bool isTouchEnabled() const { return touchEnabled; }

    // Points are design points (y up), in world space.
    virtual bool onTouchBegan(const Vec2& point);
    virtual void onTouchMoved(const Vec2& point);
    virtual void onTouchEnded(const Vec2& point);
    // The finger was taken away (scene change, app to the background).
    virtual void onTouchCancelled(const Vec2& point);

    std::string describe() const override;

    // Public so that createWithInit<T>() can make and (on failure) delete one.
    Layer() = default;

private:
    bool touchEnabled = false;
};

}  // namespace engine
