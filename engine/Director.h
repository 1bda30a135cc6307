#pragma once
// Runs the scenes and the frame: scene changes (applied between frames),
// actions, per-frame updates, drawing through the installed renderer and the
// autorelease pool. Also the view: design resolution with the show-all
// policy, the output size, and window pixels to design points for touches.
// One per process; it never touches a backend directly.

#include <memory>

#include "engine/DesignCanvas.h"
#include "engine/Renderer.h"
#include "engine/Types.h"

namespace engine {

class ActionManager;
class HostOverlay;
class Node;
class Scene;
class Scheduler;
class TextureCache;
class TouchDispatcher;

enum class ResolutionPolicy { SHOW_ALL };

class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return scheduler.get(); }
    ActionManager* getActionManager() const { return actionManager.get(); }
    TextureCache* getTextureCache() const { return textureCache.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher.get(); }

    // --- view -----------------------------------------------------------------
    void attachView() { viewAttached = true; }
    bool isViewAttached() const { return viewAttached; }
    // The view's size in window pixels (touch coordinates use it).
    void setFrameSize(int width, int height);
    Size getFrameSize() const { return frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getWinSize() const { return designSize; }
    Size getVisibleSize() const { return designSize; }
    // Show-all: the whole design canvas, scaled uniformly to fit the output,
    // centred, with bars on the long side.
    static Viewport computeViewport(int outputWidth, int outputHeight, Size design);
    // The viewport for the renderer's output (the frame size without one).
    Viewport getViewport() const;
    // A point in window pixels (y down) to design points (y up). Points on
    // the bars land outside 0..width / 0..height.
    Vec2 convertToGL(const Vec2& pixel) const;

    void setProjection2D() { projection2D = true; }
    void setDepthTest(bool on) { depthTest = on; }
    bool isDepthTest() const { return depthTest; }
    void setDisplayStats(bool on) { displayStats = on; }
    bool isDisplayStats() const { return displayStats; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval; }
    void setClearColor(const Color4B& c) { clearColor = c; }
    // Back to the settings a fresh director has (after a context loss the
    // delegate configures again).
    void setDefaultValues();
    // Applies the graphics settings again after the graphics context was
    // recreated; the renderer itself reloads its textures.
    void restoreDefaults();
    int getGraphicsRestoreCount() const { return graphicsRestores; }

    // --- scenes -----------------------------------------------------------------
    // The first scene starts at once (onEnter); with one already running it
    // acts like replaceScene.
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame, never inside an update.
    // A transition scene (TransitionPageTurn) runs both scenes until it ends.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene; }
    Scene* getNextScene() const { return nextScene; }
    // A node tree of the host's drawn over the running scene and the host
    // overlay every frame in design points (the keyboard focus frame); it takes no touches, runs no
    // update and is no part of any scene. Retained; null removes it.
    void setOverlay(Node* node);
    Node* getOverlay() const { return overlay; }

    // Asks the app to close; the runner reads isEnded().
    void end() { ended = true; }
    bool isEnded() const { return ended; }
    // While stopped, mainLoop does nothing (the app is in the background).
    void stopAnimation() { animating = false; }
    void startAnimation() { animating = true; }
    bool isAnimating() const { return animating; }

    // One frame of dt seconds: pending scene change, actions, updates,
    // drawing, autorelease pool.
    void mainLoop(float dt);
    uint64_t getTotalFrames() const { return totalFrames; }

    // --- touches (design points, y up; one finger at a time) ------------------
    void touchBegan(const Vec2& point, int id = 0);
    void touchMoved(const Vec2& point, int id = 0);
    void touchEnded(const Vec2& point, int id = 0);
    void touchCancelled(const Vec2& point, int id = 0);
    // Cancels whatever finger is down (the app going to the background).
    void cancelTouches();

    // --- host overlay -----------------------------------------------------------
    // The host's own layer over the game (not owned; null removes it): drawn
    // after the running scene, offered new fingers first while it is shown.
    void setHostOverlay(HostOverlay* overlay);
    HostOverlay* getHostOverlay() const { return hostOverlay; }
    // The finger down is the host overlay's (the game never hears of it, so
    // a recording of the run must not keep it either).
    bool isFingerWithHostOverlay() const { return overlayFinger; }

    // Drops the scenes, actions, schedules, textures and touch state and
    // drains the pool: a clean director for the next test or a new renderer.
    void reset();

private:
    Director();
    void applyNextScene();
    void drawScene();

    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<ActionManager> actionManager;
    std::unique_ptr<TextureCache> textureCache;
    std::unique_ptr<TouchDispatcher> touchDispatcher;
    HostOverlay* hostOverlay = nullptr;
    bool overlayFinger = false;  // the finger down belongs to the overlay
    int overlayFingerId = 0;

    bool viewAttached = false;
    Size frameSize = DesignCanvas::kSize;
    Size designSize = DesignCanvas::kSize;
    bool projection2D = true;
    bool depthTest = false;
    bool displayStats = false;
    double animationInterval = 1.0 / 60.0;
    Color4B clearColor{0, 0, 0, 255};
    int graphicsRestores = 0;

    Scene* runningScene = nullptr;  // retained
    Scene* nextScene = nullptr;     // retained
    Node* overlay = nullptr;        // retained
    bool ended = false;
    bool animating = true;
    bool inFrame = false;
    uint64_t totalFrames = 0;
};

}  // namespace engine
