// The session's own touches: a touch of the window arrives between frames
// and must be recorded with the frame it comes before, which is where a
// replay applies it; a touch the host's own layer takes (its ranking panel)
// never reached the game and is not recorded, since a replay has no panel.
// The window's back key (Escape) is a tap of the game's: it is recorded, and
// the program's replay of it ends where the run did.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "Data/SaveKeys.h"
#include "app/GameSession.h"
#include "app/Replay.h"
#include "engine/Director.h"
#include "engine/HostOverlay.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TestServices.h"

namespace {

// <build>/tests/test_app and <build>/app/yarrowfell.
std::filesystem::path programPath() {
    // The link names the running test program: from /b/tests/test_app, two steps up give /b, and
    // the game is /b/app/yarrowfell. If the link can not be read, the path is empty and the test's
    // exists check stops it.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path().parent_path() / "app" / "yarrowfell";
}

// Runs the program with `args` (our own fixed words); answers its standard
// output and sets `code`.
std::string runProgram(const std::string& args, int* code) {
    std::string out;
    FILE* p = popen((programPath().string() + " " + args + " 2>/dev/null").c_str(), "r");
    // code is left untouched when the program could not be started, so callers set it to -1
    // beforehand.
    if (p == nullptr) return out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p) != nullptr) out += buf.data();
    // pclose waits for the program and gives its status. One killed by a signal has no exit code
    // and is reported as -1, so it can not pass for a success.
    const int status = pclose(p);
    *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// Touches are made before frame 0 and between frames 2 and 3; the recording must give them frames
// 0 and 3.
TEST(GameSessionTest, aWindowTouchIsRecordedWithTheFrameItComesBefore) {
    headless::HeadlessPlatform platform;
    TestServices env;
    const std::filesystem::path file = std::filesystem::path(env.dir) / "window.rec";
    AppOptions options;
    options.scene = "battle";
    options.seed = 5;
    options.recordFile = file.string();
    {
        // The session lives in a block of its own, so it is gone before the director is reset and
        // its file is loaded.
        GameSession session(options);
        ASSERT_TRUE(session.start()) << session.error();
        EXPECT_TRUE(session.isRecording());
        session.touch(ScriptedTouch::Phase::Began, engine::Vec2(100, 150));  // before frame 0
        for (int frame = 0; frame < 3; ++frame) {
            session.applyTouches(frame);
            platform.step();
        }
        // The loop has applied frames 0 to 2, so the next frame to be applied, and the one this
        // touch belongs to, is 3.
        session.touch(ScriptedTouch::Phase::Ended, engine::Vec2(90, 140));  // before frame 3
        session.applyTouches(3);
        platform.step();
        ASSERT_TRUE(session.finish()) << session.error();
    }
    engine::Director::getInstance()->reset();

    const Replay replay = Replay::load(file.string());
    ASSERT_EQ(replay.error, "");
    ASSERT_EQ(replay.input.touches.size(), 2u);
    EXPECT_EQ(replay.input.touches[0].frame, 0);
    EXPECT_EQ(replay.input.touches[0].phase, ScriptedTouch::Phase::Began);
    EXPECT_EQ(replay.input.touches[1].frame, 3);
    EXPECT_EQ(replay.input.touches[1].phase, ScriptedTouch::Phase::Ended);
    EXPECT_FLOAT_EQ(replay.input.touches[1].x, 90);
}

TEST(GameSessionTest, theTouchObserverHearsEveryTouchWithItsReplayFrame) {
    headless::HeadlessPlatform platform;
    TestServices env;
    AppOptions options;
    options.scene = "battle";
    options.seed = 5;
    std::vector<std::string> heard;
    {
        GameSession session(options);
        session.setTouchObserver([&heard](int frame, ScriptedTouch::Phase phase,
                                          const engine::Vec2&) {
            // Each touch becomes a short word of frame and phase, such as "90b" for a finger that
            // goes down before frame 90.
            heard.push_back(std::to_string(frame) + (phase == ScriptedTouch::Phase::Began   ? "b"
                                                     : phase == ScriptedTouch::Phase::Moved ? "m"
                                                                                            : "e"));
        });
        ASSERT_TRUE(session.start()) << session.error();
        session.touch(ScriptedTouch::Phase::Began, engine::Vec2(20, 20));  // before frame 0
        session.touch(ScriptedTouch::Phase::Ended, engine::Vec2(20, 20));
        int frame = 0;
        // 90 frames are played before the key is pressed, so the pull's frame number is far from
        // the tap's.
        for (; frame < 90; ++frame) {
            session.applyTouches(frame);
            platform.step();
        }
        // A key pull between frames 89 and 90: it belongs to frame 90.
        session.key(engine::Key::Space, true);
        // This applies frame 90 and leaves the counter at 91. The key's release then counts for
        // frame 91, although that frame is never applied.
        session.applyTouches(frame++);
        platform.step();
        session.key(engine::Key::Space, false);
    }
    engine::Director::getInstance()->reset();
    // Two touches of the tap and at least a begin and an end of the pull. Moves may lie between
    // those, so the end is looked up with back().
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(heard[0], "0b");
    EXPECT_EQ(heard[1], "0e");
    EXPECT_EQ(heard[2], "90b") << "the pull's finger goes down on the hero";
    EXPECT_EQ(heard.back(), "91e");
}

TEST(GameSessionTest, theWindowsBackKeyIsRecordedAsATapAndReplaysAlike) {
    ASSERT_TRUE(std::filesystem::exists(programPath())) << programPath();
    // The file lies outside env.dir because it is still read, and replayed by another process,
    // after env has gone out of scope.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("yf-back-key-" + std::to_string(getpid()) + ".rec");
    std::string screen;
    {
        headless::HeadlessPlatform platform;
        TestServices env;
        AppOptions options;
        options.scene = "option";
        options.seed = 9;
        options.recordFile = file.string();
        GameSession session(options);
        ASSERT_TRUE(session.start()) << session.error();
        int frame = 0;
        // Frames 0 to 39 are played first, so the back key's tap must be recorded at frame 40.
        for (; frame < 40; ++frame) {
            session.applyTouches(frame);
            platform.step();
        }
        EXPECT_TRUE(session.back()) << "the option screen has a back button";
        // The remaining 120 frames let the tap act and the change to the title finish before the
        // screen is read.
        for (; frame < 160; ++frame) {
            session.applyTouches(frame);
            platform.step();
        }
        // Taken while the scene still runs; after the reset below there would be none to name.
        screen = GameSession::runningSceneLine();
        ASSERT_TRUE(session.finish()) << session.error();
        engine::Director::getInstance()->reset();
    }
    EXPECT_EQ(screen, "scene: Title") << "back on the option screen leads to the title";

    const Replay replay = Replay::load(file.string());
    ASSERT_EQ(replay.error, "");
    // The key press itself is not in the file, only a finger going down and up.
    ASSERT_EQ(replay.input.touches.size(), 2u);
    EXPECT_EQ(replay.input.touches[0].frame, 40);
    EXPECT_EQ(replay.input.touches[0].phase, ScriptedTouch::Phase::Began);
    EXPECT_EQ(replay.input.touches[1].phase, ScriptedTouch::Phase::Ended);

    int code = -1;
    // The exit code and the printed verdict both come from a separate process, which has only the
    // file to go by.
    const std::string replayed = runProgram("--replay " + file.string(), &code);
    EXPECT_EQ(code, 0) << replayed;
    EXPECT_NE(replayed.find("replay: the same as the recording"), std::string::npos) << replayed;
    std::filesystem::remove(file);
}

// A pull the player never released (the page hidden, a system gesture, the
// window's focus lost) reaches the battle as cancelled: nothing is launched,
// the run goes on exactly as if the finger were still held, the recording
// keeps the cancel and the program's replay of it ends where the run did.
TEST(GameSessionTest, aPullTakenAwayLaunchesNothingAndReplaysAlike) {
    ASSERT_TRUE(std::filesystem::exists(programPath())) << programPath();
    using P = ScriptedTouch::Phase;
    enum class End { Held, Cancelled, Lifted };
    const struct {
        End end;
        const char* name;
    } cases[] = {{End::Held, "held"}, {End::Cancelled, "cancelled"}, {End::Lifted, "lifted"}};
    std::string hash[3];
    std::filesystem::path cancelledFile;
    for (const auto& c : cases) {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() /
            ("yf-pull-" + std::string(c.name) + "-" + std::to_string(getpid()) + ".rec");
        {
            headless::HeadlessPlatform platform;
            TestServices env;
            AppOptions options;
            options.scene = "battle";
            options.seed = 5;
            options.recordFile = file.string();
            GameSession session(options);
            ASSERT_TRUE(session.start()) << session.error();
            for (int frame = 0; frame < 200; ++frame) {
                if (frame == 90) session.touch(P::Began, engine::Vec2(100, 200));  // on the hero
                if (frame == 95) session.touch(P::Moved, engine::Vec2(70, 150));   // a long pull
                if (frame == 100 && c.end == End::Cancelled) {
                    session.touch(P::Cancelled, engine::Vec2(70, 150));
                }
                if (frame == 100 && c.end == End::Lifted) {
                    session.touch(P::Ended, engine::Vec2(70, 150));
                }
                session.applyTouches(frame);
                platform.step();
            }
            ASSERT_TRUE(session.finish()) << session.error();
            hash[static_cast<int>(c.end)] = session.stateHash();
            engine::Director::getInstance()->reset();
        }
        if (c.end == End::Cancelled) {
            cancelledFile = file;
        } else {
            std::filesystem::remove(file);
        }
    }
    EXPECT_NE(hash[2], hash[0]) << "the lifted pull launches an attack";
    EXPECT_EQ(hash[1], hash[0]) << "the cancelled pull launches nothing";

    const Replay replay = Replay::load(cancelledFile.string());
    ASSERT_EQ(replay.error, "");
    ASSERT_EQ(replay.input.touches.size(), 3u);
    EXPECT_EQ(replay.input.touches[2].phase, P::Cancelled);
    EXPECT_EQ(replay.input.touches[2].frame, 100);
    int code = -1;
    const std::string replayed = runProgram("--replay " + cancelledFile.string(), &code);
    EXPECT_EQ(code, 0) << replayed;
    EXPECT_NE(replayed.find("replay: the same as the recording"), std::string::npos) << replayed;
    std::filesystem::remove(cancelledFile);
}

// The page's address may ask for any screen: one the player's save has not
// opened (as the title shows it locked) is refused and the game starts as the
// save says; an open one, or any screen outside the page, starts as asked.
TEST(GameSessionTest, aLockedScreenIsRefusedWhenOnlyOpenOnesMayStart) {
    const struct {
        const char* scene;
        int kills;  // 25 open stage 1
        bool onlyOpen;
        const char* running;
        bool refused;
    } cases[] = {
        {"stage1", 0, true, "scene: BattleTutorial", true},
        {"stage1", 3, true, "scene: Title", true},
        {"stage1", 25, true, "scene: BattleStage", false},
        {"stage2", 25, true, "scene: Title", true},
        {"bossrush", 25, true, "scene: Title", true},
        {"stage1", 0, false, "scene: BattleStage", false},  // the desktop's --scene
        {"endless", 0, true, "scene: BattleEndless", false},
        {"title", 0, true, "scene: Title", false},
    };
    for (const auto& c : cases) {
        headless::HeadlessPlatform platform;
        TestServices env;
        env.store->setInteger(SaveKeys::TOTAL_KILL, c.kills);
        env.store->flush();
        const std::filesystem::path file = std::filesystem::path(env.dir) / "gate.rec";
        AppOptions options;
        options.scene = c.scene;
        options.seed = 3;
        options.recordFile = file.string();
        std::string running;
        {
            GameSession session(options);
            if (c.onlyOpen) session.onlyOpenScreens();
            ASSERT_TRUE(session.start()) << session.error();
            session.applyTouches(0);
            platform.step();
            running = GameSession::runningSceneLine();
            EXPECT_EQ(session.refusedScreen().empty(), !c.refused) << c.scene << " " << c.kills;
            ASSERT_TRUE(session.finish()) << session.error();
        }
        engine::Director::getInstance()->reset();
        EXPECT_EQ(running, c.running) << c.scene << " " << c.kills;
        // The recording starts where the run did, so a replay agrees.
        const Replay replay = Replay::load(file.string());
        ASSERT_EQ(replay.error, "");
        EXPECT_EQ(replay.scene, c.refused ? std::string() : std::string(c.scene)) << c.scene;
    }
}

// A panel over the game that takes every finger while it is open.
class Panel : public engine::HostOverlay {
public:
    // The test opens and closes the panel by setting the field directly.
    bool isShown() const override { return open; }
    engine::Node* root() override { return nullptr; }
    // Claiming every finger makes the panel the strictest case: whatever begins while it is open
    // is lost to the game.
    bool touchBegan(const engine::Vec2&) override { return true; }
    // Only ended touches are counted, so one whole press adds one.
    void touchEnded(const engine::Vec2&) override { ++taken; }
    bool open = false;
    int taken = 0;
};

// Who owns a finger is settled when it goes down. The test opens the panel in the middle of a
// touch, then presses the panel, then closes it and touches the game again.
TEST(GameSessionTest, touchesTheHostsPanelTookAreNotRecorded) {
    headless::HeadlessPlatform platform;
    TestServices env;
    const std::filesystem::path file = std::filesystem::path(env.dir) / "panel.rec";
    AppOptions options;
    options.scene = "title";
    options.seed = 5;
    options.recordFile = file.string();
    Panel panel;
    engine::Director::getInstance()->setHostOverlay(&panel);
    {
        GameSession session(options);
        ASSERT_TRUE(session.start()) << session.error();
        using P = ScriptedTouch::Phase;
        session.touch(P::Began, engine::Vec2(10, 10));  // the game's
        session.applyTouches(0);
        platform.step();
        // The move and the end that follow still go to the game and must be recorded, although the
        // panel is now open.
        panel.open = true;  // the finger the game holds stays the game's
        session.touch(P::Moved, engine::Vec2(11, 11));
        session.touch(P::Ended, engine::Vec2(12, 12));
        session.applyTouches(1);
        platform.step();
        session.touch(P::Began, engine::Vec2(100, 39));  // the panel's close button
        session.touch(P::Moved, engine::Vec2(101, 39));
        session.touch(P::Ended, engine::Vec2(101, 39));
        // One, not two: the end of the game's own finger did not reach the panel.
        EXPECT_EQ(panel.taken, 1);
        panel.open = false;
        session.applyTouches(2);
        platform.step();
        session.touch(P::Began, engine::Vec2(20, 20));  // the game's again
        session.touch(P::Ended, engine::Vec2(20, 20));
        session.applyTouches(3);
        platform.step();
        ASSERT_TRUE(session.finish()) << session.error();
    }
    // The director outlives this test and panel is a local, so the pointer must be taken back
    // before panel goes.
    engine::Director::getInstance()->setHostOverlay(nullptr);
    engine::Director::getInstance()->reset();

    const Replay replay = Replay::load(file.string());
    ASSERT_EQ(replay.error, "");
    std::vector<float> xs;
    // The x values alone tell the touches apart: 10, 11 and 12 are the finger held while the panel
    // opened, 20 and 20 the tap after it closed. The panel's 100 and 101 must be missing.
    for (const ScriptedTouch& t : replay.input.touches) xs.push_back(t.x);
    EXPECT_EQ(xs, (std::vector<float>{10, 11, 12, 20, 20}));
}

}  // namespace
