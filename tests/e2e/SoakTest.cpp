// Soak: every mode played by the autoplayer for a stretch of simulated time,
// under the sanitizers in CI, with the battle and the save checked after
// every frame. YF_SOAK_MINUTES sets the simulated minutes of the whole run,
// shared out over the modes (scripts/soak.sh runs an hour); the default of 8
// keeps CI short. Each mode starts with another character.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "Data/Global.h"
#include "Data/SaveKeys.h"
#include "e2e/AutoplayRun.h"
#include "scenes/BattleBase.h"

namespace {

struct SoakMode {
    const char* scene;
    CHARA_ID chara;
};

// gtest names the case by its screen instead of printing the bytes.
void PrintTo(const SoakMode& mode, std::ostream* out) {
    *out << mode.scene;
}

const SoakMode kModes[] = {
    {"stage1", CHARA_KNIGHT},   {"stage2", CHARA_WIZARD}, {"stage3", CHARA_NINJA},
    {"endless", CHARA_GUNMAN},  {"bossrush", CHARA_OGRE}, {"quest", CHARA_PRINCESS},
    {"tutorial", CHARA_KNIGHT}, {"battle", CHARA_ALIEN},
};
constexpr int kModeCount = sizeof kModes / sizeof kModes[0];

int soakFrames() {
    const char* env = std::getenv("YF_SOAK_MINUTES");
    const double minutes = env != nullptr ? std::atof(env) : 8.0;
    const double perMode = (minutes > 0 ? minutes : 8.0) / kModeCount;
    return static_cast<int>(perMode * 60 * 60);
}

// What must hold after any frame: a screen runs, every entity of its battle
// is a known kind at a real position, and the save stays in its ranges.
std::string brokenInvariant() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getChildren().empty()) return "no screen runs";
    const SaveData& save = Global::instance()->saveData;
    if (save.soundVolume < 0 || save.soundVolume > 10 || save.bgmVolume < 0 ||
        save.bgmVolume > 10 || save.totalKillNum < 0 || save.playTime < 0) {
        return "save data out of range";
    }
    auto* battle = dynamic_cast<BattleBase*>(scene->getChildren().front());
    if (battle == nullptr) return "";
    const BattleDataManager& m = battle->getDataManager();
    for (int i = 0; i < BattleDataManager::CHARA_DATA_NUM; ++i) {
        const CharaData& c = m.charaData[i];
        if (c.charaId == CHARA_NONE) continue;
        const std::string slot =
            "slot " + std::to_string(i) + " (kind " + std::to_string(c.charaId) + "): ";
        if (c.charaId < CHARA_NONE || c.charaId > CHARA_ALIEN_SPORE) return slot + "unknown kind";
        if (!std::isfinite(c.pos.x) || !std::isfinite(c.pos.y) || !std::isfinite(c.speed.x) ||
            !std::isfinite(c.speed.y)) {
            return slot + "position or speed is not a number";
        }
        if (std::fabs(c.pos.x) > 10000 || std::fabs(c.pos.y) > 10000) return slot + "far off";
        if (c.power < 0 || c.power > CharaData::kPowerMax) return slot + "pull out of range";
    }
    if (m.killNum < 0) return "negative kill count";
    return "";
}

class SoakTest : public AutoplayRun, public ::testing::WithParamInterface<SoakMode> {};

}  // namespace

TEST_P(SoakTest, playsOnWithoutBreakingAnything) {
    const SoakMode mode = GetParam();
    env.store->setInteger(SaveKeys::NOW_CHARA, mode.chara);  // the saved current character
    env.store->flush();
    startGame<engine::Node>(mode.scene, 1000 + mode.chara);
    ASSERT_FALSE(HasFatalFailure());
    const size_t logAtStart = env.log.entries().size();

    std::string broken;
    const int frames = soakFrames();
    playUntil(
        [&] {
            broken = brokenInvariant();
            return !broken.empty();
        },
        frames);
    ASSERT_EQ(broken, "") << "after frame " << frame << " of " << mode.scene;

    // An error-priority line is the mark of a table asked for something it
    // does not hold, or of a failed save: none may come from ordinary play.
    for (size_t i = logAtStart; i < env.log.entries().size(); ++i) {
        const auto& e = env.log.entries()[i];
        EXPECT_FALSE(e.error) << mode.scene << ": " << e.text;
    }
    RecordProperty("frames", frame);
    RecordProperty("pulls", session->autoplay()->pulls());
    EXPECT_GT(session->autoplay()->pulls(), 0) << "the autoplayer never played";
}

INSTANTIATE_TEST_SUITE_P(AllModes, SoakTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<SoakMode>& info) {
                             return std::string(info.param.scene);
                         });
