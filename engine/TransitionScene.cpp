/*
 * A scene that stands in while one scene gives way to another. It retains both, enters the
 * incoming one along with itself, and advances elapsed in update() until it asks the director to
 * switch. Drawing goes through drawScenes(), which subclasses override to use the progress.
 * onExit() shuts down the outgoing scene.
 */
#include "engine/TransitionScene.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

TransitionScene::~TransitionScene() {
    if (inScene) inScene->release();
    if (outScene) outScene->release();
}

bool TransitionScene::initWithDuration(float seconds, Scene* scene) {
    if (!Scene::init()) return false;
    // Refused here because onEnter() and onExit() use inScene without a null check.
    if (!scene) {
        logLine("TransitionScene: no scene to go to");
        return false;
    }
    // Written as a negated comparison so that NaN is caught as well as negative values.
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        logLine("TransitionScene: duration %f is not usable; 0 is taken", seconds);
        seconds = 0.0f;
    }
    duration = seconds;
    inScene = scene;
    inScene->retain();
    return true;
}

float TransitionScene::getProgress() const {
    // Avoids dividing by zero; a transition with no length counts as complete. Otherwise 0.3 of
    // 1.2 seconds gives 0.25.
    if (duration <= 0.0f) return 1.0f;
    return static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
}

void TransitionScene::setOutScene(Scene* scene) {
    if (scene == outScene) return;
    if (scene) scene->retain();
    if (outScene) outScene->release();
    outScene = scene;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (!inScene->isRunning()) inScene->onEnter();
    scheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    unscheduleUpdate();
    if (outScene && outScene->isRunning()) {
        outScene->onExit();
        outScene->cleanup();
    }
    // Replaced before it finished: the incoming scene never became current.
    if (!handedOver && inScene->isRunning()) {
        inScene->onExit();
        inScene->cleanup();
    }
}

void TransitionScene::update(float dt) {
    if (finished) return;
    elapsed += std::max(dt, 0.0f);
    // The tolerance absorbs rounding in the summed frame times, which could otherwise cost one
    // more frame.
    if (elapsed >= duration - Action::kTimeEpsilon) {
        elapsed = duration;
        // Set before the director is called, so a further update() can not ask for the replacement
        // twice.
        finished = true;
        Director::getInstance()->replaceScene(inScene);
    }
}

void TransitionScene::visitScene(Scene* scene, Renderer& renderer, const AffineTransform& world) {
    if (scene) scene->visit(renderer, world, 255, Color3B{});
}

void TransitionScene::drawScenes(Renderer& renderer, const AffineTransform& world, float) {
    visitScene(outScene, renderer, world);
    visitScene(inScene, renderer, world);
}

// The opacity and colour passed down are ignored: both scenes are visited at full opacity,
// whatever the parent's values.
void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t,
                            const Color3B&) {
    drawScenes(renderer, parentToWorld, getProgress());
}

std::string TransitionScene::describe() const {
    return describeAs("TransitionScene") + " progress=" + std::to_string(getProgress());
}

}  // namespace engine
