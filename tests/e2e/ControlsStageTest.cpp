// End to end: stage 1 cleared with the keyboard alone and with the gamepad
// alone, through input scripts. A bot at the keys (or the pad) plays a first
// run closed-loop and writes what it pressed; a second run from the same
// start plays that script with nobody at the controls and must clear too.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Data/Global.h"
#include "Master/LockInfoMaster.h"
#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "app/InputScript.h"
#include "e2e/ControlBot.h"
#include "engine/Director.h"
#include "engine/MenuFocus.h"
#include "engine/MenuItem.h"
#include "engine/PlayerControls.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/BattleStage.h"
#include "scenes/BattleTutorial.h"
#include "scenes/Title.h"
#include "support/SceneTest.h"
#include "support/TestServices.h"

namespace {

// Ten minutes at 60 frames a second, 36000 frames.
constexpr int kMaxFrames = 10 * 60 * 60;
constexpr long kSeed = 2026;

// Relies on the stage being the first child of the running scene. Gives null while there is no
// scene, the scene is empty or another kind of layer is in front; the bot and cleared() both
// accept that.
BattleStage* runningStage() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<BattleStage*>(scene->getChildren().front());
}

bool cleared() {
    BattleStage* stage = runningStage();
    return stage != nullptr && stage->getStageState() == BattleStage::STAGE_STATE_CLEARED;
}

// One run of the game from a fresh save, as the program starts it.
struct GameRun {
    explicit GameRun(AppOptions o) : options(std::move(o)) {
        // The Director is one shared instance, so whatever an earlier run or test left in it has
        // to go before this run builds its platform, services and session.
        engine::Director::getInstance()->reset();
        platform = std::make_unique<headless::HeadlessPlatform>(testAssetDir());
        env = std::make_unique<TestServices>();
        session = std::make_unique<GameSession>(options);
    }
    // Takes the run down from the top: the session first, then the Director's state, while the
    // services and the platform still exist, and those two last. Keep this order when adding a
    // member.
    ~GameRun() {
        session.reset();
        engine::Director::getInstance()->reset();
        env.reset();
        platform.reset();
    }
    // Input goes in before the frame is advanced, so a script line marked with a frame takes
    // effect within that same frame.
    void step(int frame) {
        session->applyTouches(frame);
        platform->step(1.0f / 60.0f);
    }
    AppOptions options;
    std::unique_ptr<headless::HeadlessPlatform> platform;
    std::unique_ptr<TestServices> env;
    std::unique_ptr<GameSession> session;
};

// Both runs start from these options. The shared seed matters: a recorded script fits only a
// battle that unfolds the same way again.
AppOptions stageOptions() {
    AppOptions o;
    o.headless = true;
    o.scene = "stage1";
    o.seed = kSeed;
    return o;
}

class ControlsStageTest : public ::testing::TestWithParam<ControlBot::Device> {
protected:
    // Runs after a failed assertion too, so the script does not stay behind. The process id in the
    // name keeps test processes running side by side out of each other's directory.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir =
        std::filesystem::temp_directory_path() / ("yf-controls-" + std::to_string(::getpid()));
};

}  // namespace

TEST_P(ControlsStageTest, aScriptOfOneDeviceAloneClearsStageOne) {
    const ControlBot::Device device = GetParam();
    std::filesystem::create_directories(dir);
    const std::string scriptPath = dir + "/controls.txt";

    // Stays -1 until the stage is cleared, which both ends the loop and tells success from running
    // out of frames.
    int framesToClear = -1;
    int pulls = 0;
    {
        GameRun live(stageOptions());
        ASSERT_TRUE(live.session->start()) << live.session->error();
        ControlBot bot(device);
        std::ostringstream script;
        for (int frame = 0; frame < kMaxFrames && framesToClear < 0; ++frame) {
            // Checked before the frame is played, so the number counts the steps already taken: a
            // clear during frame 499 is seen at 500, after 500 steps.
            if (cleared()) {
                framesToClear = frame;
                break;
            }
            const engine::MenuItem* focused = live.session->controls()->focus().focused();
            for (const std::string& l : bot.decide(frame, runningStage(), focused)) {
                script << l << "\n";
                // Applied just as the script run will apply it: at the start
                // of its frame, before the controls' own update.
                const InputScript one = InputScript::parse(l);
                ASSERT_EQ(one.error, "") << l;
                // front() below needs an entry, and a line yielding more than one control would
                // have the rest dropped unnoticed here.
                ASSERT_EQ(one.controls.size(), 1u) << l;
                const ScriptedControl& c = one.controls.front();
                // Keys and buttons carry an up or down state, while an axis carries a value, so
                // each kind has its own call.
                switch (c.kind) {
                    case ScriptedControl::Kind::Key:
                        live.session->key(static_cast<engine::Key>(c.code), c.down);
                        break;
                    case ScriptedControl::Kind::Button:
                        live.session->button(static_cast<engine::PadButton>(c.code), c.down);
                        break;
                    case ScriptedControl::Kind::Axis:
                        live.session->axis(static_cast<engine::PadAxis>(c.code), c.value);
                        break;
                }
            }
            live.step(frame);
        }
        // Copied out because the bot ends with this block, while the count is checked after it.
        pulls = bot.pulls();
        BattleStage* stage = runningStage();
        ASSERT_GE(framesToClear, 0)
            << "the bot did not clear stage 1 in ten minutes: " << bot.pulls() << " pulls, "
            << bot.presses() << " presses, state "
            << (stage != nullptr ? stage->getStageState() : -1) << ", mobs left "
            << (stage != nullptr ? stage->getRestZakoNum() : -1);
        EXPECT_GE(bot.presses(), 1);
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the second run reads it.
        std::ofstream(scriptPath) << script.str();
    }
    EXPECT_GT(pulls, 10);

    // Nobody at the controls now: only the script.
    AppOptions o = stageOptions();
    o.inputFile = scriptPath;
    // The live run was destroyed at the end of the block above. Two runs must not overlap, since
    // each one resets the shared Director.
    GameRun scripted(o);
    ASSERT_TRUE(scripted.session->start()) << scripted.session->error();
    int frame = 0;
    // The <= allows one step more than the live run took: with framesToClear at 500, frames 0 to
    // 500 may be played.
    for (; frame <= framesToClear && !cleared(); ++frame) scripted.step(frame);
    ASSERT_TRUE(cleared()) << "the script did not clear stage 1 in " << frame << " frames";
    // The clear must also have reached the save data, not just the stage's state.
    EXPECT_GT(Global::instance()->saveData.getRecord(EncountMaster::STAGE_1, MODE_EASY), 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, ControlsStageTest,
                         ::testing::Values(ControlBot::Device::Keyboard,
                                           ControlBot::Device::Gamepad),
                         [](const auto& info) {
                             // Becomes the last part of the test's name, so a failure shows which
                             // device it belongs to.
                             return info.param == ControlBot::Device::Keyboard ? "keyboard"
                                                                               : "gamepad";
                         });

namespace {

// Hands one script line to the session as the script run will: at the start
// of its frame, before the controls' own update.
void applyLine(GameSession& session, const std::string& l) {
    const InputScript one = InputScript::parse(l);
    ASSERT_EQ(one.error, "") << l;
    ASSERT_EQ(one.controls.size(), 1u) << l;
    const ScriptedControl& c = one.controls.front();
    switch (c.kind) {
        case ScriptedControl::Kind::Key:
            session.key(static_cast<engine::Key>(c.code), c.down);
            break;
        case ScriptedControl::Kind::Button:
            session.button(static_cast<engine::PadButton>(c.code), c.down);
            break;
        case ScriptedControl::Kind::Axis:
            session.axis(static_cast<engine::PadAxis>(c.code), c.value);
            break;
    }
}

engine::Node* runningScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene != nullptr && !scene->getChildren().empty() ? scene->getChildren().front()
                                                             : nullptr;
}

int tagOf(const engine::MenuItem* item) {
    return item != nullptr && item->getParent() != nullptr ? item->getParent()->getTag() : -1;
}

constexpr int kJourneyFrames = 40 * 60 * 60;

}  // namespace

// The whole way by one device: a fresh save starts in the tutorial (two
// enemies defeated, then back), endless runs from the title until stage 1
// opens, stage 1 cleared, back to the title. The bot plays closed-loop and
// writes what it pressed; the script alone then does the same from a fresh
// save, with no mouse or finger anywhere.
TEST_P(ControlsStageTest,
       aScriptOfOneDeviceGoesFromAFreshSaveThroughTheTutorialToAStageClearAndBack) {
    const ControlBot::Device device = GetParam();
    const bool keys = device == ControlBot::Device::Keyboard;
    std::filesystem::create_directories(dir);
    const std::string scriptPath = dir + "/journey.txt";
    AppOptions first;
    first.headless = true;  // no --scene: the game picks its first screen
    first.seed = kSeed;

    int framesDone = -1;
    std::vector<std::string> screens;  // each screen the journey passed through
    {
        GameRun live(first);
        ASSERT_TRUE(live.session->start()) << live.session->error();
        std::unique_ptr<ControlBot> bot;
        size_t botScreen = 0;
        std::ostringstream script;
        int wait = 0;
        bool stageCleared = false;
        for (int frame = 0; frame < kJourneyFrames; ++frame) {
            engine::Node* screen = runningScreen();
            const std::string name = GameSession::runningSceneLine();
            if (screens.empty() || screens.back() != name) screens.push_back(name);
            SaveData& save = Global::instance()->saveData;
            const bool stageOpen = LockInfoMaster::isUnLock(LOCK_STAGE1, &save);
            const engine::MenuItem* focused = live.session->controls()->focus().focused();
            std::vector<std::string> lines;
            auto line = [&](const std::string& what) {
                lines.push_back(std::to_string(frame) + " " + what);
            };
            auto tap = [&](const char* key, const char* pad) {
                line(std::string(keys ? "key down " : "pad down ") + (keys ? key : pad));
                line(std::string(keys ? "key up " : "pad up ") + (keys ? key : pad));
            };
            // Let go of whatever a pull holds, then back (Escape or B): a
            // running battle pauses first, so this comes round again.
            auto leave = [&] {
                if (keys) {
                    for (const char* k : {"space", "left", "right", "up", "down"})
                        line(std::string("key up ") + k);
                } else {
                    line("pad axis leftx 0");
                    line("pad axis lefty 0");
                }
                tap("escape", "b");
                wait = 150;
                bot.reset();
            };
            // A fresh bot for each battle screen (a new screen may take the
            // old one's address, so the count of screens tells them apart).
            auto* battle = dynamic_cast<BattleBase*>(screen);
            if (battle != nullptr && (bot == nullptr || screens.size() != botScreen)) {
                bot = std::make_unique<ControlBot>(device);
                botScreen = screens.size();
            }
            if (wait > 0) {
                --wait;
            } else if (dynamic_cast<Title*>(screen) != nullptr) {
                if (stageCleared) {
                    framesDone = frame;
                    break;
                }
                const int want = stageOpen ? Title::kTagStage1 : Title::kTagGameStart;
                if (tagOf(focused) == want) {
                    tap("enter", "a");
                    wait = 150;
                } else if (keys || focused == nullptr) {
                    tap("tab", "dpdown");
                    wait = 3;
                } else {
                    const auto target = engine::MenuFocus::taggedButton(screen, want);
                    ASSERT_TRUE(target.has_value()) << "no button " << want << " on the title";
                    const engine::Vec2 from =
                        focused->convertToWorldSpace(focused->getAnchorPointInPoints());
                    const float dx = target->centre.x - from.x, dy = target->centre.y - from.y;
                    tap("tab", std::fabs(dx) > std::fabs(dy) ? (dx > 0 ? "dpright" : "dpleft")
                                                             : (dy > 0 ? "dpup" : "dpdown"));
                    wait = 3;
                }
            } else if (auto* tutorial = dynamic_cast<BattleTutorial*>(screen)) {
                if (save.totalKillNum >= BattleTutorial::kKillsToLeave)
                    leave();
                else
                    lines = bot->decide(frame, tutorial, focused);
            } else if (auto* stage = dynamic_cast<BattleStage*>(screen)) {
                if (stage->getStageState() == BattleStage::STAGE_STATE_CLEARED) {
                    stageCleared = true;
                    leave();
                } else {
                    lines = bot->decide(frame, stage, focused);
                }
            } else if (battle != nullptr) {
                if (stageOpen)
                    leave();  // the endless runs opened stage 1
                else
                    lines = bot->decide(frame, battle, focused);
            }
            for (const std::string& l : lines) {
                script << l << "\n";
                applyLine(*live.session, l);
            }
            live.step(frame);
        }
        ASSERT_GE(framesDone, 0) << "the journey did not end on the title; it went "
                                 << ::testing::PrintToString(screens);
        std::ofstream(scriptPath) << script.str();
        // One device alone: no line of the other one.
        EXPECT_EQ(script.str().find(keys ? " pad " : " key "), std::string::npos);
    }
    EXPECT_EQ(screens.front(), "scene: BattleTutorial") << "a fresh save starts in the tutorial";
    for (const char* passed : {"scene: Title", "scene: BattleEndless", "scene: BattleStage"}) {
        EXPECT_NE(std::find(screens.begin(), screens.end(), passed), screens.end()) << passed;
    }

    // Nobody at the controls now: the script alone, from a fresh save.
    AppOptions o = first;
    o.inputFile = scriptPath;
    GameRun scripted(o);
    ASSERT_TRUE(scripted.session->start()) << scripted.session->error();
    for (int frame = 0; frame <= framesDone; ++frame) scripted.step(frame);
    EXPECT_EQ(GameSession::runningSceneLine(), "scene: Title");
    EXPECT_GT(Global::instance()->saveData.getRecord(EncountMaster::STAGE_1, MODE_EASY), 0)
        << "stage 1 was not cleared";
}
