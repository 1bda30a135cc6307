#include "app/HeadlessRunner.h"

#include <cstdio>

#include "Data/Global.h"
#include "app/GameSession.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SqliteKeyValueStore.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

constexpr int kDefaultFrames = 600;  // ten seconds of play

}  // namespace

int runHeadless(const AppOptions& options) {
    headless::HeadlessPlatform platform(GameSession::resolveAssetDir(options.assetsDir));
    platform.log.echo = true;
    platform.device.language = options.lang.empty() ? "en" : options.lang;
    // Without --save a headless run keeps nothing: it must never touch a
    // player's own save by accident.
    engine::SqliteKeyValueStore store(options.savePath.empty() ? ":memory:" : options.savePath);
    platform.setStore(&store);
    platform.install();
    if (options.savePath.empty()) engine::logLine("no --save given: progress is kept in memory only");

    GameSession session(options);
    if (!session.start()) {
        std::fprintf(stderr, "yarrowfell: %s\n", session.error().c_str());
        return 2;
    }
    const int frames = options.frames.value_or(kDefaultFrames);
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; frame < frames && !director->isEnded(); ++frame) {
        session.applyTouches(frame);
        platform.step(1.0f / 60.0f);
    }
    // Leaving is a trip to the background: the save is written as on a phone.
    session.delegate().applicationDidEnterBackground();
    const bool finished = session.finish();
    if (!finished) std::fprintf(stderr, "yarrowfell: %s\n", session.error().c_str());
    std::printf("%s\n", GameSession::runningSceneLine().c_str());
    std::fflush(stdout);
    director->reset();
    return finished ? 0 : 1;
}
