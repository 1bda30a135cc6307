/*
 * Drives the game frame by frame and owns the switch from one scene to the next. Each mainLoop()
 * call first applies a pending scene, then runs actions, scheduled calls and the host overlay,
 * draws, and last empties the autorelease pool. Scene changes asked for while a scene runs are
 * only stored in nextScene and take effect at the start of a later frame. Touches go either to the
 * host overlay or to the touch dispatcher. The director holds a reference on the running scene,
 * the next scene and the overlay node, but not on the host overlay.
 */
#include "engine/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/DesignCanvas.h"
#include "engine/HostOverlay.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Services.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionScene.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes deleted during process exit still find it.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler(std::make_unique<Scheduler>()),
      actionManager(std::make_unique<ActionManager>()),
      textureCache(std::make_unique<TextureCache>()),
      touchDispatcher(std::make_unique<TouchDispatcher>()) {}

void Director::setFrameSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        logLine("Director: frame size %d x %d is not usable; kept %g x %g", width, height,
                frameSize.width, frameSize.height);
        return;
    }
    frameSize = {static_cast<float>(width), static_cast<float>(height)};
}

// The policy is ignored: computeViewport always fits the whole canvas. The negated tests also
// refuse NaN.
void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (!(width > 0.0f) || !(height > 0.0f)) {
        logLine("Director: design size %g x %g is not usable; kept %g x %g", width, height,
                designSize.width, designSize.height);
        return;
    }
    designSize = {width, height};
}

Viewport Director::computeViewport(int outputWidth, int outputHeight, Size design) {
    Viewport vp;
    if (outputWidth <= 0 || outputHeight <= 0 || design.width <= 0 || design.height <= 0) {
        vp.width = static_cast<int>(design.width);
        vp.height = static_cast<int>(design.height);
        return vp;
    }
    // For a 600 x 600 output and a 200 x 300 design this is min(3, 2) = 2, giving a 400 x 600
    // viewport at x 100, y 0.
    const float scale = std::min(outputWidth / design.width, outputHeight / design.height);
    vp.scale = scale;
    vp.width = static_cast<int>(std::lround(design.width * scale));
    vp.height = static_cast<int>(std::lround(design.height * scale));
    vp.x = (outputWidth - vp.width) / 2;
    vp.y = (outputHeight - vp.height) / 2;
    return vp;
}

Viewport Director::getViewport() const {
    if (Renderer* renderer = services().renderer) {
        return computeViewport(renderer->outputWidth(), renderer->outputHeight(), designSize);
    }
    return computeViewport(static_cast<int>(frameSize.width), static_cast<int>(frameSize.height),
                           designSize);
}

// Undoes the centring and scale computed from frameSize, then flips y. With a 600 x 600 frame and
// a 200 x 300 design, pixel 300, 150 becomes 100, 225.
Vec2 Director::convertToGL(const Vec2& pixel) const {
    const float scale =
        std::min(frameSize.width / designSize.width, frameSize.height / designSize.height);
    const float left = (frameSize.width - designSize.width * scale) * 0.5f;
    const float top = (frameSize.height - designSize.height * scale) * 0.5f;
    return {(pixel.x - left) / scale, designSize.height - (pixel.y - top) / scale};
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0)) {
        logLine("Director: animation interval %f is not usable; kept %f", seconds,
                animationInterval);
        return;
    }
    animationInterval = seconds;
}

void Director::setDefaultValues() {
    projection2D = true;
    depthTest = false;
    displayStats = false;
    animationInterval = 1.0 / 60.0;
    clearColor = {0, 0, 0, 255};
}

void Director::restoreDefaults() {
    // Our renderers keep no projection or depth state of their own to redo;
    // the settings above stay as configured. Count it for the tests.
    ++graphicsRestores;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logLine("Director: runWithScene without a scene; ignored");
        return;
    }
    if (runningScene || nextScene) {
        logLine("Director: runWithScene while a scene runs; replacing it instead");
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before onEnter(), so a replaceScene() made from there is queued instead of starting a
    // second scene at once.
    runningScene = scene;
    runningScene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logLine("Director: replaceScene without a scene; ignored");
        return;
    }
    // Starts at once only when nothing runs and no frame is in progress. runWithScene() hands over
    // to this method only if a scene is set, so the two can't call each other in a loop.
    if (!runningScene && !nextScene && !inFrame) {
        runWithScene(scene);
        return;
    }
    // Retained before the release below, so that asking for the same scene twice can't delete it.
    scene->retain();
    if (nextScene) nextScene->release();  // the later request wins
    nextScene = scene;
}

void Director::applyNextScene() {
    if (!nextScene) return;
    Scene* next = nextScene;
    // Cleared first, so that a replaceScene() made from onExit() or onEnter() is stored for the
    // next frame and not lost.
    nextScene = nullptr;
    Scene* old = runningScene;
    auto* nextTransition = dynamic_cast<TransitionScene*>(next);
    auto* oldTransition = dynamic_cast<TransitionScene*>(old);
    // True when a transition gives way to the very scene it was bringing in; if so, that scene is
    // not entered a second time.
    const bool continuing = oldTransition && oldTransition->getInScene() == next;

    // A touch held over the change belongs to the old scene: cancel it there.
    touchDispatcher->cancelAll();
    if (nextTransition) {
        // The outgoing scene keeps running under the transition.
        nextTransition->setOutScene(old);
    } else if (old) {
        if (continuing) oldTransition->handOver();
        old->onExit();
        old->cleanup();
    }
    runningScene = next;
    if (!continuing && !next->isRunning()) next->onEnter();
    // The director lets go of the old scene even when it goes on under a transition, so the
    // transition must hold it by then.
    if (old) old->release();
}

void Director::mainLoop(float dt) {
    if (!animating) return;
    if (!std::isfinite(dt) || dt < 0.0f) {
        logLine("Director: frame time %f is not usable; 0 is taken", dt);
        dt = 0.0f;
    }
    ++totalFrames;
    inFrame = true;
    applyNextScene();
    actionManager->update(dt);
    scheduler->update(dt);
    if (hostOverlay) hostOverlay->update(dt);
    drawScene();
    inFrame = false;
    // Last, so that objects autoreleased during the frame stay valid until it is drawn.
    AutoreleasePool::getInstance()->clear();
}

void Director::drawScene() {
    Renderer* renderer = services().renderer;
    if (!renderer) return;
    renderer->beginFrame(getViewport(), clearColor);
    if (runningScene) runningScene->visit(*renderer, AffineTransform::identity(), 255, Color3B{});
    // The host's own layer (a panel, a veil) stands over the game, and the
    // focus frame over both, since the focus may be on the panel's buttons.
    if (hostOverlay && hostOverlay->isShown()) {
        if (Node* top = hostOverlay->root())
            top->visit(*renderer, AffineTransform::identity(), 255, Color3B{});
    }
    if (overlay) overlay->visit(*renderer, AffineTransform::identity(), 255, Color3B{});
    renderer->endFrame();
}

namespace {

bool transitionRunning(Scene* scene) {
    return dynamic_cast<TransitionScene*>(scene) != nullptr;
}

bool usablePoint(const Vec2& p, const char* what) {
    if (std::isfinite(p.x) && std::isfinite(p.y)) return true;
    logLine("Director: %s at (%f, %f) is not a point; ignored", what, p.x, p.y);
    return false;
}

}  // namespace

void Director::setHostOverlay(HostOverlay* overlay) {
    // A different overlay never saw this finger begin, so it must not get the rest of the touch.
    if (overlay != hostOverlay) overlayFinger = false;
    hostOverlay = overlay;
}

void Director::touchBegan(const Vec2& point, int id) {
    if (!usablePoint(point, "touch began")) return;
    if (overlayFinger) return;  // one finger at a time, and that one is the overlay's
    // The overlay may claim a touch only while the dispatcher has no finger down, so a drag begun
    // in the scene is not split between the two. If it declines, the touch goes on to the
    // dispatcher.
    if (hostOverlay && hostOverlay->isShown() && !touchDispatcher->isFingerDown() &&
        hostOverlay->touchBegan(point)) {
        overlayFinger = true;
        overlayFingerId = id;
        return;
    }
    Scene* target = transitionRunning(runningScene) ? nullptr : runningScene;
    touchDispatcher->touchBegan(target, id, point);
}

void Director::touchMoved(const Vec2& point, int id) {
    if (!usablePoint(point, "touch moved")) return;
    if (overlayFinger) {
        if (id == overlayFingerId && hostOverlay) hostOverlay->touchMoved(point);
        return;
    }
    touchDispatcher->touchMoved(id, point);
}

// A lift always frees the finger, even at a bad point: the claimer then
// hears of it as cancelled.
void Director::touchEnded(const Vec2& point, int id) {
    if (overlayFinger) {
        if (id != overlayFingerId) return;
        // Freed before the handler runs, so whatever it does finds no finger held.
        overlayFinger = false;
        if (hostOverlay && usablePoint(point, "touch ended")) hostOverlay->touchEnded(point);
        return;
    }
    if (usablePoint(point, "touch ended")) {
        touchDispatcher->touchEnded(id, point);
    } else {
        touchDispatcher->touchCancelled(id, {});
    }
}

void Director::touchCancelled(const Vec2& point, int id) {
    if (overlayFinger) {
        if (id == overlayFingerId) overlayFinger = false;
        return;
    }
    touchDispatcher->touchCancelled(id, point);
}

void Director::cancelTouches() {
    overlayFinger = false;
    touchDispatcher->cancelAll();
}

void Director::setOverlay(Node* node) {
    if (node == overlay) return;
    // Taking the new reference before dropping the old one keeps the new node alive if only the
    // old overlay held it.
    if (node) node->retain();
    if (overlay) overlay->release();
    overlay = node;
}

void Director::reset() {
    touchDispatcher->reset();
    setOverlay(nullptr);
    overlayFinger = false;
    hostOverlay = nullptr;  // the host that set it may be gone; it sets it again
    if (nextScene) {
        Scene* next = nextScene;
        // The pointer is cleared before the release, so destructors that ask the director don't
        // find a scene on its way out.
        nextScene = nullptr;
        next->release();
    }
    if (runningScene) {
        Scene* old = runningScene;
        runningScene = nullptr;
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old->release();
    }
    actionManager->removeAllActions();
    scheduler->unscheduleAll();
    // The pool is emptied before the cache so that pending objects go first, and again after it
    // for references autoreleased by that clearing.
    AutoreleasePool::getInstance()->clear();
    textureCache->removeAll();
    AutoreleasePool::getInstance()->clear();
    ended = false;
    animating = true;
    inFrame = false;
    totalFrames = 0;
    viewAttached = false;
    // Frame and design are equal again, so convertToGL() has a scale of 1 and only flips y: pixel
    // 0, 0 is 0, 300.
    frameSize = DesignCanvas::kSize;
    designSize = DesignCanvas::kSize;
    graphicsRestores = 0;
    setDefaultValues();
}

}  // namespace engine
