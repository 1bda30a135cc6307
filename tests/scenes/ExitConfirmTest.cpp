/*
 * Opens the exit question on a headless platform and checks what opening does by itself, what each
 * button does and where everything stands. Opening already saves, stops the music and calls the
 * host, so a test prepares the global state before startExit and clears the host or audio record
 * afterwards if it wants to count a button's own effects. Buttons are pressed by tag, and results
 * are read from the log, the store, the host calls and the director's pending scene. Several tests
 * loop over cases and reset the global state for each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Global.h"
#include "Data/SaveKeys.h"
#include "MenuTestSupport.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "scenes/ExitConfirm.h"
#include "scenes/Title.h"
#include "support/SceneTest.h"
#include "util/StoreLinks.h"
#include "widgets/Clock.h"

namespace {

class ExitConfirmTest : public SceneTest {
protected:
    // Opening has lasting effects: a save if something changed, silence, and one host call.
    // Whatever these should act on must be set before this call.
    ExitConfirm* startExit() {
        ExitConfirm* e = start<ExitConfirm>(ExitConfirm::scene());
        EXPECT_NE(e, nullptr);
        return e;
    }

    // The texts in drawing order.
    static std::vector<engine::Label*> labels(ExitConfirm* e) {
        std::vector<engine::Label*> found;
        for (engine::Node* child : e->getChildren()) {
            // Takes labels with tag 101 alone, so other children and other labels do not shift the
            // indices the layout test relies on.
            if (auto* l = dynamic_cast<engine::Label*>(child); l && l->getTag() == 101) {
                found.push_back(l);
            }
        }
        return found;
    }

    int hostCalls(const std::string& method) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& call : env.host.calls()) n += call.method == method;
        return n;
    }
};

}  // namespace

TEST_F(ExitConfirmTest, openingSavesWhatChangedStopsTheMusicAndAsksForAnAdvert) {
    Global* global = env.global();
    global->saveData.totalKillNum = 5;
    global->saveData.addTotalKillNum();  // 6, marked changed
    global->playBgm("snd_ogg/BGM097-100811-shiaikaishida-mp3.ogg");
    ASSERT_TRUE(env.audio.isMusicPlaying());

    startExit();
    EXPECT_TRUE(env.log.contains("pell doSave finished."));
    // The default of -1 tells a key that was not written from a stored value, so 6 proves that the
    // save reached the store.
    EXPECT_EQ(env.store->getInteger(SaveKeys::TOTAL_KILL, -1), 6);
    EXPECT_FALSE(global->saveData.updateFlg);
    EXPECT_FALSE(env.audio.isMusicPlaying());
    EXPECT_FALSE(global->bgmPlayingFlg);
    EXPECT_EQ(hostCalls("showInterstitial"), 1);
    // The advert is the one host call made on opening; the tests that clear the host record do so
    // because of it.
    EXPECT_EQ(env.host.calls().size(), 1u);
}

// The title asks for its music half a second after it opens; a player who
// leaves it sooner must not have that music start over the silent question.
TEST_F(ExitConfirmTest, musicTheTitleStillWaitedForStaysSilent) {
    start<Title>(Title::scene());
    // Music must still be waiting at this point, or the silence checked later would prove nothing.
    ASSERT_FALSE(env.global()->delayBgm.empty());
    platform.tap(18, 282);  // back, before the title's music is due
    ASSERT_NE(menutest::pageTurnTarget<ExitConfirm>(), nullptr);
    // Runs on well past the page turn, so that the title's delayed music would have had its chance
    // to start.
    platform.run(90);
    ASSERT_NE(screen<ExitConfirm>(), nullptr);
    EXPECT_FALSE(env.audio.isMusicPlaying());
    EXPECT_EQ(env.audio.currentMusic, "");
    EXPECT_FALSE(env.global()->bgmPlayingFlg);

    // "No" brings the title back with its music.
    ASSERT_TRUE(menutest::press(screen<ExitConfirm>(), 104));
    platform.run(90);
    ASSERT_NE(screen<Title>(), nullptr);
    EXPECT_EQ(env.audio.currentMusic, "snd_ogg/BGM097-100811-shiaikaishida-mp3.ogg");
}

// A total of 9 is set without raising the flag. The save goes by the flag and not by comparing
// values, so the store must still answer its default of -1.
TEST_F(ExitConfirmTest, openingWithNothingChangedWritesNothing) {
    Global* global = env.global();
    global->saveData.totalKillNum = 9;
    global->saveData.updateFlg = false;
    startExit();
    EXPECT_TRUE(env.log.contains("pell doSave no update."));
    EXPECT_EQ(env.store->getInteger(SaveKeys::TOTAL_KILL, -1), -1);
}

TEST_F(ExitConfirmTest, theBackButtonIsHiddenAndInert) {
    ExitConfirm* e = startExit();
    engine::Menu* back = menutest::menuOf(e, 3);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getOpacity(), 0);
    EXPECT_FALSE(back->isEnabled());
    // Taps the place where the title has its back button; no next scene may be queued from it.
    platform.tap(18, 282);
    platform.step();
    EXPECT_EQ(engine::Director::getInstance()->getNextScene(), nullptr);
    EXPECT_NE(screen<ExitConfirm>(), nullptr);
    EXPECT_FLOAT_EQ(e->getClock()->getPositionX(), -200);
}

// Minutes are rounded down: 125 seconds give 2, 59 give 0, 3600 give 60, and 999999999 give
// 16666666. The large case also shows that long numbers are written out in full.
TEST_F(ExitConfirmTest, shareTextCountsWholeMinutesInEitherLanguage) {
    const std::string en = StoreLinks::storePage(true);
    const std::string ja = StoreLinks::storePage(false);
    const struct {
        int seconds;
        int kills;
        bool english;
        std::string text;
    } cases[] = {
        {125, 40, true, "I've played for 2 minutes. Total kill is 40.【" + en + "】 #Yarrowfell"},
        {59, 0, true, "I've played for 0 minutes. Total kill is 0.【" + en + "】 #Yarrowfell"},
        {3600, 7, false, "60分で7体倒せるアクションゲームです。【" + ja + "】 #ヤロウフェル"},
        {999999999, 999999999, false,
         "16666666分で999999999体倒せるアクションゲームです。【" + ja + "】 #ヤロウフェル"},
    };
    for (const auto& c : cases) {
        env.resetGlobal();
        Global* global = env.global();
        global->englishFlg = c.english;
        global->saveData.playTime = c.seconds;
        global->saveData.totalKillNum = c.kills;
        ExitConfirm* e = startExit();
        // Removes the advert call made on opening, so that the share is the single call left to
        // check.
        env.host.clear();
        env.audio.clear();
        // The frame loop keeps counting play time; share what is saved now.
        global->saveData.playTime = c.seconds;
        ASSERT_TRUE(menutest::press(e, 102));
        ASSERT_EQ(env.host.calls().size(), 1u);
        EXPECT_EQ(env.host.calls()[0].method, "openTweetDialog");
        EXPECT_EQ(env.host.calls()[0].args,
                  std::vector<std::string>{StoreLinks::tidyShareText(c.text)});
        // Sharing makes no sound, unlike the "no" button.
        EXPECT_TRUE(env.audio.effectsPlayed().empty());
        // The static function must give the same text as the button, so it can be checked without
        // a scene.
        EXPECT_EQ(ExitConfirm::shareText(c.seconds, c.kills, c.english),
                  StoreLinks::tidyShareText(c.text));
    }
}

TEST_F(ExitConfirmTest, yesClosesTheAppAndNoTurnsBackToTheTitle) {
    ExitConfirm* e = startExit();
    env.audio.clear();
    ASSERT_TRUE(menutest::press(e, 104));
    EXPECT_EQ(env.audio.effectsPlayed(), std::vector<std::string>{"snd_ogg/off_shoto.ogg"});
    engine::TransitionPageTurn* turn = menutest::pendingPageTurn();
    ASSERT_NE(turn, nullptr);
    // The return to the title turns the page forwards, in half a second.
    EXPECT_FALSE(turn->isBackwards());
    EXPECT_FLOAT_EQ(turn->getDuration(), 0.5f);
    EXPECT_NE(menutest::pageTurnTarget<Title>(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    platform.run(40);
    ASSERT_NE(screen<Title>(), nullptr);

    // The first half has left for the title, so "yes" needs a newly opened question.
    env.resetGlobal();
    e = startExit();
    env.audio.clear();
    ASSERT_TRUE(menutest::press(e, 103));
    // The director ends at the press itself; no frame is run in between.
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    EXPECT_TRUE(env.audio.effectsPlayed().empty());
}

TEST_F(ExitConfirmTest, questionCreditsAndButtonsStandInPlace) {
    const struct {
        bool english;
        const char* question;
    } languages[] = {{true, "ＥＸＩＴ　ＴＨＥ　ＧＡＭＥ？"}, {false, "ゲームをやめますか？"}};
    for (const auto& lang : languages) {
        env.resetGlobal();
        env.global()->englishFlg = lang.english;
        ExitConfirm* e = startExit();
        const std::vector<engine::Label*> texts = labels(e);
        // One question, the CREDIT heading and eight credit lines.
        ASSERT_EQ(texts.size(), 10u);
        EXPECT_EQ(texts[0]->getString(), lang.question);
        EXPECT_EQ(texts[0]->getPosition(), engine::Vec2(100, 84));
        EXPECT_EQ(texts[0]->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(texts[1]->getString(), "CREDIT");
        EXPECT_EQ(texts[1]->getPosition(), engine::Vec2(40, 240));
        // The lines stand in pairs, 10 apart within a pair and 20 from one pair to the next, as in
        // 220, 210, then 190, 180.
        const float ys[8] = {220, 210, 190, 180, 160, 150, 130, 120};
        for (int i = 0; i < 8; ++i) {
            engine::Label* line = texts[2 + i];
            EXPECT_EQ(line->getString(), ExitConfirm::creditLine(i, lang.english));
            EXPECT_FALSE(line->getString().empty()) << i;
            EXPECT_EQ(line->getPosition(), engine::Vec2(40, ys[i])) << i;
        }
        for (engine::Label* l : texts) {
            EXPECT_EQ(l->getFontFile(), "fonts/arial.ttf");
            EXPECT_FLOAT_EQ(l->getFontSize(), 16);
            EXPECT_FLOAT_EQ(l->getScale(), 0.6f);
            EXPECT_EQ(l->getColor(), (engine::Color3B{0, 0, 0}));
            EXPECT_EQ(l->getLocalZOrder(), 101);
        }
        // Starts at 1 because the question is centred on its position, while the heading and the
        // credits start from their left edge.
        for (size_t i = 1; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i]->getAnchorPoint(), engine::Vec2(0, 0.5f));
        }
    }

    // Each pair's second line, the address, is the same in both languages.
    for (int i = 1; i < 8; i += 2) {
        EXPECT_STREQ(ExitConfirm::creditLine(i, true), ExitConfirm::creditLine(i, false));
    }
    // The first line of each pair is the one translated, so it has to differ between the
    // languages.
    for (int i = 0; i < 8; i += 2) {
        EXPECT_STRNE(ExitConfirm::creditLine(i, true), ExitConfirm::creditLine(i, false));
    }
    // Without a page for the build, our lines name the game: no placeholder.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(std::string(ExitConfirm::creditLine(i, true)).find("no web page"),
                  std::string::npos);
    }
    if (StoreLinks::sitePage()[0] == '\0') {
        for (int i : {1, 5, 7}) EXPECT_STREQ(ExitConfirm::creditLine(i, false), "Yarrowfell") << i;
    }

    // Still the screen from the last pass of the loop, the Japanese one.
    ExitConfirm* e = screen<ExitConfirm>();
    const struct {
        int tag;
        const char* picture;
        float x, y;
    } buttons[] = {{102, "img/btn_tweet_on.png", 175, 282},
                   {103, "img/btn_yes_on.png", 50, 50},
                   {104, "img/btn_no_on.png", 150, 50}};
    for (const auto& b : buttons) {
        EXPECT_EQ(menutest::normalPicture(e, b.tag), b.picture);
        EXPECT_EQ(menutest::menuOf(e, b.tag)->getPosition(), engine::Vec2(b.x, b.y));
    }
}
