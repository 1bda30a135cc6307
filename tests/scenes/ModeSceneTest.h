#pragma once
// Fixture for the mode scenes' tests: presses panel buttons where they stand,
// steps the timeline a second at a time, reads timer digits and messages, and
// plays as a simple aiming player. Of a mode it checks only button places.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/SpriteBatchNode.h"
#include "scenes/BattleBase.h"
#include "support/SceneTest.h"
#include "util/MySprite.h"
#include "util/MyUtil.h"
#include "widgets/Clock.h"

class ModeSceneTest : public SceneTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Frames long enough for every panel button to finish its 0.5 s slide.
    void settle() { platform.run(36, kFrame); }

    // Steps frames until the per-second hook has run once more; false when
    // it never did (a broken frame loop), so callers can stop.
    bool nextSecond(GameBase* s) {
        for (int i = 0; i < 240; ++i) {
            const float before = s->getSecTimer();
            platform.step(kFrame);
            if (s->getSecTimer() > before) return true;  // the hook added its second
        }
        return false;
    }

    // A finger down and up at (x, y), after checking that the button `tag`
    // stands there. With the game's pictures the touch goes through the whole
    // dispatch, as a player's does. Without them every picture is a large
    // placeholder and neighbours overlap, so the touch at the same point goes
    // to the button's own menu, which still refuses a point off its item.
    void pressAt(BattleBase* s, int tag, float x, float y) {
        auto* menu = dynamic_cast<engine::Menu*>(s->getChildByTag(tag));
        ASSERT_NE(menu, nullptr) << "button " << tag;
        EXPECT_EQ(menu->getPosition(), engine::Vec2(x, y)) << "button " << tag;
        if (haveGamePictures()) {
            platform.tap(x, y);
        } else if (menu->onTouchBegan(engine::Vec2(x, y))) {
            menu->onTouchEnded(engine::Vec2(x, y));
        }
    }

    static bool haveGamePictures() {
        const std::string dir = testAssetDir();
        return !dir.empty() && std::filesystem::exists(dir + "/img/btn_fight_on.png");
    }

    static engine::Menu* button(BattleBase* s, int tag) {
        return dynamic_cast<engine::Menu*>(s->getChildByTag(tag));
    }
    static bool enabled(BattleBase* s, int tag) {
        engine::Menu* m = button(s, tag);
        return m != nullptr && m->isEnabled();
    }

    // "mm:ss" as the two-digit pairs of a clock show it.
    static std::string clockText(Clock* clock) {
        auto* batch = dynamic_cast<engine::SpriteBatchNode*>(clock->getChildByTag(2));
        if (batch == nullptr) return "?";
        auto digit = [batch](int tag) {
            auto* d = dynamic_cast<MySprite*>(batch->getChildByTag(tag));
            return d == nullptr ? '?' : static_cast<char>('0' + d->getPicNo() - 16);
        };
        return {digit(4), digit(3), ':', digit(1), digit(0)};
    }

    // The texts of every message lane that has been used.
    static std::vector<std::string> messages(GameBase* s) {
        std::vector<std::string> out;
        for (int lane = 0; lane < GameBase::kMessageLaneCount; ++lane) {
            if (engine::Label* l = s->getMessageLabel(lane)) out.push_back(l->getString());
        }
        return out;
    }
    static bool hasMessage(GameBase* s, const std::string& text) {
        for (const std::string& m : messages(s)) {
            if (m == text) return true;
        }
        return false;
    }

    // The arguments of every host call of `method`, in order.
    std::vector<std::vector<std::string>> hostCalls(const std::string& method) const {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : env.host.calls()) {
            if (call.method == method) out.push_back(call.args);
        }
        return out;
    }

    int effectCount(const std::string& file) const {
        int n = 0;
        for (const std::string& e : env.audio.effectsPlayed()) n += e == file ? 1 : 0;
        return n;
    }

    // The first seed from 1 up whose first MyUtil::getRand() satisfies `want`.
    template <class Pred>
    static long seedWhoseFirstDraw(Pred want) {
        for (long seed = 1; seed < 100000; ++seed) {
            MyUtil::initRand(seed);
            if (want(MyUtil::getRand())) return seed;
        }
        return -1;
    }

    static CharaData& playerOf(BattleBase* s) {
        return s->getDataManager().charaData[BattleDataManager::PLAYER_INDEX];
    }
    static CharaData& enemyOf(BattleBase* s) {
        return s->getDataManager().charaData[BattleDataManager::ENEMY_INDEX];
    }
    // Nothing can hurt the player for the next few minutes of battle steps.
    static void keepPlayerSafe(BattleBase* s) { playerOf(s).mutekiCnt = 1000000; }
    // Every minor enemy on the field leaves it at once, as a beaten one would.
    static void clearMobs(BattleBase* s) {
        BattleDataManager& dm = s->getDataManager();
        for (int i = BattleDataManager::ZAKO_FIRST; i <= BattleDataManager::ZAKO_LAST; ++i) {
            dm.charaData[i].initData(CHARA_NONE, TEAM_NONE, CharaData::CPU_LEVEL_NONE);
        }
    }
    // Enemies on the field plus one coming through the hole.
    static int enemiesOnField(BattleBase* s) {
        const CharaData& boss = enemyOf(s);
        const bool bossAlive = boss.charaId != CHARA_NONE && !boss.isDeath();
        return s->getDataManager().countZakoNum() + (bossAlive ? 1 : 0) +
               (s->getReservedCharaId() != CHARA_NONE ? 1 : 0);
    }

    // A simple player: pulls away from the nearest enemy standing (a minor
    // one or the enemy slot) and lets go, so that the attack flies at it;
    // then waits half a second. Answers whether there was anyone to aim at.
    bool attackNearestEnemy(BattleBase* s) {
        BattleDataManager& dm = s->getDataManager();
        const CharaData& me = playerOf(s);
        const CharaData* target = nullptr;
        for (int i : {0, 1, 2, 3, 4, 5, BattleDataManager::ENEMY_INDEX}) {
            const CharaData& e = dm.charaData[i];
            if (e.charaId == CHARA_NONE || e.life <= 0) continue;
            if (target == nullptr ||
                std::abs(e.pos.x - me.pos.x) < std::abs(target->pos.x - me.pos.x)) {
                target = &e;
            }
        }
        if (target != nullptr) {
            const engine::Vec2 from(100, 60);
            const float dx = target->pos.x - me.pos.x;
            const float dy = target->getCenterPosY() - me.getCenterPosY();
            const float len = std::sqrt(dx * dx + dy * dy) + 0.001f;
            const engine::Vec2 to(from.x - dx / len * 70, from.y - dy / len * 70);
            platform.touchBegan(from.x, from.y);
            platform.step(kFrame);
            platform.touchMoved(to.x, to.y);
            platform.step(kFrame);
            platform.touchEnded(to.x, to.y);
        }
        platform.run(28, kFrame);
        return target != nullptr;
    }

    Global* global() { return env.global(); }
    SaveData& save() { return env.global()->saveData; }
};
