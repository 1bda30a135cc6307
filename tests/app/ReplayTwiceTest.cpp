// Replays run one after another in one process, as a test suite, the web
// page or a long-lived host runs them: each must end in its recorded hash
// however many sessions ran before it. Nothing here resets the game between
// the runs; the session start must do that by itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "app/HeadlessRunner.h"
#include "app/Replay.h"
#include "engine/Services.h"

namespace {

std::filesystem::path corpusDir() {
    if (const char* source = std::getenv("YF_SOURCE_DIR")) {
        return std::filesystem::path(source) / "tests" / "replays";
    }
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "replays";
}

std::string valueOf(const std::string& out, const std::string& key) {
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key + ": ", 0) == 0) return line.substr(key.size() + 2);
    }
    return "";
}

class ReplayTwiceTest : public ::testing::Test {
protected:
    // Only around the whole sequence, so that other tests' leftovers do not
    // count and this one leaves none.
    void SetUp() override {
        saved = engine::services();
        Global::resetInstanceForTests();
    }
    void TearDown() override {
        Global::resetInstanceForTests();
        engine::installServices(saved);
    }

    // The hash a replay of `name` ends in, or "" when it did not run.
    std::string replay(const std::string& name, std::string* out) {
        AppOptions options;
        options.headless = true;
        options.replayFile = (corpusDir() / (name + ".rec")).string();
        ::testing::internal::CaptureStdout();
        const int code = runHeadless(options);
        *out = ::testing::internal::GetCapturedStdout();
        return code == 0 ? valueOf(*out, "hash") : "";
    }

    engine::Services saved;
};

}  // namespace

// Two rounds of a battle, an endless run and a boss rush, in both languages
// and from a fresh and a played save, each round after the others: every
// replay ends in the hash of its recording, the first time and every time
// after. A value of one session kept into the next (the twin pose, the
// language, the save data, a music or clock counter) shows as another hash.
TEST_F(ReplayTwiceTest, everyReplayEndsInItsHashWhateverRanBeforeItInTheProcess) {
    const std::vector<std::string> round = {"battle-en",           "endless-ja",
                                            "veteran-bossrush-en", "veteran-battle-en",
                                            "bossrush-ja",         "endless-en"};
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& name : round) {
            const Replay kept = Replay::load((corpusDir() / (name + ".rec")).string());
            ASSERT_EQ(kept.error, "") << name;
            ASSERT_EQ(kept.hash.size(), 16u) << name;
            std::string out;
            EXPECT_EQ(replay(name, &out), kept.hash)
                << name << " in pass " << pass + 1 << " after the others ran:\n"
                << out;
            EXPECT_EQ(valueOf(out, "replay"), "the same as the recording") << name;
        }
    }
}
