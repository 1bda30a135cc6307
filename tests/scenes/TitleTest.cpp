/*
 * Checks the title screen: which buttons it offers for the progress saved, where each button
 * leads, how its pictures stand and move, and how a game mode is started from it. Most tests first
 * set up the global state, then build a title, because the title reads the progress, language and
 * character while it is being built. They then press buttons and step time, and look at the menus,
 * the recorded sounds and log, and the scene the director has waiting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "MenuTestSupport.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Texture2D.h"
#include "scenes/BattleBossRush.h"
#include "scenes/BattleEndless.h"
#include "scenes/BattleQuest.h"
#include "scenes/BattleStage.h"
#include "scenes/ExitConfirm.h"
#include "scenes/LockList.h"
#include "scenes/Option.h"
#include "scenes/Title.h"
#include "support/SceneTest.h"
#include "util/MySprite.h"
#include "util/StoreLinks.h"

namespace {

constexpr const char* kTitleMusic = "snd_ogg/BGM097-100811-shiaikaishida-mp3.ogg";
constexpr const char* kButtonSound = "snd_ogg/cursor_katai2.ogg";

class TitleTest : public SceneTest {
protected:
    // Every stage cleared on HARD (pro) and enough kills for every stage.
    void makePro(SaveData& save) {
        // Call this before the title is built. The HARD records enable the quest and boss rush
        // buttons, and 600 kills open all three stages, so that each mode button starts its mode
        // instead of being refused or leading to the unlock list.
        save.updateRecord(SaveData::RECORD_STAGE1_HARD, 120);
        save.updateRecord(SaveData::RECORD_STAGE2_HARD, 130);
        save.updateRecord(SaveData::RECORD_STAGE3_HARD, 140);
        save.totalKillNum = 600;
    }

    Title* startTitle() {
        Title* title = start<Title>(Title::scene());
        EXPECT_NE(title, nullptr);
        // Sounds and log lines made while the title was built are dropped here, so a test sees
        // only what its own actions cause. A test that wants the messages of the building itself
        // has to call start<Title>() directly.
        env.audio.clear();
        env.log.clear();
        return title;
    }

    static MySprite* sprite(Title* t, int tag) {
        // The result is null both when no child has the tag and when the child is not a MySprite.
        return dynamic_cast<MySprite*>(t->getChildByTag(tag));
    }
};

// Tag 3 is the back button, 105 to 107 are quest, start and boss rush, 108 to 110 the stages, 111
// the options, 112 more games and 113 the lock list.
const int kAllButtonTags[] = {3, 105, 106, 107, 108, 109, 110, 111, 112, 113};

}  // namespace

TEST_F(TitleTest, theMiddleRowDependsOnEveryStageClearedOnHard) {
    const struct {
        const char* what;
        bool hard1, hard2, hard3;
        bool pro;
    } cases[] = {{"nothing cleared", false, false, false, false},
                 {"stages 1 and 2 on HARD", true, true, false, false},
                 {"stages 2 and 3 on HARD", false, true, true, false},
                 {"all three on HARD", true, true, true, true}};
    // The two partial cases leave out stage 3 and stage 1 in turn, so a rule that forgot either of
    // them would fail here.
    for (const auto& c : cases) {
        // Records from the case before would count towards this one, so each case begins with
        // fresh global state.
        env.resetGlobal();
        SaveData& save = env.global()->saveData;
        if (c.hard1) save.updateRecord(SaveData::RECORD_STAGE1_HARD, 100);
        if (c.hard2) save.updateRecord(SaveData::RECORD_STAGE2_HARD, 100);
        if (c.hard3) save.updateRecord(SaveData::RECORD_STAGE3_HARD, 100);
        ASSERT_FALSE(env.global()->proFlg);  // only the title works it out
        Title* t = startTitle();
        EXPECT_EQ(env.global()->proFlg, c.pro) << c.what;

        engine::Menu* quest = menutest::menuOf(t, 105);
        engine::Menu* start = menutest::menuOf(t, 106);
        engine::Menu* boss = menutest::menuOf(t, 107);
        ASSERT_TRUE(quest && start && boss) << c.what;
        EXPECT_EQ(t->getMenu(0), quest);
        EXPECT_EQ(t->getMenu(1), start);
        EXPECT_EQ(t->getMenu(2), boss);
        EXPECT_EQ(menutest::normalPicture(t, 105), "img/btn_quest_on.png");
        EXPECT_EQ(menutest::normalPicture(t, 107), "img/btn_bossrush_on.png");
        EXPECT_EQ(start->getPosition(), engine::Vec2(100, 168));
        EXPECT_EQ(boss->getPosition(), engine::Vec2(164, 168));
        // With all three stages cleared the row holds three buttons at x 36, 100 and 164, the
        // middle one with its small picture. Otherwise the start button uses the other picture,
        // and the quest button lies at 164, in the same place as the boss rush button, both of
        // them invisible and disabled.
        if (c.pro) {
            EXPECT_EQ(quest->getPosition(), engine::Vec2(36, 168));
            EXPECT_EQ(menutest::normalPicture(t, 106), "img/btn_game_start_mini_on.png");
            for (engine::Menu* m : {quest, boss}) {
                EXPECT_TRUE(m->isEnabled()) << c.what;
                EXPECT_EQ(m->getOpacity(), 200) << c.what;
            }
        } else {
            EXPECT_EQ(quest->getPosition(), engine::Vec2(164, 168));
            EXPECT_EQ(menutest::normalPicture(t, 106), "img/btn_game_start_on.png");
            for (engine::Menu* m : {quest, boss}) {
                EXPECT_FALSE(m->isEnabled()) << c.what;
                EXPECT_EQ(m->getOpacity(), 0) << c.what;
                // Being invisible does not by itself keep a menu from being pressed, so the
                // refusal is checked as well.
                EXPECT_FALSE(menutest::press(t, m->getTag())) << c.what;
            }
        }
        EXPECT_TRUE(start->isEnabled());
        EXPECT_EQ(start->getOpacity(), 200);
    }
}

TEST_F(TitleTest, stageButtonsShowTheirLockByTheUnlockRules) {
    const struct {
        int kills;
        int endlessBest;
        bool open1, open2, open3;
    } cases[] = {{0, 0, false, false, false}, {24, 4, false, false, false},
                 {25, 0, true, false, false}, {299, 0, true, false, false},
                 {300, 0, true, true, false}, {600, 0, true, true, true},
                 {0, 15, true, true, false},  {0, 25, true, true, true}};
    // Kills or the endless best can each open a stage alone. The first stage opens from 24 to 25
    // kills and the second from 299 to 300, while 600 are enough for the third. With no kills at
    // all, an endless best of 15 opens two stages and 25 opens three.
    for (const auto& c : cases) {
        env.resetGlobal();
        SaveData& save = env.global()->saveData;
        save.totalKillNum = c.kills;
        // A best of 0 stands for never having played, so no record is written for it.
        if (c.endlessBest > 0) save.updateRecord(SaveData::RECORD_ENDLESS, c.endlessBest);
        Title* t = startTitle();
        const struct {
            int tag;
            const char* name;
            float x;
            bool open;
        } stages[] = {{108, "stage1", 36, c.open1},
                      {109, "stage2", 100, c.open2},
                      {110, "stage3", 164, c.open3}};
        for (const auto& s : stages) {
            // With 25 kills, stage 1 gives img/btn_stage1_on.png and stage 2 gives
            // img/btn_stage2_lock_on.png.
            const std::string expected =
                std::string("img/btn_") + s.name + (s.open ? "_on.png" : "_lock_on.png");
            EXPECT_EQ(menutest::normalPicture(t, s.tag), expected)
                << c.kills << " kills, best " << c.endlessBest;
            ASSERT_NE(menutest::menuOf(t, s.tag), nullptr);
            EXPECT_EQ(menutest::menuOf(t, s.tag)->getPosition(), engine::Vec2(s.x, 104));
            // A locked stage must stay enabled too, because pressing it is the way to the unlock
            // list.
            EXPECT_TRUE(menutest::menuOf(t, s.tag)->isEnabled());
        }
    }
}

TEST_F(TitleTest, aLockedStageOpensTheUnlockListAndNeverStarts) {
    Title* t = startTitle();  // a fresh player: every stage locked
    ASSERT_EQ(menutest::normalPicture(t, 110), "img/btn_stage3_lock_on.png");
    ASSERT_TRUE(menutest::press(t, 110));
    EXPECT_EQ(env.audio.effectsPlayed(), std::vector<std::string>{kButtonSound});
    ASSERT_NE(menutest::pendingPageTurn(), nullptr);
    EXPECT_FALSE(menutest::pendingPageTurn()->isBackwards());
    EXPECT_FLOAT_EQ(menutest::pendingPageTurn()->getDuration(), 0.5f);
    EXPECT_NE(menutest::pageTurnTarget<LockList>(), nullptr);
    EXPECT_EQ(t->getNumberOfRunningActions(), 0u);  // no start sequence
    // A start disables every button, so the enabled start button is a second sign that none has
    // begun.
    EXPECT_TRUE(menutest::menuOf(t, 106)->isEnabled());

    platform.run(90);  // the page turn and well past the 1.2 s of a start
    EXPECT_NE(screen<LockList>(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getNextScene(), nullptr);
}

TEST_F(TitleTest, pageTurnsToTheOtherMenus) {
    const struct {
        const char* what;
        bool realTap;  // through the touch dispatcher, where the button is on top
        int tag;
        float x, y;
        bool backwards;
        const char* sound;
    } cases[] = {{"back", true, 3, 18, 282, true, "snd_ogg/off_shoto.ogg"},
                 {"lock list", true, 113, 180, 282, false, kButtonSound},
                 {"option", false, 111, 0, 0, false, kButtonSound}};
    for (const auto& c : cases) {
        env.resetGlobal();
        Title* t = startTitle();
        // The option case is pressed through its menu, so its coordinates are unused and stay 0.
        // The other two are tapped at the places where their buttons stand.
        if (c.realTap) {
            platform.tap(c.x, c.y);
        } else {
            ASSERT_TRUE(menutest::press(t, c.tag));
        }
        EXPECT_EQ(env.audio.effectsPlayed(), std::vector<std::string>{c.sound}) << c.what;
        // The transition has to be fetched before any more frames run, while it is still the
        // director's next scene.
        engine::TransitionPageTurn* turn = menutest::pendingPageTurn();
        ASSERT_NE(turn, nullptr) << c.what;
        EXPECT_EQ(turn->isBackwards(), c.backwards) << c.what;
        EXPECT_FLOAT_EQ(turn->getDuration(), 0.5f);
        engine::Scene* in = turn->getInScene();
        // The tag picks the one screen type to look for inside the incoming scene; a page turn to
        // one of the other screens gives false.
        const bool rightScreen = c.tag == 3     ? menutest::layerOf<ExitConfirm>(in) != nullptr
                                 : c.tag == 113 ? menutest::layerOf<LockList>(in) != nullptr
                                                : menutest::layerOf<Option>(in) != nullptr;
        EXPECT_TRUE(rightScreen) << c.what;
        platform.run(40);
        EXPECT_EQ(screen<Title>(), nullptr) << c.what;
    }
}

TEST_F(TitleTest, moreGamesOpensTheDeveloperPageWithoutASound) {
    Title* t = startTitle();
    ASSERT_TRUE(menutest::press(t, 112));
    const std::string page = StoreLinks::developerPage();
    // The branch depends on the address the build was given, so the test holds for builds with and
    // without one. In both, the press itself is accepted, no sound is played and no scene change
    // follows.
    if (page.empty()) {
        // A build without an address keeps the button and says why nothing opens.
        EXPECT_TRUE(env.host.calls().empty());
        EXPECT_TRUE(env.log.contains(
            "more games: no web address was set for this build (YF_MORE_GAMES_URL or "
            "YF_SITE_URL); nothing is opened"));
    } else {
        ASSERT_EQ(env.host.calls().size(), 1u);
        EXPECT_EQ(env.host.calls()[0].method, "openSite");
        // The comparison covers the whole argument list: the page address must be the only
        // argument.
        EXPECT_EQ(env.host.calls()[0].args, std::vector<std::string>{page});
    }
    EXPECT_TRUE(env.audio.effectsPlayed().empty());
    EXPECT_EQ(engine::Director::getInstance()->getNextScene(), nullptr);
}

TEST_F(TitleTest, versionTitlePictureAndButtonsStandInPlace) {
    const struct {
        bool english;
        const char* picture;
    } languages[] = {{true, "img/deco_title_eng.png"}, {false, "img/deco_title_jpn.png"}};
    for (const auto& l : languages) {
        env.resetGlobal();
        env.global()->englishFlg = l.english;
        Title* t = startTitle();
        auto* version = dynamic_cast<engine::Label*>(t->getChildByTag(101));
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version->getString(), "VER 1.4.2");
        EXPECT_EQ(version->getFontFile(), "fonts/RE120v.ttf");
        EXPECT_FLOAT_EQ(version->getScale(), 0.4f);
        EXPECT_EQ(version->getColor(), (engine::Color3B{90, 90, 90}));
        EXPECT_EQ(version->getPosition(), engine::Vec2(100, 286));
        EXPECT_EQ(version->getLocalZOrder(), 101);

        MySprite* title = sprite(t, 102);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getTexture()->getPath(), l.picture);
        EXPECT_EQ(title->getPicNo(), -1);  // the whole picture
        EXPECT_EQ(title->getPosition(), engine::Vec2(100, 263));
    }

    const struct {
        int tag;
        const char* picture;
        float x, y;
    } buttons[] = {{113, "img/btn_lock_on.png", 180, 282},
                   {111, "img/btn_option_on.png", 52, 48},
                   {112, "img/btn_more_games_on.png", 148, 48}};
    // This is the title from the last pass of the loop, the one that is not in English. The
    // remaining buttons are checked on it once, not for each language.
    Title* t = screen<Title>();
    for (const auto& b : buttons) {
        EXPECT_EQ(menutest::normalPicture(t, b.tag), b.picture);
        EXPECT_EQ(menutest::menuOf(t, b.tag)->getPosition(), engine::Vec2(b.x, b.y));
    }
    // The index of getMenu() is the tag less 105, so 6 is tag 111 and 3 is tag 108. The back
    // button, tag 3, has no place in this numbering.
    EXPECT_EQ(t->getMenu(6), menutest::menuOf(t, 111));
    EXPECT_EQ(t->getMenu(7), menutest::menuOf(t, 112));
    EXPECT_EQ(t->getMenu(8), menutest::menuOf(t, 113));
    EXPECT_EQ(t->getMenu(3), menutest::menuOf(t, 108));
    EXPECT_EQ(t->getMenu(5), menutest::menuOf(t, 110));
}

TEST_F(TitleTest, theCurrentCharacterStandsOverAHiddenShadowAndBounces) {
    const struct {
        CHARA_ID id;
        const char* sheet;
    } cases[] = {{CHARA_KNIGHT, "img/chara_knight.png"}, {CHARA_NINJA, "img/chara_ninja.png"}};
    for (const auto& c : cases) {
        env.resetGlobal();
        env.global()->saveData.setNowCharaId(c.id);
        Title* t = startTitle();
        MySprite* chara = sprite(t, 104);
        ASSERT_NE(chara, nullptr);
        EXPECT_EQ(chara->getTexture()->getPath(), c.sheet);
        EXPECT_EQ(chara->getPicNo(), 1);  // the idle pose
        EXPECT_EQ(chara->getCellWidth(), 32);
        EXPECT_EQ(chara->getColumns(), 8);
        EXPECT_EQ(chara->getAnchorPoint(), engine::Vec2(0.5f, 0));
        EXPECT_EQ(chara->getPosition(), engine::Vec2(100, 202));

        MySprite* shadow = sprite(t, 103);
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->getTexture()->getPath(), "img/chara_shadow.png");
        EXPECT_EQ(shadow->getPosition(), engine::Vec2(100, 148));
        // A width of 0 keeps the shadow out of sight even though its opacity is 128. The start
        // sequence later widens it to 2.
        EXPECT_FLOAT_EQ(shadow->getScaleX(), 0.0f);
        EXPECT_FLOAT_EQ(shadow->getScaleY(), 2.0f);
        EXPECT_EQ(shadow->getOpacity(), 128);
    }

    // 0.4 s in, both pulses rest at the end of their first scale.
    platform.step(0.4f - 1.0f / 60.0f);
    // The sixtieth taken off the step above allows for the frame already run while the title was
    // started. The title looked at is the one of the last character in the loop.
    Title* t = screen<Title>();
    // Both pictures squash and stretch by swapping their two scales: the character goes from 2.2 x
    // 2.0 to 2.0 x 2.2, the title picture from 0.8 x 0.85 to 0.85 x 0.8. Checking both ends shows
    // that width and height move against each other.
    EXPECT_FLOAT_EQ(sprite(t, 104)->getScaleX(), 2.2f);
    EXPECT_FLOAT_EQ(sprite(t, 104)->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(sprite(t, 102)->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(sprite(t, 102)->getScaleY(), 0.85f);
    platform.step(0.46f);  // 0.86 s: the second scale has ended
    EXPECT_FLOAT_EQ(sprite(t, 104)->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(sprite(t, 104)->getScaleY(), 2.2f);
    EXPECT_FLOAT_EQ(sprite(t, 102)->getScaleX(), 0.85f);
    EXPECT_FLOAT_EQ(sprite(t, 102)->getScaleY(), 0.8f);
}

TEST_F(TitleTest, anUnplayableSavedCharacterIsLoggedAndTheKnightShown) {
    // The field is written directly, without setNowCharaId(), so that the title itself meets the
    // value 57.
    env.global()->saveData.nowCharaId = static_cast<CHARA_ID>(57);
    env.log.clear();
    // startTitle() would not do here: it clears the log after building the title, and the message
    // would be lost.
    Title* t = start<Title>(Title::scene());
    EXPECT_TRUE(env.log.contains("Title: saved character 57 is not playable; the knight is shown"));
    EXPECT_EQ(sprite(t, 104)->getTexture()->getPath(), "img/chara_knight.png");
}

TEST_F(TitleTest, titleMusicStartsHalfASecondAfterEntering) {
    startTitle();
    // The two steps put one check before the half second and one after it, so music that starts
    // too early fails as well as music that never starts.
    platform.step(0.4f);
    EXPECT_EQ(env.audio.currentMusic, "");
    platform.step(0.1f);
    EXPECT_EQ(env.audio.currentMusic, kTitleMusic);
    EXPECT_TRUE(env.audio.isMusicPlaying());
}

TEST_F(TitleTest, aStartMakesTheTitleInertAndStartsItsModeAfterOnePointTwoSeconds) {
    using IsMode = std::function<bool(engine::Scene*)>;
    // The three stages share one layer class, so the class alone cannot tell them apart and the
    // stage value is compared too. The inner lambda keeps its own copy of s, because it is called
    // long after stage() has returned.
    auto stage = [](EncountMaster::STAGE s) -> IsMode {
        return [s](engine::Scene* scene) {
            BattleStage* b = menutest::layerOf<BattleStage>(scene);
            return b != nullptr && b->getStage() == s;
        };
    };
    const struct {
        int tag;
        const char* mode;
        IsMode isMode;
    } cases[] = {{105, "quest",
                  [](engine::Scene* s) { return menutest::layerOf<BattleQuest>(s) != nullptr; }},
                 {106, "endless",
                  [](engine::Scene* s) { return menutest::layerOf<BattleEndless>(s) != nullptr; }},
                 {107, "boss rush",
                  [](engine::Scene* s) { return menutest::layerOf<BattleBossRush>(s) != nullptr; }},
                 {108, "stage 1", stage(EncountMaster::STAGE_1)},
                 {109, "stage 2", stage(EncountMaster::STAGE_2)},
                 {110, "stage 3", stage(EncountMaster::STAGE_3)}};
    for (const auto& c : cases) {
        env.resetGlobal();
        // The progress must be in place before the title is built. Without it the quest and boss
        // rush buttons would refuse the press and the stage buttons would open the unlock list.
        makePro(env.global()->saveData);
        Title* t = startTitle();
        ASSERT_TRUE(menutest::press(t, c.tag)) << c.mode;
        EXPECT_EQ(env.audio.effectsPlayed(), std::vector<std::string>{kButtonSound});

        // Inert: every button disabled (still shown), a second press does nothing.
        for (int tag : kAllButtonTags) {
            ASSERT_NE(menutest::menuOf(t, tag), nullptr);
            EXPECT_FALSE(menutest::menuOf(t, tag)->isEnabled()) << c.mode << " " << tag;
            // 200 is the normal opacity of a visible button, so no fade has touched the buttons
            // before the first step.
            EXPECT_EQ(menutest::menuOf(t, tag)->getOpacity(), 200) << c.mode << " " << tag;
        }
        for (int tag : {106, 108, 111, 113}) EXPECT_FALSE(menutest::press(t, tag));
        // The point is the middle of the back button, so a real touch is tried as well as the
        // direct presses. A page turn to the exit question would show up as a next scene.
        platform.tap(18, 282);
        EXPECT_EQ(engine::Director::getInstance()->getNextScene(), nullptr);

        // Four quarters and 0.15 make 1.15 s, and the later 0.1 makes 1.25 s, so the start at 1.2
        // s must fall between the two groups of checks.
        platform.step(0.25f);
        platform.step(0.25f);
        platform.step(0.25f);
        platform.step(0.25f);
        platform.step(0.15f);  // 1.15 s: still fading, nothing started
        ASSERT_EQ(engine::Director::getInstance()->getNextScene(), nullptr) << c.mode;
        EXPECT_FALSE(env.log.contains(std::string("Title: ") + c.mode +
                                      " mode not available; back to the title"));

        platform.step(0.1f);  // 1.25 s
        // The title picture and the version both rise by 50, from 263 to 313 and from 286 to 336.
        // The character drops by 56, from 202 to 146, close to the shadow at 148, and its bounce
        // has ended at an even scale of 2.
        EXPECT_EQ(sprite(t, 102)->getPositionY(), 313);
        EXPECT_EQ(dynamic_cast<engine::Label*>(t->getChildByTag(101))->getPositionY(), 336);
        EXPECT_EQ(sprite(t, 104)->getPosition(), engine::Vec2(100, 146));
        EXPECT_FLOAT_EQ(sprite(t, 104)->getScaleX(), 2.0f);
        EXPECT_FLOAT_EQ(sprite(t, 104)->getScaleY(), 2.0f);
        EXPECT_FLOAT_EQ(sprite(t, 103)->getScaleX(), 2.0f);
        EXPECT_FLOAT_EQ(sprite(t, 103)->getScaleY(), 2.0f);
        // Button 6 needs 6 x 0.2 = 1.2 s and is just gone at 1.25 s. Button 7 needs 1.4 s and is
        // still fading, so the loop stops before it.
        for (int i = 0; i < 7; ++i) EXPECT_EQ(t->getMenu(i)->getOpacity(), 0) << i;  // i x 0.2 s
        EXPECT_GT(t->getMenu(8)->getOpacity(), 0);  // the lock list fades over 1.6 s

        // The mode's start function has run: its scene replaces the title at
        // once, without a page turn.
        engine::Scene* next = engine::Director::getInstance()->getNextScene();
        ASSERT_NE(next, nullptr) << c.mode;
        EXPECT_EQ(menutest::pendingPageTurn(), nullptr);
        // The mode's scene is only waiting at this point. The same check is made again after one
        // more frame, when it has become the running scene.
        EXPECT_TRUE(c.isMode(next)) << c.mode;
        EXPECT_FALSE(env.log.contains(std::string("Title: ") + c.mode +
                                      " mode not available; back to the title"));
        platform.step();
        EXPECT_TRUE(c.isMode(engine::Director::getInstance()->getRunningScene())) << c.mode;
    }
}

TEST_F(TitleTest, withoutTheProFlagTheHiddenButtonsStayHiddenThroughTheStart) {
    Title* t = startTitle();
    // The endless mode needs no progress, so this press works for a fresh player whose quest and
    // boss rush buttons are hidden.
    ASSERT_TRUE(menutest::press(t, 106));
    EXPECT_EQ(menutest::menuOf(t, 105)->getOpacity(), 0);
    EXPECT_EQ(menutest::menuOf(t, 107)->getOpacity(), 0);
    // The two hidden menus must be left out of the fades altogether: with no action running on
    // them, nothing can change their opacity while the others fade.
    EXPECT_EQ(menutest::menuOf(t, 105)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(menutest::menuOf(t, 107)->getNumberOfRunningActions(), 0u);
    platform.step(0.5f);
    // At 0.5 s the start button, index 1, has finished its 0.2 s fade, while stage 1, index 3,
    // needs 3 x 0.2 = 0.6 s and can still be seen.
    EXPECT_EQ(menutest::menuOf(t, 106)->getOpacity(), 0);  // 0.2 s
    EXPECT_GT(menutest::menuOf(t, 108)->getOpacity(), 0);  // 0.6 s
    EXPECT_EQ(menutest::menuOf(t, 107)->getOpacity(), 0);
}
