/*
 * Teaches the controls through four phases, each driven by a countdown in phaseSec that
 * updatePerSec lowers once a second. Every phase function reads the countdown like a script: a
 * given second calls a target, shows a hint or moves the demonstration finger. In the first three
 * phases the end of the script looks at the mobs on the field: if targets remain the countdown is
 * wound back to repeat part of the lesson, otherwise changePhase loads the next one. The last
 * phase loops for as long as the screen is open.
 */
#include "scenes/BattleTutorial.h"

#include "Data/Global.h"
#include "engine/DesignCanvas.h"
#include "util/MySprite.h"
#include "util/MyUtil.h"
#include "widgets/SlingDemo.h"

namespace {

constexpr const char* kTitleBgm = "snd_ogg/BGM097-100811-shiaikaishida-mp3.ogg";
constexpr const char* kBackSound = "snd_ogg/off_shoto.ogg";
constexpr const char* kLabelSheet = "img/deco_tutorial.png";
constexpr int kOneLane = GameBase::kUnlimited;  // every lane at the top y

// The start position of the demonstration finger and the start value of the countdown. The
// countdown is lowered before a phase reads it, so the first second a phase sees is sec - 1: the
// pull phase starts at 20 and its first hint stands at 19.
struct PhaseStart {
    engine::Vec2 finger;
    int sec;
};

// Indexed by PHASE; PHASE_NONE has no finger and no countdown.
const PhaseStart kPhaseStarts[] = {
    {{100, 150}, 0}, {{100, 95}, 20}, {{130, 170}, 19}, {{100, 180}, 17}, {{100, 150}, 23},
};

}  // namespace

BattleTutorial* BattleTutorial::create() {
    return createScreen<BattleTutorial>();
}

engine::Scene* BattleTutorial::scene() {
    return sceneWith<BattleTutorial>();
}

bool BattleTutorial::init() {
    if (!BattleBase::init()) return false;
    phase = PHASE_NONE;
    phaseSec = 0;
    createBackObjSet(BACK_OBJ_SET_3);
    // Keeps the lesson from ending in a defeat, however long a phase repeats.
    dataManager.charaData[BattleDataManager::PLAYER_INDEX].noDamageFlg = true;

    slingDemo = SlingDemo::create();
    if (slingDemo == nullptr) return false;
    slingDemo->setPosition(engine::DesignCanvas::kCenter);
    addChild(slingDemo, kTagSlingDemo, kTagSlingDemo);

    MySprite* label = MySprite::create(kLabelSheet, 43, 7, 1, 2.0f);
    if (label == nullptr) return false;
    label->setPicNo(0);
    label->setPosition(156, 290);
    label->setOpacity(32);
    addChild(label, kTagLabel, kTagLabel);

    // Must follow the creation of slingDemo, which changePhase uses without a null test.
    initTutorial();
    Global::instance()->playBgm(kTitleBgm);
    return true;
}

void BattleTutorial::initTutorial() {
    changePhase(PHASE_PULL);
    stopFlg = false;  // the tutorial battle runs at once
}

void BattleTutorial::changePhase(PHASE next) {
    phase = next;
    // Guards the table index. PHASE_NONE is still stored above, and since updatePerSec has no case
    // for it, the script then rests while the battle goes on.
    if (next < PHASE_PULL || next > PHASE_FREE_PLAY) return;
    // The running demonstration is stopped before the finger is moved, so that it cannot carry on
    // from the new phase's position.
    slingDemo->stopDemoAction();
    slingDemo->setPosition(kPhaseStarts[next].finger);
    phaseSec = kPhaseStarts[next].sec;
}

int BattleTutorial::getParallelZakoNum() {
    return kParallelZakoNum;
}

void BattleTutorial::actionBack() {
    if (Global::instance()->saveData.totalKillNum >= kKillsToLeave) {
        BattleBase::actionBack();  // its sound, then the title
        return;
    }
    Global::instance()->playSound(kBackSound);
}

// --- timeline -------------------------------------------------------------------

void BattleTutorial::updatePerSec() {
    BattleBase::updatePerSec();
    // Stops at zero, and comes before the switch so that the phase functions work with the new
    // value.
    if (phaseSec > 0) --phaseSec;
    switch (phase) {
        case PHASE_PULL:
            updatePull();
            break;
        case PHASE_JUMP_ATTACK:
            updateJumpAttack();
            break;
        case PHASE_VARIOUS_ATTACKS:
            updateVariousAttacks();
            break;
        case PHASE_FREE_PLAY:
            updateFreePlay();
            break;
        default:
            break;
    }
}

void BattleTutorial::updatePull() {
    switch (phaseSec) {
        case 19:
            hint("HOW TO PLAY", "ヤロウフェルのあそびかた", 195, kOneLane);
            break;
        case 17:
            callTarget(185, 10);
            break;
        case 15:
            callTarget(15, 10);
            break;
        case 14:
            hint("TOUCH", "ゆびをおいて", 120, kOneLane);
            break;
        case 13:
            // The angle is the direction of the pull, on the same scale as the -90 that goes with
            // PULL DOWN. A player on the left half is shown a pull to the left, one on the right
            // half a pull to the right.
            slingDemo->startDemoAction(playerX() <= 100 ? 180 : 0, 60);
            break;
        case 12:
            hint("PULL", "ひっぱって", 100, kOneLane);
            break;
        case 11:
            hint("RELEASE", "はなすとこうげき", 80, kOneLane);
            break;
        default:
            break;
    }
    if (phaseSec <= 1 && isTargetLeft()) {
        phaseSec = 15;  // the hints and the demonstration come again from 14
    } else if (phaseSec <= 11 && !isTargetLeft()) {
        changePhase(PHASE_JUMP_ATTACK);
    }
}

void BattleTutorial::updateJumpAttack() {
    switch (phaseSec) {
        case 18:
            callTarget(100, 90);
            break;
        case 16:
            callTarget(180, 90);
            break;
        case 14:
            callTarget(20, 90);
            break;
        case 13:
            hint("", "たかいところのてきは", 120, kOneLane);
            break;
        case 12:
            slingDemo->startDemoAction(-90, 100);
            break;
        case 11:
            hint("PULL DOWN", "したにひっぱって", 100, kOneLane);
            break;
        case 9:
            hint("→ JUMP ATTACK", "こうげき", 80, kOneLane);
            break;
        default:
            break;
    }
    if (phaseSec <= 1 && isTargetLeft()) {
        // The next tick reads 11, so a repeat brings back the two hints at 11 and 9 but neither
        // the finger nor new targets; the ones still in the air have to be hit.
        phaseSec = 12;
    } else if (phaseSec <= 9 && !isTargetLeft()) {
        changePhase(PHASE_VARIOUS_ATTACKS);
    }
}

void BattleTutorial::updateVariousAttacks() {
    // Targets come on the half of the field the player is not standing in.
    const int side = playerX() >= 100 ? -1 : 1;
    switch (phaseSec) {
        case 16:
        case 14:
            // With the player at 60, side is 1 and a draw of 35 puts the target at 135; with the
            // player at 140, the same draw gives 65.
            callTarget(100 + side * MyUtil::getRand(0, 100), 10);
            break;
        case 13:
            hint("", "ひっぱるほうこうによって", 120, kOneLane);
            break;
        case 12:
            callTarget(100 + side * MyUtil::getRand(0, 100), 10);
            slingDemo->startDemoAction(playerX() < 100 ? 135 : 45, 80);
            break;
        case 11:
            hint("VARIOUS ATTACKS", "こうげきほうほうは", 100, kOneLane);
            break;
        case 9:
            hint("", "へんかする", 80, kOneLane);
            break;
        default:
            break;
    }
    if (phaseSec <= 2 && isTargetLeft()) {
        // The next tick reads 13, so a repeat passes 12 again and calls one more target along with
        // the demonstration, but not those of 16 and 14.
        phaseSec = 14;
    } else if (phaseSec <= 9 && !isTargetLeft()) {
        changePhase(PHASE_FREE_PLAY);
    }
}

void BattleTutorial::updateFreePlay() {
    // Starting from 23, targets are called at 21, 18, 15 and so on down to 3.
    if (phaseSec % 3 == 0) {
        // Drawn into two variables because C++ leaves the order of evaluating call arguments open;
        // this way x is always drawn before y.
        const int x = MyUtil::getRand(10, 190);
        const int y = MyUtil::getRand(10, 50);
        callTarget(x, y);
    }
    switch (phaseSec) {
        case 19:
            hint("", "くうちゅうジャンプのかいすうはキャラにいぞん", 50, 130);
            break;
        case 14:
            hint("END OF TUTORIAL", "ゲームをすすめるとキャラはふえる", 50, 130);
            break;
        case 10:
            hint("", "とびどうぐはれんしゃできない", 50, 130);
            break;
        case 5:
            hint("", "チュートリアルおしまい", 230, kOneLane);
            break;
        case 3:
            hint("PRESS", "そうさになれたら", 210, kOneLane);
            break;
        case 2:
            hint("THE BACK BUTTON", "ひだりうえのボタンからゲームスタート", 190, kOneLane);
            break;
        default:
            break;
    }
    // The next tick reads 9, so the hint at 10 and those before it are shown once, while the ones
    // at 5, 3 and 2 return each round with targets at 9, 6 and 3.
    if (phaseSec <= 1) phaseSec = 10;  // targets and the last hints every nine seconds
}

// --- helpers -------------------------------------------------------------------------

void BattleTutorial::hint(const char* english, const char* japanese, int yTop, int yBottom) {
    addMessage(Global::instance()->englishFlg ? english : japanese, yTop, yBottom);
}

void BattleTutorial::callTarget(int x, int y) {
    // A full field or a hole still open refuses the call; the repeat rules of
    // the phases bring the lesson round again while targets remain.
    reserveEnemy(CHARA_TARGET, x, y, false, 1.0f);
}

// Targets are the only mobs this screen calls, so the general mob count serves as the target
// count.
bool BattleTutorial::isTargetLeft() {
    return dataManager.countZakoNum() > 0;
}

float BattleTutorial::playerX() {
    return dataManager.charaData[BattleDataManager::PLAYER_INDEX].pos.x;
}
