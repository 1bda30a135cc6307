#pragma once
// Fixture for screen tests on the headless backend: the headless platform
// drives frames and touches and records drawing; TestServices on top of it
// gives the recorders (env.audio, env.log, env.host, env.clock, env.device)
// and a fresh SQLite save store. The director is reset before either goes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TestServices.h"

inline std::string testAssetDir() {
    const char* dir = std::getenv("YF_ASSET_DIR");
    return dir != nullptr ? dir : "";
}

class SceneTest : public ::testing::Test {
protected:
    SceneTest() : platform(testAssetDir()) {}
    ~SceneTest() override { engine::Director::getInstance()->reset(); }

    // Runs `scene` and steps one frame, so that its first hooks have run.
    // Answers the scene's first child (the screen layer) as T.
    template <class T>
    T* start(engine::Scene* scene) {
        engine::Director::getInstance()->runWithScene(scene);
        platform.step();
        return screen<T>();
    }

    // The running scene's screen layer, or null.
    template <class T>
    T* screen() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (running == nullptr || running->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(running->getChildren().front());
    }

    headless::HeadlessPlatform platform;  // first: its renderer stays installed
    TestServices env;                     // then the recorders and the store
};
