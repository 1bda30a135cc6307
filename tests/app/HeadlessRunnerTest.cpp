/*
 * Plays the headless program inside the test process and judges it by its exit code, its last
 * stdout line, its stderr and the files it leaves. A test fills in AppOptions and passes them to
 * run(), which captures stdout and resets Global, so that one test can play several runs in a row.
 * What carries over between such runs is the save file in the test's own folder. The installed
 * services are shared by the whole process, so the fixture copies them before a test and puts them
 * back after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "Data/Global.h"
#include "Data/SaveKeys.h"
#include "app/HeadlessRunner.h"
#include "engine/Services.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

namespace {

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("yf-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        saved = engine::services();
        Global::resetInstanceForTests();
    }
    void TearDown() override {
        // Global is reset before the earlier services are installed again, also for a test that
        // ended without going through run().
        Global::resetInstanceForTests();
        engine::installServices(saved);
        std::filesystem::remove_all(dir);
    }

    // Runs the headless program and answers what it printed on stdout.
    std::string run(AppOptions options, int* code = nullptr) {
        // The options are a copy, so the caller's own stay unchanged and can be used for the next
        // run.
        options.headless = true;
        ::testing::internal::CaptureStdout();
        const int rc = runHeadless(options);
        if (code) *code = rc;
        // The reset comes before the capture ends, so whatever it prints is part of the returned
        // text too.
        Global::resetInstanceForTests();
        return ::testing::internal::GetCapturedStdout();
    }

    std::filesystem::path dir;
    engine::Services saved;
};

// Trailing newlines are dropped first, so "a\nb\n\n" gives "b"; text without a newline comes back
// whole, and empty text stays empty.
std::string lastLine(const std::string& out) {
    std::string text = out;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const size_t nl = text.rfind('\n');
    return nl == std::string::npos ? text : text.substr(nl + 1);
}

}  // namespace

TEST_F(HeadlessRunnerTest, aNewPlayerLandsInTheTutorialAndAVeteranOnTheTitle) {
    AppOptions options;
    options.frames = 5;
    options.savePath = (dir / "save.db").string();
    int code = -1;
    EXPECT_EQ(lastLine(run(options, &code)), "scene: BattleTutorial");
    EXPECT_EQ(code, 0);
    {
        // The block closes this store before the second run opens the same file; a store still
        // held open would make that run's final save fail.
        engine::SqliteKeyValueStore store(options.savePath);
        store.setInteger(SaveKeys::TOTAL_KILL, 3);
        store.flush();
    }
    EXPECT_EQ(lastLine(run(options)), "scene: Title");
}

TEST_F(HeadlessRunnerTest, sceneFlagStartsThatScreenAndRefusesUnknownOnes) {
    AppOptions options;
    options.frames = 2;
    options.scene = "title";
    EXPECT_EQ(lastLine(run(options)), "scene: Title");
    options.scene = "no-such-screen";
    // Starts at 0 so that the 2 can only have come from the run.
    int code = 0;
    run(options, &code);
    EXPECT_EQ(code, 2);
}

TEST_F(HeadlessRunnerTest, dumpTreeWritesTheRunningScene) {
    AppOptions options;
    options.frames = 2;
    options.dumpTreeFile = (dir / "tree.json").string();
    run(options);
    std::ifstream in(options.dumpTreeFile);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // No scene and no save are given, so the dump holds the new player's tutorial. The searches
    // include the space after each colon and so depend on the JSON's layout.
    EXPECT_NE(json.find("\"class\": \"BattleTutorial\""), std::string::npos);
    EXPECT_NE(json.find("\"picture\": \"img/btn_exit_on.png\""), std::string::npos);
    EXPECT_NE(json.find("\"tag\": 3"), std::string::npos);
}

TEST_F(HeadlessRunnerTest, aBadInputScriptStopsTheRunBeforeItStarts) {
    AppOptions options;
    options.frames = 2;
    options.inputFile = (dir / "touches.txt").string();
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the run reads it. Its first two lines are good; the unknown phase in the third is enough to
    // refuse the whole script.
    std::ofstream(options.inputFile) << "0 began 18 282\n1 ended 18 282\n2 wiggle 1 1\n";
    int code = 0;
    run(options, &code);
    EXPECT_EQ(code, 2);
}

// A second copy of the game on a save reads it but can't write it: the run
// goes on, and its final save failing is the exit code and a stderr line.
TEST_F(HeadlessRunnerTest, aFinalSaveThatFailsExitsNonZeroWithItsReason) {
    AppOptions options;
    options.frames = 3;
    options.savePath = (dir / "held.db").string();
    {
        // Holds the save open during the first run and lets go at the end of the block, which is
        // what lets the second run write.
        engine::SqliteKeyValueStore holder(options.savePath);
        holder.setInteger(SaveKeys::TOTAL_KILL,
                          0);  // no kills yet: every start picks a colour and saves it
        holder.flush();
        ::testing::internal::CaptureStderr();
        int code = -1;
        run(options, &code);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1) << err;
        EXPECT_NE(err.find("the final save failed: the save is in use by another copy of the game"),
                  std::string::npos)
            << err;
        // The default of -1 stands for a key that was never stored.
        EXPECT_EQ(holder.getInteger(SaveKeys::BACK_COLOR, -1), -1)
            << "the other copy wrote nothing";
    }
    int code = -1;
    run(options, &code);
    EXPECT_EQ(code, 0) << "alone on its save, the same run saves";
    engine::SqliteKeyValueStore after(options.savePath);
    EXPECT_NE(after.getInteger(SaveKeys::BACK_COLOR, -1), -1);
}
