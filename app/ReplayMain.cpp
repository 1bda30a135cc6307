// yarrowfell-replay: plays a recording and prints the final state hash and
// the time its frames took, the same program built natively and to wasm (run
// by node), so the two builds can be compared for results and for speed.
// Headless drawing, the web save store on memory; no page, no browser.
// Usage: --replay FILE [--assets DIR], or --check-maths to compare this
// build's maths with every other build's.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/PortableMathCheck.h"
#include "app/Replay.h"
#include "engine/Director.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/web/MemoryStorage.h"
#include "platform/web/WebKeyValueStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// Under node the C library's environment is emscripten's own: the asset
// folder a caller sets (as the native program reads it) comes from node's.
// clang-format off
EM_JS(char*, yf_node_asset_dir, (), {
    var d = (typeof process !== "undefined" && process.env) ? process.env.YF_ASSET_DIR : "";
    return d ? allocateUTF8(d) : 0;
});
// clang-format on
}  // namespace
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLineResult parsed = parseCommandLine(args);
    if (parsed.ok && parsed.options.checkMaths) {
        const std::vector<std::string> problems = PortableMathCheck::run();
        for (const std::string& p : problems)
            std::fprintf(stderr, "yarrowfell-replay: %s\n", p.c_str());
        std::printf("maths: %d results %s\n", PortableMathCheck::entryCount(),
                    problems.empty() ? "the same as every build" : "DIFFER from other builds");
        return problems.empty() ? 0 : 1;
    }
    if (!parsed.ok || parsed.options.replayFile.empty()) {
        std::fprintf(stderr, "yarrowfell-replay: %s\n",
                     parsed.ok ? "--replay FILE is needed" : parsed.error.c_str());
        return 2;
    }
    const Replay replay = Replay::load(parsed.options.replayFile);
    if (!replay.error.empty()) {
        std::fprintf(stderr, "yarrowfell-replay: %s\n", replay.error.c_str());
        return 2;
    }
    // The options the recording stands for, as the native replay takes them.
    AppOptions o;
    o.headless = true;
    o.assetsDir = parsed.options.assetsDir;
#ifdef __EMSCRIPTEN__
    if (o.assetsDir.empty()) {
        if (char* dir = yf_node_asset_dir()) {
            o.assetsDir = dir;
            std::free(dir);
        }
    }
#endif
    o.seed = replay.seed;
    o.lang = replay.lang;
    o.scene = replay.scene;
    o.frames = replay.frames.value_or(
        replay.input.touches.empty() ? 1 : replay.input.touches.back().frame + 1);

    headless::HeadlessPlatform platform(GameSession::resolveAssetDir(o.assetsDir));
    platform.device.language = o.lang.empty() ? "en" : o.lang;
    web::MemoryStorage storage;
    web::WebKeyValueStore store(storage);
    Replay::restore(replay.store, store);
    platform.setStore(&store);
    platform.install();

    GameSession session(o);
    session.useScript(replay.input);
    if (!session.start()) {
        std::fprintf(stderr, "yarrowfell-replay: %s\n", session.error().c_str());
        return 2;
    }
    engine::Director* director = engine::Director::getInstance();
    const auto began = std::chrono::steady_clock::now();
    int frames = 0;
    for (; frames < *o.frames && !director->isEnded(); ++frames) {
        session.applyTouches(frames);
        platform.step(1.0f / 60.0f);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    session.delegate().applicationDidEnterBackground();
    bool ok = session.finish();
    std::printf("hash: %s\n", session.stateHash().c_str());
    if (!replay.hash.empty()) {
        if (replay.hash == session.stateHash()) {
            std::printf("replay: the same as the recording\n");
        } else {
            std::printf("replay: differs from the recording (recorded %s)\n", replay.hash.c_str());
            ok = false;
        }
    }
    std::printf("%s\n", GameSession::runningSceneLine().c_str());
    std::printf("time: %d frames in %.3f ms (%.2f us a frame)\n", frames, ms,
                frames > 0 ? ms * 1000.0 / frames : 0.0);
    director->reset();
    return ok ? 0 : 1;
}
