#include "app/StateHash.h"

#include <cstdio>

#include "Data/BattleDataManager.h"
#include "Data/Global.h"
#include "Data/SaveData.h"
#include "app/TreeDump.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "scenes/BattleBase.h"

namespace {

void addChara(StateHash& h, const CharaData& c) {
    h.add(int64_t{c.charaId});
    if (c.charaId == CHARA_NONE) return;  // a free slot's leftovers never matter
    h.add(int64_t{c.cpuLevel});
    h.add(int64_t{c.state});
    h.add(int64_t{c.team});
    h.add(int64_t{c.actionRest});
    h.add(int64_t{c.life});
    h.add(int64_t{c.lifeMax});
    h.add(int64_t{c.noDamageFlg});
    h.add(int64_t{c.mutekiCnt});
    h.add(int64_t{c.bulletWaitCnt});
    h.add(int64_t{c.cpuWaitCnt});
    h.add(c.pos.x);
    h.add(c.pos.y);
    h.add(int64_t{c.jumpFlg});
    h.add(int64_t{c.jumpCnt});
    h.add(c.speed.x);
    h.add(c.speed.y);
    h.add(c.power);
    h.add(c.angle);
    h.add(c.actionPower);
    h.add(c.actionAngle);
    h.add(int64_t{c.leftFlg});
    h.add(int64_t{c.actionCnt});
    h.add(c.actionVecX);
    h.add(c.actionVecY);
}

}  // namespace

void StateHash::add(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 1099511628211ull;
    }
}

void StateHash::add(const std::string& text) {
    add(static_cast<int64_t>(text.size()));
    add(text.data(), text.size());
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
    h.add(int64_t{m.mode});
    h.add(int64_t{m.killNum});
    h.add(int64_t{m.hitStopCnt});
    h.add(int64_t{m.twinPoseCnt});
    h.add(int64_t{m.lastTargetCnt});
    h.add(static_cast<int64_t>(m.lastTarget != nullptr ? m.lastTarget - m.charaData : -1));
    return h.value();
}

uint64_t StateHash::ofRunningGame() {
    StateHash h;
    h.add(static_cast<int64_t>(ofSave(Global::instance()->saveData)));
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene != nullptr && !scene->getChildren().empty()) {
        h.add(nodeClassName(scene->getChildren().front()));
        if (auto* battle = dynamic_cast<BattleBase*>(scene->getChildren().front())) {
            h.add(static_cast<int64_t>(ofBattle(battle->getDataManager())));
        }
    }
    return h.value();
}

std::string StateHash::hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}
