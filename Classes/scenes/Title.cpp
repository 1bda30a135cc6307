/*
 * Lays out the title and turns presses into changes of scene. init adds the pictures and buttons,
 * with proFlg and the unlock state deciding which buttons show and what they do. The unlock list,
 * the options and the exit question open at once through pageTurnTo. Modes take a longer way:
 * btnCommonCallback disables the buttons, runs the leaving animation and, after kStartDelay, one
 * of the start functions builds the mode's scene and hands it to startMode. Fades find the buttons
 * by index in menus, while enabling goes by tag, so a new button needs both.
 */
#include "scenes/Title.h"

#include <string>

#include "Data/CharaParamData.h"
#include "Data/Global.h"
#include "Master/CharaParamMaster.h"
#include "Master/LockInfoMaster.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeOut.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/TransitionPageTurn.h"
#include "scenes/BattleBase.h"
#include "scenes/BattleBossRush.h"
#include "scenes/BattleEndless.h"
#include "scenes/BattleQuest.h"
#include "scenes/BattleStage.h"
#include "scenes/ExitConfirm.h"
#include "scenes/LockList.h"
#include "scenes/Option.h"
#include "util/HostBridge.h"
#include "util/MySprite.h"
#include "util/StoreLinks.h"

namespace {

constexpr const char* kFont = "fonts/RE120v.ttf";
constexpr const char* kVersion = "VER 1.4.2";
constexpr const char* kTitleMusic = "snd_ogg/BGM097-100811-shiaikaishida-mp3.ogg";
constexpr const char* kButtonSound = "snd_ogg/cursor_katai2.ogg";
constexpr const char* kBackSound = "snd_ogg/off_shoto.ogg";
constexpr float kPageTurnSeconds = 0.5f;

// Indices into Title::menus, in fade-out order.
constexpr int kMenuQuest = 0;
constexpr int kMenuGameStart = 1;
constexpr int kMenuBossRush = 2;
// Stages 2 and 3 take the next two places, 4 and 5, so the options must start at 6.
constexpr int kMenuStage1 = 3;
constexpr int kMenuOption = 6;
constexpr int kMenuMoreGames = 7;
constexpr int kMenuLock = 8;

// A scale pulse that never ends: to (ax, ay), rest, to (bx, by), rest.
engine::Action* breathe(float ax, float ay, float bx, float by) {
    // One round lasts 0.36 + 0.1 + 0.36 + 0.1 = 0.92 seconds. It never ends by itself, so it has
    // to be stopped before another scale action runs on the same node.
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.36f, ax, ay), engine::DelayTime::create(0.1f),
        engine::ScaleTo::create(0.36f, bx, by), engine::DelayTime::create(0.1f)));
}

void pageTurnTo(engine::Scene* next, bool backwards, const char* what) {
    if (next == nullptr) {
        engine::logWarning("Title: the %s screen could not be made; the title stays", what);
        return;
    }
    engine::Director::getInstance()->replaceScene(
        engine::TransitionPageTurn::create(kPageTurnSeconds, next, backwards));
}

// A mode screen that could not be made must not leave the player on a faded,
// inert title: it is logged and a fresh title comes back.
void startMode(engine::Scene* mode, const char* name) {
    engine::Director* director = engine::Director::getInstance();
    // A scene whose screen failed to initialise comes back empty.
    if (mode == nullptr || mode->getChildren().empty()) {
        engine::logWarning("Title: %s mode not available; back to the title", name);
        director->replaceScene(Title::scene());
        return;
    }
    director->replaceScene(mode);
}

}  // namespace

Title* Title::create() {
    return createScreen<Title>();
}

engine::Scene* Title::scene() {
    return sceneWith<Title>();
}

// updateCacheProFlg comes before addButtons, which lays the row out by proFlg. A picture that
// can't be loaded is left out by its helper and doesn't make init fail.
bool Title::init() {
    if (!GameBase::init()) return false;
    Global* global = Global::instance();
    global->updateCacheProFlg();
    addVersion();
    addTitlePicture();
    addCharacter();
    addButtons();
    global->delayPlayBgm(kTitleMusic, 0.5f);
    return true;
}

void Title::addVersion() {
    engine::Label* version = engine::Label::create(kVersion, kFont, 32);
    if (version == nullptr) return;
    version->setScale(0.4f);
    version->setColor({90, 90, 90});
    version->setPosition(100, 286);
    addChild(version, kTagVersion, kTagVersion);
}

void Title::addTitlePicture() {
    const bool english = Global::instance()->englishFlg;
    MySprite* title = english ? MySprite::create("img/deco_title_eng.png", 200, 26, 1, 1.0f)
                              : MySprite::create("img/deco_title_jpn.png", 133, 22, 1, 1.0f);
    if (title == nullptr) return;
    // Replaces the scale of 1.0 given at creation. The pulse then swaps the stretch between the
    // axes: the English picture, 200 wide, goes between 160 and 170.
    title->setScale(0.8f);
    title->setPosition(100, 263);
    addChild(title, kTagTitle, kTagTitle);
    title->runAction(breathe(0.8f, 0.85f, 0.85f, 0.8f));
}

void Title::addCharacter() {
    // The shadow grows from nothing when a mode starts.
    if (MySprite* shadow = MySprite::create("img/chara_shadow.png", 14, 6, 1, 2.0f)) {
        shadow->setPosition(100, 148);
        // Only the width starts at zero; the height keeps the 2.0 from creation. The ScaleTo in
        // btnCommonCallback therefore widens it, up to 14 * 2 = 28.
        shadow->setScaleX(0.0f);
        shadow->setOpacity(128);
        addChild(shadow, kTagShadow, kTagShadow);
    }

    CHARA_ID id = Global::instance()->saveData.nowCharaId;
    // Every id from CHARA_KNIGHT to CHARA_ALIEN is taken as playable. Only the local id is
    // replaced; the save data keeps its value.
    if (id < CHARA_KNIGHT || id > CHARA_ALIEN) {
        engine::logWarning("Title: saved character %d is not playable; the knight is shown", id);
        id = CHARA_KNIGHT;
    }
    CharaParamData param;
    CharaParamMaster::setCharaParamData(id, &param);
    MySprite* chara =
        MySprite::create(param.picFile, param.picSize, param.picSize, param.picColumns, 2.0f);
    if (chara == nullptr) return;
    chara->setPicNo(param.picNo + 1);
    // The anchor is the middle of the lower edge, so the pulse stretches upwards from the feet,
    // and y is the height of the feet. The fall in btnCommonCallback brings that same point to the
    // ground.
    chara->setAnchorPoint({0.5f, 0.0f});
    chara->setPosition(100, 202);
    addChild(chara, kTagChara, kTagChara);
    chara->runAction(breathe(2.2f, 2.0f, 2.0f, 2.2f));
}

void Title::addButtons() {
    const bool pro = Global::instance()->proFlg;
    SaveData* save = &Global::instance()->saveData;

    menus[kMenuLock] = addButton(
        "img/btn_lock_on.png", "img/btn_lock_off.png", 180, 282,
        [this](engine::Ref* sender) { btnLockCallback(sender); }, kTagLock);

    auto quest = [this](engine::Ref* sender) { btnQuestCallback(sender); };
    auto gameStart = [this](engine::Ref* sender) { btnGameStartCallback(sender); };
    auto bossRush = [this](engine::Ref* sender) { btnBossrushCallback(sender); };
    if (pro) {
        menus[kMenuQuest] =
            addButton("img/btn_quest_on.png", "img/btn_quest_off.png", 36, 168, quest, kTagQuest);
        menus[kMenuGameStart] =
            addButton("img/btn_game_start_mini_on.png", "img/btn_game_start_mini_off.png", 100, 168,
                      gameStart, kTagGameStart);
        menus[kMenuBossRush] = addButton("img/btn_bossrush_on.png", "img/btn_bossrush_off.png", 164,
                                         168, bossRush, kTagBossRush);
    } else {
        // Quest and boss rush exist but stay invisible and inert until every
        // stage is cleared on HARD; the wide start button stands alone.
        menus[kMenuQuest] =
            addButton("img/btn_quest_on.png", "img/btn_quest_off.png", 164, 168, quest, kTagQuest);
        // Must follow addButton: the button is found by its tag, and a new one shows until its
        // opacity is set to 0.
        setButtonEnable(kTagQuest, false, 0);
        menus[kMenuGameStart] = addButton("img/btn_game_start_on.png", "img/btn_game_start_off.png",
                                          100, 168, gameStart, kTagGameStart);
        menus[kMenuBossRush] = addButton("img/btn_bossrush_on.png", "img/btn_bossrush_off.png", 164,
                                         168, bossRush, kTagBossRush);
        setButtonEnable(kTagBossRush, false, 0);
    }

    // The unlock state is read once, here. It decides the picture and the callback together, so a
    // stage opened later shows when a new title is built.
    addStageButton(1, LockInfoMaster::isUnLock(LOCK_STAGE1, save), 36, kTagStage1, kMenuStage1);
    addStageButton(2, LockInfoMaster::isUnLock(LOCK_STAGE2, save), 100, kTagStage2,
                   kMenuStage1 + 1);
    addStageButton(3, LockInfoMaster::isUnLock(LOCK_STAGE3, save), 164, kTagStage3,
                   kMenuStage1 + 2);

    menus[kMenuOption] = addButton(
        "img/btn_option_on.png", "img/btn_option_off.png", 52, 48,
        [this](engine::Ref* sender) { btnOptionCallback(sender); }, kTagOption);
    menus[kMenuMoreGames] = addButton(
        "img/btn_more_games_on.png", "img/btn_more_games_off.png", 148, 48,
        [this](engine::Ref* sender) { btnMoreGamesCallback(sender); }, kTagMoreGames);
}

// Stage 2 while locked gives img/btn_stage2_lock_on.png and its _off partner; once unlocked,
// img/btn_stage2_on.png. An unlocked stage other than 1 and 2 gets the callback of stage 3.
void Title::addStageButton(int stage, bool unlocked, float x, int tag, int menuIndex) {
    const std::string base = "img/btn_stage" + std::to_string(stage);
    const std::string kind = unlocked ? "" : "_lock";
    engine::MenuCallback callback;
    if (!unlocked) {
        // A locked stage shows what it takes to open it instead of starting.
        callback = [this](engine::Ref* sender) { btnLockCallback(sender); };
    } else if (stage == 1) {
        callback = [this](engine::Ref* sender) { btnStage1Callback(sender); };
    } else if (stage == 2) {
        callback = [this](engine::Ref* sender) { btnStage2Callback(sender); };
    } else {
        callback = [this](engine::Ref* sender) { btnStage3Callback(sender); };
    }
    menus[menuIndex] =
        addButton(base + kind + "_on.png", base + kind + "_off.png", x, 104, callback, tag);
}

void Title::actionBack() {
    Global::instance()->playSound(kBackSound);
    pageTurnTo(ExitConfirm::scene(), true, "exit confirmation");
}

void Title::btnLockCallback(engine::Ref*) {
    Global::instance()->playSound(kButtonSound);
    pageTurnTo(LockList::scene(), false, "unlock list");
}

void Title::btnOptionCallback(engine::Ref*) {
    Global::instance()->playSound(kButtonSound);
    pageTurnTo(Option::scene(), false, "option");
}

void Title::btnMoreGamesCallback(engine::Ref*) {
    // The first character is read at once, so developerPage has to return a string, an empty one
    // for no address. No scene changes here, and the title's buttons stay live.
    const char* address = StoreLinks::developerPage();
    if (address[0] == '\0') {
        engine::logLine(
            "more games: no web address was set for this build (YF_MORE_GAMES_URL or "
            "YF_SITE_URL); nothing is opened");
        return;
    }
    openSiteJNI(address);
}

// This and the five callbacks after it differ only in the index; the checks, the animation and the
// start are shared in btnCommonCallback.
void Title::btnQuestCallback(engine::Ref*) {
    btnCommonCallback(BUTTON_QUEST);
}
void Title::btnGameStartCallback(engine::Ref*) {
    btnCommonCallback(BUTTON_GAME_START);
}
void Title::btnBossrushCallback(engine::Ref*) {
    btnCommonCallback(BUTTON_BOSS_RUSH);
}
void Title::btnStage1Callback(engine::Ref*) {
    btnCommonCallback(BUTTON_STAGE1);
}
void Title::btnStage2Callback(engine::Ref*) {
    btnCommonCallback(BUTTON_STAGE2);
}
void Title::btnStage3Callback(engine::Ref*) {
    btnCommonCallback(BUTTON_STAGE3);
}

// No scene is built at the press: this only sets actions going, and the mode's scene is made when
// the wait ends. The range test comes first, so an undefined index leaves the title untouched and
// the switch below always finds a case.
void Title::btnCommonCallback(BUTTON_INDEX index) {
    if (index < BUTTON_QUEST || index > BUTTON_STAGE3) {
        engine::logWarning("Title: start button %d is undefined; nothing starts", index);
        return;
    }
    const bool pro = Global::instance()->proFlg;

    for (int tag : {kTagTitle, kTagVersion}) {
        if (engine::Node* node = getChildByTag(tag)) {
            node->runAction(engine::MoveBy::create(kStartDelay, engine::Vec2(0, 50)));
        }
    }
    if (engine::Node* chara = getChildByTag(kTagChara)) {
        // The endless pulse would fight the ScaleTo. Then 0.2 seconds of scaling and 1.0 of
        // falling add up to kStartDelay, 1.2, so the character lands as the mode takes over;
        // changing one time means changing the others.
        chara->stopAllActions();
        chara->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, 2.0f),
            engine::MoveTo::create(
                1.0f, engine::Vec2(chara->getPositionX(), BattleBase::kGroundScreenY))));
    }
    if (engine::Node* shadow = getChildByTag(kTagShadow)) {
        shadow->runAction(engine::ScaleTo::create(kStartDelay, 2.0f));
    }

    // Inert from here until the mode replaces the scene: a second press
    // must not start a second mode.
    for (int tag : {kTagBackButton, kTagLock, kTagGameStart, kTagStage1, kTagStage2, kTagStage3,
                    kTagOption, kTagMoreGames}) {
        setButtonEnable(tag, false, 255);
    }
    // Without pro these two are at opacity 0, and 255 would make them appear just as the title
    // leaves.
    setButtonEnable(kTagQuest, false, pro ? 255 : 0);
    setButtonEnable(kTagBossRush, false, pro ? 255 : 0);

    // All fades start together and differ in length: quest takes 0 seconds, game start 0.2, option
    // 1.2. More games (1.4) and the lock list (1.6) outlast kStartDelay and are still fading when
    // the scene changes.
    for (int i = 0; i < kMenuCount; ++i) {
        if (!pro && (i == kMenuQuest || i == kMenuBossRush)) continue;
        if (menus[i] != nullptr) menus[i]->runAction(engine::FadeOut::create(i * 0.2f));
    }

    // A new BUTTON_INDEX needs a case here and a place within the range test above, or start stays
    // null in the sequence.
    engine::CallFunc* start = nullptr;
    switch (index) {
        case BUTTON_QUEST:
            start = engine::CallFunc::create([this] { startQuest(); });
            break;
        case BUTTON_GAME_START:
            start = engine::CallFunc::create([this] { startGame(); });
            break;
        case BUTTON_BOSS_RUSH:
            start = engine::CallFunc::create([this] { startBossRush(); });
            break;
        case BUTTON_STAGE1:
            start = engine::CallFunc::create([this] { startStage1Game(); });
            break;
        case BUTTON_STAGE2:
            start = engine::CallFunc::create([this] { startStage2Game(); });
            break;
        case BUTTON_STAGE3:
            start = engine::CallFunc::create([this] { startStage3Game(); });
            break;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kStartDelay), start));

    Global::instance()->playSound(kButtonSound);
}

// The scene is built first and judged afterwards: startMode gets the result and falls back to a
// fresh title when it is null or empty.
void Title::startGame() {
    startMode(BattleEndless::scene(), "endless");
}

void Title::startQuest() {
    startMode(BattleQuest::scene(), "quest");
}

void Title::startBossRush() {
    startMode(BattleBossRush::scene(), "boss rush");
}

// The three stages share BattleStage and differ only in the EncountMaster value passed in.
void Title::startStage1Game() {
    startMode(BattleStage::scene(EncountMaster::STAGE_1), "stage 1");
}

void Title::startStage2Game() {
    startMode(BattleStage::scene(EncountMaster::STAGE_2), "stage 2");
}

void Title::startStage3Game() {
    startMode(BattleStage::scene(EncountMaster::STAGE_3), "stage 3");
}
