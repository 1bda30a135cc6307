#include "scenes/BattleFree.h"

#include "Data/Global.h"
#include "util/MyUtil.h"
#include "widgets/CharaRing.h"
#include "widgets/LifeMeter.h"
#include "widgets/ScoreLabel.h"

namespace {

constexpr const char* kBattleBgm = "snd_ogg/BGM084-100511-moyashitsukusuze-mp3.ogg";

}  // namespace

BattleFree* BattleFree::create() {
    return createScreen<BattleFree>();
}

engine::Scene* BattleFree::scene() {
    return sceneWith<BattleFree>();
}

bool BattleFree::init() {
    if (!BattleBase::init()) return false;
    createBackObjSet(static_cast<BACK_OBJ_SET>(MyUtil::getRand(BACK_OBJ_SET_1, BACK_OBJ_SET_5)));
    dataManager.mode = MODE_NORMAL;
    lifeMeter->setPosition(100, 106);

    killLabel = ScoreLabel::create();
    if (killLabel == nullptr) return false;
    killLabel->setPosition(188, 282);
    killLabel->updateScore(0);
    addChild(killLabel, kTagKillLabel, kTagKillLabel);

    retrySec = 0;
    selectionOfferedFlg = false;
    stopFlg = false;
    Global::instance()->stopBgm();
    Global::instance()->delayPlayBgm(kBattleBgm, 0.5f);
    return true;
}

void BattleFree::openSelectionAtStart() {
    const CHARA_ID a = dataManager.charaData[BattleDataManager::PLAYER_INDEX].charaId;
    const CHARA_ID p1 = getPrevChara(a);
    const CHARA_ID p2 = getPrevChara(p1);
    const CHARA_ID p3 = getPrevChara(p2);
    const CHARA_ID n1 = getNextChara(a);
    const CHARA_ID n2 = getNextChara(n1);
    // Turning "backwards" brings the fourth icon to the top: put `a` there.
    charaRing->rotateRing(false, p3, p2, p1, a, n1, n2);
    selectFreshFlg = true;  // a choice at the start comes with full life
    openCharaSelect();
}

CHARA_ID BattleFree::pickRival() const {
    const CHARA_ID self = dataManager.charaData[BattleDataManager::PLAYER_INDEX].charaId;
    for (int tries = 0; tries < 8; ++tries) {
        const auto kind =
            static_cast<CHARA_ID>(MyUtil::getRand(CHARA_PLAYABLE_FIRST, CHARA_PLAYABLE_LAST + 1));
        if (kind != self) return kind;
    }
    return self == CHARA_KNIGHT ? CHARA_WIZARD : CHARA_KNIGHT;
}

void BattleFree::callRival() {
    const CharaData& enemy = dataManager.charaData[BattleDataManager::ENEMY_INDEX];
    if (enemy.charaId != CHARA_NONE && !enemy.isDeath()) return;
    const CharaData& self = dataManager.charaData[BattleDataManager::PLAYER_INDEX];
    const int x = self.pos.x <= 100.0f ? 180 : 20;  // the far side from the player
    reserveEnemy(pickRival(), x, 10, true, 1.0f);
}

void BattleFree::updatePerSec() {
    BattleBase::updatePerSec();
    if (!selectionOfferedFlg) {
        // Offered on the first second rather than in init, so that the hook of
        // the first frame does not take one of its three seconds.
        selectionOfferedFlg = true;
        openSelectionAtStart();
    }
    if (stopFlg) return;
    killLabel->updateScore(dataManager.killNum);
    const CharaData& self = dataManager.charaData[BattleDataManager::PLAYER_INDEX];
    if (retrySec > 0) {
        if (--retrySec == 0) {
            cancelReservedEnemy();  // a call of the lost run must not arrive in the new one
            dataManager.retryData();
            killLabel->updateScore(0);
            lifeMeter->setMaxLife(self.param.maxLife);
        }
        return;
    }
    if (self.isDeath()) {
        retrySec = kRetrySec;
        return;
    }
    if (getReservedCharaId() == CHARA_NONE) callRival();
}
