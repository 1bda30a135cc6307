// Recordings: the file format, the save store they carry, and the promise
// that a replay ends in the very state the recorded run ended in.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Data/Global.h"
#include "Data/SaveKeys.h"
#include "app/HeadlessRunner.h"
#include "app/Replay.h"
#include "engine/Services.h"
#include "support/TestServices.h"

namespace {

// A file that can not be opened gives "", so the checks on the text fail rather than this helper.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value after "key: " on its own line of the output, or "".
std::string valueOf(const std::string& out, const std::string& key) {
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        // rfind from position 0 matches at the start of the line alone, so "hash" is not found in
        // the middle of another line. The 2 skips the colon and the space: "hash: 00ff" gives
        // "00ff".
        if (line.rfind(key + ": ", 0) == 0) return line.substr(key.size() + 2);
    }
    return "";
}

// Runs the whole headless game inside the test process. Each test gets its own directory for saves
// and recordings, and the services and the Global instance are put back in order afterwards, as a
// run may change both.
class ReplayRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name of the test is part of the path, so the tests of this fixture do not write over
        // each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("yf-replay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // Taken before any run, so that TearDown can install the same services again for the tests
        // that follow.
        saved = engine::services();
        Global::resetInstanceForTests();
    }
    void TearDown() override {
        Global::resetInstanceForTests();
        engine::installServices(saved);
        std::filesystem::remove_all(dir);
    }

    // Plays one session and returns what it printed; the exit code goes to *code. The options come
    // by value, so forcing headless does not change the caller's copy.
    std::string run(AppOptions options, int* code) {
        options.headless = true;
        ::testing::internal::CaptureStdout();
        *code = runHeadless(options);
        // The next run in the same test must not start from the Global state this one left behind.
        Global::resetInstanceForTests();
        return ::testing::internal::GetCapturedStdout();
    }

    std::filesystem::path dir;
    engine::Services saved;
};

}  // namespace

TEST(ReplayTest, readsTheHeaderAndTheTouches) {
    const Replay r = Replay::parse(
        "# yarrowfell recording 2\n"
        "# seed 281474976710655\n"
        "# lang ja\n"
        "# scene stage2\n"
        "# store bool 6125 1\n"
        "# store int 9273 17\n"
        "# a comment\n"
        "3 began 100 200\n"
        "4 moved 90.5 180.25\n"
        "4 ended 90.5 180.25\n"
        "# frames 60\n"
        "# hash 00ff00ff00ff00ff\n");
    ASSERT_EQ(r.error, "");
    // This is 2 to the power 48, less 1: a seed held in 32 bits would lose its upper part.
    EXPECT_EQ(r.seed, 281474976710655) << "all 48 bits of the generator";
    EXPECT_EQ(r.lang, "ja");
    EXPECT_EQ(r.scene, "stage2");
    EXPECT_EQ(r.frames, 60);
    EXPECT_EQ(r.hash, "00ff00ff00ff00ff");
    ASSERT_EQ(r.store.size(), 2u);
    // Tells a bool entry from an int one, so that restore can write the value back with its own
    // type.
    EXPECT_TRUE(r.store[0].boolean);
    EXPECT_EQ(r.store[0].key, SaveKeys::SLING_REVERSE);
    EXPECT_EQ(r.store[1].value, 17);
    // The header, the plain comment and the closing lines all start with #, and none of them may
    // count as a touch.
    ASSERT_EQ(r.input.touches.size(), 3u);
    EXPECT_EQ(r.input.touches[1].frame, 4);
    EXPECT_EQ(r.input.touches[1].phase, ScriptedTouch::Phase::Moved);
    EXPECT_FLOAT_EQ(r.input.touches[1].y, 180.25f);
}

// A run that stops early leaves no closing lines. That is no parse error: the touches are still
// readable, and the empty frames tell the reader that the end is missing. The language falls back
// to en when no lang line is there.
TEST(ReplayTest, aRecordingCutShortHasNoFramesNorHash) {
    const Replay r = Replay::parse("# yarrowfell recording 2\n# seed 1\n0 began 1 2\n");
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.frames.has_value());
    EXPECT_EQ(r.hash, "");
    EXPECT_EQ(r.lang, "en");
}

TEST(ReplayTest, refusesADamagedRecordingWithTheLine) {
    const struct {
        const char* text;
        const char* messagePart;
    } cases[] = {
        {"", "not a yarrowfell recording"},
        {"0 began 1 2\n", "not a yarrowfell recording"},
        {"# yarrowfell recording 2\n# seed x\n", "line 2: a seed needs a whole number"},
        {"# yarrowfell recording 2\n# lang fr\n", "line 2: lang is en or ja"},
        {"# yarrowfell recording 2\n\n# frames -3\n", "line 3: frames needs a count"},
        {"# yarrowfell recording 2\n# hash abc\n", "hash needs 16 hex digits"},
        {"# yarrowfell recording 2\n# store float 1 2\n", "store needs int|bool KEY VALUE"},
        {"# yarrowfell recording 2\n0 hover 1 2\n", "unknown phase"},
        {"# yarrowfell recording 2\n0 began 1\n", "input line 2"},
        {"# yarrowfell recording 2\n# seed -1\n", "line 2: the seed must be between 0 and"},
        {"# yarrowfell recording 2\n# seed 281474976710656\n", "the seed must be between 0 and"},
        {"# yarrowfell recording 1\n# seed 1\n", "format 1 is older than this program's format 2"},
        {"# yarrowfell recording 3\n# seed 1\n", "format 3 is newer than this program's format 2"},
        {"# yarrowfell recording 2x\n", "is no number"},
    };
    for (const auto& c : cases) {
        const Replay r = Replay::parse(c.text);
        EXPECT_NE(r.error.find(c.messagePart), std::string::npos) << c.text << " -> " << r.error;
    }
    EXPECT_NE(Replay::load("/no/such/recording").error.find("can not read"), std::string::npos);
}

TEST(ReplayTest, writtenLinesReadBackBitForBit) {
    // One third has no finite decimal form, so touchLine must write enough digits for the very
    // same float to come back.
    const float x = 70.28874969482421875f, y = 1.0f / 3.0f;
    using P = ScriptedTouch::Phase;
    const P phases[] = {P::Began, P::Moved, P::Ended, P::Cancelled};
    // The text is put together in the order of a real recording: header, touches, end. The empty
    // scene and the empty store list must leave no lines that parse would refuse.
    std::string text = Replay::headerText(9, "en", "", {});
    for (P phase : phases) text += Replay::touchLine(12, phase, x, y);
    text += Replay::endText(13, "0123456789abcdef");
    const Replay r = Replay::parse(text);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.scene, "") << "no scene line when the game chose its first screen";
    ASSERT_EQ(r.input.touches.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.input.touches[i].phase, phases[i]) << i;
        // EXPECT_EQ and not EXPECT_FLOAT_EQ: a difference in the last bit could already lead a
        // replay to another state.
        EXPECT_EQ(r.input.touches[i].x, x);
        EXPECT_EQ(r.input.touches[i].y, y);
    }
    EXPECT_EQ(r.frames, 13);
}

TEST(ReplayTest, snapshotTakesOnlyTheSaveKeysThatAreThereAndRestoreWritesThem) {
    TempStore from;
    from.store->setInteger(SaveKeys::TOTAL_KILL, 0);  // zero is a value, not an absence
    from.store->setInteger(SaveKeys::record(3), 41);
    from.store->setBool(SaveKeys::SLING_REVERSE, true);
    from.store->setInteger("unrelated", 5);
    const std::vector<StoredValue> values = Replay::snapshot(*from.store);
    // Four values were set but three are taken, because "unrelated" is not a save key of the game.
    ASSERT_EQ(values.size(), 3u);

    TempStore to;
    Replay::restore(values, *to.store);
    to.reopen();  // restore flushed: a fresh open sees the values
    // The default of -1 was not stored anywhere, so it tells a missing key from a stored 0.
    EXPECT_EQ(to.store->getInteger(SaveKeys::TOTAL_KILL, -1), 0);
    EXPECT_EQ(to.store->getInteger(SaveKeys::record(3), -1), 41);
    EXPECT_TRUE(to.store->getBool(SaveKeys::SLING_REVERSE, false));
    EXPECT_EQ(to.store->getInteger(SaveKeys::SOUND_VOLUME, -1), -1) << "an absent key stays absent";
    EXPECT_EQ(to.store->getInteger("unrelated", -1), -1);
}

// Record an autoplayed battle that starts from a save with progress, replay
// it, and the hash is the same; one touch moved gives another hash and a
// failing exit.
TEST_F(ReplayRunTest, aReplayEndsInTheRecordedState) {
    const std::string savePath = (dir / "save.db").string();
    {
        // The store closes at the end of this block, before run opens the same file; a save that
        // is still held elsewhere opens as a read-only copy.
        engine::SqliteKeyValueStore store(savePath);
        store.setInteger(SaveKeys::TOTAL_KILL, 23);
        store.setInteger(SaveKeys::NOW_CHARA, 2);
        store.setBool(SaveKeys::SLING_REVERSE, true);
        store.flush();
    }
    AppOptions rec;
    rec.scene = "battle";
    rec.seed = 31;
    rec.frames = 900;
    rec.autoplay = true;
    rec.savePath = savePath;
    rec.recordFile = (dir / "run.rec").string();
    int code = -1;
    const std::string recorded = run(rec, &code);
    ASSERT_EQ(code, 0) << recorded;
    const std::string hash = valueOf(recorded, "hash");
    // valueOf gives "" for a missing line, and two missing hashes would compare equal. The length
    // check rules that out before the comparisons below.
    ASSERT_EQ(hash.size(), 16u) << recorded;

    const Replay kept = Replay::load(rec.recordFile);
    ASSERT_EQ(kept.error, "");
    EXPECT_EQ(kept.seed, 31);
    EXPECT_EQ(kept.frames, 900);
    EXPECT_EQ(kept.hash, hash);
    // These are the three values written above. The battle may change the save while it runs, but
    // a replay has to begin from what was there before.
    EXPECT_EQ(kept.store.size(), 3u) << "the save as it was at the start";
    ASSERT_GT(kept.input.touches.size(), 6u) << "the autoplayer pulled and released";

    AppOptions play;
    // Nothing else is set: seed, scene, length and save values have to come out of the recording
    // itself.
    play.replayFile = rec.recordFile;
    const std::string replayed = run(play, &code);
    EXPECT_EQ(code, 0) << replayed;
    EXPECT_EQ(valueOf(replayed, "hash"), hash);
    EXPECT_EQ(valueOf(replayed, "replay"), "the same as the recording");
    EXPECT_EQ(valueOf(replayed, "scene"), "BattleFree");

    // One release in the middle pulled the other way: another battle.
    std::vector<std::string> lines;
    {
        std::istringstream in(readAll(rec.recordFile));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    std::vector<size_t> releases;  // a move followed by the end of that pull
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // list.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].find(" moved ") != std::string::npos &&
            lines[i + 1].find(" ended ") != std::string::npos) {
            releases.push_back(i);
        }
    }
    bool done = !releases.empty();
    if (done) {
        // A reference, so the new text replaces the line in place. With 7 releases the one at
        // index 3 is taken.
        std::string& line = lines[releases[releases.size() / 2]];
        int f = 0;
        float x = 0, y = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d moved %f %f", &f, &x, &y), 3) << line;
        // Mirrors the last point of the pull about x = 100: an x of 70 becomes 130, while y and
        // the frame stay.
        line = Replay::touchLine(f, ScriptedTouch::Phase::Moved, 200 - x, y);
        // touchLine ends its text with a line break, and the loop below adds one to every line;
        // without this the file would gain a blank line.
        line.pop_back();
    }
    std::string shifted;
    for (const std::string& line : lines) shifted += line + "\n";
    ASSERT_TRUE(done);
    // The unnamed stream closes at the end of the statement, so the file is complete before run
    // reads it.
    std::ofstream(dir / "shifted.rec") << shifted;
    play.replayFile = (dir / "shifted.rec").string();
    const std::string other = run(play, &code);
    // The changed file still carries the old hash in its closing lines, so the replay itself must
    // notice the difference and fail.
    EXPECT_EQ(code, 1) << other;
    EXPECT_NE(valueOf(other, "hash"), hash);
    EXPECT_NE(valueOf(other, "replay").find("differs from the recording"), std::string::npos);
}

// A run kept with the tests: stage 1 played by the autoplayer from a fresh
// save, with the hash it ended in. When a change to the simulation is meant,
// record it again:
//   yarrowfell --headless --scene stage1 --autoplay --seed 2026 --frames 2400
//     --record tests/app/data/stage1-autoplay.rec
TEST_F(ReplayRunTest, theKeptStageRunStillEndsInItsRecordedHash) {
    // Beside this file, unless YF_SOURCE_DIR names another source tree.
    const char* source = std::getenv("YF_SOURCE_DIR");
    const std::string path =
        source != nullptr
            ? std::string(source) + "/tests/app/data/stage1-autoplay.rec"
            : (std::filesystem::path(__FILE__).parent_path() / "data" / "stage1-autoplay.rec")
                  .string();
    // Loaded here first, so that a missing or damaged file fails with its own message and is not
    // taken for a change in the simulation.
    const Replay kept = Replay::load(path);
    ASSERT_EQ(kept.error, "");
    ASSERT_EQ(kept.hash.size(), 16u);
    AppOptions play;
    play.replayFile = path;
    int code = -1;
    const std::string out = run(play, &code);
    EXPECT_EQ(valueOf(out, "replay"), "the same as the recording")
        << "the simulation now behaves differently from the kept recording (hash "
        << valueOf(out, "hash") << "); if that change is meant, record the run again";
    EXPECT_EQ(code, 0);
}

// Escape and B in a running battle reach the game as taps on its pause
// button (and, pressed again, on its back button), so a recording of a run
// played with them replays to the same state.
TEST_F(ReplayRunTest, escapeAndBPauseAndLeaveABattleAsTapsARecordingKeeps) {
    struct Case {
        const char* what;
        const char* controls;  // after FIGHT! was pressed at frame 90
        // The scene in which both the recorded run and its replay must end.
        const char* scene;
    };
    const Case cases[] = {
        {"Escape pauses, P resumes",
         "250 key down escape\n250 key up escape\n300 key down p\n300 key up p\n", "BattleStage"},
        {"Escape twice leaves",
         "250 key down escape\n250 key up escape\n"
         "300 key down escape\n300 key up escape\n",
         "Title"},
        {"B twice leaves", "250 pad down b\n250 pad up b\n300 pad down b\n300 pad up b\n", "Title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path input = dir / "keys.txt";
        {
            std::ofstream out(input);
            // "key down down" is the press of the key named down. It moves at frame 10 and enter
            // follows at frame 90, so every case starts its own keys in a running battle.
            out << "10 key down down\n10 key up down\n90 key down enter\n90 key up enter\n"
                << c.controls;
        }
        AppOptions rec;
        rec.scene = "stage1";
        rec.seed = 5;
        rec.frames = 500;
        // The keys are given to the recording run alone. The replay below gets no input file, so
        // whatever they did must have been stored in the recording as touches.
        rec.inputFile = input.string();
        rec.recordFile = (dir / "keys.rec").string();
        int code = -1;
        const std::string recorded = run(rec, &code);
        ASSERT_EQ(code, 0) << recorded;
        EXPECT_EQ(valueOf(recorded, "scene"), c.scene);
        const std::string kept = readAll(rec.recordFile);
        // The press at frame 250 has to appear as a touch in that same frame, at the place of the
        // pause button.
        EXPECT_NE(kept.find("250 began 68 282"), std::string::npos) << "no tap on the pause button";

        AppOptions play;
        play.replayFile = rec.recordFile;
        const std::string replayed = run(play, &code);
        EXPECT_EQ(code, 0) << replayed;
        EXPECT_EQ(valueOf(replayed, "hash"), valueOf(recorded, "hash"));
        EXPECT_EQ(valueOf(replayed, "scene"), c.scene);
    }
}
