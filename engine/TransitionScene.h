#pragma once
// A scene that stands in while one scene gives way to another over a fixed
// time. The incoming scene enters when the transition starts; when the time
// is up the director switches to it (between frames) and the outgoing scene
// exits. Touches are not dispatched meanwhile. Subclasses only draw.

#include "engine/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return inScene; }
    Scene* getOutScene() const { return outScene; }
    float getDuration() const { return duration; }
    double getElapsed() const { return elapsed; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    bool isFinished() const { return finished; }

    // The director hands over the scene that was running, and tells the
    // transition when its incoming scene has become the running scene.
    void setOutScene(Scene* scene);
    void handOver() { handedOver = true; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               const Color3B& parentColor) override;
    std::string describe() const override;

protected:
    TransitionScene() = default;
    ~TransitionScene() override;
    bool initWithDuration(float duration, Scene* scene);
    // Draws both scenes for the progress (0 to 1); the default draws the
    // incoming scene over the outgoing one.
    virtual void drawScenes(Renderer& renderer, const AffineTransform& world, float progress);
    void visitScene(Scene* scene, Renderer& renderer, const AffineTransform& world);

private:
    Scene* inScene = nullptr;   // retained
    Scene* outScene = nullptr;  // retained
    float duration = 0.0f;
    double elapsed = 0.0;
    bool finished = false;
    bool handedOver = false;
};

}  // namespace engine
