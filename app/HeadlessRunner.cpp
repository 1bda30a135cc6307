#include "app/HeadlessRunner.h"

#include <cstdio>

#include "Data/Global.h"
#include "app/GameSession.h"
#include "app/LogFile.h"
#include "app/Replay.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/backends/HeadlessBackend.h"

// The options a recording stands for: its seed, language, first screen and
// length, nothing of the player's own save.
AppOptions replayOptions(const AppOptions& given, const Replay& replay) {
    AppOptions o;
    o.headless = true;
    o.assetsDir = given.assetsDir;
    o.dumpTreeFile = given.dumpTreeFile;
    o.seed = replay.seed;
    o.lang = replay.lang;
    o.scene = replay.scene;
    // A recording cut short runs one frame past its last touch.
    o.frames = replay.frames.value_or(
        replay.input.touches.empty() ? 1 : replay.input.touches.back().frame + 1);
    return o;
}

namespace {

constexpr int kDefaultFrames = 600;  // ten seconds of play

int run(const AppOptions& options, const Replay* replay) {
    LogFile logFile(LogFile::defaultPath(), options.verbose);  // outlives the backend's log
    // Without --save a headless run keeps nothing: it must never touch a
    // player's own save by accident. A replay starts from the save it holds.
    backends::HeadlessBackend::Options backendOptions;
    backendOptions.assetDir = GameSession::resolveAssetDir(options.assetsDir);
    backendOptions.savePath = options.savePath;
    backendOptions.language = options.lang;
    backendOptions.echoLog = false;  // information goes to the log file, the rest also to stderr
    backendOptions.forwardLog = &logFile;
    backends::HeadlessBackend platform(backendOptions);
    if (replay != nullptr) Replay::restore(replay->store, platform.store());
    if (options.savePath.empty() && replay == nullptr) {
        engine::logLine("no --save given: progress is kept in memory only");
    }

    GameSession session(options);
    if (replay != nullptr) session.useScript(replay->input);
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
    bool finished = session.finish();
    if (!finished) std::fprintf(stderr, "yarrowfell: %s\n", session.error().c_str());
    if (!platform.store().lastFlushSucceeded()) {
        const std::string reason = platform.store().notSavedReason();
        const std::string why = reason.empty() ? "the save file could not be written" : reason;
        std::fprintf(stderr, "yarrowfell: the final save failed: %s; see the log above.\n",
                     why.c_str());
        finished = false;
    }
    if (replay != nullptr || !options.recordFile.empty()) {
        std::printf("hash: %s\n", session.stateHash().c_str());
    }
    if (!options.recordFile.empty()) {
        std::printf("recorded: %s (seed %lld)\n", options.recordFile.c_str(),
                    static_cast<long long>(session.seed()));
    }
    if (replay != nullptr && !replay->hash.empty()) {
        if (replay->hash == session.stateHash()) {
            std::printf("replay: the same as the recording\n");
        } else {
            std::printf("replay: differs from the recording (recorded %s)\n", replay->hash.c_str());
            finished = false;
        }
    }
    std::printf("%s\n", GameSession::runningSceneLine().c_str());
    std::fflush(stdout);
    director->reset();
    return finished ? 0 : 1;
}

}  // namespace

int runHeadless(const AppOptions& options) {
    // The headless renderer draws no pixels; where SDL is built in, main
    // hands a --screenshot run to SDL's offscreen software renderer instead.
    if (!options.screenshotFile.empty()) {
        std::fprintf(stderr,
                     "yarrowfell: --screenshot can not be used with --replay, nor in a build "
                     "without SDL2: the headless backend draws no pixels. Record the run with "
                     "--record and take the picture from the same run with --screenshot.\n");
        return 2;
    }
    if (options.replayFile.empty()) return run(options, nullptr);
    const Replay replay = Replay::load(options.replayFile);
    if (!replay.error.empty()) {
        std::fprintf(stderr, "yarrowfell: %s\n", replay.error.c_str());
        return 2;
    }
    if (replay.frames && *replay.frames > kLongestRunFrames) {
        std::fprintf(stderr,
                     "yarrowfell: the recording runs %d frames, more than the longest run (%d)\n",
                     *replay.frames, kLongestRunFrames);
        return 2;
    }
    return run(replayOptions(options, replay), &replay);
}
