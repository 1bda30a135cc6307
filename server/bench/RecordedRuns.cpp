/*
 * Plays the real game headless to make recordings, or plays a given recording again, and hands
 * back the text with the board and score posted. The game runs in a forked child, which leaves its
 * results in a scratch folder that the parent reads once the child has ended. get(), takenAtPost()
 * and fromSave() share make() and its cache, while replayed() plays anew on each call. The cache
 * has no lock, so calls must come from one thread at a time.
 */
#include "server/bench/RecordedRuns.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/Replay.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "scenes/BattleBossRush.h"
#include "scenes/BattleEndless.h"

namespace {

// mkdtemp writes the chosen name over the X's in place, hence the local string. An empty result
// means no folder was made.
std::string tempDir(const std::string& what) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("yf-" + what + "-XXXXXX")).string();
    const char* made = mkdtemp(pattern.data());
    return made != nullptr ? made : "";
}

std::string assetDir() {
    const char* env = std::getenv("YF_ASSET_DIR");
    return env != nullptr ? env : "";
}

// Looks at the first child of the running scene. Endless ends when lost, boss rush when cleared or
// lost; with another screen in front this stays false and the frame limit ends the run.
bool runEnded() {
    engine::Scene* s = engine::Director::getInstance()->getRunningScene();
    engine::Node* screen =
        s != nullptr && !s->getChildren().empty() ? s->getChildren().front() : nullptr;
    if (auto* e = dynamic_cast<BattleEndless*>(screen)) return e->isLostFlg();
    if (auto* b = dynamic_cast<BattleBossRush*>(screen)) return b->isClearFlg() || b->isLostFlg();
    return false;
}

// Plays and records one run in this process; writes the recording to `file`
// and "<board> <score>" of the game's last post to `file`.post.
void recordHere(const std::string& scene, long seed, int frames, const std::string& file,
                bool atPost, const std::vector<StoredValue>& save) {
    AppOptions options;
    options.headless = true;
    options.scene = scene;
    options.seed = seed;
    options.autoplay = true;
    // With atPost the recording is kept in the session and fetched by recordingSoFar() instead of
    // going to a file named here.
    if (!atPost) options.recordFile = file;
    headless::HeadlessPlatform platform(assetDir());
    // The store lives in memory, so the run starts from the values in `save` and leaves no
    // database behind.
    engine::SqliteKeyValueStore store(":memory:");
    Replay::restore(save, store);
    platform.setStore(&store);
    platform.install();
    GameSession session(options);
    if (atPost) session.keepRecording();
    if (!session.start()) return;
    engine::Director* director = engine::Director::getInstance();
    auto ended = [] { return runEnded(); };
    // 60 * 60 * 30 is 108000 frames, 30 minutes of play at 60 steps a second. It bounds a run that
    // does not end by itself.
    const int limit = frames > 0 ? frames : 60 * 60 * 30;
    // A given frame count is played in full, even past the end of the run; with 0 the loop stops
    // as soon as ended() is true.
    for (int frame = 0; frame < limit && (frames > 0 || !ended()); ++frame) {
        session.applyTouches(frame);
        platform.step(1.0f / 60.0f);
        // Tested after each step, so the recording stops at the frame in which the score was
        // posted, before the session is sent to the background or finished.
        if (atPost && !platform.host.calls().empty() &&
            platform.host.calls().back().method == "postScoreCenter") {
            std::ofstream(file) << session.recordingSoFar();
            std::ofstream(file + ".post") << platform.host.calls().back().args[0] << " "
                                          << platform.host.calls().back().args[1] << "\n";
            director->reset();
            return;
        }
    }
    // Both calls come before the posts are collected, so a score posted while leaving the game is
    // written out as well.
    session.delegate().applicationDidEnterBackground();
    session.finish();
    std::ofstream post(file + ".post");
    for (const auto& call : platform.host.calls()) {
        if (call.method == "postScoreCenter") post << call.args[0] << " " << call.args[1] << "\n";
    }
    // The session, store and platform are locals and still exist here; they go away after the
    // director has been reset.
    director->reset();
}

// Plays `text`'s inputs from its header's start for `frames` frames (0: until
// the run has ended), the way --replay does, and writes the same text with
// its end lines made anew to `file`, the game's posts to `file`.post.
void replayHere(const std::string& text, int frames, const std::string& file) {
    const Replay replay = Replay::parse(text);
    // Returning without writing a file leaves the caller with an empty text and no board.
    if (!replay.error.empty()) return;
    AppOptions given;
    given.assetsDir = assetDir();
    const AppOptions options = replayOptions(given, replay);
    headless::HeadlessPlatform platform(assetDir());
    engine::SqliteKeyValueStore store(":memory:");
    Replay::restore(replay.store, store);
    platform.setStore(&store);
    platform.install();
    GameSession session(options);
    // The recorded inputs take the place of autoplay, and must be in the session before the loop
    // applies the first touches.
    session.useScript(replay.input);
    if (!session.start()) return;
    const int limit = frames > 0 ? frames : 60 * 60 * 30;
    int frame = 0;
    for (; frame < limit && (frames > 0 || !runEnded()); ++frame) {
        session.applyTouches(frame);
        platform.step(1.0f / 60.0f);
    }
    session.delegate().applicationDidEnterBackground();
    session.finish();
    std::string kept;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The old end lines are dropped because the frame count and hash reached here replace
        // them. With `frames` 600 the new end is made from 600 and the state after those steps,
        // whatever the text claimed before.
        if (line.rfind("# frames", 0) != 0 && line.rfind("# hash", 0) != 0) kept += line + "\n";
    }
    std::ofstream(file) << kept << Replay::endText(frame, session.stateHash());
    std::ofstream post(file + ".post");
    for (const auto& call : platform.host.calls()) {
        if (call.method == "postScoreCenter") post << call.args[0] << " " << call.args[1] << "\n";
    }
    engine::Director::getInstance()->reset();
}

// Runs `play(file)` in a child of its own (the game keeps some state for the
// whole process, so each run starts fresh the way a player's game does: this
// test process never plays itself), then reads into `run` the recording it
// wrote to `file` and the board and score of the game's last post from
// `file`.post. The scratch folder `dir` is removed afterwards.
template <typename Play>
void playInChild(const std::string& dir, RecordedRun& run, Play play) {
    const std::string file = dir + "/run.rec";
    const pid_t child = fork();
    if (child == 0) {
        play(file);
        // Leaves without running the exit handlers and static destructors inherited from the
        // parent. The files are complete by then, as their streams were closed before play()
        // returned.
        _exit(0);
    }
    int status = 0;
    // The files may be read only after the child has ended. Its status is not looked at: a failed
    // fork or a run that broke off early shows as missing text or a missing board.
    if (child > 0) waitpid(child, &status, 0);
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    run.text = text.str();
    std::ifstream post(file + ".post");
    std::string board;
    long score = -1;
    // The last pair wins: lines "a 10" and "b 25" leave board b with 25. Without a post, `run`
    // keeps the board and score it came with.
    while (post >> board >> score) {
        run.board = board;
        run.score = score;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

RecordedRun RecordedRuns::replayed(const std::string& text, int frames) {
    RecordedRun run;
    playInChild(tempDir("rehash"), run,
                [&](const std::string& file) { replayHere(text, frames, file); });
    return run;
}

const RecordedRun& RecordedRuns::get(const std::string& scene, long seed, int frames) {
    return make(scene, seed, frames, false, {});
}

const RecordedRun& RecordedRuns::takenAtPost(const std::string& scene, long seed) {
    // Frames 0 lets the run go on until its first post, or to its end if none comes.
    return make(scene, seed, 0, true, {});
}

const RecordedRun& RecordedRuns::fromSave(const std::string& scene, long seed,
                                          const std::vector<StoredValue>& save) {
    return make(scene, seed, 0, false, save);
}

const RecordedRun& RecordedRuns::make(const std::string& scene, long seed, int frames, bool atPost,
                                      const std::vector<StoredValue>& save) {
    // Elements of a std::map stay where they are when others are added, so the references handed
    // out remain good for the rest of the process.
    static std::map<std::string, RecordedRun> made;
    // Whatever changes the run must be part of the key, or two different runs would share one
    // entry. Endless with seed 300 played to its end gives "endless/300/0", and taken at its post
    // "endless/300/0/post".
    std::string key =
        scene + "/" + std::to_string(seed) + "/" + std::to_string(frames) + (atPost ? "/post" : "");
    for (const StoredValue& v : save) key += "/" + v.key + "=" + std::to_string(v.value);
    if (auto it = made.find(key); it != made.end()) return it->second;

    RecordedRun run;
    run.scene = scene;
    run.seed = seed;
    playInChild(tempDir("rec"), run, [&](const std::string& file) {
        recordHere(scene, seed, frames, file, atPost, save);
    });
    // A run that came out empty is kept too, so asking again with the same arguments does not play
    // it again.
    return made.emplace(key, run).first->second;
}

nlohmann::json RecordedRuns::postBody(const std::string& player, const std::string& name,
                                      long score, const std::string& recording) {
    // A braced list of pairs that each start with a string becomes a JSON object, not an array.
    return {{"player", player}, {"name", name}, {"score", score}, {"recording", recording}};
}

std::string RecordedRuns::playerId(int n) {
    // Four groups of 8 hex digits and the closing zero. For n = 1 the id is
    // 5eed000100abcdef9e3779b100012345; the first group alone already differs for different n, and
    // the unsigned product may wrap.
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", 0x5eed0000u + static_cast<unsigned>(n),
                  0xabcdefu, static_cast<unsigned>(n) * 2654435761u, 0x12345u);
    return text;
}
