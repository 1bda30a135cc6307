#pragma once
// The base layer of every screen: the background in the player's colour, the
// faint wall clock, the back button, five lanes of scrolling messages, and the
// frame loop that turns the engine's update into the per-frame, every-second-
// frame and per-second hooks. Screens change state in the hooks; nothing here
// draws by hand.

#include <string>

#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

class Clock;

namespace engine {
class Label;
class Menu;
}  // namespace engine

class GameBase : public engine::Layer {
public:
    static constexpr int kMessageLaneCount = 5;
    static constexpr int kUnlimited = 999999999;

    // Tags and drawing orders used by the base; subclasses must not reuse them.
    static constexpr int kTagClock = 2;
    static constexpr int kTagBackButton = 3;
    static constexpr int kTagMessage = 1001;

    static GameBase* create();
    static engine::Scene* scene();

    bool init() override;
    void update(float dt) override;

    virtual void updatePerFrame();
    virtual void updatePer2Frame() {}
    virtual void updatePerSec() {}
    virtual void actionBack() {}

    void btnBackCallback(engine::Ref* sender);

    // An image button (pictures drawn without smoothing, scaled by 2) in a
    // menu of its own at (x, y) with drawing order and tag `tag`, opacity 200.
    // A child already holding `tag` is replaced.
    engine::Menu* addButton(const std::string& normalPic, const std::string& selectedPic, float x,
                            float y, engine::MenuCallback callback, int tag);
    // Opacity 200 (enabled) or 0 (disabled) when `opacity` is negative, else
    // `opacity` capped at 200; and whether the button reacts to touches.
    void setButtonEnable(int tag, bool enable, int opacity);

    // A message scrolling leftwards in a free lane; false when all five are
    // busy. yBottom == kUnlimited puts every lane at yTop.
    bool addMessage(const std::string& text, int yTop, int yBottom);

    void exitGame();

    Clock* getClock() const { return clock; }
    float getSecTimer() const { return secTimer; }
    bool isPer2FrameFlg() const { return per2FrameFlg; }  // updatePer2Frame runs this frame
    engine::Label* getMessageLabel(int lane) const { return messageLabels[lane]; }

    GameBase() = default;

protected:
    // The scene() of every screen: a new scene holding one T::create().
    template <class T>
    static engine::Scene* sceneWith() {
        engine::Scene* scene = engine::Scene::create();
        if (scene == nullptr) return nullptr;
        if (T* layer = T::create()) scene->addChild(layer);
        return scene;
    }

    // The create() of every screen.
    template <class T>
    static T* createScreen() {
        T* layer = new T();
        if (layer->init()) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }

private:
    Clock* clock = nullptr;
    float secTimer = 0.0f;
    bool per2FrameFlg = true;
    engine::Label* messageLabels[kMessageLaneCount] = {};
};
