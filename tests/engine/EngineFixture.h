#pragma once
// Shared set-up of the engine tests: a fresh headless platform (no assets,
// so pictures are 64 x 64 placeholders) and a clean director per test, and
// probe nodes that count themselves and record their life-cycle calls.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

namespace enginetest {

// Every probe alive right now, and what probes have reported.
struct ProbeLog {
    int alive = 0;
    std::vector<std::string> events;
};
ProbeLog& probes();

class ProbeNode : public engine::Node {
public:
    static ProbeNode* create(std::string name = "node");
    ProbeNode() { ++probes().alive; }
    ~ProbeNode() override { --probes().alive; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    std::string name;
    int updates = 0;
    float lastDt = 0;
    std::function<void()> onUpdate;  // runs inside update
};

class ProbeScene : public engine::Scene {
public:
    static ProbeScene* create(std::string name = "scene");
    ProbeScene() { ++probes().alive; }
    ~ProbeScene() override { --probes().alive; }
    void onEnter() override;
    void onExit() override;
    std::string name;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        probes() = {};
        engine::Director::getInstance()->reset();
        platform = std::make_unique<headless::HeadlessPlatform>();
    }
    void TearDown() override {
        platform.reset();  // resets the director: every probe must be gone
        EXPECT_EQ(probes().alive, 0) << "nodes outlived the director reset";
    }
    engine::Director* director() { return engine::Director::getInstance(); }
    // A running scene of its own, for tests that just need nodes on screen.
    ProbeScene* runScene(std::string name = "scene") {
        ProbeScene* scene = ProbeScene::create(std::move(name));
        director()->runWithScene(scene);
        return scene;
    }
    void step(int frames = 1, float dt = 1.0f / 60.0f) { platform->run(frames, dt); }
    std::unique_ptr<headless::HeadlessPlatform> platform;
};

}  // namespace enginetest
