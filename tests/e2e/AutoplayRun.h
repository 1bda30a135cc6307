#pragma once
// Fixture for the end-to-end runs: the whole game on the headless backend,
// started the way the program starts it (GameSession with --scene, --seed and
// --autoplay), played by the autoplayer frame by frame until a mode reaches
// its end or a frame limit runs out. The recorders and the save store are the
// test services'.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "support/SceneTest.h"

class AutoplayRun : public SceneTest {
protected:
    static constexpr int kFramesPerMinute = 60 * 60;

    ~AutoplayRun() override {
        session.reset();
        engine::Director::getInstance()->reset();
    }

    // Starts the game in `scene` with the autoplayer at the controls; the
    // screen layer as T (null when it is another kind).
    template <class T>
    T* startGame(const std::string& scene, long seed) {
        options.headless = true;
        options.scene = scene;
        options.seed = seed;
        options.autoplay = true;
        session = std::make_unique<GameSession>(options);
        EXPECT_TRUE(session->start()) << session->error();
        return screen<T>();
    }

    // Plays frames until `done()` holds; answers the frames played, or -1
    // when `maxFrames` ran out first.
    template <class Pred>
    int playUntil(Pred done, int maxFrames) {
        for (int played = 0; played < maxFrames; ++played) {
            if (done()) return played;
            session->applyTouches(frame++);
            platform.step(1.0f / 60.0f);
        }
        return done() ? maxFrames : -1;
    }

    AppOptions options;
    std::unique_ptr<GameSession> session;
    int frame = 0;
};
