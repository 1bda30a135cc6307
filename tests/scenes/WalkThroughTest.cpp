// A new player's whole road through the game on the headless backend: the
// first start in the tutorial, the sling until the back button opens, the
// title, every menu, every mode and back, and the way out through the exit
// confirmation, with the progress saved at the end.

#include <gtest/gtest.h>

#include <string>

#include "Data/Global.h"
#include "Data/SaveKeys.h"
#include "MenuTestSupport.h"
#include "engine/Director.h"
#include "jni/AppDelegate.h"
#include "scenes/BattleBossRush.h"
#include "scenes/BattleEndless.h"
#include "scenes/BattleQuest.h"
#include "scenes/BattleStage.h"
#include "scenes/BattleTutorial.h"
#include "scenes/ExitConfirm.h"
#include "scenes/LockList.h"
#include "scenes/Option.h"
#include "scenes/Title.h"
#include "support/SceneTest.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class WalkThroughTest : public SceneTest {
protected:
    // Frames until T is the running screen and no change of scene is under
    // way (a page turn takes 0.5 s, a start 1.2 s); null if it never is.
    template <class T>
    T* settleOn(int maxFrames = 180) {
        engine::Director* director = engine::Director::getInstance();
        for (int i = 0; i < maxFrames; ++i) {
            platform.step(kDt);
            T* s = screen<T>();
            if (s != nullptr && director->getNextScene() == nullptr) return s;
        }
        return nullptr;
    }

    // The back button of whatever screen is running. Pressed through its own
    // menu: with placeholder pictures a neighbour could cover it.
    void back() {
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
            if (!running->getChildren().empty()) {
                menutest::press(running->getChildren().front(), GameBase::kTagBackButton);
            }
        }
    }

    // Pulls away from the nearest target and lets go, once a second, until
    // `kills` enemies have been defeated in all (at most 30 tries).
    void slingAtTargets(BattleBase* battle, int kills) {
        SaveData& save = Global::instance()->saveData;
        for (int sec = 0; sec < 30 && save.totalKillNum < kills; ++sec) {
            const BattleDataManager& m = battle->getDataManager();
            int aim = -1;
            for (int i = BattleDataManager::ZAKO_FIRST; i <= BattleDataManager::ZAKO_LAST; ++i) {
                if (m.charaData[i].charaId == CHARA_TARGET) aim = i;
            }
            if (aim >= 0) {
                const float away =
                    m.charaData[aim].pos.x > m.charaData[BattleDataManager::PLAYER_INDEX].pos.x
                        ? -80.0f
                        : 80.0f;
                platform.touchBegan(100, 150);
                platform.step(kDt);
                platform.touchMoved(100 + away, 150);
                platform.step(kDt);
                platform.touchEnded(100 + away, 150);
            }
            platform.run(58, kDt);
        }
    }

    // Into a mode from the title, the fight started, a few seconds of play,
    // and back to a new title.
    template <class Mode>
    Title* playAndLeave(Title* title, int startTag) {
        EXPECT_TRUE(menutest::press(title, startTag)) << startTag;
        Mode* mode = settleOn<Mode>();
        EXPECT_NE(mode, nullptr) << startTag;
        if (mode == nullptr) return nullptr;
        platform.run(40, kDt);  // the panel buttons slide in
        EXPECT_TRUE(mode->isStopFlg()) << "a mode waits for the fight button";
        EXPECT_TRUE(menutest::press(mode, 121)) << "fight " << startTag;
        EXPECT_FALSE(mode->isStopFlg()) << "the battle runs " << startTag;
        platform.run(3 * 60, kDt);  // a little play
        back();
        Title* next = settleOn<Title>();
        EXPECT_NE(next, nullptr) << startTag;
        return next;
    }
};

}  // namespace

TEST_F(WalkThroughTest, aNewPlayerGoesFromTheTutorialThroughEveryScreenAndLeaves) {
    AppDelegate app;
    app.setSeed(20261223);
    ASSERT_TRUE(app.run());
    platform.step(kDt);
    BattleTutorial* tutorial = screen<BattleTutorial>();
    ASSERT_NE(tutorial, nullptr) << "a first start shows the tutorial";

    back();  // no enemy defeated yet: the tutorial keeps the player
    platform.run(60, kDt);
    ASSERT_NE(screen<BattleTutorial>(), nullptr);

    slingAtTargets(tutorial, 2);
    SaveData& save = env.global()->saveData;
    ASSERT_GE(save.totalKillNum, 2);
    back();
    Title* title = settleOn<Title>();
    ASSERT_NE(title, nullptr);

    // A new player: the wide start button alone and every stage locked.
    EXPECT_EQ(menutest::normalPicture(title, 106), "img/btn_game_start_on.png");
    EXPECT_FALSE(menutest::menuOf(title, 105)->isEnabled());
    EXPECT_EQ(menutest::normalPicture(title, 108), "img/btn_stage1_lock_on.png");

    // A locked stage shows the unlock list; back to the title.
    ASSERT_TRUE(menutest::press(title, 108));
    ASSERT_NE(settleOn<LockList>(), nullptr);
    back();
    title = settleOn<Title>();
    ASSERT_NE(title, nullptr);

    // The options, and the tutorial again from there.
    ASSERT_TRUE(menutest::press(title, 111));
    Option* option = settleOn<Option>();
    ASSERT_NE(option, nullptr);
    back();
    title = settleOn<Title>();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(menutest::press(title, 111));
    option = settleOn<Option>();
    ASSERT_NE(option, nullptr);
    ASSERT_TRUE(menutest::press(option, 105));
    ASSERT_NE(settleOn<BattleTutorial>(), nullptr);
    back();
    title = settleOn<Title>();
    ASSERT_NE(title, nullptr);

    // The endless mode, open from the start.
    title = playAndLeave<BattleEndless>(title, 106);
    ASSERT_NE(title, nullptr);

    // Later in the player's career every stage is cleared on HARD: the
    // stages, the quests and the boss rush open on the next title.
    save.updateRecord(SaveData::RECORD_STAGE1_HARD, 300);
    save.updateRecord(SaveData::RECORD_STAGE2_HARD, 300);
    save.updateRecord(SaveData::RECORD_STAGE3_HARD, 300);
    save.updateRecord(SaveData::RECORD_ENDLESS, 25);
    ASSERT_TRUE(menutest::press(title, 111));
    ASSERT_NE(settleOn<Option>(), nullptr);
    back();
    title = settleOn<Title>();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(env.global()->proFlg);
    EXPECT_EQ(menutest::normalPicture(title, 106), "img/btn_game_start_mini_on.png");

    title = playAndLeave<BattleQuest>(title, 105);
    ASSERT_NE(title, nullptr);
    title = playAndLeave<BattleBossRush>(title, 107);
    ASSERT_NE(title, nullptr);
    for (int tag : {108, 109, 110}) {
        title = playAndLeave<BattleStage>(title, tag);
        ASSERT_NE(title, nullptr) << tag;
    }

    // Leaving: the exit confirmation saves; "No" comes back, "Yes" ends.
    back();
    ExitConfirm* exit = settleOn<ExitConfirm>();
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(env.audio.isMusicPlaying());
    ASSERT_TRUE(menutest::press(exit, 104));
    title = settleOn<Title>();
    ASSERT_NE(title, nullptr);
    back();
    exit = settleOn<ExitConfirm>();
    ASSERT_NE(exit, nullptr);
    const int kills = save.totalKillNum;
    ASSERT_TRUE(menutest::press(exit, 103));
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());

    env.reopenStore();
    EXPECT_EQ(env.store->getInteger(SaveKeys::TOTAL_KILL, -1), kills);
    EXPECT_EQ(env.store->getInteger(SaveKeys::record(3), -1), 300);  // stage 1, HARD
}
