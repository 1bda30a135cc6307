#pragma once
// Fixture for the battle widget tests: the headless platform and test
// services, plus a running scene to put one widget in, so that its actions
// advance on the frame clock like in the game.

#include <cmath>
#include <string>

#include "engine/DrawNode.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessLog.h"
#include "support/SceneTest.h"
#include "widgets/ArrowCircle.h"

// How many recorded log lines contain `part`.
inline int logLinesWith(const headless::HeadlessLog& log, const std::string& part) {
    int n = 0;
    for (const std::string& text : log.texts()) n += text.find(part) != std::string::npos;
    return n;
}

// The colour of the aiming ring's tick at `degrees`, read from the ring's
// triangles: the vertex nearest to the tick's middle (radius 48) carries it.
inline engine::Color4B tickColour(const ArrowCircle& circle, int degrees) {
    const float rad = static_cast<float>(degrees * 3.14159265358979 / 180.0);
    const engine::Vec2 mid(48.0f * std::cos(rad), 48.0f * std::sin(rad));
    float best = 1e9f;
    engine::Color4B colour;
    for (const engine::Vertex& v : circle.getRingNode()->getTriangles()) {
        const float d = std::hypot(v.pos.x - mid.x, v.pos.y - mid.y);
        if (d < best) {
            best = d;
            colour = v.color;
        }
    }
    return colour;
}

class WidgetSceneTest : public SceneTest {
protected:
    // Puts `widget` into a new running scene at `at` and answers it.
    template <class T>
    T* show(T* widget, engine::Vec2 at = {100, 150}) {
        engine::Scene* scene = engine::Scene::create();
        if (scene == nullptr || widget == nullptr) return nullptr;
        widget->setPosition(at);
        scene->addChild(widget);
        engine::Director::getInstance()->runWithScene(scene);
        platform.step();
        return widget;
    }
    // Runs the frames of `seconds` of frame time.
    void runSeconds(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        platform.run(frames);
    }
};
