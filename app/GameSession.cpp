/*
 * Plays one run of the game: starts it, feeds it input frame by frame and keeps the recording that
 * lets the run be replayed. start() picks the first screen and the seed, runs the app delegate and
 * builds the player controls; applyTouches() then belongs before each main loop step, and finish()
 * after the last one, while the scene still stands. Touches from the script, the window, the
 * controls and the autoplayer all go through dispatch(), which hands them to the director and
 * writes them down. The two counters currentFrame and framesRun decide which frame a touch is
 * recorded under.
 */
#include "app/GameSession.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "Data/Global.h"
#include "app/Autoplay.h"
#include "app/BuildInfo.h"
#include "app/HeroAnchor.h"
#include "app/Replay.h"
#include "app/SceneRegistry.h"
#include "app/StateHash.h"
#include "app/TreeDump.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/PlayerControls.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "scenes/ExitConfirm.h"
#include "scenes/GameBase.h"
#include "scenes/ModePanel.h"
#include "scenes/Title.h"

namespace {

// Exact, case-sensitive match against the registry; null when no entry has the name, which start()
// turns into an error listing the known ones.
const SceneEntry* sceneEntry(const std::string& name) {
    for (const SceneEntry& e : SceneRegistry::entries()) {
        if (name == e.name) return &e;
    }
    return nullptr;
}

// The screen asked for when it must be open, for the delegate's plain
// function pointer (one session starts at a time); null when it is locked,
// which leaves the start to the save.
const SceneEntry* gatedScreen = nullptr;
// Set while the delegate runs and read by start() afterwards, to tell a locked screen from a game
// that did not start.
bool gatedScreenRefused = false;

// Reads gatedScreen unchecked, so start() must set it before handing this function to the
// delegate. An entry without an isOpen test counts as open.
engine::Scene* openScreenOrNone() {
    gatedScreenRefused = gatedScreen->isOpen != nullptr && !gatedScreen->isOpen();
    return gatedScreenRefused ? nullptr : gatedScreen->make();
}

}  // namespace

GameSession::GameSession(const AppOptions& options_) : options(options_) {}

// Takes the focus frame off the director before playerControls, which supplied it, is destroyed.
// An overlay that something else has set since then is left in place.
GameSession::~GameSession() {
    engine::Director* director = engine::Director::getInstance();
    if (playerControls && director->getOverlay() == playerControls->focusFrame()) {
        director->setOverlay(nullptr);
    }
}

// Has to come before start(): the given script then replaces the one named by options.inputFile,
// which is not loaded at all.
void GameSession::useScript(InputScript touches) {
    script = std::move(touches);
    scriptGiven = true;
}

// On false, errorText says why. The script, the screen name and the recording file are checked
// before the delegate runs, so a mistake in one of them ends the start before the game begins.
bool GameSession::start() {
    if (!scriptGiven && !options.inputFile.empty()) {
        script = InputScript::load(options.inputFile);
        if (!script.error.empty()) {
            errorText = script.error;
            return false;
        }
    }
    if (!options.scene.empty()) {
        const SceneEntry* entry = sceneEntry(options.scene);
        if (entry == nullptr) {
            errorText = "unknown or not yet built screen \"" + options.scene +
                        "\"; screens: " + SceneRegistry::names();
            return false;
        }
        // With openScreensOnly the lock is not tested here but when the delegate asks for its
        // first scene. Otherwise the screen opens whether or not it is locked.
        if (openScreensOnly && entry->isOpen != nullptr) {
            gatedScreen = entry;
            gatedScreenRefused = false;
            appDelegate.setFirstScene(&openScreenOrNone);
        } else {
            appDelegate.setFirstScene(entry->make);
        }
    }
    // A recording must know its seed, so it picks one when none was given.
    const bool recordingWanted = !options.recordFile.empty() || memoryRecording;
    // Stays empty when no seed was given and nothing is recorded; the delegate then gets no seed,
    // while usedSeed reads 0.
    std::optional<int64_t> seed = options.seed;
    if (!seed && recordingWanted) seed = static_cast<int64_t>(std::time(nullptr));
    usedSeed = seed.value_or(0);

    std::vector<StoredValue> startSave;
    if (recordingWanted && !options.recordFile.empty()) {
        recording.open(options.recordFile, std::ios::out | std::ios::trunc);
        if (!recording) {
            errorText = "can not write the recording " + options.recordFile;
            return false;
        }
    }
    if (recordingWanted) {
        // The store as it is before the game reads it: the start of the run.
        if (engine::KeyValueStore* store = engine::services().store) {
            startSave = Replay::snapshot(*store);
        }
    }
    appDelegate.setSeed(seed);
    const bool started = appDelegate.run();
    std::string startScreen = options.scene;
    if (gatedScreen != nullptr) {
        if (gatedScreenRefused) {
            screenRefusal = "the screen \"" + options.scene +
                            "\" is not open yet in this save; the game starts as usual";
            engine::logWarning("%s", screenRefusal.c_str());
            startScreen.clear();  // a replay starts where this run did
        }
        // Cleared on failure too, so a later session in this process does not take this one's
        // screen for its own.
        gatedScreen = nullptr;
    }
    if (!started) {
        errorText = "the game did not start";
        return false;
    }
    if (recordingWanted) {
        const std::string lang = Global::instance()->englishFlg ? "en" : "ja";
        // Built after the run call because the language is read from the running game, and with
        // the snapshot taken before it, since the start may already have changed the store.
        const std::string header = Replay::headerText(usedSeed, lang, startScreen, startSave);
        if (recording.is_open()) {
            recording << header;
            recording.flush();
        }
        if (memoryRecording) recorded = header;
    }
    engine::PlayerControls::Setup controlSetup;
    controlSetup.touch = [this](engine::SlingControl::Phase phase, const engine::Vec2& p) {
        using P = engine::SlingControl::Phase;
        // The controls' phases other than Began and Moved all become Ended, so a control never
        // sends a Cancelled touch.
        const ScriptedTouch::Phase as = phase == P::Began   ? ScriptedTouch::Phase::Began
                                        : phase == P::Moved ? ScriptedTouch::Phase::Moved
                                                            : ScriptedTouch::Phase::Ended;
        // Scripted controls act inside their frame; the window's come before
        // the next one, like its mouse.
        dispatch(inFrameStart ? currentFrame : framesRun, as, p);
    };
    controlSetup.slingAnchor = [] { return HeroAnchor::find(); };
    controlSetup.backTag = GameBase::kTagBackButton;
    controlSetup.pauseTag = ModePanel::kTagPause;
    // Where a keyboard or pad player goes next: into a game from the title,
    // into the fight, again after a defeat, and the safe answer of the exit
    // question.
    controlSetup.firstTags = {Title::kTagGameStart, ModePanel::kTagFight, ModePanel::kTagRetry,
                              ExitConfirm::kTagNo};
    controlSetup.noTag = ExitConfirm::kTagNo;
    playerControls = std::make_unique<engine::PlayerControls>(std::move(controlSetup));
    engine::Director::getInstance()->setOverlay(playerControls->focusFrame());
    if (options.autoplay) {
        // Its own generator, seeded from the game's, so a seeded run plays
        // the same way every time.
        autoplayer = std::make_unique<Autoplay>(
            [this](ScriptedTouch::Phase phase, const engine::Vec2& p) {
                dispatch(currentFrame, phase, p);  // acts inside the frame it was given
            },
            usedSeed ^ 0x5eed);
    }
    return true;
}

// Call once per frame, before the main loop. The order is fixed: scripted touches, scripted
// controls, the controls' own update, then the autoplayer. Both scripts are read forward only and
// need rising frame numbers: with entries at 3, 3 and 5, a call for frame 4 plays both 3s and
// stops at the 5.
void GameSession::applyTouches(int frame) {
    currentFrame = frame;
    // Counts this frame as run already, so input arriving after it belongs to the next: once frame
    // 9 is applied, a window touch is recorded under 10, while a scripted control inside frame 9
    // is recorded under 9.
    framesRun = frame + 1;
    while (nextTouch < script.touches.size() && script.touches[nextTouch].frame <= frame) {
        const ScriptedTouch& t = script.touches[nextTouch++];
        dispatch(frame, t.phase, engine::Vec2(t.x, t.y));
    }
    if (playerControls) {
        inFrameStart = true;
        while (nextControl < script.controls.size() &&
               script.controls[nextControl].frame <= frame) {
            const ScriptedControl& c = script.controls[nextControl++];
            switch (c.kind) {
                case ScriptedControl::Kind::Key:
                    playerControls->key(static_cast<engine::Key>(c.code), c.down);
                    break;
                case ScriptedControl::Kind::Button:
                    playerControls->button(static_cast<engine::PadButton>(c.code), c.down);
                    break;
                case ScriptedControl::Kind::Axis:
                    playerControls->axis(static_cast<engine::PadAxis>(c.code), c.value);
                    break;
            }
        }
        // Runs even without scripted controls, and inside the inFrameStart span, so the touches it
        // makes are recorded under this frame and not the next.
        playerControls->update();
        inFrameStart = false;
    }
    if (autoplayer) autoplayer->update();
}

// For the window's pointer: tells the controls that a pointer is in use, then records the touch
// under the coming frame. Scripted touches go straight to dispatch() and skip that notice.
void GameSession::touch(ScriptedTouch::Phase phase, const engine::Vec2& p) {
    pointerUsed();
    dispatch(framesRun, phase, p);
}

void GameSession::key(engine::Key k, bool down) {
    if (playerControls) playerControls->key(k, down);
}

void GameSession::button(engine::PadButton b, bool down) {
    if (playerControls) playerControls->button(b, down);
}

void GameSession::axis(engine::PadAxis a, float value) {
    if (playerControls) playerControls->axis(a, value);
}

// False until start() has built the controls, as with pauseBattle().
bool GameSession::back() {
    return playerControls && playerControls->back();
}

bool GameSession::pauseBattle() {
    return playerControls && playerControls->pauseBattle();
}

void GameSession::releaseControls() {
    if (playerControls) playerControls->releaseAll();
}

void GameSession::pointerUsed() {
    if (playerControls) playerControls->pointerUsed();
}

bool GameSession::isRecording() const {
    return recording.is_open() || memoryRecording;
}

// The end line goes on a copy, so the recording can grow on and this can be called again after
// later frames. Its hash describes the game at this moment, so call it between frames. Empty when
// only a file is being recorded.
std::string GameSession::recordingSoFar() const {
    if (!memoryRecording) return "";
    return recorded + Replay::endText(framesRun, StateHash::hex(StateHash::ofRunningGame()));
}

void GameSession::dispatch(int frame, ScriptedTouch::Phase phase, const engine::Vec2& p) {
    engine::Director* director = engine::Director::getInstance();
    // Asked before the touch is passed on and again after it: a touch that begins may be taken by
    // the host layer only during the call, and one that ends may be let go there. Either answer
    // keeps it out of the recording.
    const bool hostHeld = director->isFingerWithHostOverlay();
    switch (phase) {
        case ScriptedTouch::Phase::Began:
            director->touchBegan(p);
            break;
        case ScriptedTouch::Phase::Moved:
            director->touchMoved(p);
            break;
        case ScriptedTouch::Phase::Ended:
            director->touchEnded(p);
            break;
        case ScriptedTouch::Phase::Cancelled:
            director->touchCancelled(p);
            break;
    }
    // A finger the host's own layer took (its ranking panel) never reached
    // the game: a replay, which runs without that layer, must not see it.
    if (hostHeld || director->isFingerWithHostOverlay()) return;
    // Sees the same touches as the recording, after the game has handled them.
    if (touchObserver) touchObserver(frame, phase, p);
    if (recording.is_open() || memoryRecording) {
        const std::string line = Replay::touchLine(frame, phase, p.x, p.y);
        if (recording.is_open()) recording << line;
        if (memoryRecording) recorded += line;
    }
}

// Must run before the director is reset, since the hash and the tree dump read the running scene.
// A failed recording does not stop the tree dump; the result is still false.
bool GameSession::finish() {
    finalHash = StateHash::hex(StateHash::ofRunningGame());
    bool ok = true;
    if (recording.is_open()) {
        recording << Replay::endText(framesRun, finalHash);
        recording.close();
        // Tested after close(), which flushes what is still buffered, so a write that fails only
        // then, as on a full disk, is noticed too.
        if (!recording) {
            errorText = "can not finish the recording " + options.recordFile;
            ok = false;
        }
    }
    if (options.dumpTreeFile.empty()) return ok;
    std::ofstream out(options.dumpTreeFile);
    if (!out) {
        errorText = "can not write the tree dump " + options.dumpTreeFile;
        return false;
    }
    out << dumpTree(engine::Director::getInstance()->getRunningScene());
    return ok && static_cast<bool>(out);
}

std::string GameSession::runningSceneLine() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Names the scene's first child, or the scene itself when it has no children.
    const engine::Node* screen =
        scene != nullptr && !scene->getChildren().empty() ? scene->getChildren().front() : scene;
    return "scene: " + nodeClassName(screen);
}

// The flag wins, then the environment, then folders found from the program's own place. The first
// two are returned without a look at the disk.
std::string GameSession::resolveAssetDir(const std::string& flag) {
    if (!flag.empty()) return flag;
    // A variable set to nothing counts as not set.
    if (const char* env = std::getenv("YF_ASSET_DIR"); env != nullptr && *env != '\0') return env;
    std::error_code ec;
    // The error code form does not throw: where this link can't be read, the search drops to the
    // last fallback.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // build/app/yarrowfell -> build/assets
        const std::filesystem::path beside = exe.parent_path().parent_path() / "assets";
        // Asks for the img folder inside, so another folder that happens to be called assets is
        // passed over.
        if (std::filesystem::is_directory(beside / "img", ec)) return beside.string();
        // An installed program: its data folder under the same prefix.
        const std::filesystem::path installed =
            (exe.parent_path() / BuildInfo::assetsFromProgram()).lexically_normal();
        if (std::filesystem::is_directory(installed / "img", ec)) return installed.string();
    }
    // Relative, so it depends on the folder the program was started from.
    return "assets";
}
