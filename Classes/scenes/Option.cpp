/*
 * Builds the options from the save data and turns what the player sets into saved settings. init
 * creates one meter per volume and per colour channel, and updatePer2Frame then polls the meters
 * and passes on what has changed. Volumes go into the save data at once, while colours only tint
 * colorSprite until storeColor writes them. Both ways out, actionBack and btnTutorialCallback,
 * therefore call storeColor before they make the next scene.
 */
#include "scenes/Option.h"

#include "Data/Global.h"
#include "engine/DesignCanvas.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TransitionPageTurn.h"
#include "scenes/BattleTutorial.h"
#include "scenes/Title.h"
#include "util/MyUtil.h"
#include "widgets/Clock.h"
#include "widgets/InputMeter.h"

namespace {

constexpr const char* kFont = "fonts/RE120v.ttf";
constexpr const char* kButtonSound = "snd_ogg/cursor_katai2.ogg";
constexpr const char* kBackSound = "snd_ogg/off_shoto.ogg";
// All captions are one label, so the line breaks alone set how far apart they stand. The meters in
// init are placed by separate numbers, and both must change together to stay level.
constexpr const char* kCaptions =
    "SLING TYPE\n\n\nBGM\n\n\nSOUND\n\n\nCOLOR\nR                     :\n\n"
    "G                     :\n\nB                     :";
constexpr float kPageTurnSeconds = 0.5f;

void pageTurnTo(engine::Scene* next, bool backwards, const char* what) {
    if (next == nullptr) {
        engine::logWarning("Option: the %s screen could not be made; the options stay", what);
        return;
    }
    engine::Director::getInstance()->replaceScene(
        engine::TransitionPageTurn::create(kPageTurnSeconds, next, backwards));
}

}  // namespace

Option* Option::create() {
    return createScreen<Option>();
}

engine::Scene* Option::scene() {
    return sceneWith<Option>();
}

// Steps 0 to 8 give 95 to 255, and each comes back unchanged: 3 gives 155, and (155 - 95) / 20 is
// 3. A channel off that grid moves down to it: 200 becomes step 5, which gives 195.
int Option::convertColorValue(int value, bool toChannel) {
    if (toChannel) {
        const int channel = 95 + 20 * value;
        return channel < 255 ? channel : 255;
    }
    return (value - 95) / 20;
}

bool Option::init() {
    if (!GameBase::init()) return false;
    SaveData& save = Global::instance()->saveData;

    // White ground over the scene base's background, so the preview shows
    // the chosen colour itself and not a blend with the old one.
    if (engine::LayerColor* ground = engine::LayerColor::create(
            {255, 255, 255, 255}, engine::DesignCanvas::kWidth, engine::DesignCanvas::kHeight)) {
        addChild(ground, 0);
    }
    if (Clock* clock = getClock()) clock->setPositionX(-200);

    colorSprite = engine::Sprite::create();
    if (colorSprite != nullptr) {
        colorSprite->setTextureRect(
            engine::Rect(0, 0, engine::DesignCanvas::kWidth, engine::DesignCanvas::kHeight));
        colorSprite->setPosition(engine::DesignCanvas::kCenter);
        colorSprite->setOpacity(255);
        addChild(colorSprite, kTagColorSprite, kTagColorSprite);
    }

    tutorialButton = addButton(
        "img/btn_question_on.png", "img/btn_question_off.png", 180, 282,
        [this](engine::Ref* sender) { btnTutorialCallback(sender); }, kTagTutorial);
    slingNormalButton = addButton(
        "img/btn_sling_normal_on.png", "img/btn_sling_normal_off.png", 100, 256,
        [this](engine::Ref* sender) { btnSlingNormalCallback(sender); }, kTagSlingNormal);
    slingReverseButton = addButton(
        "img/btn_sling_reverse_on.png", "img/btn_sling_reverse_off.png", 100, 256,
        [this](engine::Ref* sender) { btnSlingReverseCallback(sender); }, kTagSlingReverse);
    setSlingBtnEnable(save.slingReverseFlg);
    shuffleButton = addButton(
        "img/btn_shuffle_on.png", "img/btn_shuffle_off.png", 180, 84,
        [this](engine::Ref* sender) { btnRandomCallback(sender); }, kTagShuffle);

    captionLabel = engine::Label::create(kCaptions, kFont, 32, engine::Size(736, 480),
                                         engine::TextAlign::Center);
    if (captionLabel != nullptr) {
        captionLabel->setScale(0.5f);
        captionLabel->setColor({0, 0, 0});
        captionLabel->setOpacity(192);
        captionLabel->setPosition(100, 168);
        addChild(captionLabel, kTagCaption, kTagCaption);
    }

    bgmMeter = addMeter(kVolumeSteps, save.bgmVolume, 100, 210, kTagBgmMeter);
    soundMeter = addMeter(kVolumeSteps, save.soundVolume, 100, 160, kTagSoundMeter);
    const int channels[3] = {save.getBackColorR(), save.getBackColorG(), save.getBackColorB()};
    const float ys[3] = {116, 84, 52};
    for (int i = 0; i < 3; ++i) {
        // The three colour meters share one tag, so a lookup by tag can't tell them apart;
        // colorMeters holds them in the order red, green, blue.
        colorMeters[i] =
            addMeter(kColorSteps, convertColorValue(channels[i], false), 90, ys[i], kTagColorMeter);
    }
    // Of the things added here, only a missing meter makes init fail; a null button, caption or
    // preview does not.
    return bgmMeter != nullptr && soundMeter != nullptr && colorMeters[0] != nullptr &&
           colorMeters[1] != nullptr && colorMeters[2] != nullptr;
}

InputMeter* Option::addMeter(int maxValue, int value, float x, float y, int tag) {
    InputMeter* meter = InputMeter::create();
    if (meter == nullptr) return nullptr;
    meter->setMaxValue(maxValue);
    meter->setValue(value);
    meter->setPosition(x, y);
    addChild(meter, tag, tag);
    return meter;
}

// The two buttons stand on the same spot, so exactly one may be live and visible: for false the
// normal one gets opacity 255 and the reverse one 0, and the other way round for true. Both must
// have been added before this is called.
void Option::setSlingBtnEnable(bool reverse) {
    setButtonEnable(kTagSlingNormal, !reverse, reverse ? 0 : 255);
    setButtonEnable(kTagSlingReverse, reverse, reverse ? 255 : 0);
}

// The button shown names the current direction; pressing it switches to the
// other. The change is marked for saving: left unmarked, a player who changed
// only the sling direction would lose it at the next save (it writes nothing
// when nothing is marked).
void Option::btnSlingNormalCallback(engine::Ref*) {
    Global::instance()->playSound(kButtonSound);
    setSlingReverse(true);
}

void Option::btnSlingReverseCallback(engine::Ref*) {
    Global::instance()->playSound(kButtonSound);
    setSlingReverse(false);
}

// updateFlg is raised only on a real change, but the buttons are set each time, so they match the
// flag either way.
void Option::setSlingReverse(bool reverse) {
    SaveData& save = Global::instance()->saveData;
    if (save.slingReverseFlg != reverse) {
        save.slingReverseFlg = reverse;
        save.updateFlg = true;
    }
    setSlingBtnEnable(reverse);
}

// Only the meters move here; the preview follows at the next updatePer2Frame. The bounds 3 and 8
// stand for channels 155 and 255, which keeps the drawn colours light.
void Option::btnRandomCallback(engine::Ref*) {
    Global::instance()->playSound(kButtonSound);
    for (InputMeter* meter : colorMeters) {
        if (meter != nullptr) meter->setValue(MyUtil::getRand(3, 8));
    }
}

void Option::updatePer2Frame() {
    Global* global = Global::instance();
    SaveData& save = global->saveData;
    // The save data doubles as the last known value, so a meter left alone costs one comparison.
    // The new volume is stored before reflectBgmVolume, which is handed no value of its own.
    if (bgmMeter != nullptr && bgmMeter->getValue() != save.bgmVolume) {
        save.setBgmVolume(bgmMeter->getValue());
        global->reflectBgmVolume();
    }
    if (soundMeter != nullptr && soundMeter->getValue() != save.soundVolume) {
        save.setSoundVolume(soundMeter->getValue());
        global->reflectSoundVolume();
    }
    if (colorSprite != nullptr && colorMeters[0] && colorMeters[1] && colorMeters[2]) {
        colorSprite->setColor(
            {static_cast<uint8_t>(convertColorValue(colorMeters[0]->getValue(), true)),
             static_cast<uint8_t>(convertColorValue(colorMeters[1]->getValue(), true)),
             static_cast<uint8_t>(convertColorValue(colorMeters[2]->getValue(), true))});
    }
}

// All three channels are written or none. Leaving without touching a meter still writes, so a
// saved 200 turns into 195.
void Option::storeColor() {
    if (!colorMeters[0] || !colorMeters[1] || !colorMeters[2]) return;
    Global::instance()->saveData.setBackColor(convertColorValue(colorMeters[0]->getValue(), true),
                                              convertColorValue(colorMeters[1]->getValue(), true),
                                              convertColorValue(colorMeters[2]->getValue(), true));
}

// The colour is stored before Title::scene() runs, so a screen that reads it while being built
// gets the new one. If that scene can't be made, the colour is stored all the same.
void Option::actionBack() {
    Global::instance()->playSound(kBackSound);
    storeColor();
    pageTurnTo(Title::scene(), true, "title");
}

void Option::btnTutorialCallback(engine::Ref*) {
    Global::instance()->playSound(kButtonSound);
    storeColor();
    pageTurnTo(BattleTutorial::scene(), false, "tutorial");
}
