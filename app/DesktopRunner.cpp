#include "app/DesktopRunner.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "Data/Global.h"
#include "app/BattlePause.h"
#include "app/GameSession.h"
#include "app/LogFile.h"
#include "app/RankThreshold.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/PlayerControls.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "platform/desktop/DesktopHostServices.h"
#include "platform/hostui/HostLayer.h"
#include "platform/hostui/HostWords.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SavePath.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SettingsFile.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#if YF_HAVE_BOARDS
#include <filesystem>
#include <vector>

#include "platform/desktop/boards/BoardsClient.h"
#include "platform/desktop/boards/BoardsPanelSource.h"
#endif

namespace {

// A run with no display and no frame limit would go on unseen for ever: it
// stops after this many frames (ten seconds) instead.
constexpr int kUnseenFrameLimit = 600;

ScriptedTouch::Phase phaseOf(const sdl::PointerEvent& e) {
    switch (e.phase) {
        case sdl::PointerEvent::Phase::Began:
            return ScriptedTouch::Phase::Began;
        case sdl::PointerEvent::Phase::Moved:
            return ScriptedTouch::Phase::Moved;
        case sdl::PointerEvent::Phase::Ended:
            break;
        case sdl::PointerEvent::Phase::Cancelled:
            return ScriptedTouch::Phase::Cancelled;
    }
    return ScriptedTouch::Phase::Ended;
}

sdl::SdlPlatformConfig platformConfig(const AppOptions& options) {
    sdl::SdlPlatformConfig config;
    config.assetDir = GameSession::resolveAssetDir(options.assetsDir);
    config.language = options.lang;
    config.scale = options.scale.value_or(2);
    config.scaleGiven = options.scale.has_value();
    config.fullscreen = options.fullscreen;
    config.integerScale = options.integerScale;
    // Tests and scripts can ask for no window even where there is a display.
    const char* offscreen = std::getenv("YARROWFELL_OFFSCREEN");
    config.offscreen = offscreen != nullptr && std::string(offscreen) == "1";
    return config;
}

// Runs that are tests (touches from a script, the autoplayer) stay out of
// the player's save unless --save names one; a --record of real play saves.
bool isTestStyleRun(const AppOptions& options) {
    return options.savePath.empty() &&
           (options.autoplay || !options.inputFile.empty() || !options.replayFile.empty());
}

}  // namespace

int runDesktop(const AppOptions& options) {
    // Everything logged from here on, the save's opening included, goes to the log file.
    LogFile logFile(LogFile::defaultPath(), options.verbose);
    {
        engine::Services early;
        early.log = &logFile;
        engine::installServices(early);
    }
    // The save opens before the window, so that its title can say when this
    // run's progress is not saved (another copy of the game has the save).
    // --headless reaches here only for --screenshot: the frames then run as
    // headless ones do (1/60 s each, unpaced, no sound, the save kept only
    // with --save) and SDL's software renderer draws them offscreen.
    const bool headless = options.headless;
    const bool testRun = isTestStyleRun(options) || (headless && options.savePath.empty());
    const std::string savePath =
        testRun ? std::string()
                : sdl::SavePath::resolve(sdl::SavePath::fromEnvironment(options.savePath));
    if (!testRun) sdl::SavePath::ensureFolder(savePath);
    auto store = std::make_unique<engine::SqliteKeyValueStore>(testRun ? ":memory:" : savePath);
    sdl::SdlPlatformConfig config = platformConfig(options);
    if (headless) {
        config.offscreen = true;
        config.audio = false;
    }
    if (!store->notSavedReason().empty()) {
        config.title += " - progress is not saved: " + store->notSavedReason();
    }
    // The player's settings: the window as it was left and the keys.
    // Scripted and headless runs neither read nor write the window's.
    const bool playerWindow = !testRun && !headless;
    const std::string settingsPath =
        sdl::SettingsFile::defaultPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    sdl::SettingsFile settings;
    settings.load(settingsPath);
    std::vector<std::string> settingsProblems = settings.problems();
    if (playerWindow) config.remembered = sdl::WindowPlacement::read(settings, settingsProblems);
    for (const sdl::SettingsFile::Entry& e : settings.section("keys")) {
        config.keyRequests.push_back({e.name, e.value, e.line});
    }
    for (const std::string& problem : settingsProblems) engine::logWarning("%s", problem.c_str());
    auto platform = std::make_unique<sdl::SdlPlatform>(config);
    platform->forwardLog(&logFile);
    if (!platform->start()) {
        std::fprintf(stderr, "yarrowfell: no window could be opened; try --headless\n");
        return 1;
    }

    auto host = std::make_unique<desktop::DesktopHostServices>(savePath);
    host->setChildOutput(logFile.descriptor());  // the browser's chatter stays out of stderr
    engine::Services services = platform->services();
    services.store = store.get();
    services.host = host.get();
    engine::installServices(services);
    // The host's own layer over the game: the leaderboard panel and the pause veil.
    auto hostLayer = std::make_unique<hostui::HostLayer>();
    hostLayer->setPausedProbe([] {
        return BattlePause::pausedByButton(engine::Director::getInstance()->getRunningScene());
    });
    host->setLayer(hostLayer.get());
    engine::Director::getInstance()->setHostOverlay(hostLayer.get());
    if (headless) {
        engine::logLine(
            "--headless with --screenshot: frames of 1/60 s, unpaced, drawn offscreen by SDL's "
            "software renderer%s.",
            testRun ? "; no --save given: progress is kept in memory only" : "");
    } else if (testRun) {
        // A warning, so a player who runs it without --verbose still sees why
        // nothing of this run is kept.
        engine::logWarning(
            "A scripted or autoplayed run without --save: it uses a temporary store and "
            "leaves the player's save alone.");
    } else {
        engine::logLine("Save data: %s", savePath.c_str());
    }
    if (!store->notSavedReason().empty()) {
        engine::logError("Progress of this run is not saved: %s.", store->notSavedReason().c_str());
    }

    std::optional<int> frameLimit = options.frames;
    if (headless && !frameLimit) {
        frameLimit = kUnseenFrameLimit;
    } else if (!platform->usesDisplay() && !frameLimit) {
        engine::logWarning(
            "No display: running %d frames offscreen (--frames N sets how many; "
            "--headless runs without SDL).",
            kUnseenFrameLimit);
        frameLimit = kUnseenFrameLimit;
    }
    if (!options.screenshotFile.empty()) platform->renderer().setCaptureFrames(true);

    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(platform->renderer().outputWidth(), platform->renderer().outputHeight());

    // The session reads its options when it starts: a run ticket taken
    // below may still give it its seed.
    AppOptions played = options;
    GameSession session(played);
    // The veil's RESUME and QUIT tap the battle's pause and back buttons as
    // the keys do, through the session, so a recording keeps them.
    hostLayer->setVeilActions(
        [&session] {
            if (session.controls() != nullptr) session.controls()->resumeBattle();
        },
        [&session] {
            if (session.controls() != nullptr) session.controls()->leaveScreen();
        });
#if YF_HAVE_BOARDS
    // The shared boards: --boards, else the build's default; "none" or
    // neither keeps every score on this machine. Each post the game makes
    // goes out with the run recorded so far, from the client's own thread.
    std::string boardsUrl = options.boardsUrl.empty() ? YF_BOARDS_DEFAULT_URL : options.boardsUrl;
    if (boardsUrl == "none") boardsUrl.clear();
    std::unique_ptr<desktop::BoardsClient> boards;
    std::unique_ptr<desktop::BoardsPanelSource> boardsPanel;
    std::vector<std::pair<std::string, std::string>> postsThisFrame;
    std::string sessionTicket;
    if (!boardsUrl.empty()) {
        desktop::BoardsClient::Options boardOptions;
        boardOptions.baseUrl = boardsUrl;
        // Beside the save (the player id and the posts still to go out); a
        // test-style run keeps them in memory only.
        if (!testRun)
            boardOptions.stateDir = std::filesystem::path(savePath).parent_path().string();
        boardOptions.name = options.boardsName;
        boardOptions.ticketPool = 4;
        boards = std::make_unique<desktop::BoardsClient>(boardOptions);
        // The whole session plays on one kept ticket's seed, and every run it
        // posts carries that ticket; a seed the player gave wins (unranked
        // where the server requires tickets).
        if (!options.seed) {
            if (const auto ticket = boards->takeTicket()) {
                played.seed = ticket->seed;
                sessionTicket = ticket->text;
                engine::logLine("Shared boards: this session plays on a run ticket (seed %lld)",
                                static_cast<long long>(ticket->seed));
            } else {
                engine::logLine(
                    "Shared boards: no run ticket kept yet; this session's runs "
                    "are posted without one");
            }
        }
        session.keepRecording();
        host->postListener = [&postsThisFrame](const std::string& board, const std::string& score) {
            postsThisFrame.emplace_back(board, score);
        };
        // The ranking panel shows the shared board in a tab beside the local one.
        boardsPanel = std::make_unique<desktop::BoardsPanelSource>(*boards);
        host->setSharedBoards(boardsPanel.get());
        engine::logLine("Shared boards: %s (player %s)", boardsUrl.c_str(),
                        boards->playerName().c_str());
    }
#endif
    sdl::FramePacer pacer(1.0 / 60.0);
    sdl::SdlPlatformHooks hooks;
    // YARROWFELL_TRACE_INPUT=1 logs every finger event (checking a mouse or
    // touch screen by hand).
    const char* trace = std::getenv("YARROWFELL_TRACE_INPUT");
    const bool traceInput = trace != nullptr && std::string(trace) == "1";
    hooks.touch = [&session, traceInput](const sdl::PointerEvent& e) {
        if (traceInput) {
            const char* phase = e.phase == sdl::PointerEvent::Phase::Began   ? "began"
                                : e.phase == sdl::PointerEvent::Phase::Moved ? "moved"
                                : e.phase == sdl::PointerEvent::Phase::Ended ? "ended"
                                                                             : "cancelled";
            engine::logLine("finger %s %.1f %.1f", phase, e.point.x, e.point.y);
        }
        session.touch(phaseOf(e), e.point);  // through the session, so --record keeps it
    };
    hooks.back = [&session, &hostLayer] {
        if (hostLayer->backPressed()) return;  // Escape closes the leaderboard panel first
        // A tap on the back button through the session, so --record keeps it.
        session.back();
    };
    hooks.key = [&session](engine::Key k, bool down) { session.key(k, down); };
    hooks.padButton = [&session](engine::PadButton b, bool down) { session.button(b, down); };
    hooks.padAxis = [&session](engine::PadAxis a, float v) { session.axis(a, v); };
    hooks.pointerMoved = [&session] { session.pointerUsed(); };
    hooks.background = [&session] {
        session.releaseControls();
        session.pauseBattle();  // and it stays paused until the player resumes
        engine::logLine("The window went to the background: the game pauses and saves.");
        session.delegate().applicationDidEnterBackground();
    };
    hooks.foreground = [&session, &pacer, &platform] {
        engine::logLine("The window is back: the game goes on.");
        session.delegate().applicationWillEnterForeground();
        pacer.reset(platform->now());  // the time away is not game time
    };
    hooks.quit = [] { engine::logLine("The window was closed: saving and quitting."); };
    platform->setHooks(hooks);

    int status = 0;
    if (!session.start()) {
        std::fprintf(stderr, "yarrowfell: %s\n", session.error().c_str());
        status = 2;
    }
    // The layer speaks the game's language, which the game took at its start.
    hostui::HostWords::setJapanese(!Global::instance()->englishFlg);
    host->setRankedFrom(RankThreshold::from);

    int frame = 0;
    pacer.reset(platform->now());
    while (status == 0 && !director->isEnded() && !(frameLimit && frame >= *frameLimit)) {
        // In the background the game sleeps until the window comes back.
        if (!platform->pumpEvents(!headless && platform->inBackground(), 100)) break;
        if (!headless && platform->inBackground()) continue;
        if (!headless) platform->sleepFor(pacer.waitTime(platform->now()));
        const double dt = headless ? 1.0 / 60.0 : pacer.beginFrame(platform->now());
        session.applyTouches(frame);
        director->setFrameSize(platform->renderer().outputWidth(),
                               platform->renderer().outputHeight());
        // A recording is replayed headless at exactly 1/60 s a frame; the
        // window keeps that pace while it records, so the replay ends alike.
        director->mainLoop(session.isRecording() ? 1.0f / 60.0f : static_cast<float>(dt));
        ++frame;
#if YF_HAVE_BOARDS
        // The post came inside the frame; the run that the server replays
        // ends with this frame, so its recording is taken now.
        if (!postsThisFrame.empty()) {
            const std::string recording = session.recordingSoFar();
            for (const auto& [board, score] : postsThisFrame) {
                boards->submit(board, std::strtol(score.c_str(), nullptr, 10), recording,
                               sessionTicket);
            }
            postsThisFrame.clear();
        }
#endif
    }

    if (playerWindow && platform->usesDisplay()) {
        platform->placement().write(settings);
        settings.save(settingsPath);
    }
    if (status == 0) {
        // Every way out saves: the window closed, the game ended, the frames ran out.
        Global::instance()->saveData.doSave();
        if (!store->lastFlushSucceeded()) {
            const std::string why = store->notSavedReason().empty()
                                        ? "the save file could not be written"
                                        : store->notSavedReason();
            std::fprintf(stderr, "yarrowfell: the final save failed: %s; see the log above.\n",
                         why.c_str());
            status = 1;
        }
        if (!options.screenshotFile.empty()) {
            if (platform->screenshot(options.screenshotFile)) {
                engine::logLine("Last frame written to %s", options.screenshotFile.c_str());
            } else {
                status = 1;
            }
        }
        if (!session.finish()) {
            std::fprintf(stderr, "yarrowfell: %s\n", session.error().c_str());
            status = 1;
        }
        // A run told how many frames to play is a script's or a test's, which
        // read where it ended; a player's window prints nothing.
        if (options.frames) {
            std::printf("%s\n", GameSession::runningSceneLine().c_str());
            std::fflush(stdout);
        } else {
            engine::logLine("%s", GameSession::runningSceneLine().c_str());
        }
    }

    // The scenes and their textures go before the renderer; the store last.
    director->setHostOverlay(nullptr);
    host->setLayer(nullptr);
    hostLayer.reset();  // its labels go back to the renderer that made them
    director->reset();
    {
        engine::Services last;  // the store's and the window's goodbyes still reach the log file
        last.log = &logFile;
        engine::installServices(last);
    }
    host.reset();
    store.reset();
    platform.reset();
    engine::installServices({});
    return status;
}
