// Global: language, clocks, and the music and effect rules as the audio
// service sees them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "support/TestServices.h"

namespace {

using Request = headless::HeadlessAudio::Request;

const char* const TITLE = "snd_ogg/bgm_title.ogg";
const char* const BATTLE = "snd_ogg/bgm_battle.ogg";
const char* const BOSS = "snd_ogg/bgm_boss.ogg";

// Tests reach the object through g() on each use instead of keeping a pointer, so after
// env.resetGlobal() the next call works on the instance in force then.
class GlobalTest : public ServicesTest {
protected:
    Global* g() { return env.global(); }

    // Flattens the recorded requests, in order, to "what" or "what file", so one vector comparison
    // checks both sequence and paths, as in "playMusic snd_ogg/bgm_battle.ogg". The numeric value
    // is left out; tests that care about a volume read requests() directly.
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const Request& r : env.audio.requests()) {
            out.push_back(std::string(r.what) + (r.file.empty() ? "" : " " + std::string(r.file)));
        }
        return out;
    }
    // Each comparison adds 1 or 0. The total covers what was recorded since the last
    // env.audio.clear(), so a test clears first when its set-up makes requests of the same name.
    int count(const std::string& what) const {
        int n = 0;
        for (const Request& r : env.audio.requests()) n += r.what == what;
        return n;
    }
};

}  // namespace

TEST_F(GlobalTest, onlyJapaneseSelectsJapaneseTexts) {
    const struct {
        const char* code;
        bool english;
    } cases[] = {{"ja", false}, {"en", true}, {"zh", true}, {"ko", true},
                 {"fr", true},  {"pt", true}, {"xx", true}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The language has to be in place before the reset: the flag is worked out when the
        // instance is first used, not on each read.
        env.device.language = c.code;
        env.resetGlobal();
        EXPECT_EQ(g()->englishFlg, c.english);
    }
}

TEST_F(GlobalTest, instanceIsBuiltOnceAndStartsFromTheInitialValues) {
    env.device.language = "ja";
    Global* first = g();
    EXPECT_EQ(g(), first);
    EXPECT_FALSE(first->englishFlg) << "init() runs on first use";
    EXPECT_EQ(first->msecCount, 0);
    EXPECT_FALSE(first->bgmPlayingFlg);
    EXPECT_TRUE(first->nowBgm.empty());
    EXPECT_TRUE(first->delayBgm.empty());
    EXPECT_FALSE(first->proFlg);
    // -1 equals none of the volumes used here (0 to 10), so the first playSound sees a change and
    // hands the volume over.
    EXPECT_EQ(first->soundVolumeCache, -1);
    EXPECT_EQ(first->saveData.soundVolume, 3);
    EXPECT_FALSE(first->saveData.updateFlg);
}

TEST_F(GlobalTest, clockAndNowTimeComeFromTheWallClock) {
    env.clock.local = {23, 59};
    g()->updateClock();
    EXPECT_EQ(g()->getClockHour(), 23);
    EXPECT_EQ(g()->getClockMin(), 59);

    env.clock.seconds = 1800000000;
    g()->updateNowTime(1.0f / 60);
    EXPECT_EQ(g()->nowTime, 1800000000);
    // The clock moves by 3 seconds while the frame time stays 1/60, so the result shows that
    // nowTime is read from the clock and not summed from frames.
    env.clock.advance(3);
    g()->updateNowTime(1.0f / 60);
    EXPECT_EQ(g()->nowTime, 1800000003);
}

TEST_F(GlobalTest, msecCountAddsWholeMillisecondsAndWrapsAtTheBound) {
    struct Case {
        int start;
        float dt;
        int result;
    };
    // 1/60 s is 16.67 ms and the fraction is dropped, giving 16. Wrapping subtracts the bound:
    // 999999990 + 20 = 1000000010, less 999999999, leaves 11. In the last row the added time is
    // itself held to the bound: 5 + 999999999 - 999999999 = 5, whereas a plain remainder of 1e12
    // ms would end at 1005.
    const Case cases[] = {
        {0, 1.0f / 60, 16},
        {100, 0.5f, 600},
        {999999989, 0.010f, 999999999},  // at the bound is kept
        {999999990, 0.020f, 11},         // past it wraps by the remainder
        {999999999, 1.0f, 1000},
        {5, 1e9f, 5},  // a frame of thirty years adds a whole bound and wraps back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.dt));
        g()->msecCount = c.start;
        g()->updateNowTime(c.dt);
        EXPECT_EQ(g()->msecCount, c.result);
        EXPECT_LE(g()->msecCount, Global::MSEC_COUNT_MAX);
    }
}

TEST_F(GlobalTest, unusableFrameTimeAddsNothing) {
    // The three values need different guards: NaN fails every ordered comparison, so a check for
    // "below zero" alone would let it through, and infinity is a valid positive float.
    for (float dt :
         {-0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // Clearing on each pass makes the size check below mean one log entry per bad frame time.
        env.log.clear();
        g()->msecCount = 40;
        g()->delayPlayBgm(TITLE, 0.3f);
        g()->updateNowTime(dt);
        EXPECT_EQ(g()->msecCount, 40);
        EXPECT_FLOAT_EQ(g()->delayBgmTime, 0.3f);
        EXPECT_EQ(env.log.entries().size(), 1u);
    }
}

TEST_F(GlobalTest, playBgmSetsTheVolumeThenLoopsTheTrack) {
    g()->saveData.bgmVolume = 7;
    g()->playBgm(TITLE);
    ASSERT_EQ(env.audio.requests().size(), 2u);
    EXPECT_EQ(env.audio.requests()[0].what, "setMusicVolume");
    // A saved volume counts in tenths, so 7 becomes 0.7. It is sent ahead of playMusic so that the
    // track starts at the right level.
    EXPECT_FLOAT_EQ(env.audio.requests()[0].value, 0.7f);
    EXPECT_EQ(env.audio.requests()[1].what, "playMusic");
    EXPECT_EQ(env.audio.requests()[1].file, TITLE);
    EXPECT_EQ(env.audio.requests()[1].value, 1.0f) << "looping";
    EXPECT_TRUE(g()->bgmPlayingFlg);
    EXPECT_EQ(g()->nowBgm, TITLE);
}

TEST_F(GlobalTest, theSameTrackIsNotRestarted) {
    g()->playBgm(TITLE);
    env.audio.clear();
    g()->playBgm(TITLE);
    std::string sameText = std::string(TITLE);  // another pointer, the same path
    g()->playBgm(sameText.c_str());
    EXPECT_TRUE(env.audio.requests().empty());
    // clear() drops the recorded requests but keeps the playing state, so the track can still be
    // checked here.
    EXPECT_EQ(env.audio.currentMusic, TITLE);
}

TEST_F(GlobalTest, anotherTrackStopsTheFirst) {
    g()->playBgm(TITLE);
    env.audio.clear();
    g()->playBgm(BATTLE);
    EXPECT_EQ(calls(), (std::vector<std::string>{"stopMusic", "setMusicVolume",
                                                 std::string("playMusic ") + BATTLE}));
    EXPECT_EQ(g()->nowBgm, BATTLE);
}

TEST_F(GlobalTest, stopBgmClearsTheTrackSoItCanStartAgain) {
    g()->playBgm(TITLE);
    g()->stopBgm();
    EXPECT_FALSE(g()->bgmPlayingFlg);
    // The path must be emptied along with the stop, because playBgm skips a track equal to nowBgm
    // and the same music could not start again.
    EXPECT_TRUE(g()->nowBgm.empty());
    EXPECT_FALSE(env.audio.playing);
    env.audio.clear();
    g()->playBgm(TITLE);
    EXPECT_EQ(count("playMusic"), 1);
    EXPECT_EQ(count("stopMusic"), 0) << "nothing was playing";
}

TEST_F(GlobalTest, nullMusicPlaysNothing) {
    g()->playBgm(TITLE);
    env.audio.clear();
    g()->playBgm(nullptr);
    // Not even a stopMusic is sent: null is turned away before the current track is touched.
    EXPECT_TRUE(env.audio.requests().empty());
    EXPECT_EQ(g()->nowBgm, TITLE);
}

TEST_F(GlobalTest, pauseTwiceThenResumeResumesMusicThatWasPlaying) {
    g()->playBgm(TITLE);
    g()->pauseBgm();
    EXPECT_TRUE(g()->bgmPauseFlg);
    EXPECT_FALSE(env.audio.isMusicPlaying());
    g()->pauseBgm();  // not playing now, but the first pause remembers it was
    EXPECT_TRUE(g()->bgmPauseFlg);
    g()->resumeBgm();
    EXPECT_EQ(count("resumeMusic"), 1);
    EXPECT_TRUE(env.audio.isMusicPlaying());
    EXPECT_FALSE(g()->bgmPauseFlg);
}

TEST_F(GlobalTest, aNewTrackAfterAPauseCanBePausedForTheBackgroundAgain) {
    // A paused battle left for the title: the title's track starts while the
    // battle's pause is still remembered.
    g()->playBgm(TITLE);
    g()->pauseBgm();
    g()->playBgm(BATTLE);
    // playBgm drops the remembered pause, so the pause and resume below act on the new track.
    EXPECT_FALSE(g()->bgmPauseFlg);
    ASSERT_TRUE(env.audio.isMusicPlaying());
    g()->pauseBgm();  // the app goes to the background
    EXPECT_FALSE(env.audio.isMusicPlaying());
    g()->resumeBgm();
    EXPECT_TRUE(env.audio.isMusicPlaying());
    EXPECT_EQ(env.audio.currentMusic, BATTLE);
}

TEST_F(GlobalTest, resumeAfterStoppedMusicStaysSilent) {
    g()->playBgm(TITLE);
    g()->stopBgm();
    g()->pauseBgm();
    // The flag means "a pause interrupted playing music", not "pauseBgm was called". With nothing
    // playing it stays false, and resumeBgm has nothing to bring back.
    EXPECT_FALSE(g()->bgmPauseFlg);
    g()->resumeBgm();
    EXPECT_EQ(count("resumeMusic"), 0);
    EXPECT_FALSE(env.audio.isMusicPlaying());

    // Resuming without any pause does nothing either.
    g()->resumeBgm();
    EXPECT_EQ(count("resumeMusic"), 0);
}

TEST_F(GlobalTest, delayedMusicStartsWhenTheDelayRunsOut) {
    g()->playBgm(TITLE);
    g()->delayPlayBgm(BATTLE, 0.5f);
    g()->updateNowTime(0.3f);
    EXPECT_EQ(env.audio.currentMusic, TITLE) << "the old track plays on during the delay";
    EXPECT_EQ(g()->delayBgm, BATTLE);
    // 0.2 s of the delay is left after the first frame, so this 0.3 s frame runs past it.
    g()->updateNowTime(0.3f);
    EXPECT_EQ(env.audio.currentMusic, BATTLE);
    EXPECT_EQ(g()->nowBgm, BATTLE);
    EXPECT_TRUE(g()->delayBgm.empty());
    EXPECT_EQ(g()->delayBgmTime, 0.0f);
    env.audio.clear();
    g()->updateNowTime(1.0f);
    EXPECT_TRUE(env.audio.requests().empty()) << "started once only";
}

TEST_F(GlobalTest, aLaterDelayReplacesThePendingOne) {
    g()->delayPlayBgm(BATTLE, 0.5f);
    // There is room for one pending track: this call overwrites both path and time, and 0.25 s is
    // then enough for the 0.2 s delay.
    g()->delayPlayBgm(BOSS, 0.2f);
    g()->updateNowTime(0.25f);
    EXPECT_EQ(count("playMusic"), 1);
    EXPECT_EQ(env.audio.currentMusic, BOSS);
}

// Zero or less means "nothing pending", not "start at once"; playBgm is the call for an immediate
// start.
TEST_F(GlobalTest, aDelayOfZeroNeverStarts) {
    for (float delay : {0.0f, -1.0f}) {
        g()->delayPlayBgm(BATTLE, delay);
        g()->updateNowTime(0.5f);
        g()->updateNowTime(0.5f);
    }
    EXPECT_EQ(count("playMusic"), 0);
}

TEST_F(GlobalTest, stopBgmLeavesThePendingTrack) {
    g()->playBgm(TITLE);
    g()->delayPlayBgm(BATTLE, 0.4f);
    g()->stopBgm();
    g()->updateNowTime(0.5f);
    EXPECT_EQ(env.audio.currentMusic, BATTLE);
}

// A delayed start follows the same-track rule of playBgm, so running out sends no request at all.
TEST_F(GlobalTest, delayedTrackThatIsAlreadyPlayingIsNotRestarted) {
    g()->playBgm(TITLE);
    g()->delayPlayBgm(TITLE, 0.2f);
    env.audio.clear();
    g()->updateNowTime(0.3f);
    EXPECT_TRUE(env.audio.requests().empty());
}

TEST_F(GlobalTest, effectVolumeIsHandedOverOnlyWhenItChanges) {
    g()->saveData.soundVolume = 3;
    g()->playSound("snd_ogg/a.ogg");
    g()->playSound("snd_ogg/b.ogg");
    g()->saveData.soundVolume = 0;
    // Volume 0 mutes through setEffectsVolume alone: c and d are still requested, which makes six
    // requests, two volumes and four effects.
    g()->playSound("snd_ogg/c.ogg");
    g()->playSound("snd_ogg/d.ogg");
    const auto& r = env.audio.requests();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].what, "setEffectsVolume");
    EXPECT_FLOAT_EQ(r[0].value, 0.3f);
    EXPECT_EQ(r[1].file, "snd_ogg/a.ogg");
    EXPECT_EQ(r[2].file, "snd_ogg/b.ogg");
    EXPECT_EQ(r[3].what, "setEffectsVolume");
    EXPECT_FLOAT_EQ(r[3].value, 0.0f);
    EXPECT_EQ(env.audio.effectsPlayed(),
              (std::vector<std::string>{"snd_ogg/a.ogg", "snd_ogg/b.ogg", "snd_ogg/c.ogg",
                                        "snd_ogg/d.ogg"}));
    EXPECT_EQ(g()->soundVolumeCache, 0);
}

TEST_F(GlobalTest, firstEffectAlwaysSetsTheVolume) {
    // Whatever the saved volume, the cache starts at "none handed over yet".
    for (int volume : {0, 10}) {
        // The reset brings the cache back to -1 for each volume. Volume 0 is the telling case: a
        // cache that started at 0 would take it as unchanged and send nothing.
        env.resetGlobal();
        env.audio.clear();
        g()->saveData.soundVolume = volume;
        g()->playSound("snd_ogg/a.ogg");
        ASSERT_EQ(count("setEffectsVolume"), 1) << volume;
        EXPECT_FLOAT_EQ(env.audio.effectsVolume, volume / 10.0f);
    }
}

TEST_F(GlobalTest, nullEffectPlaysNothing) {
    g()->playSound(nullptr);
    // This would be the first effect, yet no volume is sent either, so null is rejected before the
    // volume step.
    EXPECT_TRUE(env.audio.requests().empty());
}

TEST_F(GlobalTest, proFlgNeedsAllThreeHardClears) {
    // The 1, 1, -1 row demands a record above zero, not merely a nonzero one; the rows with a
    // single 0 rule out adding the records up.
    const struct {
        int s1, s2, s3;
        bool pro;
    } cases[] = {{0, 0, 0, false},   {90, 80, 0, false}, {0, 80, 70, false},
                 {90, 0, 70, false}, {90, 80, 70, true}, {1, 1, -1, false}};
    for (const auto& c : cases) {
        SaveData& d = g()->saveData;
        d.records[SaveData::RECORD_STAGE1_HARD] = c.s1;
        d.records[SaveData::RECORD_STAGE2_HARD] = c.s2;
        d.records[SaveData::RECORD_STAGE3_HARD] = c.s3;
        // proFlg is a cached result, so it has to be refreshed after records are written.
        g()->updateCacheProFlg();
        EXPECT_EQ(g()->proFlg, c.pro) << c.s1 << " " << c.s2 << " " << c.s3;
    }
    // Other difficulties don't count.
    SaveData& d = g()->saveData;
    // Stages 1 and 2 still hold 1 from the last row, so the missing hard clear of stage 3 is all
    // that keeps the flag false.
    d.records[SaveData::RECORD_STAGE3_HARD] = 0;
    d.records[SaveData::RECORD_STAGE3_VERY_HARD] = 50;
    d.records[SaveData::RECORD_STAGE3_NORMAL] = 50;
    g()->updateCacheProFlg();
    EXPECT_FALSE(g()->proFlg);
}

TEST(GlobalWithoutServicesTest, everyOperationIsANoOp) {
    const engine::Services saved = engine::services();
    engine::installServices(engine::Services{});
    // Drops any instance built earlier, so that the next one is built with no services installed.
    Global::resetInstanceForTests();
    Global* g = Global::instance();
    EXPECT_TRUE(g->englishFlg);
    g->updateClock();
    g->updateNowTime(0.5f);
    g->playBgm(TITLE);
    g->delayPlayBgm(BATTLE, 0.1f);
    // This frame outlasts the 0.1 s delay, so the delayed start is also run without an audio
    // service.
    g->updateNowTime(0.2f);
    g->pauseBgm();
    g->resumeBgm();
    g->playSound("snd_ogg/a.ogg");
    g->stopBgm();
    g->saveData.doLoad();
    g->saveData.doSave();
    // The millisecond count needs no service: 500 + 200 = 700. These checks are EXPECT and not
    // ASSERT because a failed ASSERT would return before the clean-up below and leave later tests
    // without services.
    EXPECT_EQ(g->msecCount, 700);
    EXPECT_EQ(g->soundVolumeCache, -1);
    // The instance built without services must go too, or a later test could pick it up with its
    // English default.
    Global::resetInstanceForTests();
    engine::installServices(saved);
}
