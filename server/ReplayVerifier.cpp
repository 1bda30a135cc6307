/*
 * Decides whether a recording is a genuine, finished run by playing it again without a display.
 * The text is checked first, then the game runs frame by frame on a headless platform with the
 * recording's own save, and the end state, the posted score and the hash are compared with what
 * was recorded. An accepted run also gets an identity key and a canonical text. The game's
 * director and global data are shared by the whole process, so replays must not overlap, and each
 * return after the session is built resets the director.
 */
#include "server/ReplayVerifier.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

#include "Data/Global.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/Replay.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "scenes/BattleBossRush.h"
#include "scenes/BattleEndless.h"
#include "server/BoardTable.h"
#include "server/Sha256.h"
#include "server/StartingSave.h"

namespace {

// Processor time of the whole process, all threads included; time spent waiting does not count
// against the budget.
double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The score of the board mode's run on the running screen when that run has
// come to its end; null with *problem set otherwise.
const char* endedRunScore(engine::Node* screen, long* score, bool* bossRush) {
    // Score and mode are filled in even while the run is still going; only the returned text tells
    // whether it has ended.
    if (auto* endless = dynamic_cast<BattleEndless*>(screen)) {
        *score = endless->getScore();
        *bossRush = false;
        return endless->isLostFlg() ? nullptr
                                    : "the endless run is still going at the end of the recording";
    }
    if (auto* rush = dynamic_cast<BattleBossRush*>(screen)) {
        *score = rush->getScore();
        *bossRush = true;
        // A boss rush can end by being won as well as lost; the endless mode ends only by a loss.
        return rush->isLostFlg() || rush->isClearFlg()
                   ? nullptr
                   : "the boss rush is still going at the end of the recording";
    }
    return "the recording does not end in an endless or boss rush run";
}

}  // namespace

ReplayVerifier::ReplayVerifier(std::string assetDir_) : assetDir(std::move(assetDir_)) {}

std::string ReplayVerifier::inputText(const InputScript& input) {
    // Frame by frame, touches before keys and pads, as a replay applies them.
    std::string text;
    size_t t = 0;
    size_t c = 0;
    const auto& touches = input.touches;
    const auto& controls = input.controls;
    while (t < touches.size() || c < controls.size()) {
        // Merges two lists that must each be in frame order. On a tie the touch goes first:
        // touches at 5 and 9 with a key at 5 give touch 5, key 5, touch 9.
        const bool touchNext =
            c == controls.size() || (t < touches.size() && touches[t].frame <= controls[c].frame);
        if (touchNext) {
            const ScriptedTouch& x = touches[t++];
            text += Replay::touchLine(x.frame, x.phase, x.x, x.y);
        } else {
            text += Replay::controlLine(controls[c++]);
        }
    }
    return text;
}

// Written anew from the parsed values, so the wording of the original text does not survive. The
// frame count must be present, which verify() checks before it gets here.
std::string ReplayVerifier::canonicalText(const Replay& r) {
    return Replay::headerText(r.seed, r.lang, r.scene, r.store) + inputText(r.input) +
           Replay::endText(*r.frames, r.hash);
}

std::string ReplayVerifier::framesProblem(const Replay& r) {
    if (!r.frames) return "";
    // With no input at all this stays -1, so every frame counts as idle. Frames count from 0: 100
    // frames with the last input at frame 39 leave 100 - 1 - 39 = 60 idle ones.
    int last = -1;
    if (!r.input.touches.empty()) last = r.input.touches.back().frame;
    if (!r.input.controls.empty()) last = std::max(last, r.input.controls.back().frame);
    const long inputs = static_cast<long>(r.input.touches.size() + r.input.controls.size());
    if (*r.frames - 1 - last > kMostIdleFrames) {
        return "the recording runs " + std::to_string(*r.frames - 1 - last) +
               " frames after its last touch, key or pad; a run ends within " +
               std::to_string(kMostIdleFrames) + " frames of its last input";
    }
    // The check above bounds only the tail; this one bounds the total, so a single late input can
    // not justify a long empty stretch before it. Two inputs allow three times kMostIdleFrames,
    // the extra one for the stretch around them.
    if (*r.frames > (inputs + 1) * kMostIdleFrames) {
        return "the recording declares " + std::to_string(*r.frames) + " frames for " +
               std::to_string(inputs) + " touches, keys and pads; a run has one at least every " +
               std::to_string(kMostIdleFrames) + " frames on average";
    }
    return "";
}

std::string ReplayVerifier::formatProblem(const std::string& recording, std::string* message) {
    const std::string first = recording.substr(0, recording.find('\n'));
    if (first == Replay::kFirstLine) return "";
    // The reader's own words for the first line alone.
    *message = Replay::parse(first + "\n").error;
    const std::string prefix = Replay::kFirstLinePrefix;
    // The known prefix followed by digits alone means a recording of another format version;
    // anything else, such as an empty or lettered version, is simply a bad recording.
    const std::string version = first.rfind(prefix, 0) == 0 ? first.substr(prefix.size()) : "";
    const bool numbered =
        !version.empty() && version.find_first_not_of("0123456789") == std::string::npos;
    return numbered ? "format_version" : "bad_recording";
}

// Checks go from cheap to costly: a recording refused for its text, frame count or input spacing
// never starts the game.
ReplayVerdict ReplayVerifier::verify(const std::string& recording, const ReplayLimits& limits) {
    std::string message;
    if (std::string code = formatProblem(recording, &message); !code.empty()) {
        return ReplayVerdict::refused(code, message);
    }
    const Replay replay = Replay::parse(recording);
    if (!replay.error.empty()) return ReplayVerdict::refused("bad_recording", replay.error);
    if (!replay.frames || replay.hash.empty()) {
        return ReplayVerdict::refused("incomplete_recording",
                                      "the recording has no final frame count and hash");
    }
    if (*replay.frames > limits.maxFrames) {
        return ReplayVerdict::refused("too_many_frames",
                                      "the recording runs " + std::to_string(*replay.frames) +
                                          " frames; at most " + std::to_string(limits.maxFrames) +
                                          " are replayed");
    }
    if (std::string why = framesProblem(replay); !why.empty())
        return ReplayVerdict::refused("too_many_frames", why);

    // The budget starts here, so parsing is not charged to it, but setting up the platform and
    // session is.
    const double cpuStart = cpuNow();
    AppOptions given;
    given.assetsDir = assetDir;
    const AppOptions options = replayOptions(given, replay);
    ReplayVerdict verdict;
    {
        headless::HeadlessPlatform platform(GameSession::resolveAssetDir(options.assetsDir));
        platform.log.echo = false;
        platform.device.language = options.lang;
        // Kept in memory, so a replay neither reads nor leaves a save on disk. It is filled before
        // the session starts, so that the game finds the recorded save.
        engine::SqliteKeyValueStore store(":memory:");
        Replay::restore(replay.store, store);
        platform.setStore(&store);
        platform.install();

        GameSession session(options);
        session.useScript(replay.input);
        // The touches that reached the game, keys' and pads' included, each
        // with its frame: a key that moved nothing leaves no trace here.
        std::vector<std::pair<int, std::string>> reached;
        session.setTouchObserver(
            [&reached](int at, ScriptedTouch::Phase phase, const engine::Vec2& p) {
                reached.emplace_back(at, Replay::touchLine(at, phase, p.x, p.y));
            });
        if (!session.start()) {
            engine::Director::getInstance()->reset();
            return ReplayVerdict::refused("bad_recording", session.error());
        }
        engine::Director* director = engine::Director::getInstance();
        // A reference to the game's live save, not a copy: it is judged and written into the
        // identity before the first frame, while it still is the starting save.
        SaveData& loaded = Global::instance()->saveData;
        if (std::string why = StartingSave::problem(replay.store, loaded); !why.empty()) {
            director->reset();
            return ReplayVerdict::refused("impossible_save", why);
        }
        // What decides the run: the game's format, seed, language, first
        // screen and the save as the game loaded it, then the touches that
        // reached the game up to the frame where it posted the score.
        std::string identity = std::string(Replay::kFirstLine) + "\nseed " +
                               std::to_string(replay.seed) + "\nlang " + replay.lang + "\nscene " +
                               replay.scene + "\n" + StartingSave::canonical(loaded);
        const int frames = *options.frames;
        int frame = 0;
        int postFrame = -1;
        size_t callsSeen = 0;
        // Stops early when the game ends itself; the verdict then reports the frames really
        // played, not the number declared.
        for (; frame < frames && !director->isEnded(); ++frame) {
            session.applyTouches(frame);
            // A fixed step, whatever the real speed, so the outcome does not depend on how fast
            // the machine replays.
            platform.step(1.0f / 60.0f);
            const auto& calls = platform.host.calls();
            // callsSeen carries over between frames, so each host call is looked at once and
            // postFrame ends as the frame of the last post.
            for (; callsSeen < calls.size(); ++callsSeen) {
                if (calls[callsSeen].method == "postScoreCenter") postFrame = frame;
            }
            // The clock is read once every 64 frames, first after frame 63, so a replay may run
            // somewhat past its budget before it is stopped.
            if (frame % 64 == 63 && cpuNow() - cpuStart > limits.cpuSeconds) {
                director->reset();
                char text[128];
                std::snprintf(text, sizeof text,
                              "the replay used up its %.3g s of processor time after %d frames",
                              limits.cpuSeconds, frame + 1);
                return ReplayVerdict::refused("replay_budget", text);
            }
        }
        session.delegate().applicationDidEnterBackground();
        session.finish();
        verdict.frames = frame;
        // Taken after the move to the background and the finish, so whatever those two steps
        // change is part of the hash.
        verdict.hash = session.stateHash();

        // The screen and its score must be read before the director is reset below.
        engine::Scene* scene = director->getRunningScene();
        engine::Node* screen = scene != nullptr && !scene->getChildren().empty()
                                   ? scene->getChildren().front()
                                   : nullptr;
        long finalScore = -1;
        bool bossRush = false;
        const char* runProblem = endedRunScore(screen, &finalScore, &bossRush);
        // Later posts overwrite earlier ones, so the last score posted is the one judged.
        for (const auto& call : platform.host.calls()) {
            if (call.method == "postScoreCenter" && call.args.size() == 2) {
                verdict.board = call.args[0];
                verdict.score = std::strtol(call.args[1].c_str(), nullptr, 10);
            }
        }
        director->reset();

        verdict.cpuSeconds = cpuNow() - cpuStart;
        const std::optional<BoardInfo> postedBoard = BoardTable::find(verdict.board);
        const bool postedToRush = postedBoard && postedBoard->mode == BoardMode::BossRush;
        // The hash comes first: once the replay has diverged from the recording, its score and end
        // say nothing about the recorded run.
        if (verdict.hash != replay.hash) {
            verdict.code = "tampered";
            verdict.message = "the recording does not replay to its own end (recorded hash " +
                              replay.hash + ", replayed " + verdict.hash + ")";
        } else if (runProblem != nullptr) {
            verdict.code = "run_not_over";
            verdict.message = runProblem;
        } else if (verdict.board.empty()) {
            verdict.code = "no_score";
            // If a first run posts 500 and a second then ends at 700 without a post, the scores
            // differ and the recording is refused. The mode is compared too, in case both scores
            // happen to match.
            verdict.message = "the game posted no score in this run (too few enemies defeated)";
        } else if (postedToRush != bossRush || verdict.score != finalScore) {
            // The last post belongs to another run than the one the recording ends in.
            verdict.code = "run_not_over";
            verdict.message = "the recording goes on after the run that posted its score";
        }
        // A refused run keeps its hash, frames and processor time but gives up board and score, so
        // neither can be taken for a result.
        if (!verdict.ok()) {
            verdict.board.clear();
            verdict.score = -1;
        } else {
            for (const auto& [at, line] : reached) {
                // With the post at frame 900, a touch at 900 counts towards the key and one at 901
                // does not, so play after the post leaves the key as it was.
                if (at <= postFrame) identity += line;
            }
            verdict.runKey = Sha256::hex(identity);
        }
    }
    if (verdict.ok()) verdict.canonical = ReplayVerifier::canonicalText(replay);
    return verdict;
}
