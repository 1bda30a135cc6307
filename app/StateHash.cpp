/*
 * Folds the game's state into 64-bit FNV-1a hashes, from small parts up to the whole. The running
 * game's hash takes in the save's hash, the screen's class name, the screen's hash (which itself
 * takes in the battle's) and the random state, each inner hash as one eight-byte number. The order
 * of the add calls is part of the result: moving, adding or dropping one changes the hashes, and
 * those kept in earlier recordings no longer match.
 */
#include "app/StateHash.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "Data/BattleDataManager.h"
#include "Data/Global.h"
#include "Data/SaveData.h"
#include "app/TreeDump.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "scenes/BattleBase.h"
#include "scenes/BattleBossRush.h"
#include "scenes/BattleEndless.h"
#include "scenes/BattleFree.h"
#include "scenes/BattleQuest.h"
#include "scenes/BattleStage.h"
#include "scenes/BattleTutorial.h"
#include "util/MyUtil.h"
#include "widgets/EnemyHole.h"

namespace {

// A plain bool or int would fit the int64_t and the float overload equally well and not compile,
// hence int64_t here and below. The braces also refuse a value that could lose bits.
void addFlag(StateHash& h, bool b) {
    h.add(int64_t{b ? 1 : 0});
}

void addParam(StateHash& h, const CharaParamData& p) {
    h.add(p.picFile);
    h.add(int64_t{p.picSize});
    h.add(int64_t{p.picColumns});
    h.add(int64_t{p.picNo});
    h.add(int64_t{p.damagePicOffset});
    h.add(int64_t{p.deathPicOffset});
    addFlag(h, p.useAimPoses);
    h.add(int64_t{p.actionLimit});
    h.add(int64_t{p.maxLife});
    h.add(int64_t{p.bodySize});
    h.add(int64_t{p.bodyHeight});
    addFlag(h, p.startInAir);
    h.add(p.gravity);
    h.add(int64_t{p.airJumpMax});
    h.add(int64_t{p.bulletInterval});
    addFlag(h, p.bounceOnWall);
    h.add(p.hitSound);
    for (int32_t a : p.startAngle) h.add(int64_t{a});
}

void addAction(StateHash& h, const ActionInfoData& a) {
    h.add(int64_t{a.actionType});
    h.add(int64_t{a.poseNo});
    h.add(int64_t{a.poseNo2});
    for (const DamageCircleData& d : a.damageCircles) {
        h.add(int64_t{d.damage});
        h.add(d.radius);
        h.add(d.offsetX);
        h.add(d.offsetY);
    }
    h.add(int64_t{a.actionTime});
    h.add(a.speedX);
    h.add(a.speedY);
    h.add(int64_t{a.bulletId});
    h.add(a.actionSound);
    h.add(a.hitSound);
}

// Every field, free slots too: a slot's leftovers are state like any other.
void addChara(StateHash& h, const CharaData& c) {
    h.add(int64_t{c.charaId});
    h.add(int64_t{c.cpuLevel});
    h.add(int64_t{c.state});
    addParam(h, c.param);
    addAction(h, c.actionInfo);
    h.add(int64_t{c.team});
    h.add(int64_t{c.actionRest});
    h.add(int64_t{c.life});
    h.add(int64_t{c.lifeMax});
    addFlag(h, c.noDamageFlg);
    h.add(int64_t{c.mutekiCnt});
    h.add(int64_t{c.bulletWaitCnt});
    h.add(int64_t{c.cpuWaitCnt});
    h.add(c.cpuWork);
    h.add(c.pos.x);
    h.add(c.pos.y);
    addFlag(h, c.jumpFlg);
    h.add(int64_t{c.jumpCnt});
    h.add(c.speed.x);
    h.add(c.speed.y);
    h.add(c.power);
    h.add(c.angle);
    h.add(c.actionPower);
    h.add(c.actionAngle);
    addFlag(h, c.leftFlg);
    h.add(int64_t{c.actionCnt});
    h.add(c.actionVecX);
    h.add(c.actionVecY);
}

void addCharaList(StateHash& h, const std::vector<CHARA_ID>& list) {
    // The length goes first so that the list's end is marked: without it, a last id could pass for
    // the field that follows.
    h.add(static_cast<int64_t>(list.size()));
    for (CHARA_ID id : list) h.add(int64_t{id});
}

// The counters, timers and flags of each kind of battle screen.
void addModeState(StateHash& h, const BattleBase& b) {
    // The first matching type wins, so a class derived from another one here must be tested before
    // it. No mark of the chosen branch is added; the class name in ofRunningGame tells the modes
    // apart. A battle of another kind adds nothing.
    if (const auto* s = dynamic_cast<const BattleStage*>(&b)) {
        h.add(int64_t{s->getStageState()});
        h.add(int64_t{s->getStage()});
        addFlag(h, s->isLostFlg());
        h.add(int64_t{s->getPlaySec()});
        h.add(int64_t{s->getZakoNum()});
        h.add(int64_t{s->getRestZakoNum()});
        addFlag(h, s->isAdvertisedFlg());
    } else if (const auto* e = dynamic_cast<const BattleEndless*>(&b)) {
        h.add(int64_t{e->getRankingWaitSec()});
        addFlag(h, e->isLostFlg());
        addCharaList(h, e->getZakoList());
    } else if (const auto* r = dynamic_cast<const BattleBossRush*>(&b)) {
        h.add(int64_t{r->getRankingWaitSec()});
        addFlag(h, r->isClearFlg());
        addFlag(h, r->isLostFlg());
        addCharaList(h, r->getZakoList());
    } else if (const auto* q = dynamic_cast<const BattleQuest*>(&b)) {
        addFlag(h, q->getIsClear());
        addFlag(h, q->getIsLost());
        addFlag(h, q->getIsAdvertised());
        addFlag(h, q->getIsBossBgm());
        h.add(int64_t{q->getQuestNo()});
        // The quest's contents count beside its number, so an edited enemy list shows even when
        // the number stays.
        const QuestData& quest = q->getQuest();
        h.add(int64_t{quest.questNo});
        h.add(int64_t{quest.playerCharaId});
        h.add(quest.name);
        h.add(int64_t{quest.parallelZakoNum});
        h.add(static_cast<int64_t>(quest.enemyList.size()));
        for (CHARA_ID id : quest.enemyList) h.add(int64_t{id});
    } else if (const auto* t = dynamic_cast<const BattleTutorial*>(&b)) {
        h.add(int64_t{t->getPhase()});
        h.add(int64_t{t->getPhaseSec()});
    } else if (const auto* f = dynamic_cast<const BattleFree*>(&b)) {
        h.add(int64_t{f->getRetrySec()});
        addFlag(h, f->isSelectionOfferedFlg());
    }
}

}  // namespace

// Order matters: xor first, then multiply, wrapping at 64 bits. A fresh hash fed the one byte "a"
// gives af63dc4c8601ec8c. Zero bytes count too, since the multiply still runs; size 0 leaves the
// hash as it was. Numbers go in as they lie in memory, so equal hashes need the same byte order.
void StateHash::add(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 1099511628211ull;
    }
}

void StateHash::add(float value) {
    // Only NaNs are made alike; other values count by their bits, so 0.0 and -0.0 differ.
    if (std::isnan(value)) value = std::numeric_limits<float>::quiet_NaN();
    add(&value, sizeof value);
}

void StateHash::add(const std::string& text) {
    // The length keeps neighbours apart: "ab" then "c" would otherwise hash like "a" then "bc".
    add(static_cast<int64_t>(text.size()));
    add(text.data(), text.size());
}

void StateHash::add(const char* text) {
    if (text == nullptr) {
        // No text has length -1, so null cannot be taken for a string.
        add(int64_t{-1});
        return;
    }
    // The explicit std::string picks the other overload; passing text itself would call this
    // function again without end.
    add(std::string(text));
}

uint64_t StateHash::ofSave(const SaveData& s) {
    StateHash h;
    h.add(int64_t{s.slingReverseFlg});
    h.add(int64_t{s.soundVolume});
    h.add(int64_t{s.bgmVolume});
    h.add(int64_t{s.backColor});
    h.add(int64_t{s.playTime});
    h.add(int64_t{s.totalKillNum});
    h.add(int64_t{s.questClearIndex});
    for (int r : s.records) h.add(int64_t{r});
    h.add(int64_t{s.nowCharaId});
    return h.value();
}

uint64_t StateHash::ofBattle(const BattleDataManager& m) {
    StateHash h;
    for (const CharaData& c : m.charaData) addChara(h, c);
    h.add(m.touchPos.x);
    h.add(m.touchPos.y);
    h.add(int64_t{m.mode});
    h.add(int64_t{m.killNum});
    h.add(int64_t{m.hitStopCnt});
    h.add(int64_t{m.twinPoseCnt});
    h.add(int64_t{m.lastTargetCnt});
    // An address can change from run to run, so the target counts as its slot: a pointer to
    // charaData[3] adds 3, null adds -1. It must point into this manager's array.
    h.add(static_cast<int64_t>(m.lastTarget != nullptr ? m.lastTarget - m.charaData : -1));
    // Shared by every battle, but it picks the poses of the next steps.
    addFlag(h, CharaData::isTwinPose());
    return h.value();
}

uint64_t StateHash::ofScreen(const GameBase& screen) {
    StateHash h;
    h.add(screen.getSecTimer());
    addFlag(h, screen.isPer2FrameFlg());
    if (const auto* battle = dynamic_cast<const BattleBase*>(&screen)) {
        addFlag(h, battle->isStopFlg());
        h.add(int64_t{battle->getCharaSelectSec()});
        addFlag(h, battle->isSelectFreshFlg());
        h.add(int64_t{battle->getReservedCharaId()});
        // Without a hole nothing is added, while a closed one that is not a boss's adds two zeros,
        // so the two cases differ.
        if (const EnemyHole* hole = battle->getEnemyHole()) {
            addFlag(h, hole->isOpenFlg());
            addFlag(h, hole->isBossFlg());
        }
        addModeState(h, *battle);
        h.add(static_cast<int64_t>(ofBattle(battle->getDataManager())));
    }
    return h.value();
}

uint64_t StateHash::ofRunningGame() {
    StateHash h;
    h.add(static_cast<int64_t>(ofSave(Global::instance()->saveData)));
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The scene's first child is taken as the screen. With no scene or no child, only the save and
    // the random state count.
    if (scene != nullptr && !scene->getChildren().empty()) {
        engine::Node* screen = scene->getChildren().front();
        h.add(nodeClassName(screen));
        if (const auto* game = dynamic_cast<const GameBase*>(screen)) {
            h.add(static_cast<int64_t>(ofScreen(*game)));
        }
    }
    // Two runs can look alike and still have drawn a different number of random values; this shows
    // it before their next steps part.
    h.add(static_cast<int64_t>(MyUtil::randState()));
    return h.value();
}

std::string StateHash::hex(uint64_t value) {
    // Sixteen digits and the closing zero. Padding keeps the width fixed, so 255 becomes
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}
