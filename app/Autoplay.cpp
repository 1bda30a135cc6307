#include "app/Autoplay.h"

#include <cmath>
#include <cstdlib>

#include "Data/BattleDataManager.h"
#include "Data/Global.h"
#include "app/AutoplayLookahead.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "scenes/BattleBase.h"
#include "util/PortableMath.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

bool present(const CharaData& c) {
    return c.charaId != CHARA_NONE && c.life > 0 && c.team == TEAM_ENEMY;
}

// The living enemy (minor ones and the enemy slot) closest to the player.
const CharaData* nearestEnemy(const BattleDataManager& m) {
    const CharaData& player = m.charaData[BattleDataManager::PLAYER_INDEX];
    const CharaData* best = nullptr;
    float bestDistance = 0;
    auto consider = [&](const CharaData& c) {
        if (!present(c)) return;
        const float dx = c.pos.x - player.pos.x, dy = c.pos.y - player.pos.y;
        const float d = dx * dx + dy * dy;
        if (best == nullptr || d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    };
    for (int i = BattleDataManager::ZAKO_FIRST; i <= BattleDataManager::ZAKO_LAST; ++i) {
        consider(m.charaData[i]);
    }
    consider(m.charaData[BattleDataManager::ENEMY_INDEX]);
    return best;
}

BattleBase* runningBattle(const engine::Node** screenOut) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const engine::Node* screen =
        scene != nullptr && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    *screenOut = screen;
    return dynamic_cast<BattleBase*>(const_cast<engine::Node*>(screen));
}

}  // namespace

Autoplay::Autoplay(TouchSink sink, int64_t seed) : touch(std::move(sink)) {
    // As MyUtil::initRand places a seed: all 48 bits count.
    random[0] = static_cast<uint16_t>(0x330e ^ ((seed >> 32) & 0xffff));
    random[1] = static_cast<uint16_t>(seed & 0xffff);
    random[2] = static_cast<uint16_t>((seed >> 16) & 0xffff);
}

template <class F>
void Autoplay::withOwnRandom(F f) {
    unsigned short* game = seed48(random);
    unsigned short saved[3] = {game[0], game[1], game[2]};
    f();
    unsigned short* ours = seed48(saved);
    random[0] = ours[0];
    random[1] = ours[1];
    random[2] = ours[2];
}

void Autoplay::update() {
    const engine::Node* screen = nullptr;
    BattleBase* battle = runningBattle(&screen);
    if (screen != lastScreen) {
        // A new screen: the director cancelled any finger of the old one.
        lastScreen = screen;
        fingerDown = false;
        cpuWait = 0;
        cpuWork = 0;
        pauseFrames = kPressPause;
    }
    if (battle == nullptr) return;
    if (pauseFrames > 0) --pauseFrames;
    // A panel button that stands ready (fight, or retry after a defeat,
    // which some modes offer while the field still moves) comes first.
    if (pauseFrames == 0 && !fingerDown && pressPanelButton(battle)) {
        pauseFrames = kPressPause;
        return;
    }
    if (battle->isStopFlg()) {
        lift();
        return;
    }
    drive(battle);
}

bool Autoplay::pressPanelButton(BattleBase* battle) {
    return pressIfReady(battle, kTagRetryButton) || pressIfReady(battle, kTagFightButton);
}

bool Autoplay::pressIfReady(engine::Node* screen, int tag) {
    auto* menu = dynamic_cast<engine::Menu*>(screen->getChildByTag(tag));
    if (menu == nullptr || !menu->isVisible() || !menu->isEnabled() ||
        menu->getNumberOfRunningActions() > 0 || menu->getChildren().empty()) {
        return false;
    }
    auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildren().front());
    if (item == nullptr || !item->isEnabled() || !item->isVisible()) return false;
    const engine::Vec2 centre = item->convertToWorldSpace(item->getAnchorPointInPoints());
    touch(ScriptedTouch::Phase::Began, centre);
    touch(ScriptedTouch::Phase::Ended, centre);
    ++pressCount;
    return true;
}

void Autoplay::drive(BattleBase* battle) {
    const BattleDataManager& m = battle->getDataManager();
    const CharaData& player = m.charaData[BattleDataManager::PLAYER_INDEX];
    if (player.charaId == CHARA_NONE || player.life <= 0) {
        if (fingerDown) lift();
        return;
    }
    const CharaData* target = nearestEnemy(m);
    if (target == nullptr) target = &m.charaData[BattleDataManager::ENEMY_INDEX];
    decide(m, player, *target);
}

void Autoplay::decide(const BattleDataManager& battle, const CharaData& player,
                      const CharaData& target) {
    CharaData self = player;
    CharaData other = target;
    self.cpuLevel = CharaData::CPU_LEVEL_VERY_HARD;
    self.cpuWaitCnt = cpuWait;
    self.cpuWork = cpuWork;
    // An action leaves its direction and power here; NaN marks "none yet".
    self.actionPower = std::nanf("");
    const float power = self.power, angle = self.angle;
    withOwnRandom([&] { self.updateCpuData(&other, nullptr); });
    // The battle step counts the wait down after every decision.
    cpuWait = self.cpuWaitCnt > 0 ? self.cpuWaitCnt - 1 : 0;
    cpuWork = self.cpuWork;

    const bool released = !std::isnan(self.actionPower);
    const bool busyOnGround = player.state == CharaData::STATE_ACTION && !player.jumpFlg;
    if (thinkFrames > 0) --thinkFrames;
    if (!busyOnGround && (released || thinkFrames == 0)) {
        thinkFrames = kThinkEvery;
        const engine::Vec2 own = fingerFor(self.actionAngle, self.actionPower);
        engine::Vec2 finger;
        if (betterRelease(battle, released ? &own : nullptr, &finger)) {
            pullToFinger(finger);
            lift();
            ++pullCount;
            return;
        }
    }
    if (released) {
        // Released or acted: pull to that direction and power, and let go in
        // the same frame, so the battle sees the aim the behaviour chose.
        pullTo(self.actionAngle, self.actionPower);
        lift();
        ++pullCount;
    } else if (self.power != power || self.angle != angle) {
        if (self.power > 0 || fingerDown) pullTo(self.angle, self.power);
    }
}

bool Autoplay::betterRelease(const BattleDataManager& battle, const engine::Vec2* own,
                             engine::Vec2* finger) {
    // Full-power releases all round: each aim band on both sides.
    static constexpr float kAngles[] = {90, 60, 30, 10, -20, -50, -90, -130, -160, 170, 150, 120};
    const engine::Vec2 anchor(kAnchorX, kAnchorY);
    AutoplayLookahead::Release release{anchor, {}};
    int best = 0;
    if (own != nullptr) {
        release.finger = *own;
        best = AutoplayLookahead::score(battle, fingerDown, &release);
    } else {
        best = AutoplayLookahead::score(battle, fingerDown, nullptr);
    }
    bool found = false;
    for (float a : kAngles) {
        release.finger = fingerFor(a, CharaData::kPowerMax);
        const int s = AutoplayLookahead::score(battle, fingerDown, &release);
        // Only a clearly better outcome overrides the character's own play.
        if (s > best) {
            best = s;
            *finger = release.finger;
            found = true;
        }
    }
    return found;
}

engine::Vec2 Autoplay::fingerFor(float angle, float power) const {
    // The pull is the vector from the finger back to where it went down
    // (the other way round with the reversed sling).
    const float s = Global::instance()->saveData.slingReverseFlg ? -1.0f : 1.0f;
    const double theta = static_cast<double>(angle) * kPi / 180.0;
    const float vx = power * static_cast<float>(PortableMath::cos(theta));
    const float vy = power * static_cast<float>(PortableMath::sin(theta));
    return engine::Vec2(kAnchorX - s * vx, kAnchorY - s * vy);
}

void Autoplay::pullTo(float angle, float power) {
    if (std::isnan(power)) return;
    pullToFinger(fingerFor(angle, power));
}

void Autoplay::pullToFinger(const engine::Vec2& finger) {
    if (!fingerDown) {
        touch(ScriptedTouch::Phase::Began, engine::Vec2(kAnchorX, kAnchorY));
        fingerDown = true;
    }
    fingerAt = finger;
    touch(ScriptedTouch::Phase::Moved, fingerAt);
}

void Autoplay::lift() {
    if (!fingerDown) return;
    touch(ScriptedTouch::Phase::Ended, fingerAt);
    fingerDown = false;
}
