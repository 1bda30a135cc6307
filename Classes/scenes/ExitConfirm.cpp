#include "scenes/ExitConfirm.h"

#include <cstdio>

#include "Data/Global.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TransitionPageTurn.h"
#include "scenes/Title.h"
#include "util/HostBridge.h"
#include "util/StoreLinks.h"
#include "widgets/Clock.h"

namespace {

constexpr const char* kFont = "fonts/arial.ttf";
constexpr const char* kBackSound = "snd_ogg/off_shoto.ogg";
constexpr const char* kQuestionEnglish = "ＥＸＩＴ　ＴＨＥ　ＧＡＭＥ？";
constexpr const char* kQuestionJapanese = "ゲームをやめますか？";
constexpr const char* kShareEnglish =
    "I've played for %d minutes. Total kill is %d.【%s】 #Yarrowfell";
constexpr const char* kShareJapanese = "%d分で%d体倒せるアクションゲームです。【%s】 #ヤロウフェル";

// Four pairs: music and sound effects, fonts, English texts, development.
// The first line of a pair names the role and who did it, the second says
// where to find them (the same in both languages). Pictures, music and sounds
// are made by our own generator (tools/assetgen); the fonts are DotGothic16 by
// Fontworks (SIL Open Font License) and VL Gothic by Daisuke Suzuki and
// Project Vine (BSD-3-Clause with the M+ and Sazanami font licences). Our own
// lines name the game's page when one was set for the build, else the game
// itself (a build without a page has no address to give). Lines stay short
// enough to fit between x = 40 and the right edge.
struct CreditLine {
    const char* english;
    const char* japanese;
};
constexpr const char* kOurPage = nullptr;  // the site, or kGameName without one
constexpr const char* kGameName = "Yarrowfell";
constexpr CreditLine kCredits[ExitConfirm::kCreditLineCount] = {
    {"MUSIC & SE: OUR GENERATOR", "サウンド：じさくのプログラム"},
    {kOurPage, kOurPage},
    {"FONT: FONTWORKS, D.SUZUKI", "フォント：ドットゴシック・ＶＬ"},
    {"fontworks.co.jp vinelinux.org", "fontworks.co.jp vinelinux.org"},
    {"ENGLISH: YARROWFELL TEAM", "えいご：ヤロウフェルチーム"},
    {kOurPage, kOurPage},
    {"CODE & ART: YARROWFELL TEAM", "かいはつ・え：ヤロウフェルチーム"},
    {kOurPage, kOurPage},
};
constexpr float kCreditY[ExitConfirm::kCreditLineCount] = {220, 210, 190, 180, 160, 150, 130, 120};

}  // namespace

ExitConfirm* ExitConfirm::create() {
    return createScreen<ExitConfirm>();
}

engine::Scene* ExitConfirm::scene() {
    return sceneWith<ExitConfirm>();
}

bool ExitConfirm::init() {
    if (!GameBase::init()) return false;
    Global* global = Global::instance();

    setButtonEnable(kTagBackButton, false, 0);
    if (Clock* clock = getClock()) clock->setPositionX(-200);

    addButton(
        "img/btn_tweet_on.png", "img/btn_tweet_off.png", 175, 282,
        [this](engine::Ref* sender) { btnTweetCallback(sender); }, kTagTweet);
    addButton(
        "img/btn_yes_on.png", "img/btn_yes_off.png", 50, 50,
        [this](engine::Ref* sender) { btnYesCallback(sender); }, kTagYes);
    addButton(
        "img/btn_no_on.png", "img/btn_no_off.png", 150, 50,
        [this](engine::Ref* sender) { btnNoCallback(sender); }, kTagNo);

    addLabel(100, 84, global->englishFlg ? kQuestionEnglish : kQuestionJapanese, true);
    addCreditLabel();

    // Whoever leaves from here has nothing left unsaved (a save that has
    // nothing new writes nothing).
    global->saveData.doSave();
    global->stopBgm();
    // Stopping leaves a delayed track waiting; the title's music, asked for
    // half a second after the title opens, would then start over this silent
    // screen when the player left the title sooner.
    global->delayPlayBgm(nullptr, 0);
    showAdmobInterstitialJNI();
    return true;
}

void ExitConfirm::addLabel(float x, float y, const std::string& text, bool centre) {
    engine::Label* label = engine::Label::create(text, kFont, 16);
    if (label == nullptr) return;
    label->setScale(0.6f);
    label->setColor({0, 0, 0});
    label->setAnchorPoint(centre ? engine::Vec2(0.5f, 0.5f) : engine::Vec2(0.0f, 0.5f));
    label->setPosition(x, y);
    addChild(label, kTagLabel, kTagLabel);
}

void ExitConfirm::addCreditLabel() {
    const bool english = Global::instance()->englishFlg;
    addLabel(40, 240, "CREDIT", false);
    for (int i = 0; i < kCreditLineCount; ++i)
        addLabel(40, kCreditY[i], creditLine(i, english), false);
}

const char* ExitConfirm::creditLine(int index, bool english) {
    if (index < 0 || index >= kCreditLineCount) return "";
    const char* line = english ? kCredits[index].english : kCredits[index].japanese;
    if (line != kOurPage) return line;
    const char* site = StoreLinks::sitePage();
    return site[0] != '\0' ? site : kGameName;
}

std::string ExitConfirm::shareText(int playTimeSeconds, int totalKill, bool english) {
    const int minutes = playTimeSeconds / 60;
    const char* store = StoreLinks::storePage(english);
    char text[512];
    std::snprintf(text, sizeof text, english ? kShareEnglish : kShareJapanese, minutes, totalKill,
                  store);
    return StoreLinks::tidyShareText(text);
}

void ExitConfirm::btnYesCallback(engine::Ref*) {
    exitGame();
}

void ExitConfirm::btnNoCallback(engine::Ref*) {
    Global::instance()->playSound(kBackSound);
    engine::Scene* title = Title::scene();
    if (title == nullptr) {
        engine::logWarning("ExitConfirm: the title could not be made; the question stays");
        return;
    }
    engine::Director::getInstance()->replaceScene(
        engine::TransitionPageTurn::create(0.5f, title, false));
}

void ExitConfirm::btnTweetCallback(engine::Ref*) {
    const Global* global = Global::instance();
    const std::string text =
        shareText(global->saveData.playTime, global->saveData.totalKillNum, global->englishFlg);
    openTweetDialogJNI(text.c_str());
}
