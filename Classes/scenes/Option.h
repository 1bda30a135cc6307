#pragma once
// The option screen: sling direction, music and effect volumes (heard at
// once), the background colour of every screen (previewed here, stored on
// leaving by either way out) and the tutorial again. It changes only the
// settings of the save data; progress and records are not its business.

#include "scenes/GameBase.h"

class InputMeter;

namespace engine {
class Label;
class Menu;
class Sprite;
}  // namespace engine

class Option : public GameBase {
public:
    // Tags, which are also the drawing orders.
    static constexpr int kTagColorSprite = 1;
    static constexpr int kTagCaption = 101;
    static constexpr int kTagBgmMeter = 102;
    static constexpr int kTagSoundMeter = 103;
    static constexpr int kTagColorMeter = 104;  // all three
    static constexpr int kTagTutorial = 105;
    static constexpr int kTagSlingNormal = 106;
    static constexpr int kTagSlingReverse = 107;
    static constexpr int kTagShuffle = 108;

    static constexpr int kVolumeSteps = 10;
    static constexpr int kColorSteps = 8;

    static Option* create();
    static engine::Scene* scene();

    bool init() override;
    void updatePer2Frame() override;
    void actionBack() override;

    // toChannel: a step 0..8 to the channel value min(95 + 20 step, 255);
    // otherwise a channel value to its step (c - 95) / 20, truncated toward
    // zero (values below 95 end as 0 once a meter clamps them).
    static int convertColorValue(int value, bool toChannel);

    void setSlingBtnEnable(bool reverse);
    void btnSlingNormalCallback(engine::Ref* sender);
    void btnSlingReverseCallback(engine::Ref* sender);
    void btnRandomCallback(engine::Ref* sender);
    void btnTutorialCallback(engine::Ref* sender);

    InputMeter* getBgmMeter() const { return bgmMeter; }
    InputMeter* getSoundMeter() const { return soundMeter; }
    InputMeter* getColorMeter(int channel) const {
        return (channel >= 0 && channel < 3) ? colorMeters[channel] : nullptr;
    }
    engine::Sprite* getColorSprite() const { return colorSprite; }

    Option() = default;

private:
    InputMeter* addMeter(int maxValue, int value, float x, float y, int tag);
    void setSlingReverse(bool reverse);
    void storeColor();

    // Handles of children; valid while the screen is shown.
    engine::Sprite* colorSprite = nullptr;
    engine::Label* captionLabel = nullptr;
    InputMeter* bgmMeter = nullptr;
    InputMeter* soundMeter = nullptr;
    InputMeter* colorMeters[3] = {};  // red, green, blue
    engine::Menu* tutorialButton = nullptr;
    engine::Menu* slingNormalButton = nullptr;
    engine::Menu* slingReverseButton = nullptr;
    engine::Menu* shuffleButton = nullptr;
};
