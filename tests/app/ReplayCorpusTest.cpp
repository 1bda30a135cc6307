// The replay corpus in tests/replays stays what it is for: every recording
// reads, is complete (frames and a final hash), and together they start in
// every battle mode, the tutorial and the title, in both languages, from a
// fresh and from a played save, with a seed wider than 32 bits among them.
// (ctest replays each one; this checks that the set keeps its coverage.)

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/Replay.h"

namespace {

std::filesystem::path corpusDir() {
    if (const char* source = std::getenv("YF_SOURCE_DIR")) {
        return std::filesystem::path(source) / "tests" / "replays";
    }
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "replays";
}

}  // namespace

TEST(ReplayCorpusTest, everyRecordingIsCompleteAndTogetherTheyCoverTheGame) {
    std::set<std::string> scenes;
    std::set<std::string> langs;
    int recordings = 0;
    int playedSaves = 0;
    int wideSeeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpusDir())) {
        if (entry.path().extension() != ".rec") continue;
        ++recordings;
        const Replay r = Replay::load(entry.path().string());
        ASSERT_EQ(r.error, "") << entry.path();
        EXPECT_TRUE(r.frames.has_value()) << entry.path() << " was cut short";
        EXPECT_EQ(r.hash.size(), 16u) << entry.path() << " has no final hash";
        scenes.insert(r.scene.empty() ? "(first screen)" : r.scene);
        langs.insert(r.lang);
        for (const StoredValue& v : r.store) {
            if (v.key == "9273" && v.value > 0) ++playedSaves;  // defeated enemies so far
        }
        if (r.seed > 0xffffffffLL) ++wideSeeds;
    }
    EXPECT_GE(recordings, 30);
    for (const char* scene : {"(first screen)", "tutorial", "battle", "endless", "stage1", "stage2",
                              "stage3", "bossrush", "quest", "title"}) {
        EXPECT_TRUE(scenes.count(scene)) << "no recording starts in " << scene;
    }
    EXPECT_TRUE(langs.count("en") && langs.count("ja"));
    EXPECT_GE(playedSaves, 5) << "recordings from a played save";
    EXPECT_GE(wideSeeds, 1) << "a seed wider than 32 bits";
}
